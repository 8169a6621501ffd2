#include "dictionary/dictionary_file.h"

#include <algorithm>

#include "encoding/list_text.h"
#include "encoding/windows1250.h"
#include "io/file_error.h"
#include "io/file_system.h"
#include "io/list_file.h"
#include "io/text_lines.h"

namespace ini {

namespace {

bool holdsEscapeStart(std::string_view line) {
    return line.find("\\u{") != std::string_view::npos;
}

std::string nulMessage(std::size_t line) {
    return "A NUL byte on line " + std::to_string(line) + " ends what can be read of the file; it was left as it is";
}

} // namespace

const std::string_view dictionaryFormatLine =
    "=ini-translator: \\u{hex} in the lines below is the character U+hex, which Windows-1250 lacks";

bool isDictionaryFormatLine(std::string_view line) {
    if (line.starts_with("\xEF\xBB\xBF"))
        line.remove_prefix(3);
    const std::size_t first = line.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return false;
    line = line.substr(first, line.find_last_not_of(" \t") + 1 - first);
    return line == dictionaryFormatLine;
}

std::vector<std::string> dictionaryFromFile(std::vector<std::string> fileLines,
                                            std::vector<std::size_t>* laterFormatLines) {
    std::vector<std::string> lines;
    lines.reserve(fileLines.size());
    bool listForm = false;
    for (std::size_t i = 0; i < fileLines.size(); ++i) {
        std::string& line = fileLines[i];
        if (isDictionaryFormatLine(line)) {
            listForm = true;
            if (i > 0 && laterFormatLines)
                laterFormatLines->push_back(i + 1);
            continue;
        }
        // An escape written by hand in another spelling is plain text; the
        // list form of every line is the one the program would write.
        if (holdsEscapeStart(line))
            line = listForm ? utf8ToListText(listTextToUtf8(line)) : windows1250ToListText(line);
        lines.push_back(std::move(line));
    }
    return lines;
}

bool needsFormatLine(const std::vector<std::string>& lines) {
    return std::any_of(lines.begin(), lines.end(), holdsEscapeStart);
}

std::vector<std::string> dictionaryFromText(std::string_view bytes) {
    return dictionaryFromFile(splitListLines(bytes));
}

DictionaryRead readDictionaryFile(const std::string& path) {
    std::string bytes;
    try {
        bytes = readFileBytes(path);
    } catch (const FileError& error) {
        throw FileError::cannotOpen(path, error);
    }
    DictionaryRead read;
    if (const std::size_t nul = bytes.find('\0'); nul != std::string::npos) {
        // Lines break at CR, LF and CR LF, as the list reads them.
        std::size_t line = 1;
        for (std::size_t i = 0; i < nul; ++i) {
            if (bytes[i] == '\n' || (bytes[i] == '\r' && (i + 1 >= nul || bytes[i + 1] != '\n')))
                ++line;
        }
        read.nulOnLine = line;
    }
    read.lines = dictionaryFromFile(splitListLines(bytes), &read.laterFormatLines);
    return read;
}

std::string dictionaryReadWarning(const std::string& path, const DictionaryRead& read) {
    std::string text;
    const std::string shown = "\"" + windows1250ToUtf8(path) + "\"";
    if (read.nulOnLine)
        text = "The dictionary " + shown + " holds a NUL byte on line " + std::to_string(*read.nulOnLine) +
               ", so only the lines above it were read. The next save keeps the whole file beside the new one.";
    if (!read.laterFormatLines.empty()) {
        if (!text.empty())
            text += "\n";
        text += "The dictionary " + shown + " holds its format line again on line " +
                std::to_string(read.laterFormatLines.front()) +
                ", as where two dictionaries were joined: the lines below it were read with their escapes.";
    }
    return text;
}

std::vector<std::string> loadDictionaryFile(const std::string& path) {
    DictionaryRead read = readDictionaryFile(path);
    if (read.nulOnLine)
        throw FileError(0, nulMessage(*read.nulOnLine));
    return std::move(read.lines);
}

void saveDictionaryFile(const std::string& path, const std::vector<std::string>& lines) {
    // Without an escape the file stays in the earlier format, byte for byte.
    if (!needsFormatLine(lines)) {
        saveTextFile(path, lines);
        return;
    }
    replaceFileAtomically(path, [&lines](const std::function<void(std::string_view)>& write) {
        writeCrLf(dictionaryFormatLine, lines, write);
    });
}

} // namespace ini
