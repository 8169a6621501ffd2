#include "dictionary/dictionary_file.h"

#include <algorithm>

#include "encoding/list_text.h"
#include "io/file_system.h"
#include "io/list_file.h"
#include "io/text_lines.h"

namespace ini {

namespace {

bool holdsEscapeStart(std::string_view line) {
    return line.find("\\u{") != std::string_view::npos;
}

} // namespace

const std::string_view dictionaryFormatLine =
    "=ini-translator: \\u{hex} in the lines below is the character U+hex, which Windows-1250 lacks";

std::vector<std::string> dictionaryFromFile(std::vector<std::string> fileLines) {
    const bool listForm = !fileLines.empty() && fileLines.front() == dictionaryFormatLine;
    if (listForm)
        fileLines.erase(fileLines.begin());
    for (std::string& line : fileLines) {
        if (!holdsEscapeStart(line))
            continue;
        // An escape written by hand in another spelling is plain text; the
        // list form of every line is the one the program would write.
        line = listForm ? utf8ToListText(listTextToUtf8(line)) : windows1250ToListText(line);
    }
    return fileLines;
}

bool needsFormatLine(const std::vector<std::string>& lines) {
    return std::any_of(lines.begin(), lines.end(), holdsEscapeStart);
}

std::vector<std::string> dictionaryFromText(std::string_view bytes) {
    return dictionaryFromFile(splitListLines(bytes));
}

std::string dictionaryFileText(const std::vector<std::string>& lines) {
    std::string text;
    const auto append = [&text](std::string_view piece) { text += piece; };
    // Without an escape the file stays in the earlier format, byte for byte.
    if (needsFormatLine(lines))
        writeCrLf(dictionaryFormatLine, lines, append);
    else
        writeCrLf(lines, append);
    return text;
}

std::vector<std::string> loadDictionaryFile(const std::string& path) {
    return dictionaryFromFile(loadListFile(path));
}

void saveDictionaryFile(const std::string& path, const std::vector<std::string>& lines) {
    replaceFileAtomically(path, dictionaryFileText(lines));
}

} // namespace ini
