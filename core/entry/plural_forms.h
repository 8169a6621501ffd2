#pragma once

#include <string_view>

namespace ini {

// Joomla's Text::plural(KEY, n) looks up KEY + "_" + each plural suffix of
// the language (its localise.php: ONE, FEW, OTHER, "2", ...) before KEY
// itself, so a translation holds forms its English need not have.

// Whether text is a plural suffix: digits, or ZERO, ONE, TWO, FEW, MANY,
// OTHER or MORE.
bool isPluralSuffix(std::string_view text);

// The key a plural form belongs to (KEY of KEY_FEW), or empty when key is no
// plural form.
std::string_view pluralStem(std::string_view key);

} // namespace ini
