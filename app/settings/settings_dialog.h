#pragma once

#include <QDialog>
#include <QStringList>

#include "langfile/translated_file.h"

class QComboBox;
class QPlainTextEdit;

// "Settings": the layout of the translated files, and their header, the
// program's own or the translator's lines, each written as a comment line
// Joomla ignores.
class SettingsDialog : public QDialog {
    Q_OBJECT

public:
    // headerLines empty: the program's own header.
    SettingsDialog(QWidget* parent, const QStringList& headerLines, ini::FileLayout layout);

    QStringList headerLines() const;
    ini::FileLayout fileLayout() const;

private:
    QComboBox* layout_;
    QPlainTextEdit* header_;
};
