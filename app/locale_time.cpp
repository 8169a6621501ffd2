/*
 * Takes the separator from the locale's long time format: the character right after its first run
 * of "h" letters.
 */
#include "locale_time.h"

#include <QLocale>
#include <QString>

std::string timeSeparatorOf(const QLocale& locale) {
    const QString format = locale.timeFormat(QLocale::LongFormat);
    const qsizetype hours = format.indexOf(QLatin1Char('h'), 0, Qt::CaseInsensitive);
    if (hours < 0)
        return ":";
    qsizetype after = hours;
    while (after < format.size() && format[after].toLower() == QLatin1Char('h'))
        ++after;
    // For "H.mm.ss" the scan stops at the "."; for "h AP" it stops at the space, which gives the
    // colon.
    if (after >= format.size() || format[after].isLetterOrNumber() || format[after].isSpace())
        return ":";
    return QString(format[after]).toStdString();
}
