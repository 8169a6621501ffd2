#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "encoding/windows1250.h"

// The text every list, field and dictionary line holds: Windows-1250 bytes,
// with a character the code page lacks written as "\u{" + its Unicode number
// in upper-case hex (at least four digits, no other leading zero) + "}", so
// U+2192 is \u{2192}. A backslash that would start that form as plain text is
// itself written \u{005C}. So every text has exactly one list form, and the
// list form of a text gives back exactly that text.
namespace ini {

// The escape standing at pos: its length and its character, or nothing.
struct Escape {
    std::size_t length;
    char32_t character;
};
std::optional<Escape> escapeAt(std::string_view text, std::size_t pos);

// Appends one character in list form; returns whether it went in as the
// escape of a character the code page lacks.
bool appendListCharacter(std::string& text, char32_t character);
// Appends the character a Windows-1250 byte stands for (appendListCharacter
// without looking the byte up again).
void appendListByte(std::string& text, char byte);

// Where the run of ASCII bytes without a brace that starts at pos ends: UTF-8
// that goes into list form as it stands. Byte by byte, this walk was a
// seventh of reading a file of Polish text.
std::size_t plainUtf8RunEnd(std::string_view utf8, std::size_t pos);

// UTF-8 (typed or read) in list form; a byte that is no UTF-8 stands for its
// Windows-1250 character.
std::string utf8ToListText(std::string_view utf8);
void appendUtf8AsListText(std::string& out, std::string_view utf8);
// The same where each byte marked (nonzero in marks, when given: as long as
// utf8) stands for its Windows-1250 character, as a byte a symbol table put
// there does; a character such a byte cuts is no UTF-8 there, so each of its
// bytes stands for itself too. Written into buffer, which only grows (for a
// caller converting many texts); returns the view of it.
std::string_view utf8ToListTextIn(std::string& buffer, std::string_view utf8, std::string_view marks = {});

// Whether a byte of list text stands for itself: ASCII that opens no escape.
inline bool isPlainListByte(char c) {
    return static_cast<unsigned char>(c) < 0x80 && c != '\\';
}

// The UTF-8 form of each byte from 0x80 up: its length and bytes.
struct Utf8OfByte {
    unsigned char length;
    std::array<char, 3> bytes;
};
extern const std::array<Utf8OfByte, 128> utf8OfUpperBytes;

// Walks the UTF-8 form of a list text a piece at a time: each run of plain
// bytes as it stands, each other character as its UTF-8 (for those that look
// at the form without making it: the states compare a million entries with
// their records). piece may return false to stop the walk; returns whether it
// reached the end.
template <class Piece> bool forEachUtf8Piece(std::string_view text, Piece piece) {
    std::string escaped;
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t plain = pos;
        while (pos < text.size() && isPlainListByte(text[pos]))
            ++pos;
        if (pos > plain && !piece(text.substr(plain, pos - plain)))
            return false;
        if (pos == text.size())
            break;
        std::string_view utf8;
        if (const auto byte = static_cast<unsigned char>(text[pos]); byte >= 0x80) {
            const Utf8OfByte& of = utf8OfUpperBytes[byte - 0x80];
            utf8 = {of.bytes.data(), of.length};
            ++pos;
        } else if (const auto escape = escapeAt(text, pos)) {
            escaped.clear();
            appendUtf8(escaped, escape->character);
            utf8 = escaped;
            pos += escape->length;
        } else {
            utf8 = text.substr(pos++, 1); // a backslash of no escape
        }
        if (!piece(utf8))
            return false;
    }
    return true;
}

// The characters of a list text as UTF-8.
std::string listTextToUtf8(std::string_view text);
// The most bytes of UTF-8 a list text of textSize bytes gives.
std::size_t utf8Room(std::size_t textSize);
// Writes the UTF-8 of text at out, which has utf8Room(text.size()) bytes;
// returns the end of what it wrote.
char* writeListTextAsUtf8(char* out, std::string_view text);
void appendListTextAsUtf8(std::string& out, std::string_view text);

// Bytes that hold no escapes (a database.ini of the earlier format) in list
// form: every byte stays the Windows-1250 character it always was.
std::string windows1250ToListText(std::string_view bytes);

// Whether text is in list form already, as every line the program writes is:
// each "\u{" a whole escape, that of a backslash only before "u{".
bool isListForm(std::string_view text);

// Whether a list text holds a character the code page lacks.
bool holdsOutsideCharacter(std::string_view text);

} // namespace ini
