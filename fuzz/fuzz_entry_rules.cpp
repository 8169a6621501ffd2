// The entry rules on any bytes, each checked against its definition.

#include "entry/entry_rules.h"
#include "fuzz_check.h"

#include <algorithm>
#include <string>

namespace {

// The length test keeps a lone quote from counting as both ends of a pair: one quote is not
// wrapped, two are, around an empty value.
bool wrapped(std::string_view value) {
    return value.size() >= 2 && value.front() == '"' && value.back() == '"';
}

// True for empty text too, so checkSplit takes an empty key or value as blank.
bool allBlank(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\0'; });
}

bool isSeparator(char c) {
    return c == '/' || c == '\\';
}

void checkSplit(std::string_view line) {
    const std::string key = ini::lewyprawy('l', line);
    const std::string value = ini::lewyprawy('p', line);
    const std::size_t eq = line.find('=');
    // Worked out without lewyprawy, so that its halves have something to be held against. The cut
    // is at the first equals sign: "a=b=c" gives "a" and "b=c", while " =b" has a blank key and
    // must give two empty halves.
    const bool wellFormed =
        line.size() >= 3 && ini::jedenznakrow(line) && !allBlank(line.substr(0, eq)) && !allBlank(line.substr(eq + 1));
    require(key.empty() == value.empty(), "key and value split out together");
    require(wellFormed == !key.empty(), "a line splits exactly when it is well formed");
    if (wellFormed) {
        require(key.find('=') == std::string::npos, "the key holds no equals sign");
        require(key + "=" + value == line, "key, equals sign and value give back the line");
    }
    for (const char selector : {'\0', 'L', 'P', 'x', '='})
        require(ini::lewyprawy(selector, line).empty(), "only l and p select a half");
}

void checkShapeAndBlank(std::string_view line) {
    require(ini::pusty(line) == allBlank(line), "pusty: spaces and NULs only");
    // The search comes first because front and back need a line that is not empty. "a==b" has the
    // shape, "a=b=" does not.
    const bool shape = line.find('=') != std::string_view::npos && line.front() != '=' && line.back() != '=';
    require(ini::jedenznakrow(line) == shape, "jedenznakrow: an equals sign, none first or last");
    const bool comment = line.empty() || line.front() == ';' || line.front() == '#';
    require(ini::weryfikuj(line) == (comment ? std::string() : std::string(line)), "weryfikuj drops only comments");
}

void checkQuotes(std::string_view value) {
    const std::string added = ini::dodajcudz(value);
    require(wrapped(added), "dodajcudz always gives a wrapped value");
    require(added == (wrapped(value) ? std::string(value) : "\"" + std::string(value) + "\""),
            "dodajcudz wraps only what is not wrapped");
    const std::string removed = ini::usuncudz(value);
    require(removed == (wrapped(value) ? value.substr(1, value.size() - 2) : value),
            "usuncudz removes exactly one outer pair");
    // A value that came wrapped passes dodajcudz unchanged, so usuncudz takes off the quotes it
    // came with and the result is shorter than the input.
    require(ini::usuncudz(added) == (wrapped(value) ? removed : std::string(value)), "usuncudz undoes dodajcudz");
}

// Together the three checks allow only a cut right after the last separator of either kind:
// "a/b\c" gives "a/b\" and "c", and a path without separators is all name.
void checkPath(std::string_view path) {
    const std::string name = ini::ostatniczlon(path);
    const std::string folder = ini::directoryPart(path);
    require(folder + name == path, "folder and name give back the path");
    require(std::none_of(name.begin(), name.end(), isSeparator), "the name holds no separator");
    require(folder.empty() || isSeparator(folder.back()), "the folder ends with a separator");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    const std::string_view line = cappedBytesOf(data, size, 1024);
    // Goes before checkSplit, which uses jedenznakrow in its own expected result.
    checkShapeAndBlank(line);
    checkSplit(line);
    checkQuotes(line);
    checkPath(line);
    return 0;
}
