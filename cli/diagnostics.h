#pragma once

#include <iosfwd>
#include <string>
#include <string_view>

namespace ini::cli {

// The program's name at the start of every error line.
inline constexpr std::string_view programName = "ini-translator";

// The path as the start of a "PATH:LINE: ..." or "PATH: ..." line: itself, or,
// when it holds a line break or another control character that would break
// the line apart, in double quotes with those characters, quotes and
// backslashes escaped as in C ("a\nb.ini").
std::string shownPath(std::string_view path);

// "ini-translator: PATH: message" on err.
void reportFailure(std::ostream& err, std::string_view path, std::string_view message);

} // namespace ini::cli
