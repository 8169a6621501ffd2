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
    // An index that reads its keys from the dictionary's lines instead of
    // keeping copies (a third of the memory): the dictionary must outlive it
    // and keep each line's key while it is used. Setting a key makes it keep
    // copies from then on.
    static KeyIndex over(const EntryList& dictionary);
    // Whether this is an index over that list.
    bool isOver(const EntryList& dictionary) const { return lines_ == &dictionary; }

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
    // allocations and several cache misses per lookup. Here an
    // open-addressing table of small slots points at the keys: at the
    // dictionary's lines themselves (an index over a list), or at records in
    // one buffer, each a position and the key's bytes side by side.
    struct Slot {
        std::uint32_t hash;
        std::uint32_t length; // of the key
        std::size_t record;   // 1 + the line's position, or 1 + offset in records_; 0 for a free slot
    };
    KeyIndex(const EntryList& dictionary, bool ownKeys);
    static std::uint32_t hashOf(std::string_view key);
    std::string_view keyAt(const Slot& slot) const {
        if (lines_)
            return std::string_view((*lines_)[slot.record - 1]).substr(0, slot.length);
        return std::string_view(records_).substr(slot.record - 1 + sizeof(std::size_t), slot.length);
    }
    const void* keyAddress(const Slot& slot) const;
    std::size_t posAt(const Slot& slot) const;
    // Copies every key into records_, so the index no longer reads a list.
    void copyKeys();
    // The slot holding the key, or the free slot where it would go.
    std::size_t slotOf(std::string_view key, std::uint32_t hash) const;
    void insert(std::string_view key, std::uint32_t hash, std::size_t pos);

    const EntryList* lines_ = nullptr; // the list an index over a list reads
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
