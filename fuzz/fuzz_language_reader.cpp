// The language-file reader with the default symbol table on any bytes.

#include "entry/entry_rules.h"
#include "fuzz_check.h"
#include "io/text_lines.h"
#include "langfile/language_file_reader.h"
#include "symbols/symbol_table.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The file read line by line, each line on its own between two line ends
// (a line may give two entries: a value that starts with a NUL ends there,
// and the rest of its line is read again): what the whole-file reader must
// agree with.
ini::LanguageFileContent readLineByLine(std::string_view bytes, const ini::SymbolTable& table) {
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF")
        bytes.remove_prefix(3);
    ini::LanguageFileContent content;
    for (const std::string& line : ini::splitPlainLines(bytes)) {
        ini::LanguageFileContent alone = ini::readLanguageText("\n" + line + "\n", table);
        content.unencodableEntries += alone.unencodableEntries;
        for (const std::string_view entry : alone.entries)
            content.entries.push_back(entry);
    }
    return content;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    static const ini::SymbolTable table;
    const std::string_view bytes = cappedBytesOf(data, size, 512);
    const ini::LanguageFileContent content = ini::readLanguageText(bytes, table);

    for (const std::string_view entry : content.entries) {
        require((ini::jedenznakrow(entry) && !ini::pusty(entry)) || ini::hasEmptyValue(entry),
                "every entry has the entry shape or is a key with an empty value");
        require(entry.find_first_of("\r\n") == std::string_view::npos, "an entry holds no line break");
        require(!ini::pusty(entry.substr(0, entry.find('='))), "the text before the first equals sign is a key");
    }
    const ini::LanguageFileContent byLine = readLineByLine(bytes, table);
    require(content.entries == byLine.entries, "the file gives the entries of its lines");
    require(content.unencodableEntries == byLine.unencodableEntries, "every unencodable entry is counted");
    require(content.unencodableKeys.size() ==
                std::min(content.unencodableEntries, ini::LanguageFileContent::unencodableKeysShown),
            "the first few unencodable entries are named");
    require(ini::unencodableWarning(content).empty() == (content.unencodableEntries == 0),
            "a warning exactly when an entry holds a character the code page lacks");
    return 0;
}
