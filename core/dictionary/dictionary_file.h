#pragma once

#include <cstddef>
#include <optional>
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

// Whether line is the format line, with blanks around it or a byte-order mark
// before it, as an editor may leave them.
bool isDictionaryFormatLine(std::string_view line);

// The dictionary's lines from the lines of the file. A format line below the
// first (two files joined) is no dictionary line: the lines under it are read
// in list form; its line numbers (from 1) go to laterFormatLines when given.
std::vector<std::string> dictionaryFromFile(std::vector<std::string> fileLines,
                                            std::vector<std::size_t>* laterFormatLines = nullptr);
// Whether saving these lines needs the format line in front.
bool needsFormatLine(const std::vector<std::string>& lines);

// The dictionary's lines from the bytes of the file.
std::vector<std::string> dictionaryFromText(std::string_view bytes);

// What reading database.ini gave.
struct DictionaryRead {
    std::vector<std::string> lines;
    // The line (from 1) of a NUL byte: a list ends there, so the lines below
    // it were not read and a save of lines would lose them.
    std::optional<std::size_t> nulOnLine;
    std::vector<std::size_t> laterFormatLines;
};
// loadListFile of database.ini with the rules above; throws FileError.
DictionaryRead readDictionaryFile(const std::string& path);
// What to tell the user of a read (UTF-8); empty when all is well.
std::string dictionaryReadWarning(const std::string& path, const DictionaryRead& read);
// readDictionaryFile for those that cannot keep a file aside: a file that
// cannot be read whole is refused with a FileError.
std::vector<std::string> loadDictionaryFile(const std::string& path);
// saveTextFile of database.ini with the rules above.
void saveDictionaryFile(const std::string& path, const std::vector<std::string>& lines);

} // namespace ini
