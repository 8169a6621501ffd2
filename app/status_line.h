#pragma once

#include <QObject>
#include <QString>

class QLabel;
class QStatusBar;

namespace ini {
class AppState;
struct StepCounts;
} // namespace ini

// The status bar under the main window's controls: the file loaded with its
// entries and how many the dictionary lacks, the dictionary's size and whether
// it has changes not yet saved, and the result of the last command. Each part
// shows its text whole, or cut with "…" and whole in its tooltip.
class StatusLine : public QObject {
    Q_OBJECT

public:
    explicit StatusLine(QStatusBar* bar);

    // The counts as the state holds them now, with the entries that need review.
    void show(const ini::AppState& state, std::size_t needReview);
    // What the last command did, in a sentence.
    void report(const QString& result);

    // The sentences of the commands that work on files: what was done, the
    // counts being the other parts' to show.
    static QString opened(const ini::AppState& state);
    static QString savedDictionary();
    static QString savedTranslation(const ini::AppState& state);
    static QString replacedSource(const ini::AppState& state);
    // A command on the dictionary: how many lines it added, replaced and deleted.
    static QString dictionaryStep(const QString& command, const ini::StepCounts& counts);
    static QString failed(const QString& command, const std::string& message);

    // Numbers as the status bar writes them: 12,034.
    static QString number(std::size_t value);

private:
    QLabel* result_;
    QLabel* file_;
    QLabel* dictionary_;
};
