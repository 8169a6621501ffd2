#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <absl/container/flat_hash_map.h>

#include "entry/entry_list.h"
#include "entry/entry_subset.h"

namespace ini {

// Where each key stands in a dictionary: the position of the last line that
// carries it. Built once per command, so a lookup costs no scan of the list.
// Lines without a key are not indexed: an entry without a key matches nothing.
class KeyIndex {
public:
    KeyIndex() = default;
    // Moved, never copied: the keys it copied are views of its own.
    KeyIndex(KeyIndex&&) = default;
    KeyIndex& operator=(KeyIndex&&) = default;
    explicit KeyIndex(const EntryList& dictionary);
    // An index that reads its keys from the dictionary's lines instead of
    // keeping copies: the dictionary must outlive it and keep each line's key
    // while it is used. Appends leave the lines' bytes in place, so an index
    // follows an insertion; a replace or a remove may move them all
    // (LineStore), after which the index is built again. A key set later is
    // copied.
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
    std::vector<long> findEntries(const EntrySubset& entries) const;
    // Records a line with this key at pos (a later line wins over an earlier).
    void set(std::string_view key, std::size_t pos);
    // Makes room for this many keys, so that setting them moves nothing.
    void reserve(std::size_t keys);
    // How many keys it holds.
    std::size_t size() const { return positions_.size(); }

private:
    // Records the key of the line at pos, a later line winning over an earlier.
    void indexLine(std::size_t pos, std::string_view key);

    // Keys are views: into the lines of the list an index is over, or into
    // ownKeys_ for keys the index keeps copies of. A flat table: with the
    // standard map's node per key, building the index over a million lines
    // took 0.6 s instead of 0.17 s (KeyIndexOver, bench/README.md).
    absl::flat_hash_map<std::string_view, std::size_t> positions_;
    std::deque<std::string> ownKeys_; // a deque, so that a copy never moves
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
