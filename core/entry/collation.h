#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace ini {

// Lower-case form of one Windows-1250 byte: ASCII letters and the letters of
// the code page's upper half; every other byte is its own lower case.
unsigned char foldCase(unsigned char c);

// The order of the sorted lists: compare the case-folded bytes.
// Negative, zero or positive like std::string::compare.
int compareFolded(std::string_view a, std::string_view b);

// Eight case-folded bytes of the text from pos on, the first in the highest
// place, so that comparing words compares the bytes in order; past the end of
// the text the word is padded with zeros.
std::uint64_t foldedWord(std::string_view text, std::size_t pos);

inline bool sortsBefore(std::string_view a, std::string_view b) {
    return compareFolded(a, b) < 0;
}

} // namespace ini
