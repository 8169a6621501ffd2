#pragma once

#include <string>

#include "encoding/windows1250.h"

// True when the UTF-8 text holds a character that Windows-1250 has no byte
// for; bytes that are not UTF-8 at all lack nothing (each stands for a
// code-page character).
inline bool holdsCharacterOutsideCodePage(const std::string& utf8) {
    for (std::size_t pos = 0; pos < utf8.size();) {
        const auto sequence = ini::decodeUtf8(utf8, pos);
        if (!sequence)
            return false;
        if (!ini::unicodeToWindows1250(sequence->character))
            return true;
        pos += sequence->length;
    }
    return false;
}
