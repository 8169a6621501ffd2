#include "langfile/language_file_reader.h"

#include "encoding/list_text.h"
#include "entry/entry_rules.h"
#include "io/file_system.h"
#include "io/text_lines.h"
#include "langfile/joomla_reader.h"
#include "symbols/symbol_table.h"

namespace ini {

namespace {

constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

bool wrappedInQuotes(std::string_view value) {
    return value.size() >= 2 && value.front() == '"' && value.back() == '"';
}

// Entries from the strings Joomla reads: the buffers stay, so a string costs
// no allocation but the entry's own.
class EntryMaker {
public:
    explicit EntryMaker(const SymbolTable& table) : table_(table) {}

    // The entry, or empty; the view lasts until the next call.
    std::string_view make(const JoomlaString& string, bool& holdsUnencodable) {
        holdsUnencodable = false;
        // Joomla reads "#KEY=v" as the key "#KEY", which no page asks for: the
        // line is a comment, as translators write it.
        if (string.key.starts_with('#'))
            return {};
        std::string& entry = marked_.text;
        entry.assign(string.key);
        entry += '=';
        // One pair of quotes around a held value stands for the value inside
        // (the writer adds none): a value with quotes of its own keeps them so.
        const bool wrapped = wrappedInQuotes(string.raw);
        if (wrapped)
            entry += '"';
        entry += string.raw;
        if (wrapped)
            entry += '"';
        table_.substituteBeforeNarrowing(marked_);
        // In list form: every well-formed UTF-8 character read from the file
        // (not put there by the table) becomes its character, any other byte
        // stands for its Windows-1250 character.
        std::string_view e = utf8ToListTextIn(narrowed_, entry, marked_.marks);
        // The lists keep a line up to its first NUL: test the shape of what they will hold.
        e = e.substr(0, e.find('\0'));
        if ((!jedenznakrow(e) || pusty(e)) && !hasEmptyValue(e))
            return {};
        holdsUnencodable = holdsOutsideCharacter(e);
        return e;
    }

private:
    const SymbolTable& table_;
    SymbolTable::MarkedText marked_;
    std::string narrowed_;
};

// Collects the entries of a file.
class ContentBuilder {
public:
    explicit ContentBuilder(const SymbolTable& table) : maker_(table) {}

    void add(const JoomlaString& string, std::size_t lineNumber) {
        bool unencodable = false;
        const std::string_view entry = maker_.make(string, unencodable);
        if (entry.empty())
            return;
        if (unencodable) {
            ++content_.unencodableEntries;
            if (content_.unencodableKeys.size() < LanguageFileContent::unencodableKeysShown)
                content_.unencodableKeys.emplace_back(entry.substr(0, entry.find('=')));
        }
        content_.entries.push_back(entry);
        content_.lineNumbers.push_back(lineNumber);
    }

    LanguageFileContent& content() { return content_; }

private:
    EntryMaker maker_;
    LanguageFileContent content_;
};

} // namespace

std::string readLanguageLine(std::string_view line, const SymbolTable& table, bool& holdsUnencodable) {
    holdsUnencodable = false;
    EntryMaker maker(table);
    std::string entry;
    readLineAsJoomla(line, [&](const JoomlaString& string) {
        if (entry.empty())
            entry = maker.make(string, holdsUnencodable);
    });
    return entry;
}

LanguageFileContent readLanguageText(std::string_view bytes, const SymbolTable& table,
                                     const std::function<void(const JoomlaString&)>& alsoEach) {
    ContentBuilder whole(table);
    const JoomlaReading reading = readAsJoomla(bytes, [&](const JoomlaString& string) {
        whole.add(string, string.line);
        if (alsoEach)
            alsoEach(string);
    });
    if (reading.loads || reading.holdsNoStrings)
        return std::move(whole.content());
    // Joomla loads none of it, but the window still lists what each line
    // holds: every line read on its own, numbered as it stands in the file.
    ContentBuilder eachLine(table);
    const std::string_view text = bytes.starts_with(byteOrderMark) ? bytes.substr(byteOrderMark.size()) : bytes;
    std::size_t lineNumber = 0;
    forEachPlainLine(text, [&](std::string_view line) {
        ++lineNumber;
        readLineAsJoomla(line, [&](const JoomlaString& string) { eachLine.add(string, lineNumber); });
    });
    LanguageFileContent& content = eachLine.content();
    content.refusal = FileRefusal{reading.line, reading.reason};
    return std::move(content);
}

LanguageFileContent wczytajzpliku(const std::string& path, const SymbolTable& table,
                                  const std::function<void(const JoomlaString&)>& alsoEach) {
    return readLanguageText(readFileBytes(path), table, alsoEach);
}

std::string refusalText(const FileRefusal& refusal) {
    return "line " + std::to_string(refusal.line) + ": " + refusal.reason;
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
