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

constexpr std::string_view windows1250Name = "windows-1250";
constexpr std::string_view utf8Name = "utf-8";

bool holdsEscapeStart(std::string_view line) {
    return line.find("\\u{") != std::string_view::npos;
}

bool isPlainListText(std::string_view line) {
    return std::all_of(line.begin(), line.end(), isPlainListByte);
}

std::string_view withoutBlanksAround(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") + 1 - first);
}

bool isFormatLine(std::string_view line, std::string_view formatLine) {
    // Asked of every line read: most start with a key.
    if (line.empty() || (line.front() != '=' && line.front() != ' ' && line.front() != '\t' && line.front() != '\xEF'))
        return false;
    if (line.starts_with("\xEF\xBB\xBF"))
        line.remove_prefix(3);
    return withoutBlanksAround(line) == formatLine;
}

// How the lines below a format line (or the first, without one) are read.
enum class LineForm {
    Earlier,  // Windows-1250 bytes, none of them an escape
    ListForm, // Windows-1250 with escapes
    Utf8,
};

std::string nulMessage(std::size_t line) {
    return "A NUL byte on line " + std::to_string(line) + " ends what can be read of the file; it was left as it is";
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

DictionaryFormat formatOfSetting(std::string_view value) {
    std::string name;
    for (const char c : withoutBlanksAround(value))
        name += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return formatNamed(name).value_or(DictionaryFormat::Windows1250);
}

DictionaryFormat newFormatOfSettingsFile(const std::string& path) {
    std::string bytes;
    try {
        if (isMissing(path))
            return DictionaryFormat::Windows1250;
        bytes = readFileBytes(path);
    } catch (const FileError&) {
        return DictionaryFormat::Windows1250; // the window says why it does not use the file
    }
    // The ini format QSettings writes: the last "encoding" of the section wins.
    std::string_view section;
    std::string_view value;
    forEachPlainLine(bytes, [&](std::string_view line) {
        line = withoutBlanksAround(line);
        if (line.starts_with('[') && line.ends_with(']')) {
            section = line.substr(1, line.size() - 2);
        } else if (const std::size_t equals = line.find('=');
                   section == "dictionary" && equals != line.npos &&
                   withoutBlanksAround(line.substr(0, equals)) == "encoding") {
            value = withoutBlanksAround(line.substr(equals + 1));
            if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
                value = value.substr(1, value.size() - 2);
        }
    });
    return formatOfSetting(value);
}

bool isDictionaryFormatLine(std::string_view line) {
    return isFormatLine(line, dictionaryFormatLine);
}

bool isUtf8FormatLine(std::string_view line) {
    return isFormatLine(line, utf8FormatLine);
}

DictionaryFormat formatOfFile(const LineStore& fileLines) {
    return !fileLines.empty() && isUtf8FormatLine(fileLines[0]) ? DictionaryFormat::Utf8
                                                                : DictionaryFormat::Windows1250;
}

LineStore dictionaryFromFile(LineStore fileLines, std::vector<std::size_t>* laterFormatLines) {
    const std::size_t fileBytes = fileLines.deadBytes() + fileLines.liveBytes();
    const std::vector<std::string_view> read = fileLines.takeLines();
    std::vector<std::string_view> lines;
    lines.reserve(read.size());
    // Converted lines are made apart from the file's, and which lines those
    // are is noted: the file's bytes are kept only where most of them are
    // lines as they stand.
    LineStore made;
    std::vector<bool> isMade;
    isMade.reserve(read.size());
    std::size_t bytesAsRead = 0;
    const auto converted = [&](const std::string& text) { return made.keep(text); };
    LineForm form = LineForm::Earlier;
    for (std::size_t i = 0; i < read.size(); ++i) {
        std::string_view line = read[i];
        // A byte-order mark stands only before a file's first line: below it,
        // it is a character of the line (one a UTF-8 dictionary writes back).
        const bool marked = i > 0 && line.starts_with("\xEF\xBB\xBF");
        const bool escapeFormat = !marked && isDictionaryFormatLine(line);
        if (escapeFormat || (!marked && isUtf8FormatLine(line))) {
            form = escapeFormat ? LineForm::ListForm : LineForm::Utf8;
            if (i > 0 && laterFormatLines)
                laterFormatLines->push_back(i + 1);
            continue;
        }
        switch (form) {
        case LineForm::Earlier:
            if (holdsEscapeStart(line))
                line = converted(windows1250ToListText(line));
            break;
        case LineForm::ListForm:
            // An escape written by hand in another spelling is plain text; the
            // list form of every line is the one the program would write. A
            // line in that form already, as the program writes them, is taken
            // as it stands (making the form of each line again made loading a
            // Greek dictionary half as slow again: bench/README.md, "Every
            // language").
            if (!isListForm(line))
                line = converted(utf8ToListText(listTextToUtf8(line)));
            break;
        case LineForm::Utf8:
            // Converted at its size: a Cyrillic line grows four times.
            if (!isPlainListText(line))
                line = converted(utf8ToListText(line));
            break;
        }
        const bool asRead = line.data() == read[i].data();
        bytesAsRead += asRead ? line.size() : 0;
        lines.push_back(line);
        isMade.push_back(!asRead);
    }
    // A file whose lines were mostly converted (UTF-8 of another script) is
    // not kept beside them: the few lines read as they stand join the made ones.
    if (fileBytes - bytesAsRead > bytesAsRead / 8) {
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (!isMade[i])
                lines[i] = made.keep(lines[i]);
        made.setLines(std::move(lines));
        return made;
    }
    fileLines.absorb(std::move(made));
    fileLines.setLines(std::move(lines));
    return fileLines;
}

bool needsFormatLine(const LineStore& lines) {
    return anyLine(lines, holdsEscapeStart);
}

DictionaryRead dictionaryFromBytes(std::string bytes) {
    DictionaryRead read;
    if (const std::size_t nul = bytes.find('\0'); nul != std::string_view::npos) {
        // Lines break at CR, LF and CR LF, as the list reads them.
        std::size_t line = 1;
        for (std::size_t i = 0; i < nul; ++i) {
            if (bytes[i] == '\n' || (bytes[i] == '\r' && (i + 1 >= nul || bytes[i + 1] != '\n')))
                ++line;
        }
        read.nulOnLine = line;
    }
    LineStore fileLines = listLinesIn(std::move(bytes));
    read.format = formatOfFile(fileLines);
    read.lines = dictionaryFromFile(std::move(fileLines), &read.laterFormatLines);
    return read;
}

DictionaryRead readDictionaryFile(const std::string& path) {
    std::string bytes;
    try {
        bytes = readFileBytes(path);
    } catch (const FileError& error) {
        throw FileError::cannotOpen(path, error);
    }
    return dictionaryFromBytes(std::move(bytes));
}

DictionaryRead wholeDictionary(DictionaryRead read) {
    if (read.nulOnLine)
        throw FileError(0, nulMessage(*read.nulOnLine));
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
        text += "The dictionary " + shown + " holds a format line again on line " +
                std::to_string(read.laterFormatLines.front()) +
                ", as where two dictionaries were joined: the lines below it were read in the format it names.";
    }
    return text;
}

LineStore loadDictionaryFile(const std::string& path) {
    return wholeDictionary(readDictionaryFile(path)).lines;
}

void writeDictionary(const LineStore& lines, DictionaryFormat format,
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
    GatheredWrite out(write);
    out << utf8FormatLine << "\r\n";
    std::string converted;
    for (const std::string_view line : lines) {
        if (isPlainListText(line)) {
            out << line;
        } else {
            converted.clear();
            appendListTextAsUtf8(converted, line);
            out << converted;
        }
        out << "\r\n";
    }
    out.finish();
}

PreparedReplacement prepareDictionaryFile(const std::string& path, const LineStore& lines, DictionaryFormat format) {
    return PreparedReplacement::prepare(
        path, [&](const std::function<void(std::string_view)>& write) { writeDictionary(lines, format, write); });
}

void saveDictionaryFile(const std::string& path, const LineStore& lines, DictionaryFormat format) {
    prepareDictionaryFile(path, lines, format).putInPlace();
}

} // namespace ini
