#include "dictionary/dictionary_file.h"

#include <algorithm>

#include "encoding/list_text.h"
#include "io/file_system.h"
#include "io/list_file.h"
#include "io/text_lines.h"

namespace ini {

namespace {

constexpr std::string_view windows1250Name = "windows-1250";
constexpr std::string_view utf8Name = "utf-8";
constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

bool holdsEscapeStart(std::string_view line) {
    return line.find("\\u{") != std::string_view::npos;
}

bool isPlainListText(std::string_view line) {
    return std::all_of(line.begin(), line.end(), isPlainListByte);
}

// Whether a line behind the escape format line is in list form already, as
// every line the program writes is: each "\u{" a whole escape, that of a
// backslash only before "u{". Making the form of each line again made
// loading a Greek dictionary half as slow again (bench/README.md, "Every
// language").
bool isListFormAlready(std::string_view line) {
    for (std::size_t pos = line.find("\\u{"); pos != std::string_view::npos; pos = line.find("\\u{", pos)) {
        const std::optional<Escape> escape = escapeAt(line, pos);
        if (!escape)
            return false;
        pos += escape->length;
        if (escape->character == U'\\' && line.substr(pos, 2) != "u{")
            return false;
    }
    return true;
}

} // namespace

const std::string_view dictionaryFormatLine =
    "=ini-translator: \\u{hex} in the lines below is the character U+hex, which Windows-1250 lacks";
const std::string_view utf8FormatLine = "=ini-translator: the lines below are UTF-8";

std::string_view formatName(DictionaryFormat format) {
    return format == DictionaryFormat::Utf8 ? utf8Name : windows1250Name;
}

std::optional<DictionaryFormat> formatNamed(std::string_view name) {
    if (name == utf8Name)
        return DictionaryFormat::Utf8;
    if (name == windows1250Name)
        return DictionaryFormat::Windows1250;
    return std::nullopt;
}

DictionaryFormat formatOfFile(const std::vector<std::string>& fileLines) {
    if (fileLines.empty())
        return DictionaryFormat::Windows1250;
    // A UTF-8 file is one a user may edit: an editor may put a byte-order
    // mark in front of the first line or leave blanks after it.
    std::string_view first = fileLines.front();
    if (first.starts_with(byteOrderMark))
        first.remove_prefix(byteOrderMark.size());
    while (first.ends_with(' ') || first.ends_with('\t'))
        first.remove_suffix(1);
    return first == utf8FormatLine ? DictionaryFormat::Utf8 : DictionaryFormat::Windows1250;
}

std::vector<std::string> dictionaryFromFile(std::vector<std::string> fileLines) {
    if (formatOfFile(fileLines) == DictionaryFormat::Utf8) {
        fileLines.erase(fileLines.begin());
        // Made in one buffer and copied at their size: a Cyrillic line grows
        // four times, and growing each line cost a Russian dictionary's load
        // a sixth of its time and a third more memory (bench/README.md,
        // "Every language").
        std::string converted;
        for (std::string& line : fileLines) {
            if (isPlainListText(line))
                continue;
            converted.clear();
            appendUtf8AsListText(converted, line);
            line = std::string(converted);
        }
        return fileLines;
    }
    const bool listForm = !fileLines.empty() && fileLines.front() == dictionaryFormatLine;
    if (listForm)
        fileLines.erase(fileLines.begin());
    for (std::string& line : fileLines) {
        if (!holdsEscapeStart(line) || (listForm && isListFormAlready(line)))
            continue;
        // An escape written by hand in another spelling is plain text; the
        // list form of every line is the one the program would write.
        line = listForm ? utf8ToListText(listTextToUtf8(line)) : windows1250ToListText(line);
    }
    return fileLines;
}

bool needsFormatLine(const std::vector<std::string>& lines) {
    // A first line that would read as the UTF-8 format line (a file edited by
    // hand may hold one further down) goes behind this one, as a line.
    return std::any_of(lines.begin(), lines.end(), holdsEscapeStart) || formatOfFile(lines) == DictionaryFormat::Utf8;
}

DictionaryFileContent readDictionaryFile(const std::string& path) {
    std::vector<std::string> fileLines = loadListFile(path);
    const DictionaryFormat format = formatOfFile(fileLines);
    return {dictionaryFromFile(std::move(fileLines)), format};
}

std::vector<std::string> loadDictionaryFile(const std::string& path) {
    return readDictionaryFile(path).lines;
}

void writeDictionary(const std::vector<std::string>& lines, DictionaryFormat format,
                     const std::function<void(std::string_view)>& write) {
    if (format == DictionaryFormat::Windows1250) {
        // Without an escape the file stays in the earlier format, byte for byte.
        if (needsFormatLine(lines))
            writeCrLf(dictionaryFormatLine, lines, write);
        else
            writeCrLf(lines, write);
        return;
    }
    // The format line even before no line: an empty dictionary keeps its format too.
    write(utf8FormatLine);
    write("\r\n");
    std::string converted;
    for (const std::string& line : lines) {
        if (isPlainListText(line)) {
            write(line);
        } else {
            converted.clear();
            appendListTextAsUtf8(converted, line);
            write(converted);
        }
        write("\r\n");
    }
}

void saveDictionaryFile(const std::string& path, const std::vector<std::string>& lines, DictionaryFormat format) {
    replaceFileAtomically(
        path, [&](const std::function<void(std::string_view)>& write) { writeDictionary(lines, format, write); });
}

} // namespace ini
