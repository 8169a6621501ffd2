/*
 * Writes failures as single lines on err, quoting a path whose control characters would split the
 * line.
 */
#include "diagnostics.h"

#include <algorithm>
#include <cstdio>
#include <ostream>

namespace ini::cli {

namespace {

bool isControl(char c) {
    // Without the cast, UTF-8 bytes from 0x80 up would be negative where char is signed and count
    // as control characters.
    return static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
}

} // namespace

std::string shownPath(std::string_view path) {
    // Quotes or backslashes alone do not cause quoting: a\b comes back unchanged.
    if (std::none_of(path.begin(), path.end(), isControl))
        return std::string(path);
    std::string quoted = "\"";
    for (const char c : path) {
        if (c == '"' || c == '\\') {
            quoted.append(1, '\\').append(1, c);
        } else if (c == '\n') {
            quoted += "\\n";
        } else if (c == '\t') {
            quoted += "\\t";
        } else if (c == '\r') {
            quoted += "\\r";
        } else if (isControl(c)) {
            // Room for four characters such as \x1B and the terminating null.
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", static_cast<unsigned char>(c));
            quoted += escaped;
        } else {
            quoted += c;
        }
    }
    return quoted + '"';
}

void reportFailure(std::ostream& err, std::string_view path, std::string_view message) {
    err << programName << ": " << shownPath(path) << ": " << message << "\n";
}

} // namespace ini::cli
