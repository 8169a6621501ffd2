#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <string>
#include <string_view>

#include "encoding/list_text.h"

// Where core's bytes meet the widgets' Unicode: list text (Windows-1250 with
// escapes) and paths (the file system's own bytes).
inline QString fromListText(std::string_view text) {
    return QString::fromStdString(ini::listTextToUtf8(text));
}

inline QString fromFileSystem(const std::string& path) {
    return QFile::decodeName(QByteArray::fromStdString(path));
}

inline std::string toFileSystem(const QString& path) {
    return QFile::encodeName(path).toStdString();
}
