/*
 * Writes and reads the note that tells an unconfirmed suggestion from plain English; both
 * functions use the same two constants, so a change to either applies to both.
 */
#include "memory/suggestion_mark.h"

namespace ini {

namespace {

constexpr std::string_view opening = "(suggested from ";
constexpr std::string_view closing = ") ";

} // namespace

std::string suggestionMark(std::string_view fromKey, std::string_view english) {
    std::string mark(opening);
    mark += fromKey;
    mark += closing;
    mark += english;
    return mark;
}

std::optional<std::string_view> suggestedFrom(std::string_view recorded) {
    if (!recorded.starts_with(opening))
        return std::nullopt;
    recorded.remove_prefix(opening.size());
    // The first closing ends the key: "(suggested from SAVE) Save" gives "SAVE".
    const std::size_t end = recorded.find(closing);
    if (end == std::string_view::npos || end == 0)
        return std::nullopt;
    return recorded.substr(0, end);
}

} // namespace ini
