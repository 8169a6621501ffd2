#include "settings/program_settings.h"

#include <QFileInfo>

namespace {

const QString geometryKey = QStringLiteral("window/geometry");
const QString openFolderKey = QStringLiteral("open/folder");
const QString besidePaneKey = QStringLiteral("window/besidePane");
const QString packFolderKey = QStringLiteral("pack/folder");
const QString packColumnsKey = QStringLiteral("pack/columns");

} // namespace

ProgramSettings::ProgramSettings(const QString& programDir)
    : settings_(programDir + fileName(), QSettings::IniFormat) {}

QByteArray ProgramSettings::windowGeometry() const {
    return settings_.value(geometryKey).toByteArray();
}

void ProgramSettings::setWindowGeometry(const QByteArray& geometry) {
    store(geometryKey, geometry);
}

QString ProgramSettings::openFolder() const {
    return settings_.value(openFolderKey).toString();
}

void ProgramSettings::setOpenFolderOf(const QString& openedFile) {
    store(openFolderKey, QFileInfo(openedFile).absolutePath());
}

bool ProgramSettings::besidePaneOpen() const {
    return settings_.value(besidePaneKey, false).toBool();
}

void ProgramSettings::setBesidePaneOpen(bool open) {
    store(besidePaneKey, open);
}

QString ProgramSettings::packFolder() const {
    return settings_.value(packFolderKey).toString();
}

void ProgramSettings::setPackFolder(const QString& folder) {
    store(packFolderKey, folder);
}

QByteArray ProgramSettings::packColumns() const {
    return settings_.value(packColumnsKey).toByteArray();
}

void ProgramSettings::setPackColumns(const QByteArray& columns) {
    store(packColumnsKey, columns);
}

void ProgramSettings::store(const QString& key, const QVariant& value) {
    if (settings_.value(key) != value)
        settings_.setValue(key, value);
}
