#include "langfile/translated_file.h"

#include "build_settings.h"
#include "dictionary/dictionary_view.h"
#include "dictionary/plural_form_index.h"
#include "encoding/list_text.h"
#include "encoding/windows1250.h"
#include "entry/entry_rules.h"
#include "entry/plural_forms.h"
#include "io/file_error.h"
#include "io/file_system.h"
#include "langfile/joomla_reader.h"

#include <cstdio>
#include <numeric>
#include <optional>
#include <span>
#include <unistd.h>
#include <unordered_map>
#include <unordered_set>

namespace ini {

namespace {

// Whether Joomla reads the value of line written as it stands: what one pair
// of quotes around it stands for (withoutQuotes). A line Joomla would not
// read at all gains nothing from quotes.
bool readsBackAsItStands(std::string_view line, std::string_view value) {
    bool same = true;
    readLineAsJoomla(line, [&](const JoomlaString& string) { same = string.raw == withoutQuotes(value); });
    return same;
}

// translatedLine appended to out, without the strings of its parts; found is
// the position of the dictionary line with the entry's key, or -1. Without
// joomla16 a line whose value Joomla would read otherwise (a ";", blanks at
// either end) gets its quotes all the same, counted in quotedAnyway.
void appendTranslatedLine(std::string& out, std::string_view entry, const EntryList& dictionary, long found,
                          bool joomla16, std::size_t* quotedAnyway) {
    const std::string_view line = found >= 0 ? std::string_view(dictionary[static_cast<std::size_t>(found)]) : entry;
    std::string_view key;
    std::string_view value;
    if (found < 0 && splitEntry(entry).key.empty()) {
        // An entry whose key splits out empty (or whose value is empty) keeps
        // what stands before its first equals sign; only its value gets the quotes.
        const std::size_t eq = entry.find('=');
        if (eq == std::string_view::npos) {
            out += entry;
            return;
        }
        key = entry.substr(0, eq);
        value = entry.substr(eq + 1);
    } else {
        const EntryParts parts = splitEntry(line);
        key = parts.key;
        value = parts.value;
    }
    if (!joomla16) {
        if (readsBackAsItStands(line, value)) {
            out += line;
            return;
        }
        if (quotedAnyway)
            ++*quotedAnyway;
    }
    out += key;
    out += '=';
    appendQuoted(out, value);
}

// The plural forms a file keeps of its own, by the key they belong to.
using OwnForms = std::unordered_map<std::string_view, std::vector<const std::string*>>;
OwnForms ownPluralForms(FileTranslations::ForFile own) {
    OwnForms forms;
    if (own.own != nullptr)
        for (const auto& [key, line] : *own.own)
            if (const std::string_view stem = pluralStem(key); !stem.empty())
                forms[stem].push_back(&line);
    return forms;
}

// Appends the lines of the plural forms of key that the file keeps of its
// own or the dictionary holds, and the entries lack (ownKeys, made when first
// needed).
void appendPluralForms(std::string& text, std::string_view key, const EntryList& entries, const EntryList& dictionary,
                       const PluralFormIndex& pluralForms, const OwnForms& ownForms,
                       std::optional<std::unordered_set<std::string_view>>& ownKeys, bool joomla16,
                       std::size_t* quotedAnyway) {
    const std::span<const std::size_t> forms = pluralForms.formsOf(key);
    const auto kept = key.empty() ? ownForms.end() : ownForms.find(key);
    if (forms.empty() && kept == ownForms.end())
        return;
    if (!ownKeys) {
        ownKeys.emplace();
        for (const std::string_view entry : entries)
            ownKeys->insert(loadedEntryKey(entry));
    }
    std::string line;
    const auto append = [&](std::string_view formKey, std::string_view formLine, long pos) {
        // Once for a key given twice, never for a form of the entries' own.
        if (!ownKeys->insert(formKey).second)
            return;
        line.clear();
        appendTranslatedLine(line, formLine, dictionary, pos, joomla16, quotedAnyway);
        appendListTextAsUtf8(text, line);
        text += "\r\n";
    };
    if (kept != ownForms.end())
        for (const std::string* formLine : kept->second)
            append(std::string_view(*formLine).substr(0, formLine->find('=')), *formLine, -1);
    for (const std::size_t pos : forms) {
        const std::string_view formKey = splitEntry(dictionary[pos]).key;
        append(formKey, dictionary[pos], static_cast<long>(pos));
    }
}

// Writes the entries of one file: each one's translated line (the file's own
// where it keeps one) and the plural forms it lacks.
class EntryWriter {
public:
    EntryWriter(const EntryList& entries, const EntryList& dictionary, const PluralFormIndex& pluralForms,
                FileTranslations::ForFile own, bool joomla16, std::size_t* quotedAnyway)
        : entries_(entries), dictionary_(dictionary), pluralForms_(pluralForms), own_(own),
          ownForms_(ownPluralForms(own)), joomla16_(joomla16), quotedAnyway_(quotedAnyway) {}

    // Appends entries[pos], found at line found of the dictionary (-1 for none).
    void append(std::string& text, std::size_t pos, long found) {
        line_.clear();
        const std::string_view key = loadedEntryKey(entries_[pos]);
        if (const std::string* kept = own_.lineFor(key, found >= 0))
            appendTranslatedLine(line_, *kept, dictionary_, -1, joomla16_, quotedAnyway_);
        else
            appendTranslatedLine(line_, entries_[pos], dictionary_, found, joomla16_, quotedAnyway_);
        appendListTextAsUtf8(text, line_);
        text += "\r\n";
        appendPluralForms(text, key, entries_, dictionary_, pluralForms_, ownForms_, ownKeys_, joomla16_,
                          quotedAnyway_);
    }

private:
    const EntryList& entries_;
    const EntryList& dictionary_;
    const PluralFormIndex& pluralForms_;
    FileTranslations::ForFile own_;
    OwnForms ownForms_;
    std::optional<std::unordered_set<std::string_view>> ownKeys_;
    bool joomla16_;
    std::size_t* quotedAnyway_;
    std::string line_;
};

} // namespace

HeaderSettings buildHeaderSettings() {
    return {build::headerAuthor, build::headerRights, build::authorName, build::authorEmail, std::nullopt};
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

std::string headerSafeName(std::string_view name) {
    std::string safe;
    safe.reserve(name.size());
    for (std::size_t pos = 0; pos < name.size();) {
        const auto sequence = decodeUtf8(name, pos);
        const bool control =
            sequence && (sequence->character < 0x20 || (sequence->character >= 0x7F && sequence->character < 0xA0) ||
                         sequence->character == 0x2028 || sequence->character == 0x2029);
        if (!sequence || control) {
            safe += '?';
            pos += sequence ? sequence->length : 1;
            continue;
        }
        safe += name.substr(pos, sequence->length);
        pos += sequence->length;
    }
    return safe;
}

std::vector<std::string> headerLinesOf(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines.emplace_back(line);
        start = end + 1;
    }
    while (!lines.empty() && lines.back().find_first_not_of(" \t") == std::string::npos)
        lines.pop_back();
    return lines;
}

std::vector<std::string> translatedFileHeader(const std::string& sourceName, const std::string& date,
                                              const HeaderSettings& settings) {
    if (settings.ownLines) {
        std::vector<std::string> lines;
        for (const std::string& line : *settings.ownLines) {
            // One comment line each: a line break or a byte that is no UTF-8 cannot start an entry.
            const std::string safe = headerSafeName(line);
            if (safe.find_first_not_of(" \t") == std::string::npos)
                lines.emplace_back();
            else
                lines.push_back(safe.front() == ';' ? safe : "; " + safe);
        }
        lines.emplace_back();
        return lines;
    }
    return {
        "; $Id: " + headerSafeName(sourceName) + " " + date + " Tamberlot ~0 $",
        "; Author " + settings.author,
        "; " + settings.rights,
        "; License GNU General Public License version 2 or later; see LICENSE.txt",
        "",
        "; Note : All ini files need to be saved as UTF-8",
        "; Transmuted or Translated in Varnel by " + settings.creditName + " (" + settings.creditEmail + ").",
        "",
    };
}

std::string translatedLine(const std::string& entry, const DictionaryView& dictionary, bool joomla16,
                           FileTranslations::ForFile own) {
    std::string line;
    const long found = szukajwl3(entry, dictionary.index());
    if (const std::string* kept = own.lineFor(loadedEntryKey(entry), found >= 0))
        appendTranslatedLine(line, *kept, dictionary.lines(), -1, joomla16, nullptr);
    else
        appendTranslatedLine(line, entry, dictionary.lines(), found, joomla16, nullptr);
    return line;
}

std::string translatedFileText(const std::vector<std::string>& header, const EntryList& entries,
                               const EntryList& dictionary, bool joomla16) {
    return translatedFileText(header, entries, DictionaryView(dictionary), joomla16);
}

std::string translatedFileText(const std::vector<std::string>& header, const EntryList& entries,
                               const DictionaryView& dictionary, bool joomla16, std::size_t* quotedAnyway,
                               FileTranslations::ForFile own) {
    return translatedFileText(header, entries, dictionary, PluralFormIndex(dictionary), joomla16, quotedAnyway, own);
}

std::string translatedFileText(const std::vector<std::string>& header, const EntryList& entries,
                               const DictionaryView& view, const PluralFormIndex& pluralForms, bool joomla16,
                               std::size_t* quotedAnyway, FileTranslations::ForFile own) {
    return translatedFileText(header, entries, view.index().findEntries(entries), view.lines(), pluralForms, joomla16,
                              quotedAnyway, own);
}

std::string translatedFileText(const std::vector<std::string>& header, const EntryList& entries,
                               const std::vector<long>& found, const EntryList& dictionary,
                               const PluralFormIndex& pluralForms, bool joomla16, std::size_t* quotedAnyway,
                               FileTranslations::ForFile own) {
    // One text built in place: room for the entries' bytes, a share of them
    // growing to two bytes in UTF-8, the quotes and the line ends.
    std::size_t room = 0;
    for (const std::string& line : header)
        room += line.size() + 2;
    for (const std::string_view entry : entries)
        room += entry.size() + entry.size() / 4 + 4;
    std::string text;
    text.reserve(room);
    for (const std::string& line : header) {
        text += line;
        text += "\r\n";
    }
    EntryWriter writer(entries, dictionary, pluralForms, own, joomla16, quotedAnyway);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // The entries and the dictionary lines taken lie anywhere in memory:
        // ask for them ahead. (In a function of their own, the compiler
        // drops the requests as having no effect.)
        constexpr std::size_t ahead = 8;
        if (i + ahead < entries.size()) {
            __builtin_prefetch(entries[i + ahead].data());
            if (found[i + ahead] >= 0)
                __builtin_prefetch(&dictionary.views()[static_cast<std::size_t>(found[i + ahead])]);
        }
        if (i + ahead / 2 < entries.size() && found[i + ahead / 2] >= 0)
            __builtin_prefetch(dictionary[static_cast<std::size_t>(found[i + ahead / 2])].data());
        writer.append(text, i, found[i]);
    }
    return text;
}

std::string englishLayoutText(std::string_view englishBytes, const LineStore& entries,
                              const std::vector<std::size_t>& lineNumbers, const DictionaryView& view,
                              const PluralFormIndex& pluralForms, bool joomla16, std::size_t* quotedAnyway,
                              FileTranslations::ForFile own) {
    std::vector<std::size_t> fileOrder(entries.size());
    std::iota(fileOrder.begin(), fileOrder.end(), std::size_t{0});
    return englishLayoutText(englishBytes, EntryList(entries), fileOrder, lineNumbers, view, pluralForms, joomla16,
                             quotedAnyway, own);
}

std::string englishLayoutText(std::string_view englishBytes, const EntryList& entries,
                              std::span<const std::size_t> fileOrder, std::span<const std::size_t> lineNumbers,
                              const DictionaryView& view, const PluralFormIndex& pluralForms, bool joomla16,
                              std::size_t* quotedAnyway, FileTranslations::ForFile own) {
    const EntryList& dictionary = view.lines();
    const std::vector<long> found = view.index().findEntries(entries);
    constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
    if (englishBytes.starts_with(byteOrderMark))
        englishBytes.remove_prefix(byteOrderMark.size());
    std::string text;
    text.reserve(englishBytes.size() + englishBytes.size() / 4);
    EntryWriter writer(entries, dictionary, pluralForms, own, joomla16, quotedAnyway);
    std::size_t next = 0; // the first entry in the file's order not written yet
    std::size_t lineNumber = 0;
    for (std::size_t start = 0; start < englishBytes.size();) {
        // LF, CR LF and a lone CR each end a line, as for Joomla.
        std::size_t end = englishBytes.find_first_of("\r\n", start);
        if (end == std::string_view::npos)
            end = englishBytes.size();
        const std::string_view english = englishBytes.substr(start, end - start);
        start = end + (englishBytes.substr(end).starts_with("\r\n") ? 2 : 1);
        ++lineNumber;
        if (next < fileOrder.size() && lineNumbers[next] == lineNumber) {
            const std::size_t pos = fileOrder[next];
            writer.append(text, pos, found[pos]);
            // A second entry read from the same line has been written with the first.
            while (next < fileOrder.size() && lineNumbers[next] == lineNumber)
                ++next;
        } else {
            text += english;
            text += "\r\n";
        }
    }
    if (next < fileOrder.size())
        throw FileError(5, "The English file changed since it was read. Open it again");
    return text;
}

std::string translatedCopyPath(std::string_view source) {
    return directoryPart(source) + std::string(translatedPrefix) + ostatniczlon(source);
}

FileIdentity writeTranslatedFile(const std::string& target, const std::string& text) {
    return replaceFileAtomically(target, text);
}

FileIdentity replaceSourceFile(const WrittenTranslation& written) {
    const std::string& source = written.source;
    const std::string& target = written.target;
    const auto refuse = [&](const std::string& why) {
        return FileError(5, "\"" + source + "\" was not replaced: " + why);
    };
    if (regularFileIdentity(source) != written.sourceRead)
        throw refuse("it changed on disk since it was read. Open it again and save its translation first");
    if (written.sourceRead.links > 1)
        throw refuse("it has other hard links, which would keep the old text");
    if (::access(followLinks(source).c_str(), W_OK) != 0)
        throw FileError::fromErrno(EACCES);
    const auto isTheCopyWritten = [&] { return regularFileIdentity(target) == written.targetWritten; };
    if (!isTheCopyWritten())
        throw refuse("\"" + target + "\" is no longer the translated copy saved from it. Save it again first");
    const std::string text = readFileBytes(target);
    if (!isTheCopyWritten())
        throw refuse("\"" + target + "\" changed while it was read");
    FileIdentity replaced;
    try {
        replaced = replaceFileAtomically(source, text);
    } catch (const FileError& error) {
        throw FileError(error.code(),
                        "Cannot replace file \"" + source + "\" with \"" + target + "\". " + error.reason(),
                        error.systemError(), error.reason());
    }
    // The copy has done its job; one written over since is someone's file.
    // As the copying of the original, its deletion is not checked.
    if (isTheCopyWritten())
        ::unlink(target.c_str());
    return replaced;
}

} // namespace ini
