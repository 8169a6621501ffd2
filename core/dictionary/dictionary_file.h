#pragma once

#include <string>
#include <string_view>
#include <vector>

// database.ini: one dictionary line a line, as the lists hold it. A file whose
// lines hold an escape (see encoding/list_text.h) starts with the format line;
// a file without it is of the earlier format, whose bytes never meant an
// escape, and is read as such.
namespace ini {

// The first line of a file in list form. It starts with an equals sign, which
// no line the program ever stored does (every one has a key before it).
extern const std::string_view dictionaryFormatLine;

// The dictionary's lines from the lines of the file.
std::vector<std::string> dictionaryFromFile(std::vector<std::string> fileLines);
// Whether saving these lines needs the format line in front.
bool needsFormatLine(const std::vector<std::string>& lines);

// The dictionary's lines from the bytes of the file, and the bytes of a file holding these lines.
std::vector<std::string> dictionaryFromText(std::string_view bytes);
std::string dictionaryFileText(const std::vector<std::string>& lines);

// loadListFile and saveTextFile of database.ini with the rules above.
std::vector<std::string> loadDictionaryFile(const std::string& path);
void saveDictionaryFile(const std::string& path, const std::vector<std::string>& lines);

} // namespace ini
