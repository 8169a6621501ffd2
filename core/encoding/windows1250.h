#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Windows-1250, the code page every list of the program holds its text in.
namespace ini {

// The Unicode character of a byte. The five bytes the code page leaves
// undefined (0x81, 0x83, 0x88, 0x90, 0x98) stand for the code points of the
// same number, so every byte has a character and a round trip loses nothing.
char32_t windows1250ToUnicode(unsigned char byte);

// The byte of each character up to the last one of the upper half (U+2122),
// 0 where the code page lacks it.
inline constexpr char32_t lastWindows1250Character = 0x2122;
extern const std::array<unsigned char, lastWindows1250Character + 1> windows1250BytesOfCharacters;

// The byte of a character, or nothing when the code page lacks it. Inline:
// reading or writing a Cyrillic dictionary asks it for every letter.
inline std::optional<unsigned char> unicodeToWindows1250(char32_t character) {
    if (character < 0x80)
        return static_cast<unsigned char>(character);
    if (character > lastWindows1250Character || windows1250BytesOfCharacters[character] == 0)
        return std::nullopt;
    return windows1250BytesOfCharacters[character];
}

// Every byte as the UTF-8 form of its character.
std::string windows1250ToUtf8(std::string_view bytes);

// Appends the UTF-8 form of a character.
void appendUtf8(std::string& out, char32_t character);

// The length of the well-formed UTF-8 sequence at pos and its character, or
// nothing when the bytes there are no well-formed sequence (overlong forms,
// surrogates and cut sequences are not).
struct Utf8Sequence {
    std::size_t length;
    char32_t character;
};
std::optional<Utf8Sequence> decodeUtf8(std::string_view text, std::size_t pos);

// Typed text for the lists: UTF-8 converted to Windows-1250. When a character
// has no byte in the code page, the result holds that character instead.
struct Narrowed {
    std::string bytes;
    std::optional<char32_t> unencodable; // the first character the code page lacks
};
Narrowed utf8ToWindows1250(std::string_view utf8);

// A short name of a character for messages: "U+200B" and, when it can be
// shown, the character itself in quotes.
std::string describeCharacter(char32_t character);

} // namespace ini
