#include "encoding/list_text.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "encoding/windows1250.h"
#include "entry/byte_words.h"

namespace ini {

namespace {

constexpr std::string_view escapeStart = "\\u{";
constexpr char32_t backslash = 0x5C;
constexpr std::string_view hexDigits = "0123456789ABCDEF";

// Each byte's value as an upper-case hex digit, -1 for any other byte.
constexpr auto upperHexValues = [] {
    std::array<signed char, 256> values{};
    values.fill(-1);
    for (std::size_t i = 0; i < hexDigits.size(); ++i)
        values[static_cast<unsigned char>(hexDigits[i])] = static_cast<signed char>(i);
    return values;
}();

int upperHexValue(char c) {
    return upperHexValues[static_cast<unsigned char>(c)];
}

// Whether the program writes this character as an escape: a backslash, or a
// character the code page lacks.
__attribute__((always_inline)) inline bool isEscaped(char32_t character) {
    return character == backslash ||
           (character >= 0x80 && character <= 0x10FFFF && !(character >= 0xD800 && character <= 0xDFFF) &&
            !unicodeToWindows1250(character));
}

// The character of the escape of four digits at at (eight bytes there, "\u{"
// and "}" around the four), 0 when it is none. The escape of every letter of
// Greek, Cyrillic and the scripts after them, read at once: it is asked of
// each letter of a Cyrillic dictionary read.
__attribute__((always_inline)) inline char32_t fourDigitEscape(const char* at) {
    const int digits[] = {upperHexValue(at[3]), upperHexValue(at[4]), upperHexValue(at[5]), upperHexValue(at[6])};
    if ((digits[0] | digits[1] | digits[2] | digits[3]) < 0)
        return 0;
    const auto character = static_cast<char32_t>(digits[0] << 12 | digits[1] << 8 | digits[2] << 4 | digits[3]);
    return isEscaped(character) ? character : 0;
}

// Any escape at pos, of four to six digits.
std::optional<Escape> anyEscapeAt(std::string_view text, std::size_t pos) {
    if (text.size() - pos < escapeStart.size() + 5 || text[pos] != '\\' || text[pos + 1] != 'u' || text[pos + 2] != '{')
        return std::nullopt;
    std::size_t at = pos + escapeStart.size();
    char32_t character = 0;
    std::size_t digits = 0;
    for (int value; at < text.size() && digits <= 6 && (value = upperHexValue(text[at])) >= 0; ++at, ++digits)
        character = character * 16 + static_cast<char32_t>(value);
    if (digits < 4 || digits > 6 || at == text.size() || text[at] != '}')
        return std::nullopt;
    if (digits > 4 && text[pos + escapeStart.size()] == '0')
        return std::nullopt;
    // Only what appendListCharacter writes.
    if (!isEscaped(character))
        return std::nullopt;
    return Escape{at + 1 - pos, character};
}

// An escape at pos (below the text's end), the escape of a letter read
// without a call.
__attribute__((always_inline)) inline std::optional<Escape> escapeHere(std::string_view text, std::size_t pos) {
    if (text.size() - pos >= 8 && text[pos] == '\\' && text[pos + 1] == 'u' && text[pos + 2] == '{' &&
        text[pos + 7] == '}') {
        if (const char32_t character = fourDigitEscape(text.data() + pos))
            return Escape{8, character};
        return std::nullopt;
    }
    return anyEscapeAt(text, pos);
}

// The converters below write into a buffer of the room they may need and
// move a pointer, instead of appending to a string a piece at a time: a
// Cyrillic letter is an eight-byte escape, and appending each one made
// loading and saving a Russian UTF-8 dictionary take half as long again
// (bench/README.md, "Every language").

// Writes the escape of a character at out; returns its end.
char* writeEscape(char* out, char32_t character) {
    std::memcpy(out, escapeStart.data(), escapeStart.size());
    out += escapeStart.size();
    for (int shift = character > 0xFFFFF ? 20 : character > 0xFFFF ? 16 : 12; shift >= 0; shift -= 4)
        *out++ = hexDigits[(character >> shift) & 0xF];
    *out++ = '}';
    return out;
}

// The longest escape, of a character beyond U+FFFFF.
constexpr std::size_t longestEscape = 10;

// Writes a Windows-1250 byte as list text: a brace after a plain backslash
// and "u" would make them an escape, so that backslash becomes one. begin is
// where the text starts, so the two bytes before out are looked at only when
// they are the text's. (An escape always ends with "}", so a text ending in
// "\u" ends with a plain backslash and "u".)
char* writeListByte(const char* begin, char* out, char byte) {
    if (byte == '{' && out - begin >= 2 && out[-2] == '\\' && out[-1] == 'u') {
        out = writeEscape(out - 2, backslash);
        *out++ = 'u';
    }
    *out++ = byte;
    return out;
}

// Writes one character beyond ASCII in list form; returns its end.
char* writeListCharacter(char* out, char32_t character) {
    if (const auto byte = unicodeToWindows1250(character)) {
        *out++ = static_cast<char>(*byte); // no brace: beyond ASCII
        return out;
    }
    return writeEscape(out, character);
}

// Writes the UTF-8 form of a character at out; returns its end.
char* writeUtf8(char* out, char32_t c) {
    if (c < 0x80) {
        *out++ = static_cast<char>(c);
    } else if (c < 0x800) {
        *out++ = static_cast<char>(0xC0 | (c >> 6));
        *out++ = static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        *out++ = static_cast<char>(0xE0 | (c >> 12));
        *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (c & 0x3F));
    } else {
        *out++ = static_cast<char>(0xF0 | (c >> 18));
        *out++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

// A buffer of this thread's, at least size bytes, for one conversion at a
// time. It only grows (so it is not filled again for every line), unless a
// text of over a megabyte made it large.
class Scratch {
public:
    char* room(std::size_t size) {
        if (buffer_.size() < size)
            buffer_.resize(size);
        return buffer_.data();
    }
    void release() {
        if (buffer_.size() > (std::size_t{1} << 20))
            std::string().swap(buffer_);
    }

private:
    std::string buffer_;
};

thread_local Scratch scratch;

// Runs write(begin, out) on a buffer of room bytes (begin its start, out
// where to write), which returns the end of what it wrote, and hands that to use.
template <class Write, class Use> void convert(std::size_t room, Write write, Use use) {
    char* const begin = scratch.room(room);
    const char* const end = write(begin, begin);
    use(std::string_view(begin, static_cast<std::size_t>(end - begin)));
    scratch.release();
}

// The list form of UTF-8: a byte of it takes at most four (a two-byte letter
// an eight-byte escape), and a brace right after the text before it one
// escape of a backslash more.
std::size_t listTextRoom(std::size_t utf8Size) {
    return 4 * utf8Size + longestEscape;
}

// Writes UTF-8 as list text at out; the text starts at begin (for a brace
// right after what is there).
char* writeUtf8AsListText(const char* begin, char* out, std::string_view utf8) {
    for (std::size_t pos = 0; pos < utf8.size();) {
        // Runs of ASCII go in as they are (a character at a time, reading a
        // Czech UTF-8 dictionary took twice as long: bench/README.md, "Every
        // language"); only a brace may turn a backslash before it into an
        // escape.
        const std::size_t ascii = pos;
        pos = plainUtf8RunEnd(utf8, pos);
        std::memcpy(out, utf8.data() + ascii, pos - ascii);
        out += pos - ascii;
        if (pos == utf8.size())
            break;
        const auto lead = static_cast<unsigned char>(utf8[pos]);
        if (lead < 0x80) {
            out = writeListByte(begin, out, utf8[pos++]);
            continue;
        }
        // Two bytes, the Greek and Cyrillic letters, without a call.
        if (lead >= 0xC2 && lead <= 0xDF && pos + 1 < utf8.size() &&
            (static_cast<unsigned char>(utf8[pos + 1]) & 0xC0) == 0x80) {
            out = writeListCharacter(out, ((char32_t{lead} & 0x1F) << 6) |
                                              (static_cast<unsigned char>(utf8[pos + 1]) & 0x3F));
            pos += 2;
        } else if (const auto sequence = decodeUtf8(utf8, pos)) {
            out = writeListCharacter(out, sequence->character);
            pos += sequence->length;
        } else {
            *out++ = utf8[pos++]; // no UTF-8: its Windows-1250 character, no brace
        }
    }
    return out;
}

} // namespace

const std::array<Utf8OfByte, 128> utf8OfUpperBytes = [] {
    std::array<Utf8OfByte, 128> table{};
    for (std::size_t i = 0; i < table.size(); ++i) {
        std::array<char, 4> bytes{};
        const char* const end = writeUtf8(bytes.data(), windows1250ToUnicode(static_cast<unsigned char>(0x80 + i)));
        table[i].length = static_cast<unsigned char>(end - bytes.data());
        std::memcpy(table[i].bytes.data(), bytes.data(), table[i].length);
    }
    return table;
}();

std::size_t utf8Room(std::size_t textSize) {
    // A byte takes at most three (the euro sign), and an escape of at least eight bytes at most four.
    return 3 * textSize;
}

char* writeListTextAsUtf8(char* out, std::string_view text) {
    for (std::size_t pos = 0; pos < text.size();) {
        while (pos < text.size() && isPlainListByte(text[pos]))
            *out++ = text[pos++];
        if (pos == text.size())
            break;
        // A code-page byte before the backslash: it opens no escape, and the
        // look for one cost a call for every letter of Polish text.
        if (const auto byte = static_cast<unsigned char>(text[pos]); byte >= 0x80) {
            const Utf8OfByte& utf8 = utf8OfUpperBytes[byte - 0x80];
            std::memcpy(out, utf8.bytes.data(), 3);
            out += utf8.length;
            ++pos;
        } else if (const auto escape = escapeHere(text, pos)) {
            out = writeUtf8(out, escape->character);
            pos += escape->length;
        } else {
            *out++ = text[pos++]; // a backslash of no escape
        }
    }
    return out;
}

void appendListByte(std::string& text, char byte) {
    if (byte == '{' && text.ends_with("\\u")) {
        text.pop_back();
        text.pop_back();
        std::array<char, longestEscape> escape;
        text.append(escape.data(), writeEscape(escape.data(), backslash));
        text += 'u';
    }
    text += byte;
}

std::optional<Escape> escapeAt(std::string_view text, std::size_t pos) {
    return pos < text.size() ? escapeHere(text, pos) : std::nullopt;
}

bool appendListCharacter(std::string& text, char32_t character) {
    if (const auto byte = unicodeToWindows1250(character)) {
        appendListByte(text, static_cast<char>(*byte));
        return false;
    }
    std::array<char, longestEscape> escape;
    text.append(escape.data(), writeEscape(escape.data(), character));
    return true;
}

std::size_t plainUtf8RunEnd(std::string_view utf8, std::size_t pos) {
    // Most runs in Greek or Cyrillic text are none, or a space: no word walk for them.
    const auto ends = [](char c) { return static_cast<unsigned char>(c) >= 0x80 || c == '{'; };
    if (pos < utf8.size() && ends(utf8[pos]))
        return pos;
    if (pos + 1 < utf8.size() && ends(utf8[pos + 1]))
        return pos + 1;
    return byteWords::findFirst(
        utf8, pos, [](std::uint64_t word) { return (word & byteWords::highBits) | byteWords::equalTo(word, '{'); },
        ends);
}

std::string utf8ToListText(std::string_view utf8) {
    std::string text;
    convert(
        listTextRoom(utf8.size()), [&](char* begin, char* out) { return writeUtf8AsListText(begin, out, utf8); },
        [&](std::string_view converted) { text = converted; });
    return text;
}

std::string_view utf8ToListTextIn(std::string& buffer, std::string_view utf8, std::string_view marks) {
    if (buffer.size() < listTextRoom(utf8.size()))
        buffer.resize(listTextRoom(utf8.size()));
    char* const begin = buffer.data();
    char* out = begin;
    if (marks.empty()) {
        out = writeUtf8AsListText(begin, out, utf8);
    } else {
        // The UTF-8 between marked bytes goes in a run at a time; the next
        // marked byte is looked for eight marks at a time.
        const auto marked = [](std::uint64_t word) {
            constexpr std::uint64_t low = ~byteWords::highBits;
            return (((word & low) + low) | word) & byteWords::highBits; // the bytes not zero
        };
        for (std::size_t pos = 0; pos < marks.size();) {
            if (marks[pos] != '\0') {
                out = writeListByte(begin, out, utf8[pos++]);
                continue;
            }
            const std::size_t end = byteWords::findFirst(marks, pos, marked, [](char mark) { return mark != '\0'; });
            out = writeUtf8AsListText(begin, out, utf8.substr(pos, end - pos));
            pos = end;
        }
    }
    return {begin, static_cast<std::size_t>(out - begin)};
}

void appendUtf8AsListText(std::string& text, std::string_view utf8) {
    // Only the text's last two bytes can matter (a brace after "\u"): they
    // are converted again in front.
    const std::size_t kept = std::min<std::size_t>(text.size(), 2);
    convert(
        kept + listTextRoom(utf8.size()),
        [&](char* begin, char* out) {
            std::memcpy(out, text.data() + text.size() - kept, kept);
            return writeUtf8AsListText(begin, out + kept, utf8);
        },
        [&](std::string_view converted) {
            text.resize(text.size() - kept);
            text += converted;
        });
}

void appendListTextAsUtf8(std::string& out, std::string_view text) {
    convert(
        utf8Room(text.size()), [&](char*, char* at) { return writeListTextAsUtf8(at, text); },
        [&](std::string_view converted) { out += converted; });
}

std::string listTextToUtf8(std::string_view text) {
    std::string out;
    convert(
        utf8Room(text.size()), [&](char*, char* at) { return writeListTextAsUtf8(at, text); },
        [&](std::string_view converted) { out = converted; });
    return out;
}

std::string windows1250ToListText(std::string_view bytes) {
    if (bytes.find(escapeStart) == std::string_view::npos)
        return std::string(bytes);
    std::string text;
    text.reserve(bytes.size() + 8);
    for (const char byte : bytes)
        appendListByte(text, byte);
    return text;
}

bool holdsOutsideCharacter(std::string_view text) {
    for (std::size_t pos = text.find(escapeStart); pos != std::string_view::npos;
         pos = text.find(escapeStart, pos + 1)) {
        if (const auto escape = escapeAt(text, pos); escape && escape->character != backslash)
            return true;
    }
    return false;
}

bool isListForm(std::string_view text) {
    const auto nextBackslash = [text](std::size_t from) -> std::size_t {
        // Escapes follow each other in a Greek or Cyrillic text, a word's
        // length apart at most: the bytes up to there are looked at before
        // any search.
        for (const std::size_t near = std::min(text.size(), from + 16); from < near; ++from)
            if (text[from] == '\\')
                return from;
        if (from == text.size())
            return from;
        const void* at = std::memchr(text.data() + from, '\\', text.size() - from);
        return at ? static_cast<std::size_t>(static_cast<const char*>(at) - text.data()) : text.size();
    };
    for (std::size_t pos = nextBackslash(0); pos < text.size(); pos = nextBackslash(pos)) {
        if (const std::optional<Escape> escape = escapeHere(text, pos)) {
            pos += escape->length;
            if (escape->character == backslash && text.substr(pos, 2) != "u{")
                return false;
        } else if (text.substr(pos, escapeStart.size()) == escapeStart) {
            return false;
        } else {
            ++pos;
        }
    }
    return true;
}

} // namespace ini
