#pragma once

#include <QDockWidget>
#include <QString>
#include <QStringList>

#include <optional>

class QListWidget;
class QPlainTextEdit;
class QPushButton;

// The pane beside the main window's lists: the English of the selected entry
// and the translation "save as:" writes for it side by side, read-only, and
// what was translated before from the same or a like English. Its buttons ask
// the window to put the translation, or the best suggestion, into the value
// field. It only shows; the window fills it after every command.
class BesidePane : public QDockWidget {
    Q_OBJECT

public:
    // The width the window grows by to hold the pane.
    static constexpr int paneWidth = 340;

    explicit BesidePane(QWidget* parent);

    // No translation: the entry stays English in the translated file.
    void showEntry(const std::optional<QString>& english, const std::optional<QString>& translation,
                   const QStringList& suggestions);

signals:
    void editTranslationRequested();
    void useBestSuggestionRequested();
    void largerEditorRequested();

private:
    QPlainTextEdit* english_;
    QPlainTextEdit* translation_;
    QPushButton* editTranslation_;
    QListWidget* suggestions_;
    QPushButton* useBest_;
};
