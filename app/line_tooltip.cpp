#include "line_tooltip.h"

#include "entry/entry_rules.h"
#include "text_conversions.h"

namespace {

QString shown(std::string_view bytes) {
    return fromListText(bytes).toHtmlEscaped();
}

} // namespace

// Rich text, so that a long value wraps instead of running off the screen.
QString lineToolTip(std::string_view line, std::optional<std::string_view> dictionaryLine, const std::string* ownLine) {
    const ini::EntryParts parts = ini::splitEntry(line);
    QString tip = QStringLiteral("<p><b>%1</b></p><p>%2</p>").arg(shown(parts.key), shown(parts.value));
    if (dictionaryLine)
        tip += QStringLiteral("<p><i>Database:</i> %1</p>").arg(shown(ini::splitEntry(*dictionaryLine).value));
    if (ownLine) {
        // Blank and empty values are no entry to splitEntry: the value is all after the key.
        const std::string_view own(*ownLine);
        tip += QStringLiteral("<p><i>This file's own, written in its place:</i> %1</p>")
                   .arg(shown(own.substr(own.find('=') + 1)));
    }
    return tip;
}
