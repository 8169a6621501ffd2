// The line splitters of list files and text files on any bytes.

#include "dictionary/dictionary_file.h"
#include "fuzz_check.h"
#include "io/text_lines.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The second argument is a set of single characters, not a sequence to look for.
bool holdsAny(const std::vector<std::string>& lines, std::string_view bytes) {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& line) { return line.find_first_of(bytes) != std::string::npos; });
}

std::vector<std::string> checkListLines(std::string_view bytes) {
    std::vector<std::string> lines = ini::splitListLines(bytes);
    // The length is given because a plain literal would end at its NUL and leave that character
    // out of the set.
    require(!holdsAny(lines, std::string_view("\r\n\0", 3)), "list lines hold no CR, LF or NUL");
    // Lines are compared, not bytes: the input may use other line ends than the CR LF that
    // joinCrLf writes.
    require(ini::splitListLines(ini::joinCrLf(lines)) == lines, "saving and loading a list gives the same lines");
    if (bytes.find('\0') != std::string_view::npos)
        require(ini::splitListLines(bytes.substr(0, bytes.find('\0'))) == lines, "a list ends at its first NUL");
    return lines;
}

std::vector<std::string> checkTextLines(std::string_view bytes, ini::LoneCr loneCr) {
    std::vector<std::string> lines = ini::splitTextLines(bytes, loneCr);
    require(!holdsAny(lines, "\r\n\x1a"), "text lines hold no CR, LF or end-of-file mark");
    // The same loneCr goes into both splits, so each mode is held to its own round trip.
    require(ini::splitTextLines(ini::joinCrLf(lines), loneCr) == lines,
            "writing and reading a text file gives the same lines");
    return lines;
}

// Any bytes read as database.ini, written in either format, read back as the same lines.
void checkDictionary(const std::vector<std::string>& listLines) {
    // The lines as read here, not listLines, are what both formats must give back.
    const std::vector<std::string> lines = ini::dictionaryFromFile(listLines).copied();
    // Both formats are tried whatever the input was in, so a dictionary read from one is also
    // written in the other.
    for (const ini::DictionaryFormat format : {ini::DictionaryFormat::Windows1250, ini::DictionaryFormat::Utf8}) {
        std::string bytes;
        ini::writeDictionary(lines, format, [&](std::string_view piece) { bytes += piece; });
        const std::vector<std::string> written = ini::splitListLines(bytes);
        // The format must be found from the written lines alone. As this holds for any dictionary,
        // even an empty one, the two outputs for the same lines can never be equal.
        require(ini::formatOfFile(written) == format, "a dictionary reads in the format it was written in");
        require(ini::dictionaryFromFile(written) == lines, "a dictionary reads back in either format");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    const std::string_view bytes = cappedBytesOf(data, size, 256);
    const std::vector<std::string> listLines = checkListLines(bytes);
    checkDictionary(listLines);
    checkTextLines(bytes, ini::LoneCr::Dropped);
    // Only this result is kept for the comparison below: "a\rb" gives "a" and "b" here, as it must
    // in splitListLines. The Dropped mode above is checked only against itself.
    const std::vector<std::string> textLines = checkTextLines(bytes, ini::LoneCr::EndsLine);
    // Where neither NUL nor the end-of-file mark plays a part, the two
    // splitters agree once a lone CR ends a line.
    if (bytes.find_first_of(std::string_view("\0\x1a", 2)) == std::string_view::npos)
        require(textLines == listLines, "text and list splitting agree");
    return 0;
}
