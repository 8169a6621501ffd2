#include "langfile/translated_file.h"

#include "build_settings.h"
#include "dictionary/key_index.h"
#include "encoding/windows1250.h"
#include "entry/entry_rules.h"
#include "io/file_error.h"
#include "io/file_system.h"

#include <cstdio>
#include <cstring>

namespace ini {

namespace {

constexpr std::string_view targetPrefix = "translated__";

// Appends the Windows-1250 bytes as UTF-8; runs of ASCII go in as they are.
void appendAsUtf8(std::string& out, std::string_view bytes) {
    for (std::size_t pos = 0; pos < bytes.size();) {
        const std::size_t ascii = pos;
        while (pos < bytes.size() && static_cast<unsigned char>(bytes[pos]) < 0x80)
            ++pos;
        out += bytes.substr(ascii, pos - ascii);
        if (pos < bytes.size())
            appendUtf8(out, windows1250ToUnicode(static_cast<unsigned char>(bytes[pos++])));
    }
}

// translatedLine appended to out, without the strings of its parts; found is
// the position of the dictionary line with the entry's key, or -1.
void appendTranslatedLine(std::string& out, std::string_view entry, const EntryList& dictionary, long found,
                          bool joomla16) {
    const std::string_view key = entryKeyView(entry);
    if (key.empty()) {
        // An entry whose key splits out empty keeps what stands before its
        // first equals sign; only its value gets the quotes.
        const std::size_t eq = entry.find('=');
        if (!joomla16 || eq == std::string_view::npos) {
            out += entry;
            return;
        }
        out += entry.substr(0, eq + 1);
        appendQuoted(out, entry.substr(eq + 1));
        return;
    }
    const std::string_view line = found >= 0 ? std::string_view(dictionary[static_cast<std::size_t>(found)]) : entry;
    if (!joomla16) {
        out += line;
        return;
    }
    const auto [lineKey, value] = splitEntry(line);
    out += lineKey;
    out += '=';
    appendQuoted(out, value);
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
    std::string line;
    appendTranslatedLine(line, entry, dictionary, szukajwl3(entry, index), joomla16);
    return line;
}

std::string translatedFileText(const std::vector<std::string>& header, const EntryList& entries,
                               const EntryList& dictionary, bool joomla16) {
    return translatedFileText(header, entries, dictionary, KeyIndex::over(dictionary), joomla16);
}

std::string translatedFileText(const std::vector<std::string>& header, const EntryList& entries,
                               const EntryList& dictionary, const KeyIndex& index, bool joomla16) {
    const std::vector<long> found = index.findEntries(entries);
    // One text built in place: room for the entries' bytes, a share of them
    // growing to two bytes in UTF-8, the quotes and the line ends.
    std::size_t room = 0;
    for (const std::string& line : header)
        room += line.size() + 2;
    for (const std::string& entry : entries)
        room += entry.size() + entry.size() / 4 + 4;
    std::string text;
    text.reserve(room);
    for (const std::string& line : header) {
        text += line;
        text += "\r\n";
    }
    std::string line;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // The entries and the dictionary lines taken lie anywhere in memory:
        // ask for them ahead.
        constexpr std::size_t ahead = 8;
        if (i + ahead < entries.size())
            __builtin_prefetch(entries[i + ahead].data());
        if (i + ahead < entries.size() && found[i + ahead] >= 0)
            __builtin_prefetch(&dictionary[static_cast<std::size_t>(found[i + ahead])]);
        if (i + ahead / 2 < entries.size() && found[i + ahead / 2] >= 0)
            __builtin_prefetch(dictionary[static_cast<std::size_t>(found[i + ahead / 2])].data());
        line.clear();
        appendTranslatedLine(line, entries[i], dictionary, found[i], joomla16);
        appendAsUtf8(text, line);
        text += "\r\n";
    }
    return text;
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
