/*
 * Converts text between Windows-1250 and UTF-8 through Unicode code points. One table gives the
 * character of each upper byte, and its inverse, built from it at start-up, answers the header's
 * inline lookup, so the two directions cannot disagree. Going to UTF-8, each byte is looked up and
 * then encoded; coming back, a sequence is decoded, checked and then looked up, and the conversion
 * stops at the first character without a byte.
 */
#include "encoding/windows1250.h"

#include <array>
#include <cstdio>

namespace ini {

namespace {

// The characters of the bytes 0x80 to 0xFF; the bytes below are ASCII.
constexpr std::array<char32_t, 128> upperHalf = {
    0x20AC, 0x0081, 0x201A, 0x0083, 0x201E, 0x2026, 0x2020, 0x2021, 0x0088, 0x2030, 0x0160, 0x2039, 0x015A,
    0x0164, 0x017D, 0x0179, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x0098, 0x2122,
    0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A, 0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6,
    0x00A7, 0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B, 0x00B0, 0x00B1, 0x02DB, 0x0142,
    0x00B4, 0x00B5, 0x00B6, 0x00B7, 0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C, 0x0154,
    0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7, 0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD,
    0x00CE, 0x010E, 0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7, 0x0158, 0x016E, 0x00DA,
    0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF, 0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F, 0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4,
    0x0151, 0x00F6, 0x00F7, 0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,
};

bool isContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

} // namespace

// The inverse of upperHalf: 0x20AC stands first there, so slot 0x20AC gets 0x80. Zero can mean "no
// byte" because the stored values start at 0x80. The largest entry of upperHalf must stay within
// lastWindows1250Character, or the fill writes past the array.
const std::array<unsigned char, lastWindows1250Character + 1> windows1250BytesOfCharacters = [] {
    std::array<unsigned char, lastWindows1250Character + 1> bytes{};
    for (std::size_t i = 0; i < upperHalf.size(); ++i)
        bytes[upperHalf[i]] = static_cast<unsigned char>(0x80 + i);
    return bytes;
}();

char32_t windows1250ToUnicode(unsigned char byte) {
    return byte < 0x80 ? byte : upperHalf[byte - 0x80];
}

// Does not check c: surrogates and values above 0x10FFFF are for the caller to keep out. U+20AC
// becomes E2 82 AC.
void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::string windows1250ToUtf8(std::string_view bytes) {
    std::string out;
    // Only a first estimate, an eighth more than the input; text with many upper bytes makes the
    // string grow further.
    out.reserve(bytes.size() + bytes.size() / 8);
    for (char b : bytes)
        appendUtf8(out, windows1250ToUnicode(static_cast<unsigned char>(b)));
    return out;
}

// pos must be below text.size(), since the lead byte is read before any length check. For E2 82
// AC, c goes from 0x2 to 0x82 to 0x20AC.
std::optional<Utf8Sequence> decodeUtf8(std::string_view text, std::size_t pos) {
    const auto at = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = at(pos);
    if (lead < 0x80)
        return Utf8Sequence{1, lead};
    std::size_t length;
    char32_t c;
    char32_t smallest;
    // C0 and C1 could only start overlong forms, and leads from F5 up would pass U+10FFFF.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, c = lead & 0x1F, smallest = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, c = lead & 0x0F, smallest = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, c = lead & 0x07, smallest = 0x10000;
    } else {
        return std::nullopt;
    }
    if (text.size() - pos < length)
        return std::nullopt;
    for (std::size_t i = 1; i < length; ++i) {
        if (!isContinuation(at(pos + i)))
            return std::nullopt;
        c = (c << 6) | (at(pos + i) & 0x3F);
    }
    // The lead byte alone does not rule these out: E0 80 80 has the right shape but gives 0, below
    // the smallest three-byte character.
    if (c < smallest || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        return std::nullopt;
    return Utf8Sequence{length, c};
}

Narrowed utf8ToWindows1250(std::string_view utf8) {
    Narrowed result;
    result.bytes.reserve(utf8.size());
    for (std::size_t pos = 0; pos < utf8.size();) {
        const auto sequence = decodeUtf8(utf8, pos);
        // Text from the widgets is valid UTF-8; a stray byte is kept as it is.
        const char32_t c = sequence ? sequence->character : static_cast<unsigned char>(utf8[pos]);
        const auto byte = unicodeToWindows1250(c);
        if (!byte) {
            // bytes keeps what was converted before this character, so callers must look at
            // unencodable before taking it as the whole text.
            result.unencodable = c;
            return result;
        }
        result.bytes += static_cast<char>(*byte);
        pos += sequence ? sequence->length : 1;
    }
    return result;
}

std::string describeCharacter(char32_t character) {
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(character));
    std::string text = code;
    // Control characters get the number alone.
    if (character >= 0x20 && character != 0x7F && !(character >= 0x80 && character < 0xA0)) {
        text += " \"";
        appendUtf8(text, character);
        text += '"';
    }
    return text;
}

} // namespace ini
