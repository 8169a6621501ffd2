#include "langfile/language_file_reader.h"

#include "encoding/windows1250.h"
#include "entry/entry_rules.h"
#include "io/file_system.h"
#include "io/text_lines.h"
#include "symbols/symbol_table.h"

#include <algorithm>

namespace ini {

namespace {

constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

// KEY="text" ; note: Joomla reads what follows the closing quote as a comment.
std::string_view withoutTrailingComment(std::string_view value) {
    if (value.empty() || value.front() != '"')
        return value;
    const std::size_t closing = value.rfind('"');
    if (closing == 0)
        return value;
    const std::size_t next = value.find_first_not_of(" \t", closing + 1);
    if (next == std::string_view::npos || value[next] != ';')
        return value;
    return value.substr(0, closing + 1);
}

// Every well-formed UTF-8 character read from the file (not put there by the
// symbol table) that the code page holds becomes its byte; the rest stays.
std::string narrowed(const std::string& entry, const std::vector<bool>& produced, bool& holdsUnencodable) {
    std::string out;
    out.reserve(entry.size());
    for (std::size_t pos = 0; pos < entry.size();) {
        if (static_cast<unsigned char>(entry[pos]) < 0x80) {
            out += entry[pos++];
            continue;
        }
        const auto sequence = produced[pos] ? std::nullopt : decodeUtf8(entry, pos);
        if (!sequence || sequence->length == 1) {
            out += entry[pos++];
            continue;
        }
        const auto end = produced.begin() + static_cast<std::ptrdiff_t>(pos + sequence->length);
        if (std::find(produced.begin() + static_cast<std::ptrdiff_t>(pos), end, true) != end) {
            out += entry[pos++];
            continue;
        }
        if (const auto byte = unicodeToWindows1250(sequence->character)) {
            out += static_cast<char>(*byte);
        } else {
            out.append(entry, pos, sequence->length);
            holdsUnencodable = true;
        }
        pos += sequence->length;
    }
    return out;
}

} // namespace

std::string readLanguageLine(std::string_view line, const SymbolTable& table, bool& holdsUnencodable) {
    holdsUnencodable = false;
    const std::string w = weryfikuj(line);
    if (w.empty())
        return {};
    std::string entry = entryKey(w);
    entry += '=';
    entry += usuncudz(withoutTrailingComment(entryValue(w)));
    std::vector<bool> produced;
    const std::string substituted = table.substituteMarked(entry, produced);
    bool unencodable = false;
    std::string e = narrowed(substituted, produced, unencodable);
    // The lists keep a line up to its first NUL: test the shape of what they will hold.
    e.resize(std::min(e.size(), e.find('\0')));
    if (!jedenznakrow(e) || pusty(e))
        return {};
    holdsUnencodable = unencodable;
    return e;
}

LanguageFileContent readLanguageText(std::string_view bytes, const SymbolTable& table) {
    if (bytes.substr(0, byteOrderMark.size()) == byteOrderMark)
        bytes.remove_prefix(byteOrderMark.size());
    LanguageFileContent content;
    for (const std::string& line : splitTextLines(bytes, LoneCr::EndsLine)) {
        bool unencodable = false;
        std::string entry = readLanguageLine(line, table, unencodable);
        if (entry.empty())
            continue;
        if (unencodable) {
            ++content.unencodableEntries;
            if (content.unencodableKeys.size() < LanguageFileContent::unencodableKeysShown)
                content.unencodableKeys.push_back(entry.substr(0, entry.find('=')));
        }
        content.entries.push_back(std::move(entry));
    }
    return content;
}

LanguageFileContent wczytajzpliku(const std::string& path, const SymbolTable& table) {
    return readLanguageText(readFileBytes(path), table);
}

std::string unencodableWarning(const LanguageFileContent& content) {
    const std::size_t count = content.unencodableEntries;
    if (count == 0)
        return {};
    std::string text = std::to_string(count) + (count == 1 ? " entry holds" : " entries hold") +
                       " characters that Windows-1250 cannot hold; those characters cannot be written back "
                       "as they were.\n\n" +
                       (count == 1 ? "Key: " : "Keys: ");
    for (std::size_t i = 0; i < content.unencodableKeys.size(); ++i) {
        if (i > 0)
            text += ", ";
        text += windows1250ToUtf8(content.unencodableKeys[i]);
    }
    if (count > content.unencodableKeys.size())
        text += " and " + std::to_string(count - content.unencodableKeys.size()) + " more";
    text += '.';
    return text;
}

} // namespace ini
