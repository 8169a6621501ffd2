#pragma once

#include <iosfwd>
#include <string>
#include <string_view>

namespace ini::cli {

// The program's name at the start of every error line.
inline constexpr std::string_view programName = "ini-translator";

// "ini-translator: PATH: message" on err.
void reportFailure(std::ostream& err, std::string_view path, std::string_view message);

} // namespace ini::cli
