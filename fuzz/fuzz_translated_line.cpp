// The translated file's line rebuilding for Joomla 1.6 and later, read back.
//
// Input: a language file, a NUL, then a database.ini. The entries are read
// as the open command reads them (empty symbol table), the dictionary is
// loaded as database.ini is. Every entry is written with quotes from its own
// line or the dictionary's last line for its key, in UTF-8 as the file holds
// it, and read again: the reader must give back that line's key and value,
// every character as it was. Exceptions, both exact below:
// - a value that already stands in double quotes is written as it is, so the
//   reader takes that pair off: "x" comes back as x, and "" as an empty value;
// - the whole file is read as a text file, where a 0x1A byte ends the line or
//   the file; such lines are checked one by one only.
// A trailing "; note" after the closing quote cannot arise: the written value
// always ends with its closing quote.

#include "dictionary/dictionary_file.h"
#include "dictionary/dictionary_view.h"
#include "encoding/list_text.h"
#include "entry/entry_list.h"
#include "entry/entry_rules.h"
#include "fuzz_check.h"
#include "io/text_lines.h"
#include "langfile/language_file_reader.h"
#include "langfile/translated_file.h"
#include "symbols/symbol_table.h"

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
const std::string& sourceLine(const std::string& entry, const ini::EntryList& dictionary) {
    const std::string key(ini::loadedEntryKey(entry));
    const std::string* source = &entry;
    if (!key.empty()) {
        for (const std::string& line : dictionary)
            if (ini::lewyprawy('l', line) == key)
                source = &line;
    }
    return *source;
}

// What reading the written line must give: the key, the equals sign and the
// value less one outer pair of quotes, or nothing when that is no entry.
std::string expectedReading(const std::string& source) {
    const std::size_t eq = source.find('=');
    const std::string entry = source.substr(0, eq) + "=" + ini::usuncudz(source.substr(eq + 1));
    return (ini::jedenznakrow(entry) && !ini::pusty(entry)) || ini::hasEmptyValue(entry) ? entry : std::string();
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

    std::vector<std::string> expected;
    std::size_t outside = 0;
    bool endOfFileMark = false;
    for (const std::string& entry : entries) {
        const std::string written = ini::translatedLine(entry, view, true);
        require(written.find_first_of("\r\n") == std::string::npos, "a written line holds no line break");
        const std::string& source = sourceLine(entry, dictionary);
        require(source.find('=') != std::string::npos, "an entry is written from a line with an equals sign");
        bool holdsUnencodable = false;
        const std::string reading = ini::readLanguageLine(ini::listTextToUtf8(written), emptyTable(), holdsUnencodable);
        require(holdsUnencodable == ini::holdsOutsideCharacter(reading), "a character the code page lacks is named");
        require(reading == expectedReading(source), "the written line reads back as its key and value");
        if (!reading.empty()) {
            expected.push_back(reading);
            outside += ini::holdsOutsideCharacter(reading) ? 1 : 0;
        }
        endOfFileMark = endOfFileMark || written.find('\x1a') != std::string::npos;
    }

    if (endOfFileMark)
        return 0;
    const auto header = ini::translatedFileHeader("fuzz.ini", "01.02.2011 03:04:05", ini::buildHeaderSettings());
    const ini::LanguageFileContent reread =
        ini::readLanguageText(ini::translatedFileText(header, entries, dictionary, true), emptyTable());
    require(reread.entries == expected, "the written file reads back as its lines, in order");
    require(reread.unencodableEntries == outside, "the written file holds the characters the code page lacks");
    return 0;
}
