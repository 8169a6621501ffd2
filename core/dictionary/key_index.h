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
    // find for the key of every entry (szukajwl3 of each), in their order.
    std::vector<long> findEntries(const EntryList& entries) const;
    // Records a line with this key at pos (a later line wins over an earlier).
    void set(std::string_view key, std::size_t pos);
    // Makes room for this many keys, so that setting them moves nothing.
    void reserve(std::size_t keys);

private:
    // A million keys as a million strings in a node-based map cost a million
    // allocations and several cache misses per lookup. Here each key is a
    // record in one buffer, its position and its bytes side by side, and an
    // open-addressing table of small slots points at the records: a lookup
    // reads one slot and one record.
    struct Slot {
        std::uint32_t hash;
        std::uint32_t length; // of the key
        std::size_t record;   // offset in records_ + 1; 0 for a free slot
    };
    static std::uint32_t hashOf(std::string_view key);
    std::string_view keyAt(const Slot& slot) const {
        return std::string_view(records_).substr(slot.record - 1 + sizeof(std::size_t), slot.length);
    }
    std::size_t posAt(const Slot& slot) const;
    // The slot holding the key, or the free slot where it would go.
    std::size_t slotOf(std::string_view key, std::uint32_t hash) const;
    void insert(std::string_view key, std::uint32_t hash, std::size_t pos);

    std::string records_;
    std::size_t keys_ = 0;
    std::vector<Slot> slots_; // a power of two in size, at most three quarters full
};

// Position of the dictionary line carrying the entry's key, or -1.
long szukajwl3(std::string_view entry, const KeyIndex& index);

// The entries of words whose key the dictionary lacks, in their order.
std::vector<std::string> unknownEntries(const EntryList& words, const EntryList& dictionary);
// The same with the dictionary's index, built already.
std::vector<std::string> unknownEntries(const EntryList& words, const KeyIndex& dictionaryIndex);

} // namespace ini
