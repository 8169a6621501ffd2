#include "langfile/language_file_reader.h"

#include "encoding/list_text.h"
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

// The entry in list form: every well-formed UTF-8 character read from the
// file (not put there by the symbol table) becomes its character, any other
// byte stands for its Windows-1250 character. marks are the substitution's:
// empty when no byte came from the table.
void narrowInto(std::string& out, std::string_view entry, std::string_view marks, bool& holdsOutside) {
    out.clear();
    for (std::size_t pos = 0; pos < entry.size();) {
        // Runs of ASCII go in as they are; only a brace may turn a backslash
        // before it into an escape.
        const std::size_t ascii = pos;
        while (pos < entry.size() && static_cast<unsigned char>(entry[pos]) < 0x80 && entry[pos] != '{')
            ++pos;
        out += entry.substr(ascii, pos - ascii);
        if (pos == entry.size())
            break;
        const unsigned char c = static_cast<unsigned char>(entry[pos]);
        const bool produced = !marks.empty() && marks[pos];
        const auto sequence = c < 0x80 || produced ? std::nullopt : decodeUtf8(entry, pos);
        if (!sequence || (!marks.empty() && marks.substr(pos, sequence->length).find('\1') != std::string_view::npos)) {
            appendListByte(out, static_cast<char>(c));
            ++pos;
            continue;
        }
        holdsOutside |= appendListCharacter(out, sequence->character);
        pos += sequence->length;
    }
}

// readLanguageLine for line after line: the buffers stay, so a line costs no
// allocation but the entry's own string.
class LineReader {
public:
    explicit LineReader(const SymbolTable& table) : table_(table) {}

    // The entry, or empty; the view lasts until the next call.
    std::string_view read(std::string_view line, bool& holdsUnencodable) {
        holdsUnencodable = false;
        const std::string_view text = uncommented(line);
        const std::size_t eq = text.find('=');
        // Without a key the entry is a lone "=", which no pair can change and
        // which has no entry shape.
        if (eq == std::string_view::npos || pusty(text.substr(0, eq)))
            return {};
        std::string_view value = text.substr(eq + 1);
        // Joomla reads a blank unquoted value as an empty string.
        if (pusty(value))
            value = {};
        std::string& entry = marked_.text;
        entry.assign(text.substr(0, eq + 1));
        entry += withoutQuotes(withoutTrailingComment(value));
        table_.substituteBeforeNarrowing(marked_);
        bool unencodable = false;
        narrowInto(narrowed_, entry, marked_.marks, unencodable);
        // The lists keep a line up to its first NUL: test the shape of what they will hold.
        std::string_view e = narrowed_;
        e = e.substr(0, e.find('\0'));
        if ((!jedenznakrow(e) || pusty(e)) && !hasEmptyValue(e))
            return {};
        holdsUnencodable = unencodable && holdsOutsideCharacter(e);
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
    std::size_t lineNumber = 0;
    forEachTextLine(bytes, LoneCr::EndsLine, [&](std::string_view line) {
        ++lineNumber;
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
        content.lineNumbers.push_back(lineNumber);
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
                       " characters that Windows-1250 lacks. They are kept: the lists show them, "
                       "database.ini holds each as \\u{...} with its Unicode number, and the translated file "
                       "gets them back as they were.\n\n" +
                       (count == 1 ? "Key: " : "Keys: ");
    for (std::size_t i = 0; i < content.unencodableKeys.size(); ++i) {
        if (i > 0)
            text += ", ";
        text += listTextToUtf8(content.unencodableKeys[i]);
    }
    if (count > content.unencodableKeys.size())
        text += " and " + std::to_string(count - content.unencodableKeys.size()) + " more";
    text += '.';
    return text;
}

} // namespace ini
