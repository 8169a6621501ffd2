/*
 * Cuts KEY=value lines at their first equals sign, drops comment lines, strips or adds quotes and
 * divides paths. The cutting is done on views into the caller's text, which must outlive them; the
 * functions that return std::string copy such a result. No state is kept between calls.
 */
#include "entry/entry_rules.h"

#include <algorithm>

namespace ini {

namespace {

bool isPathSeparator(char c) {
    return c == '/' || c == '\\';
}

std::size_t afterLastSeparator(std::string_view path) {
    // The search runs from the end, so "a/b" gives 2, just past the slash; without a separator it
    // reaches rend() and gives 0.
    const auto it = std::find_if(path.rbegin(), path.rend(), isPathSeparator);
    return static_cast<std::size_t>(path.rend() - it);
}

} // namespace

bool pusty(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\0'; });
}

bool jedenznakrow(std::string_view text) {
    return !text.empty() && text.find('=') != std::string_view::npos && text.front() != '=' && text.back() != '=';
}

EntryParts splitEntry(std::string_view text) {
    // jedenznakrow, with the equals sign looked for once.
    if (text.size() < 3 || text.front() == '=' || text.back() == '=')
        return {};
    const std::size_t eq = text.find('=');
    if (eq == std::string_view::npos)
        return {};
    const std::string_view key = text.substr(0, eq);
    const std::string_view value = text.substr(eq + 1);
    // A blank side voids the whole entry: "a= " yields neither key nor value, while "a==b" yields
    // "a" and "=b".
    if (pusty(key) || pusty(value))
        return {};
    return {key, value};
}

// The first equals sign must also be the last byte, so "A=B=" is refused, as is " =" for its blank
// key.
bool hasEmptyValue(std::string_view line) {
    // The last byte first: it settles almost every line without a search.
    return line.size() >= 2 && line.back() == '=' && line.find('=') == line.size() - 1 &&
           !pusty(line.substr(0, line.size() - 1));
}

std::string_view loadedEntryKey(std::string_view entry) {
    return hasEmptyValue(entry) ? entry.substr(0, entry.size() - 1) : splitEntry(entry).key;
}

std::string lewyprawy(char selector, std::string_view text) {
    const EntryParts parts = splitEntry(text);
    if (selector == 'l')
        return std::string(parts.key);
    if (selector == 'p')
        return std::string(parts.value);
    return {};
}

std::string_view uncommented(std::string_view line) {
    // Only the first byte counts: a line with a space before its ';' is kept.
    if (line.empty() || line.front() == '#' || line.front() == ';')
        return {};
    return line;
}

std::string weryfikuj(std::string_view line) {
    return std::string(uncommented(line));
}

std::string_view withoutQuotes(std::string_view value) {
    // The size test stops a lone quote from serving as both ends, which would make size() - 2 wrap
    // around.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        return value.substr(1, value.size() - 2);
    return value;
}

std::string usuncudz(std::string_view value) {
    return std::string(withoutQuotes(value));
}

void appendQuoted(std::string& out, std::string_view value) {
    const bool quoted = value.size() > 1 && value.front() == '"' && value.back() == '"';
    if (!quoted)
        out += '"';
    out += value;
    if (!quoted)
        out += '"';
}

std::string dodajcudz(std::string_view value) {
    std::string quoted;
    quoted.reserve(value.size() + 2);
    appendQuoted(quoted, value);
    return quoted;
}

std::string ostatniczlon(std::string_view path) {
    return std::string(path.substr(afterLastSeparator(path)));
}

std::string directoryPart(std::string_view path) {
    return std::string(path.substr(0, afterLastSeparator(path)));
}

} // namespace ini
