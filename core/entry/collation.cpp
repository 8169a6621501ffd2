#include "entry/collation.h"

#include "entry/byte_words.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

namespace ini {

namespace {

constexpr std::array<unsigned char, 256> makeFoldTable() {
    std::array<unsigned char, 256> table{};
    for (int c = 0; c < 256; ++c)
        table[c] = static_cast<unsigned char>(c);
    for (int c = 'A'; c <= 'Z'; ++c)
        table[c] = static_cast<unsigned char>(c + 0x20);
    // Š Ś Ť Ž Ź, Ł Ą Ş Ż, Ľ: their lower-case forms do not sit 0x20 above them.
    constexpr unsigned char pairs[][2] = {{0x8A, 0x9A}, {0x8C, 0x9C}, {0x8D, 0x9D}, {0x8E, 0x9E}, {0x8F, 0x9F},
                                          {0xA3, 0xB3}, {0xA5, 0xB9}, {0xAA, 0xBA}, {0xAF, 0xBF}, {0xBC, 0xBE}};
    for (const auto& pair : pairs)
        table[pair[0]] = pair[1];
    for (int c = 0xC0; c <= 0xDE; ++c)
        if (c != 0xD7) // the multiplication sign has no lower case
            table[c] = static_cast<unsigned char>(c + 0x20);
    return table;
}

constexpr auto foldTable = makeFoldTable();

} // namespace

unsigned char foldCase(unsigned char c) {
    return foldTable[c];
}

int compareFolded(std::string_view a, std::string_view b) {
    const std::size_t n = std::min(a.size(), b.size());
    std::size_t i = 0;
    while (i < n) {
        // Keys share long prefixes; bytes that are equal fold equal, so runs of
        // them are skipped a word at a time.
        while (i + sizeof(std::uint64_t) <= n && std::memcmp(a.data() + i, b.data() + i, sizeof(std::uint64_t)) == 0)
            i += sizeof(std::uint64_t);
        const std::size_t end = std::min(n, i + sizeof(std::uint64_t));
        for (; i < end; ++i) {
            const unsigned char x = foldTable[static_cast<unsigned char>(a[i])];
            const unsigned char y = foldTable[static_cast<unsigned char>(b[i])];
            if (x != y)
                return x < y ? -1 : 1;
        }
    }
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

std::uint64_t foldedWord(std::string_view text, std::size_t pos) {
    // Eight ASCII bytes fold at once: only A to Z change, each by 0x20. The
    // sort of a file's entries asks for a word of every key many times over.
    if (pos + sizeof(std::uint64_t) <= text.size()) {
        using byteWords::highBits, byteWords::ones;
        std::uint64_t bytes = byteWords::load(text.data() + pos);
        if ((bytes & highBits) == 0) {
            const std::uint64_t aboveZ = bytes + ones * (0x7F - 'Z'); // the high bit set past 'Z'
            const std::uint64_t fromA = bytes + ones * (0x80 - 'A');  // and from 'A' on
            bytes |= (fromA & ~aboveZ & highBits) >> 2;
            if constexpr (std::endian::native == std::endian::little)
                bytes = __builtin_bswap64(bytes);
            return bytes;
        }
    }
    std::uint64_t word = 0;
    for (std::size_t i = pos; i < pos + sizeof word; ++i)
        word = word << 8 | (i < text.size() ? foldTable[static_cast<unsigned char>(text[i])] : 0);
    return word;
}

} // namespace ini
