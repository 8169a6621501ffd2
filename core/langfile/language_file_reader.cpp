#include "langfile/language_file_reader.h"

#include "encoding/windows1250.h"
#include "entry/entry_rules.h"
#include "io/file_system.h"
#include "io/text_lines.h"
#include "symbols/symbol_table.h"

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
// marks are the substitution's: empty when no byte came from the table.
void narrowInto(std::string& out, std::string_view entry, std::string_view marks, bool& holdsUnencodable) {
    // Narrowing never makes the text longer: write into room for all of it.
    out.resize(entry.size());
    char* const write = out.data();
    std::size_t length = 0;
    for (std::size_t pos = 0; pos < entry.size();) {
        const char c = entry[pos];
        if (static_cast<unsigned char>(c) < 0x80) {
            write[length++] = c;
            ++pos;
            continue;
        }
        const bool produced = !marks.empty() && marks[pos];
        const auto sequence = produced ? std::nullopt : decodeUtf8(entry, pos);
        if (!sequence || sequence->length == 1 ||
            (!marks.empty() && marks.substr(pos, sequence->length).find('\1') != std::string_view::npos)) {
            write[length++] = c;
            ++pos;
            continue;
        }
        if (const auto byte = unicodeToWindows1250(sequence->character)) {
            write[length++] = static_cast<char>(*byte);
        } else {
            entry.copy(write + length, sequence->length, pos);
            length += sequence->length;
            holdsUnencodable = true;
        }
        pos += sequence->length;
    }
    out.resize(length);
}

// readLanguageLine for line after line: the buffers stay, so a line costs no
// allocation but the entry's own string.
class LineReader {
public:
    explicit LineReader(const SymbolTable& table) : table_(table) {}

    // The entry, or empty; the view lasts until the next call.
    std::string_view read(std::string_view line, bool& holdsUnencodable) {
        holdsUnencodable = false;
        const auto [key, value] = splitEntry(uncommented(line));
        // Without a key the entry is a lone "=", which no pair can change and
        // which has no entry shape.
        if (key.empty())
            return {};
        std::string& entry = marked_.text;
        entry.assign(key);
        entry += '=';
        entry += withoutQuotes(withoutTrailingComment(value));
        table_.substituteMarked(marked_);
        bool unencodable = false;
        narrowInto(narrowed_, entry, marked_.marks, unencodable);
        // The lists keep a line up to its first NUL: test the shape of what they will hold.
        std::string_view e = narrowed_;
        e = e.substr(0, e.find('\0'));
        if (!jedenznakrow(e) || pusty(e))
            return {};
        holdsUnencodable = unencodable;
        return e;
    }

private:
    const SymbolTable& table_;
    SymbolTable::MarkedText marked_;
    std::string narrowed_;
};

} // namespace

std::string readLanguageLine(std::string_view line, const SymbolTable& table, bool& holdsUnencodable) {
    return std::string(LineReader(table).read(line, holdsUnencodable));
}

LanguageFileContent readLanguageText(std::string_view bytes, const SymbolTable& table) {
    if (bytes.substr(0, byteOrderMark.size()) == byteOrderMark)
        bytes.remove_prefix(byteOrderMark.size());
    LanguageFileContent content;
    LineReader reader(table);
    forEachTextLine(bytes, LoneCr::EndsLine, [&](std::string_view line) {
        bool unencodable = false;
        const std::string_view entry = reader.read(line, unencodable);
        if (entry.empty())
            return;
        if (unencodable) {
            ++content.unencodableEntries;
            if (content.unencodableKeys.size() < LanguageFileContent::unencodableKeysShown)
                content.unencodableKeys.emplace_back(entry.substr(0, entry.find('=')));
        }
        content.entries.emplace_back(entry);
    });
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
