#pragma once

#include "checks/check_names.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// The checks of one translated string against its English: what makes PHP 8
// stop the page (an error) and what loses part of the text (a warning).
// Byte strings in either UTF-8 or Windows-1250: only ASCII bytes decide.
namespace ini {

enum class Severity { Error, Warning };

struct EntryFinding {
    Severity severity;
    std::string message;
    Check check;
};

// The placeholders. A form of a plural family gets the family's arguments from
// Text::plural (pluralArguments), and an error when sprintf of the translation
// with them throws. Any other string gets the arguments its English needs: an
// error when sprintf throws with them, a warning when it leaves out a value
// the English shows, nothing when the English is no format.
std::vector<EntryFinding> checkPlaceholders(std::string_view english, std::string_view translation,
                                            std::optional<std::size_t> pluralArguments);

// A warning when the HTML tags of the translation differ from the English's,
// by name and count, opening and closing tags apart.
std::vector<EntryFinding> checkTags(std::string_view english, std::string_view translation);

// Both of the above, placeholders first.
std::vector<EntryFinding> checkEntry(std::string_view english, std::string_view translation,
                                     std::optional<std::size_t> pluralArguments);

// The plural families of an English file as Text::plural(STEM, n, ...) uses
// them: it picks STEM_ with one of the language's suffixes (pluralStem), else STEM, and
// calls sprintf on it with n first. A family is a stem with suffixed forms in
// the English where the stem itself takes an argument, or with two forms or
// more; every member (the stem and any suffixed form, the translation's own
// forms included) gets the most arguments any English member needs, at least
// one.
class PluralFamilies {
public:
    // One more string of the English file, read in file order (the last of
    // equal keys counts); both views must outlive this.
    void add(std::string_view key, std::string_view english);
    // The stem of the family key belongs to, if any.
    std::optional<std::string_view> stemOf(std::string_view key) const;
    // The arguments Text::plural passes to key, a member of a family; nothing
    // when key is no member.
    std::optional<std::size_t> argumentsOf(std::string_view key) const;

private:
    bool isFamily(std::string_view stem) const;
    std::size_t argumentsOfKey(std::string_view key) const;

    // Only keys that take an argument or end in a plural suffix are kept: a
    // file of a million keys has few.
    std::unordered_map<std::string_view, std::size_t> arguments_;
    std::unordered_map<std::string_view, std::vector<std::string_view>> forms_;
};

} // namespace ini
