/*
 * Recognises keys that end in a plural suffix and cuts them back to the stem, by comparing text
 * alone.
 */
#include "entry/plural_forms.h"

#include <algorithm>
#include <array>

namespace ini {

bool isPluralSuffix(std::string_view text) {
    static constexpr std::array<std::string_view, 7> words = {"ZERO", "ONE", "TWO", "FEW", "MANY", "OTHER", "MORE"};
    if (text.empty())
        return false;
    if (std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return true;
    return std::find(words.begin(), words.end(), text) != words.end();
}

std::string_view pluralStem(std::string_view key) {
    const std::size_t underscore = key.rfind('_');
    // Only the last underscore splits: A_B_2 gives A_B, while _ONE gives nothing, as its stem
    // would be empty.
    if (underscore == std::string_view::npos || underscore == 0 || !isPluralSuffix(key.substr(underscore + 1)))
        return {};
    return key.substr(0, underscore);
}

} // namespace ini
