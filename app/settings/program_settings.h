#pragma once

#include <QByteArray>
#include <QSettings>
#include <QString>
#include <QStringList>

#include <memory>
#include <string>

#include "dictionary/dictionary_file.h"
#include "langfile/translated_file.h"

// What the program remembers between runs, in ini-translator.conf beside
// database.ini (QSettings' ini format): the main window's geometry, the folder
// the open dialog starts in, whether the pane beside the lists is open, the
// pack window's folder and columns, and the format of a database.ini the
// program creates (dictionary/encoding: utf-8, or windows-1250, the default;
// chosen in "Settings" or written by the user). The
// check boxes and the merge policy are not among them: they start as designed
// at every run. Nothing goes to the home folder, so two copies of the program
// in two folders keep settings of their own; a folder without the file starts
// with none. A file of that name that is no regular file (a FIFO, a folder, a
// device) is neither read nor written: reading a FIFO would wait for ever.
class ProgramSettings {
public:
    // programDir ends with a separator.
    explicit ProgramSettings(const QString& programDir);

    static QString fileName() {
        return QString::fromLatin1(ini::settingsFileName.data(), ini::settingsFileName.size());
    }

    // As QWidget::saveGeometry gives it; empty when none is remembered.
    QByteArray windowGeometry() const;
    void setWindowGeometry(const QByteArray& geometry);

    // The folder of the last file opened; empty when none is remembered.
    QString openFolder() const;
    void setOpenFolderOf(const QString& openedFile);

    // The translator's own header lines for the translated files; empty for the program's own.
    QStringList headerLines() const;
    void setHeaderLines(const QStringList& lines);

    // The layout of the translated files; sorted when none is remembered.
    ini::FileLayout fileLayout() const;
    void setFileLayout(ini::FileLayout layout);

    // The pane beside the lists; closed when none is remembered.
    bool besidePaneOpen() const;
    void setBesidePaneOpen(bool open);

    QString packFolder() const;
    void setPackFolder(const QString& folder);
    // As QHeaderView::saveState gives it.
    QByteArray packColumns() const;
    void setPackColumns(const QByteArray& columns);
    // The names of the checks the pack window leaves out, and of those it
    // takes that are off unless asked for.
    QStringList packChecksLeftOut() const;
    void setPackChecksLeftOut(const QStringList& names);
    QStringList packChecksAdded() const;
    void setPackChecksAdded(const QStringList& names);

    // The format a new database.ini takes.
    ini::DictionaryFormat newDictionaryFormat() const;
    // Writes the name only when the format differs from the one read, so a
    // value the user spelled otherwise stays as written.
    void setNewDictionaryFormat(ini::DictionaryFormat format);

    // Writes what changed to the file now, not only when the program ends.
    void sync() {
        if (settings_)
            settings_->sync();
    }

    // Why the file is not used (UTF-8), or empty when it is.
    const std::string& refusal() const { return refusal_; }

private:
    // Writes only a value that differs, so a run that changes nothing leaves
    // the folder as it found it.
    void store(const QString& key, const QVariant& newValue);

    QVariant value(const QString& key) const;

    std::unique_ptr<QSettings> settings_; // none when the file is refused
    std::string refusal_;
};
