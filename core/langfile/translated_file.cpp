#include "langfile/translated_file.h"

#include "build_settings.h"
#include "dictionary/key_index.h"
#include "encoding/windows1250.h"
#include "entry/entry_rules.h"
#include "io/file_error.h"
#include "io/file_system.h"
#include "io/text_lines.h"

#include <cstdio>
#include <cstring>

namespace ini {

namespace {

constexpr std::string_view targetPrefix = "translated__";

// An entry whose key splits out empty keeps what stands before its first
// equals sign; only its value gets the quotes.
std::string quotedAsHeld(const std::string& entry) {
    const std::size_t eq = entry.find('=');
    if (eq == std::string::npos)
        return entry;
    return entry.substr(0, eq + 1) + dodajcudz(std::string_view(entry).substr(eq + 1));
}

} // namespace

HeaderSettings buildHeaderSettings() {
    return {build::headerAuthor, build::headerRights, build::authorName, build::authorEmail};
}

std::string formatHeaderDate(const std::tm& time, const std::string& timeSeparator) {
    char text[64];
    std::snprintf(text, sizeof text, "%02d.%02d.%04d %02d:%02d:%02d", time.tm_mday, time.tm_mon + 1,
                  time.tm_year + 1900, time.tm_hour, time.tm_min, time.tm_sec);
    std::string date;
    for (const char c : std::string_view(text)) {
        if (c == ':')
            date += timeSeparator;
        else
            date += c;
    }
    return date;
}

std::vector<std::string> translatedFileHeader(const std::string& sourceName, const std::string& date,
                                              const HeaderSettings& settings) {
    return {
        "; $Id: " + sourceName + " " + date + " Tamberlot ~0 $",
        "; Author " + settings.author,
        "; " + settings.rights,
        "; License GNU General Public License version 2 or later; see LICENSE.txt",
        "",
        "; Note : All ini files need to be saved as UTF-8",
        "; Transmuted or Translated in Varnel by " + settings.creditName + " (" + settings.creditEmail + ").",
        "",
    };
}

std::string translatedLine(const std::string& entry, const EntryList& dictionary, const KeyIndex& index,
                           bool joomla16) {
    if (entryKey(entry).empty())
        return joomla16 ? quotedAsHeld(entry) : entry;
    const long pos = szukajwl3(entry, index);
    const std::string& line = pos >= 0 ? dictionary[static_cast<std::size_t>(pos)] : entry;
    if (!joomla16)
        return line;
    return entryKey(line) + "=" + dodajcudz(entryValue(line));
}

std::string translatedFileText(const std::vector<std::string>& header, const EntryList& entries,
                               const EntryList& dictionary, bool joomla16) {
    const KeyIndex index(dictionary);
    std::vector<std::string> lines = header;
    lines.reserve(header.size() + entries.size());
    for (const std::string& entry : entries)
        lines.push_back(windows1250ToUtf8(translatedLine(entry, dictionary, index, joomla16)));
    return joinCrLf(lines);
}

void writeTranslatedFile(const std::string& target, const std::string& text) {
    try {
        replaceFileAtomically(target, text, target + "x");
    } catch (const FileError& error) {
        throw FileError::cannotCreate(target, error.systemError());
    }
}

std::string sourcePathOf(const std::string& target) {
    std::string name = ostatniczlon(target);
    if (name.starts_with(targetPrefix))
        name.erase(0, targetPrefix.size());
    return directoryPart(target) + name;
}

bool replaceSourceFile(const std::string& target) {
    if (!fileExists(target))
        return false;
    const std::string source = sourcePathOf(target);
    try {
        renameFile(target, source);
    } catch (const FileError& error) {
        throw FileError(error.code(),
                        "Cannot replace file \"" + source + "\" with \"" + target + "\". " +
                            std::strerror(error.systemError()),
                        error.systemError());
    }
    return true;
}

} // namespace ini
