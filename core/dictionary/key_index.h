#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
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
    void set(std::string_view key, std::size_t pos);

private:
    // A million keys as a million strings in a node-based map cost a million
    // allocations and a cache miss or three per lookup. Here the key bytes sit
    // end to end in one buffer, and an open-addressing table of small slots
    // points at the keys.
    struct Key {
        std::size_t start; // in keyBytes_
        std::size_t length;
        std::size_t pos;
    };
    struct Slot {
        std::uint32_t hash;
        std::uint32_t key; // 1 + index into keys_; 0 for a free slot
    };
    static std::uint32_t hashOf(std::string_view key);
    std::string_view keyText(const Key& key) const { return std::string_view(keyBytes_).substr(key.start, key.length); }
    // The slot holding the key, or the free slot where it would go.
    std::size_t slotOf(std::string_view key, std::uint32_t hash) const;
    void reserve(std::size_t keys);

    std::string keyBytes_;
    std::vector<Key> keys_;
    std::vector<Slot> slots_; // a power of two in size, at most half full
};

// Position of the dictionary line carrying the entry's key, or -1.
long szukajwl3(std::string_view entry, const KeyIndex& index);

// The entries of words whose key the dictionary lacks, in their order.
std::vector<std::string> unknownEntries(const EntryList& words, const EntryList& dictionary);

} // namespace ini
