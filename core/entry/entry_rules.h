#pragma once

#include <string>
#include <string_view>

// The rules for KEY=value lines that every list of the program holds.
// All of them work on Windows-1250 byte strings and compare byte for byte.
namespace ini {

// True when every character is a space or a NUL (so also for the empty text).
bool pusty(std::string_view text);

// True when the text holds an equals sign and neither starts nor ends with one.
bool jedenznakrow(std::string_view text);

// Key (selector 'l') or value (selector 'p') of an entry; empty for any other
// selector and whenever the line is not a well-formed entry. The value is
// everything after the first equals sign, further equals signs included.
std::string lewyprawy(char selector, std::string_view text);

// Key and value of a well-formed entry as views into the text, by the rules
// of lewyprawy; both empty when the text is not one. The way the program
// takes a key or a value from a line, except in the routines of the
// window's design, which call lewyprawy.
struct EntryParts {
    std::string_view key;
    std::string_view value;
};
EntryParts splitEntry(std::string_view text);

// The line itself, or empty for an empty line and a comment (';' or '#' first).
std::string weryfikuj(std::string_view line);
// The same as a view into the line.
std::string_view uncommented(std::string_view line);

// The value without one surrounding pair of double quotes.
std::string usuncudz(std::string_view value);
// The same as a view into the value.
std::string_view withoutQuotes(std::string_view value);

// The value wrapped in double quotes unless it already is.
std::string dodajcudz(std::string_view value);
// The same appended to out.
void appendQuoted(std::string& out, std::string_view value);

// The last component of a path: what follows its last slash or backslash.
std::string ostatniczlon(std::string_view path);

// The folder of a path, up to and including its last slash or backslash.
std::string directoryPart(std::string_view path);

// Whether the line is a key and an equals sign with nothing after it: how an
// entry read from a language file with an empty value is held ("KEY=").
bool hasEmptyValue(std::string_view line);

// The key of an entry of a loaded file: that of a well-formed entry, or the
// key of an entry with an empty value. Dictionary lines never use this: there
// "KEY=" is a line without a key.
std::string_view loadedEntryKey(std::string_view entry);

} // namespace ini
