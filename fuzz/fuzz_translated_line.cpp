// The translated file's line rebuilding for Joomla 1.6 and later, read back.
//
// Input: a language file, a NUL, then a database.ini. The entries are read
// as the open command reads them (empty symbol table), the dictionary is
// loaded as database.ini is. Every entry is written with quotes from its own
// line or the dictionary's last line for its key, in UTF-8 as the file holds
// it, and read again: the reader must give back that line's key and value,
// every character as it was. Exceptions, exact below:
// - a value that already stands in double quotes is written as it is, so the
//   reader takes that pair off: "x" comes back as x, and "" as an empty value
//   (but ""x"" as itself: quotes of the value's own are held in one more pair);
// - a dictionary key that Joomla reads otherwise (blanks around it, a reserved
//   word, a byte no key may hold) is not checked: quotes cannot help it.
// The whole file holds, after each entry, the plural forms of its key that the
// dictionary holds and the entries lack, and reads back as its lines.

#include "dictionary/dictionary_file.h"
#include "dictionary/dictionary_view.h"
#include "encoding/list_text.h"
#include "entry/entry_list.h"
#include "entry/entry_rules.h"
#include "entry/plural_forms.h"
#include "fuzz_check.h"
#include "io/text_lines.h"
#include "langfile/joomla_reader.h"
#include "langfile/language_file_reader.h"
#include "langfile/translated_file.h"
#include "symbols/symbol_table.h"

#include <set>
#include <string>
#include <vector>

namespace {

const ini::SymbolTable& emptyTable() {
    static const ini::SymbolTable table = [] {
        ini::SymbolTable t;
        t.clear();
        return t;
    }();
    return table;
}

// The line an entry is written from: the last dictionary line with its key,
// found by a plain scan; an entry without a key takes none.
std::string sourceLine(const std::string& entry, const ini::EntryList& dictionary) {
    const std::string key(ini::loadedEntryKey(entry));
    std::string_view source = entry;
    if (!key.empty()) {
        for (const std::string_view line : dictionary)
            if (ini::lewyprawy('l', line) == key)
                source = line;
    }
    return std::string(source);
}

bool wrapped(std::string_view value) {
    return value.size() >= 2 && value.front() == '"' && value.back() == '"';
}

// What reading the written line must give: the key, the equals sign and the
// value less one outer pair of quotes (unless the rest is wrapped too), or
// nothing when that is no entry.
std::string expectedReading(const std::string& source) {
    const std::size_t eq = source.find('=');
    const std::string value = source.substr(eq + 1);
    const std::string entry =
        source.substr(0, eq) + "=" + (wrapped(ini::usuncudz(value)) ? value : ini::usuncudz(value));
    return (ini::jedenznakrow(entry) && !ini::pusty(entry)) || ini::hasEmptyValue(entry) ? entry : std::string();
}

// Whether Joomla reads the key of line as it stands.
bool joomlaKeepsTheKey(const std::string& line) {
    const std::string key = line.substr(0, line.find('='));
    bool kept = false;
    ini::readLineAsJoomla(key + "=\"\"", [&](const ini::JoomlaString& string) { kept = string.key == key; });
    return kept && !key.starts_with('#');
}

// The plural forms the file gets after entry: the last dictionary line of each
// key that is a form of the entry's key, in dictionary order, but for keys in
// written (the entries' own and the forms already written).
std::vector<std::string> formsAfter(const std::string& entry, const ini::EntryList& dictionary,
                                    std::set<std::string>& written) {
    std::vector<std::string> forms;
    const std::string key(ini::loadedEntryKey(entry));
    if (key.empty())
        return forms;
    for (std::size_t i = 0; i < dictionary.size(); ++i) {
        const std::string formKey = ini::lewyprawy('l', dictionary[i]);
        if (formKey.empty() || ini::pluralStem(formKey) != key || written.contains(formKey))
            continue;
        bool last = true;
        for (std::size_t j = i + 1; j < dictionary.size() && last; ++j)
            last = ini::lewyprawy('l', dictionary[j]) != formKey;
        if (last) {
            forms.emplace_back(dictionary[i]);
            written.insert(formKey);
        }
    }
    return forms;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    // The reference scans the whole dictionary for every entry.
    const std::string_view bytes = cappedBytesOf(data, size, 256);
    const std::size_t nul = bytes.find('\0');
    const std::string_view languageFile = bytes.substr(0, nul);
    const std::string_view database = nul == std::string_view::npos ? std::string_view() : bytes.substr(nul + 1);

    ini::EntryList entries(ini::readLanguageText(languageFile, emptyTable()).entries);
    entries.setSorted();
    ini::EntryList dictionary(ini::dictionaryFromFile(ini::splitListLines(database)));
    dictionary.setSorted();
    const ini::DictionaryView view(dictionary);

    std::set<std::string> written;
    for (const std::string_view entry : entries)
        written.emplace(ini::loadedEntryKey(entry));
    std::vector<std::string> expected;
    std::size_t outside = 0;
    const auto check = [&](const std::string& entry) {
        const std::string line = ini::translatedLine(entry, view, true);
        require(line.find_first_of("\r\n") == std::string::npos, "a written line holds no line break");
        const std::string source = sourceLine(entry, dictionary);
        require(source.find('=') != std::string::npos, "an entry is written from a line with an equals sign");
        bool holdsUnencodable = false;
        const std::string reading = ini::readLanguageLine(ini::listTextToUtf8(line), emptyTable(), holdsUnencodable);
        require(holdsUnencodable == ini::holdsOutsideCharacter(reading), "a character the code page lacks is named");
        if (joomlaKeepsTheKey(source))
            require(reading == expectedReading(source), "the written line reads back as its key and value");
        if (!reading.empty()) {
            expected.push_back(reading);
            outside += ini::holdsOutsideCharacter(reading) ? 1 : 0;
        }
    };
    for (const std::string_view line : entries) {
        const std::string entry(line);
        check(entry);
        for (const std::string& form : formsAfter(entry, dictionary, written))
            check(form);
    }

    const auto header = ini::translatedFileHeader("fuzz.ini", "01.02.2011 03:04:05", ini::buildHeaderSettings());
    const ini::LanguageFileContent reread =
        ini::readLanguageText(ini::translatedFileText(header, entries, dictionary, true), emptyTable());
    require(reread.entries == expected, "the written file reads back as its lines, in order");
    require(reread.unencodableEntries == outside, "the written file holds the characters the code page lacks");
    return 0;
}
