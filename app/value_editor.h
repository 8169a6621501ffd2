#pragma once

#include <QDialog>
#include <QString>

#include <functional>
#include <vector>

#include "checks/entry_checks.h"

class QLabel;
class QPlainTextEdit;

// A larger editor for the value field, for the values that are paragraphs of
// HTML: the text wraps, every change goes to the field at once, and the
// verdict on the placeholders and tags shows under it while typing. Enter
// accepts it (the window then adds the pair, as Enter in the field does);
// Escape closes it with the field as typed. A value is one line, so a line
// break pasted in becomes a blank.
class ValueEditor : public QDialog {
    Q_OBJECT

public:
    // typed: the text as it changes; it answers the checks' findings on it.
    using Typed = std::function<std::vector<ini::EntryFinding>(const QString& text)>;

    ValueEditor(QWidget* parent, const QString& key, const QString& text, Typed typed);

private:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changed();

    QPlainTextEdit* text_;
    QLabel* verdict_;
    Typed typed_;
};
