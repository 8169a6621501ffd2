#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ini {

// What the record of sources holds for a translation taken from a suggestion
// until the translator confirms it: the entry's English after a note naming
// the key the translation came from, "(suggested from KEY) English". Being
// longer than the English, it never equals it, so the entry needs review here
// and in any copy of the program that reads the record, and confirming the
// translation records the English itself. A copy that predates the record
// reads only the dictionary, where the line is an ordinary translation.

// The mark for a translation of the English taken from fromKey's (list text).
std::string suggestionMark(std::string_view fromKey, std::string_view english);

// The key a recorded English (record form) names as its suggestion's source,
// or nothing when it is no mark.
std::optional<std::string_view> suggestedFrom(std::string_view recorded);

} // namespace ini
