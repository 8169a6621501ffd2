#pragma once

#include "checks/entry_checks.h"

#include <absl/container/flat_hash_map.h>
#include <absl/container/flat_hash_set.h>

#include <cstddef>
#include <cstdint>
#include <memory>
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
    EnglishFormats();
    // Moved, never copied: the families hold views of its own text.
    EnglishFormats(EnglishFormats&&) = default;
    EnglishFormats& operator=(EnglishFormats&&) = default;

    // One more string of the English file as Joomla reads it, in file order.
    void add(std::string_view key, std::string_view value);
    // Done adding: builds the lookups and the plural families.
    void finish();

    // The English Joomla keeps for key, empty when it holds no '%'; nothing
    // when the English lacks the key.
    std::optional<std::string_view> englishOf(std::string_view key) const;
    // Whether the English Joomla keeps for key holds a '%'.
    bool holdsFormat(std::string_view key) const;
    const PluralFamilies& families() const { return families_; }

private:
    // The keys of the strings, end to end, found by their numbers: a million
    // keys cost their bytes and a few more each, where a table of views and
    // the strings' places held three times that.
    struct Keys {
        std::string text;
        std::vector<std::size_t> starts{0}; // string i's key is text[starts[i], starts[i + 1])
        std::string_view at(std::uint32_t i) const {
            return std::string_view(text).substr(starts[i], starts[i + 1] - starts[i]);
        }
    };
    struct KeyHash {
        using is_transparent = void;
        const Keys* keys;
        std::size_t operator()(std::string_view key) const;
        std::size_t operator()(std::uint32_t i) const { return (*this)(keys->at(i)); }
    };
    struct KeyEqual {
        using is_transparent = void;
        const Keys* keys;
        std::string_view keyOf(std::string_view key) const { return key; }
        std::string_view keyOf(std::uint32_t i) const { return keys->at(i); }
        bool operator()(const auto& a, const auto& b) const { return keyOf(a) == keyOf(b); }
    };

    std::optional<std::uint32_t> numberOf(std::string_view key) const;

    // On the heap, so that the tables' functions still find it once moved.
    std::unique_ptr<Keys> keys_;
    // Until finish(): the English holding a '%' of each string that has one, by the string's number.
    std::vector<std::pair<std::uint32_t, std::string>> added_;
    // The number of each key's first string, found by key.
    absl::flat_hash_set<std::uint32_t, KeyHash, KeyEqual> numbers_;
    // The English holding a '%' Joomla keeps, by key number; few keys have one.
    absl::flat_hash_map<std::uint32_t, std::string, KeyHash, KeyEqual> formats_;
    PluralFamilies families_;
};

} // namespace ini
