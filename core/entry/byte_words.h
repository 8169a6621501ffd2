#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

// Eight bytes of a text at a time, for the walks over a whole file that look
// for a few kinds of byte: a word's test marks the high bit of each byte it
// finds.
namespace ini::byteWords {

inline constexpr std::uint64_t ones = 0x0101010101010101;
inline constexpr std::uint64_t highBits = ones * 0x80;

inline std::uint64_t load(const char* bytes) {
    std::uint64_t word;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

// The bytes equal to c; a borrow may also mark a byte after such a one, never
// one before it, so the first marked byte is always right.
inline std::uint64_t equalTo(std::uint64_t word, char c) {
    const std::uint64_t differences = word ^ (ones * static_cast<unsigned char>(c));
    return (differences - ones) & ~differences & highBits;
}

// The place in the text's order of the first byte marked (marks not zero).
inline std::size_t firstMarked(std::uint64_t marks) {
    const int bits = std::endian::native == std::endian::little ? std::countr_zero(marks) : std::countl_zero(marks);
    return static_cast<std::size_t>(bits) / 8;
}

// The first byte from pos on that the word test marks or, in the last bytes
// short of a word, that isFound takes; text.size() when there is none.
template <class WordTest, class ByteTest>
std::size_t findFirst(std::string_view text, std::size_t pos, WordTest marks, ByteTest isFound) {
    for (; pos + sizeof(std::uint64_t) <= text.size(); pos += sizeof(std::uint64_t))
        if (const std::uint64_t found = marks(load(text.data() + pos)); found != 0)
            return pos + firstMarked(found);
    while (pos < text.size() && !isFound(text[pos]))
        ++pos;
    return pos;
}

} // namespace ini::byteWords
