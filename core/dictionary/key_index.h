#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "entry/entry_list.h"

namespace ini {

// Where each key stands in a dictionary: the position of the last line that
// carries it. Built once per command, so a lookup costs no scan of the list.
// Lines without a key are not indexed: an entry without a key matches nothing.
class KeyIndex {
public:
    KeyIndex() = default;
    explicit KeyIndex(const EntryList& dictionary);

    // Position of the last line with this key, or -1; an empty key gives -1.
    long find(std::string_view key) const;
    // Records a line with this key at pos (a later line wins over an earlier).
    void set(const std::string& key, std::size_t pos);

private:
    // Looks keys up by view, without copying them into a string.
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };
    std::unordered_map<std::string, std::size_t, KeyHash, std::equal_to<>> positions_;
};

// Position of the dictionary line carrying the entry's key, or -1.
long szukajwl3(const std::string& entry, const KeyIndex& index);

// The entries of words whose key the dictionary lacks, in their order.
std::vector<std::string> unknownEntries(const EntryList& words, const EntryList& dictionary);

} // namespace ini
