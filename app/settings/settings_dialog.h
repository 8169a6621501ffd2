#pragma once

#include <QDialog>
#include <QStringList>

class QPlainTextEdit;

// "Settings": the header of the translated files, the program's own or the
// translator's lines, each written as a comment line Joomla ignores.
class SettingsDialog : public QDialog {
    Q_OBJECT

public:
    // headerLines empty: the program's own header.
    SettingsDialog(QWidget* parent, const QStringList& headerLines);

    QStringList headerLines() const;

private:
    QPlainTextEdit* header_;
};
