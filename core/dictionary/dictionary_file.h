#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "entry/line_store.h"
#include "io/file_system.h"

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
// The format of a new dictionary a setting names (ini-translator.conf's
// dictionary/encoding), blanks around it and the case of its letters aside;
// any other value, or none, is the default, Windows-1250.
DictionaryFormat formatOfSetting(std::string_view value);
// The window's settings file, beside database.ini in the program's folder.
inline constexpr std::string_view settingsFileName = "ini-translator.conf";
// The format of a new dictionary the settings file at path chooses
// ("encoding=" under "[dictionary]"); the default when it has none, or cannot
// be read as a regular file.
DictionaryFormat newFormatOfSettingsFile(const std::string& path);

// The first lines of the files that need one. Each starts with an equals sign,
// which no line the program ever stored does (every one has a key before it).
extern const std::string_view dictionaryFormatLine;
extern const std::string_view utf8FormatLine;

// Whether line is the escape format line, or the UTF-8 one, with blanks
// around it or a byte-order mark before it, as an editor may leave them.
bool isDictionaryFormatLine(std::string_view line);
bool isUtf8FormatLine(std::string_view line);

// The format of a file of these lines: its first line's.
DictionaryFormat formatOfFile(const LineStore& fileLines);
// The dictionary's lines from the lines of the file, of either format. A
// format line below the first (two files joined) is no dictionary line: the
// lines under it are read in its format; its line numbers (from 1) go to
// laterFormatLines when given. A line read as it stands stays where the file
// lines hold it; only a converted line is copied.
LineStore dictionaryFromFile(LineStore fileLines, std::vector<std::size_t>* laterFormatLines = nullptr);
// Whether saving these lines in Windows-1250 needs the escape format line in front.
bool needsFormatLine(const LineStore& lines);

// What reading database.ini gave.
struct DictionaryRead {
    LineStore lines;
    DictionaryFormat format = DictionaryFormat::Windows1250;
    // The line (from 1) of a NUL byte: a list ends there, so the lines below
    // it were not read and a save of lines would lose them.
    std::optional<std::size_t> nulOnLine;
    std::vector<std::size_t> laterFormatLines;
};
// What the bytes of a database.ini hold, with the rules above; the lines
// keep the bytes (listLinesIn).
DictionaryRead dictionaryFromBytes(std::string bytes);
// loadListFile of database.ini with the rules above; throws FileError.
DictionaryRead readDictionaryFile(const std::string& path);
// A read for those that cannot keep a file aside: one that did not read the
// file whole is refused with a FileError.
DictionaryRead wholeDictionary(DictionaryRead read);
// What to tell the user of a read (UTF-8); empty when all is well.
std::string dictionaryReadWarning(const std::string& path, const DictionaryRead& read);
// The lines of wholeDictionary(readDictionaryFile(path)).
LineStore loadDictionaryFile(const std::string& path);
// The bytes of the lines in the format, handed to write a piece at a time.
void writeDictionary(const LineStore& lines, DictionaryFormat format,
                     const std::function<void(std::string_view)>& write);
// The same in two halves (PreparedReplacement): the file written beside
// path and made durable, for the caller to put in place.
PreparedReplacement prepareDictionaryFile(const std::string& path, const LineStore& lines, DictionaryFormat format);
// saveTextFile of database.ini with the rules above.
void saveDictionaryFile(const std::string& path, const LineStore& lines,
                        DictionaryFormat format = DictionaryFormat::Windows1250);

} // namespace ini
