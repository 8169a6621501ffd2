#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// database.ini: one dictionary line a line, as the lists hold it, in one of
// two formats. A Windows-1250 file whose lines hold an escape (see
// encoding/list_text.h) starts with the escape format line; one without it is
// of the earlier format, whose bytes never meant an escape, and is read as
// such. A UTF-8 file starts with the UTF-8 format line and holds every
// character itself, escapes included as the plain text they are.
namespace ini {

enum class DictionaryFormat { Windows1250, Utf8 };

// "windows-1250" and "utf-8", as the command line and the settings spell them.
std::string_view formatName(DictionaryFormat format);
std::optional<DictionaryFormat> formatNamed(std::string_view name);

// The first lines of the files that need one. Each starts with an equals sign,
// which no line the program ever stored does (every one has a key before it).
extern const std::string_view dictionaryFormatLine;
extern const std::string_view utf8FormatLine;

// The format of a file of these lines.
DictionaryFormat formatOfFile(const std::vector<std::string>& fileLines);
// The dictionary's lines from the lines of the file, of either format.
std::vector<std::string> dictionaryFromFile(std::vector<std::string> fileLines);
// Whether saving these lines in Windows-1250 needs the escape format line in
// front: a line holds an escape, or the first would read as a format line.
bool needsFormatLine(const std::vector<std::string>& lines);

struct DictionaryFileContent {
    std::vector<std::string> lines;
    DictionaryFormat format = DictionaryFormat::Windows1250;
};
// loadListFile of database.ini with the rules above.
DictionaryFileContent readDictionaryFile(const std::string& path);
std::vector<std::string> loadDictionaryFile(const std::string& path);
// The bytes of the lines in the format, handed to write a piece at a time.
void writeDictionary(const std::vector<std::string>& lines, DictionaryFormat format,
                     const std::function<void(std::string_view)>& write);
// saveTextFile of database.ini with the rules above.
void saveDictionaryFile(const std::string& path, const std::vector<std::string>& lines,
                        DictionaryFormat format = DictionaryFormat::Windows1250);

} // namespace ini
