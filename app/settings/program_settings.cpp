/*
 * Keeps the program's settings in an ini file in programDir: the getters read through value(), the
 * setters write through store(). When the constructor refuses the file, settings_ stays null,
 * value() gives an invalid QVariant and store() does nothing, so callers can use the object
 * without a check. The getters turn an absent value into the empty one of their type, such as no
 * text or false.
 */
#include "settings/program_settings.h"

#include <QFile>
#include <QFileInfo>

#include "io/file_error.h"
#include "io/file_system.h"

namespace {

// These keys are the names in the users' files: after renaming one, the value stored under the old
// name is no longer found.
const QString geometryKey = QStringLiteral("window/geometry");
const QString openFolderKey = QStringLiteral("open/folder");
const QString headerKey = QStringLiteral("output/header");
const QString layoutKey = QStringLiteral("output/layout");
const QString besidePaneKey = QStringLiteral("window/besidePane");
const QString packFolderKey = QStringLiteral("pack/folder");
const QString packColumnsKey = QStringLiteral("pack/columns");
const QString packChecksLeftOutKey = QStringLiteral("pack/checksLeftOut");
const QString packChecksAddedKey = QStringLiteral("pack/checksAdded");
const QString dictionaryEncodingKey = QStringLiteral("dictionary/encoding");

} // namespace

ProgramSettings::ProgramSettings(const QString& programDir) {
    const QString path = programDir + fileName();
    const std::string local = QFile::encodeName(path).toStdString();
    // This check has to come before QSettings gets the path, since QSettings would open the file.
    // A missing file passes: the settings then start empty, and the file comes into being once a
    // value is written.
    if (!ini::isMissing(local) && !ini::fileExists(local)) {
        refusal_ = ini::FileError::notRegularFile(path.toStdString()).what() +
                   std::string("; the settings are neither read nor saved");
        return;
    }
    settings_ = std::make_unique<QSettings>(path, QSettings::IniFormat);
}

QVariant ProgramSettings::value(const QString& key) const {
    return settings_ ? settings_->value(key) : QVariant();
}

QByteArray ProgramSettings::windowGeometry() const {
    return value(geometryKey).toByteArray();
}

void ProgramSettings::setWindowGeometry(const QByteArray& geometry) {
    store(geometryKey, geometry);
}

QString ProgramSettings::openFolder() const {
    return value(openFolderKey).toString();
}

void ProgramSettings::setOpenFolderOf(const QString& openedFile) {
    // Takes the path of the file, not of its folder: "/site/language/pl.ini" is stored as
    // "/site/language". A relative path is resolved against the current directory.
    store(openFolderKey, QFileInfo(openedFile).absolutePath());
}

QStringList ProgramSettings::headerLines() const {
    return value(headerKey).toStringList();
}

void ProgramSettings::setHeaderLines(const QStringList& lines) {
    store(headerKey, lines);
}

ini::FileLayout ProgramSettings::fileLayout() const {
    // Any text but "english" reads as Sorted, and so does an absent key, whose text is empty.
    return value(layoutKey).toString() == QStringLiteral("english") ? ini::FileLayout::English
                                                                    : ini::FileLayout::Sorted;
}

void ProgramSettings::setFileLayout(ini::FileLayout layout) {
    store(layoutKey, layout == ini::FileLayout::English ? QStringLiteral("english") : QStringLiteral("sorted"));
}

bool ProgramSettings::besidePaneOpen() const {
    return value(besidePaneKey).toBool();
}

void ProgramSettings::setBesidePaneOpen(bool open) {
    store(besidePaneKey, open);
}

QString ProgramSettings::packFolder() const {
    return value(packFolderKey).toString();
}

void ProgramSettings::setPackFolder(const QString& folder) {
    store(packFolderKey, folder);
}

QByteArray ProgramSettings::packColumns() const {
    return value(packColumnsKey).toByteArray();
}

void ProgramSettings::setPackColumns(const QByteArray& columns) {
    store(packColumnsKey, columns);
}

QStringList ProgramSettings::packChecksLeftOut() const {
    return value(packChecksLeftOutKey).toStringList();
}

void ProgramSettings::setPackChecksLeftOut(const QStringList& names) {
    store(packChecksLeftOutKey, names);
}

QStringList ProgramSettings::packChecksAdded() const {
    return value(packChecksAddedKey).toStringList();
}

void ProgramSettings::setPackChecksAdded(const QStringList& names) {
    store(packChecksAddedKey, names);
}

ini::DictionaryFormat ProgramSettings::newDictionaryFormat() const {
    return ini::formatOfSetting(value(dictionaryEncodingKey).toString().toStdString());
}

void ProgramSettings::setNewDictionaryFormat(ini::DictionaryFormat format) {
    // Compares formats, not spellings. An absent key reads as empty text, which also maps to a
    // format, so choosing that same format leaves the key absent.
    if (format != newDictionaryFormat())
        store(dictionaryEncodingKey, QString::fromStdString(std::string(ini::formatName(format))));
}

void ProgramSettings::store(const QString& key, const QVariant& newValue) {
    // value() gives an invalid QVariant for a key not yet in the file, which is what a first value
    // is compared with.
    if (settings_ && value(key) != newValue)
        settings_->setValue(key, newValue);
}
