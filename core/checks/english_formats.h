#pragma once

#include "checks/entry_checks.h"

#include <absl/container/flat_hash_map.h>
#include <absl/container/flat_hash_set.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ini {

// What the placeholder checks of a translated file need of its English file,
// kept while the English is read so that the check after "save as:" need not
// read a file of a million strings again: every key Joomla reads, the English
// of those whose text holds a '%' (any other English asks for no value, the
// same as an empty one) and the plural families.
class EnglishFormats {
public:
    EnglishFormats() = default;
    // Moved, never copied: the lookups hold views of its own text.
    EnglishFormats(EnglishFormats&&) = default;
    EnglishFormats& operator=(EnglishFormats&&) = default;

    // One more string of the English file as Joomla reads it, in file order.
    void add(std::string_view key, std::string_view value);
    // Done adding: builds the lookups.
    void finish();

    // The English Joomla keeps for key, empty when it holds no '%'; nothing
    // when the English lacks the key.
    std::optional<std::string_view> englishOf(std::string_view key) const;
    const PluralFamilies& families() const { return families_; }

private:
    struct Added {
        std::size_t keyAt, keyLength, valueAt, valueLength;
    };

    // The keys and the values kept, end to end; a vector, whose bytes stay
    // where they are when it is moved.
    std::vector<char> text_;
    std::vector<Added> added_; // until finish()
    absl::flat_hash_set<std::string_view> keys_;
    absl::flat_hash_map<std::string_view, std::string_view> formats_;
    PluralFamilies families_;
};

} // namespace ini
