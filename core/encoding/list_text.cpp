#include "encoding/list_text.h"

#include <array>

#include "encoding/windows1250.h"

namespace ini {

namespace {

constexpr std::string_view escapeStart = "\\u{";
constexpr char32_t backslash = 0x5C;

int upperHexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

void appendEscape(std::string& text, char32_t character) {
    constexpr std::string_view digits = "0123456789ABCDEF";
    // Made whole and appended once: a Greek or Cyrillic text is mostly
    // escapes, and a character at a time made reading a Greek UTF-8
    // dictionary a fifth slower (bench/README.md, "Every language").
    std::array<char, 10> escape{'\\', 'u', '{'};
    std::size_t length = escapeStart.size();
    int shift = character > 0xFFFFF ? 20 : character > 0xFFFF ? 16 : 12;
    for (; shift >= 0; shift -= 4)
        escape[length++] = digits[(character >> shift) & 0xF];
    escape[length++] = '}';
    text.append(escape.data(), length);
}

} // namespace

// A brace after a plain backslash and "u" would make them an escape, so that
// backslash becomes one. (An escape always ends with "}", so a text ending in
// "\u" ends with a plain backslash and "u".)
void appendListByte(std::string& text, char byte) {
    if (byte == '{' && text.ends_with("\\u")) {
        text.pop_back();
        text.pop_back();
        appendEscape(text, backslash);
        text += 'u';
    }
    text += byte;
}

std::optional<Escape> escapeAt(std::string_view text, std::size_t pos) {
    if (text.substr(pos, escapeStart.size()) != escapeStart)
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
    // Only what appendListCharacter writes: a backslash, or a character the code page lacks.
    const bool lacked = character >= 0x80 && character <= 0x10FFFF && !(character >= 0xD800 && character <= 0xDFFF) &&
                        !unicodeToWindows1250(character);
    if (character != backslash && !lacked)
        return std::nullopt;
    return Escape{at + 1 - pos, character};
}

bool appendListCharacter(std::string& text, char32_t character) {
    if (const auto byte = unicodeToWindows1250(character)) {
        appendListByte(text, static_cast<char>(*byte));
        return false;
    }
    appendEscape(text, character);
    return true;
}

std::string utf8ToListText(std::string_view utf8) {
    std::string text;
    text.reserve(utf8.size());
    appendUtf8AsListText(text, utf8);
    return text;
}

void appendUtf8AsListText(std::string& text, std::string_view utf8) {
    for (std::size_t pos = 0; pos < utf8.size();) {
        // Runs of ASCII go in as they are (a character at a time, reading a
        // Czech UTF-8 dictionary took twice as long: bench/README.md, "Every
        // language"); only a brace may turn a backslash before it into an
        // escape.
        const std::size_t ascii = pos;
        while (pos < utf8.size() && static_cast<unsigned char>(utf8[pos]) < 0x80 && utf8[pos] != '{')
            ++pos;
        text.append(utf8.substr(ascii, pos - ascii));
        if (pos == utf8.size())
            break;
        const auto sequence = decodeUtf8(utf8, pos);
        if (sequence) {
            appendListCharacter(text, sequence->character);
            pos += sequence->length;
        } else {
            appendListByte(text, utf8[pos++]);
        }
    }
}

void appendListTextAsUtf8(std::string& out, std::string_view text) {
    forEachListPiece(
        text,
        [&](std::string_view run) {
            out += run;
            return true;
        },
        [&](char32_t c) {
            appendUtf8(out, c);
            return true;
        });
}

std::string listTextToUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    appendListTextAsUtf8(out, text);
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

} // namespace ini
