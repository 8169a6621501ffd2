#pragma once

#include <QColor>
#include <QString>

#include "checks/file_checks.h"
#include "text_conversions.h"

// How a finding of the checks reads and is coloured wherever the window shows one.
inline QString findingText(const ini::EntryFinding& finding) {
    return QStringLiteral("%1: %2").arg(QLatin1String(ini::severityWord(finding.severity)),
                                        fromListText(finding.message));
}

inline QColor severityColour(ini::Severity severity) {
    return severity == ini::Severity::Error ? QColor(0xC0, 0x00, 0x00) : QColor(0x96, 0x5A, 0x00);
}
