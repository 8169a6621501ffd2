#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <absl/container/flat_hash_map.h>
#include <absl/container/flat_hash_set.h>
#include <absl/hash/hash.h>

#include "entry/entry_list.h"
#include "entry/entry_subset.h"

namespace ini {

// Where each key stands in a dictionary: the position of the last line that
// carries it. Built once per command, so a lookup costs no scan of the list.
// Lines without a key are not indexed: an entry without a key matches nothing.
class KeyIndex {
public:
    KeyIndex() : KeyIndex(nullptr) {}
    // Moved, never copied: an index over a list is as large as the list.
    KeyIndex(KeyIndex&&) = default;
    KeyIndex& operator=(KeyIndex&&) = default;
    explicit KeyIndex(const EntryList& dictionary);
    // An index that keeps the positions of the dictionary's lines and reads
    // each key from its line instead of keeping copies: the dictionary must
    // outlive it and keep its lines where they stand while it is used. After
    // an append the index follows the lines (followInsertion); after any
    // other change it is built again. A key set later is copied.
    static KeyIndex over(const EntryList& dictionary);
    // Whether this is an index over that list.
    bool isOver(const EntryList& dictionary) const { return lines_ == &dictionary; }
    // After EntryList::appendAll on the list this index is over, which moved
    // the lines and returned where the new ones stand: the index as over()
    // would build it now, from the old lines' new places and the new lines' keys.
    void followInsertion(const std::vector<std::size_t>& inserted);

    // Position of the last line with this key, or -1; an empty key gives -1.
    long find(std::string_view key) const;
    // find for the key of every entry (szukajwl3 of each), in their order.
    std::vector<long> findEntries(std::span<const std::string> entries) const;
    std::vector<long> findEntries(std::span<const std::string_view> entries) const;
    // The same into found (as long as entries), allocating nothing: parts of
    // one list are looked up on threads at once.
    void findEntries(std::span<const std::string> entries, std::span<long> found) const;
    void findEntries(std::span<const std::string_view> entries, std::span<long> found) const;
    // Records a line with this key at pos, in place of any the index had.
    void set(std::string_view key, std::size_t pos);
    // How many keys it holds, those of lines and those set (an index over a
    // list sets none).
    std::size_t size() const { return lineKeys_.size() + setKeys_.size(); }

private:
    // A line of the list by its position, the key read from the line: a slot
    // costs four bytes where a view of the key and a position cost 24
    // (40 MiB of every command's peak at a million keys, bench/README.md).
    // Positions are 32 bits: a list of more lines is refused.
    // A position is renamed as lines move (followInsertion), or to a later
    // line with its key: the key, and so its place in the table, stays.
    struct Line {
        mutable std::uint32_t pos;
    };
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const { return absl::Hash<std::string_view>{}(key); }
    };
    struct LineHash : KeyHash {
        using KeyHash::operator();
        const EntryList* lines;
        std::size_t operator()(Line line) const;
    };
    struct LineEqual {
        using is_transparent = void;
        const EntryList* lines;
        std::string_view keyOf(std::string_view key) const { return key; }
        std::string_view keyOf(Line line) const;
        bool operator()(const auto& a, const auto& b) const { return keyOf(a) == keyOf(b); }
    };
    using LineTable = absl::flat_hash_set<Line, LineHash, LineEqual>;

    explicit KeyIndex(const EntryList* lines);
    // Indexes every line of lines_ in a table of its own.
    void indexLines();
    // Records the key of the line at pos, a later line winning over an earlier.
    void indexLine(std::size_t pos, std::string_view key);

    // Built over lines_, if any; a flat table: with the standard map's node
    // per key, building the index over a million lines took 0.6 s instead of
    // 0.17 s (KeyIndexOver, bench/README.md).
    LineTable lineKeys_;
    // Keys set later (and all of an index that copies its keys), each with
    // its position; they win over the lines'.
    absl::flat_hash_map<std::string, std::size_t, KeyHash, std::equal_to<>> setKeys_;
    const EntryList* lines_ = nullptr;
};

// Position of the dictionary line carrying the entry's key (loadedEntryKey), or -1.
long szukajwl3(std::string_view entry, const KeyIndex& index);

// The entries of words whose key the dictionary lacks, in their order; an
// entry with an empty value is never one of them.
std::vector<std::string> unknownEntries(const EntryList& words, const EntryList& dictionary);
// The same with the dictionary's index, built already.
std::vector<std::string> unknownEntries(const EntryList& words, const KeyIndex& dictionaryIndex);
// The same where known tells, for each word, whether the dictionary has its key.
std::vector<std::string> unknownEntries(const EntryList& words, const std::vector<bool>& known);
// The positions in words of those entries, ascending.
std::vector<std::size_t> unknownPositions(const EntryList& words, const std::vector<bool>& known);

// index.findEntries with the parts of a long list looked up on a few threads
// at once: a million lookups wait on memory at every key.
std::vector<long> findEntriesInParts(const KeyIndex& index, std::span<const std::string_view> entries);
std::vector<long> findEntriesInParts(const KeyIndex& index, std::span<const std::string> entries);
std::vector<long> findEntriesInParts(const KeyIndex& index, const EntrySubset& entries);

// For each position findEntries gave, whether the key was found.
std::vector<bool> knownKeys(const std::vector<long>& found);

} // namespace ini
