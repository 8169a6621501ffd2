#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Joomla 5 reads a language file with PHP's parse_ini_file in raw mode and
// refuses the whole file at the first warning. This reader follows PHP's ini
// scanner and grammar closely enough to give the same verdict, the same line
// and the same strings.
namespace ini {

// Views into the bytes read, which must outlive the reading, so that a file of
// a million strings is not held twice.
struct JoomlaString {
    std::string_view key;
    std::string_view value; // as the page gets it: escaped quotes already plain
    std::size_t line = 0;
    std::string_view raw; // as the file spells it: escaped quotes kept
};

struct JoomlaReading {
    JoomlaReading() = default;
    // Moved, never copied: some values are views of its own texts.
    JoomlaReading(JoomlaReading&&) = default;
    JoomlaReading& operator=(JoomlaReading&&) = default;

    bool loads = false;
    // When refused: the line PHP names (1-based) and why, in a translator's words.
    std::size_t line = 0;
    std::string reason;
    // Refused only because no string was read (a file of comments, an empty file).
    bool holdsNoStrings = false;
    // Every KEY=value read before the end or the failure, in file order,
    // duplicates included (the last of equal keys is the one Joomla keeps).
    std::vector<JoomlaString> strings;
    // The values whose escaped quotes were made plain (a deque, so that none moves).
    std::deque<std::string> plainValues;
};

JoomlaReading readAsJoomla(std::string_view bytes);
// The same, handing each string to each as it is read instead of keeping it
// in strings, so that a walk over a big file holds no list of them. Values
// made plain stay in the reading returned.
JoomlaReading readAsJoomla(std::string_view bytes, const std::function<void(const JoomlaString&)>& each);

// The bytes of a file in pieces, in order: each call gives the next piece,
// an empty one at the end. A piece stays valid until the call after it (the
// last until the reading is done), and every piece but the last ends with a
// line end (LF, or CR LF whole), so that no token runs from one into the next.
using JoomlaPieces = std::function<std::string_view()>;
// The same over bytes given in pieces, so that a file of a million strings is
// never held whole: each string, and a value made plain, is valid only while
// each has it. The reading returned holds the verdict alone.
JoomlaReading readAsJoomla(const JoomlaPieces& pieces, const std::function<void(const JoomlaString&)>& each);

// One line read as it would be in the middle of a file (a line end before
// and after it), each string it gives handed to each while it is valid.
void readLineAsJoomla(std::string_view line, const std::function<void(const JoomlaString&)>& each);

} // namespace ini
