#pragma once

#include <QDialog>
#include <QStringList>

#include <functional>

#include "dictionary/dictionary_file.h"
#include "langfile/translated_file.h"

class QComboBox;
class QLabel;
class QPlainTextEdit;

// "Settings": the layout of the translated files, and their header, the
// program's own or the translator's lines, each written as a comment line
// Joomla ignores; and the format of a database.ini the program creates, with
// what that choice means for the dictionary there is.
class SettingsDialog : public QDialog {
    Q_OBJECT

public:
    // What choosing a format means for the dictionary, as the core words it.
    using FormatNote = std::function<QString(ini::DictionaryFormat chosen)>;

    // headerLines empty: the program's own header.
    SettingsDialog(QWidget* parent, const QStringList& headerLines, ini::FileLayout layout,
                   ini::DictionaryFormat newDictionaryFormat, FormatNote formatNote);

    QStringList headerLines() const;
    ini::FileLayout fileLayout() const;
    ini::DictionaryFormat newDictionaryFormat() const;

private:
    QComboBox* layout_;
    QPlainTextEdit* header_;
    QComboBox* format_;
    QLabel* formatNote_;
};
