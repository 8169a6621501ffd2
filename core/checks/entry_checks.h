#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

// The checks of one translated string against its English: what makes PHP 8
// stop the page (an error) and what loses part of the text (a warning).
// Byte strings in either UTF-8 or Windows-1250: only ASCII bytes decide.
namespace ini {

enum class Severity { Error, Warning };

struct EntryFinding {
    Severity severity;
    std::string message;
};

// The placeholders: the page passes the arguments that the English needs (at
// least one, the count, for a plural form); an error when sprintf of the
// translation with them throws, a warning when it leaves out a value the
// English shows (not for a plural form). Nothing when the English is no format.
std::vector<EntryFinding> checkPlaceholders(std::string_view english, std::string_view translation, bool pluralForm);

// A warning when the HTML tags of the translation differ from the English's,
// by name and count, opening and closing tags apart.
std::vector<EntryFinding> checkTags(std::string_view english, std::string_view translation);

// Both of the above, placeholders first.
std::vector<EntryFinding> checkEntry(std::string_view english, std::string_view translation, bool pluralForm);

// The keys of an English file that are forms of a plural (KEY_0, KEY_1, ...,
// KEY_MORE) with at least one sibling form in the same file.
class PluralForms {
public:
    PluralForms() = default;
    explicit PluralForms(const std::vector<std::string_view>& englishKeys);
    // One more key of the English file; it must outlive this.
    void add(std::string_view englishKey);
    bool contains(std::string_view key) const;

private:
    std::unordered_set<std::string_view> seen_; // the keys of forms added
    std::unordered_map<std::string_view, std::size_t> formsOfStem_;
};

} // namespace ini
