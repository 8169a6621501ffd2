#include "dictionary/key_index.h"

#include "entry/entry_rules.h"

#include <algorithm>

namespace ini {

KeyIndex::KeyIndex(const EntryList& dictionary) {
    reserve(dictionary.size());
    for (std::size_t pos = 0; pos < dictionary.size(); ++pos)
        if (const std::string_view key = entryKeyView(dictionary[pos]); !key.empty())
            set(key, pos);
}

KeyIndex KeyIndex::over(const EntryList& dictionary) {
    KeyIndex index;
    index.lines_ = &dictionary;
    index.reserve(dictionary.size());
    // A later line wins over an earlier one with the same key.
    for (std::size_t pos = 0; pos < dictionary.size(); ++pos)
        if (const std::string_view key = entryKeyView(dictionary[pos]); !key.empty())
            index.positions_.insert_or_assign(key, pos);
    return index;
}

long KeyIndex::find(std::string_view key) const {
    if (key.empty())
        return -1;
    const auto found = positions_.find(key);
    return found == positions_.end() ? -1 : static_cast<long>(found->second);
}

std::vector<long> KeyIndex::findEntries(std::span<const std::string> entries) const {
    // The keys of a group are hashed and their places in the table asked for
    // before any is looked at, so the memory of a group's lookups is fetched at
    // once instead of one lookup after another: at a million keys the table
    // is far larger than the caches, and this made the lookups of a bulk add
    // and of the comparison take half as long (bench/README.md).
    constexpr std::size_t group = 16;
    std::vector<long> found(entries.size(), -1);
    std::string_view keys[group];
    for (std::size_t start = 0; start < entries.size(); start += group) {
        const std::size_t count = std::min(group, entries.size() - start);
        for (std::size_t i = 0; i < count; ++i) {
            keys[i] = loadedEntryKey(entries[start + i]);
            positions_.prefetch(keys[i]);
        }
        for (std::size_t i = 0; i < count; ++i) {
            found[start + i] = find(keys[i]);
        }
    }
    return found;
}

void KeyIndex::set(std::string_view key, std::size_t pos) {
    if (key.empty())
        return;
    if (const auto found = positions_.find(key); found != positions_.end()) {
        found->second = pos;
        return;
    }
    positions_.emplace(ownKeys_.emplace_back(key), pos);
}

void KeyIndex::reserve(std::size_t keys) {
    positions_.reserve(keys);
}

long szukajwl3(std::string_view entry, const KeyIndex& index) {
    return index.find(loadedEntryKey(entry));
}

std::vector<std::string> unknownEntries(const EntryList& words, const EntryList& dictionary) {
    return unknownEntries(words, KeyIndex::over(dictionary));
}

std::vector<std::string> unknownEntries(const EntryList& words, const KeyIndex& dictionaryIndex) {
    std::vector<std::string> unknown;
    const std::vector<long> found = dictionaryIndex.findEntries(words.lines());
    for (std::size_t i = 0; i < words.size(); ++i)
        // An empty value has nothing to translate.
        if (found[i] < 0 && !hasEmptyValue(words[i]))
            unknown.push_back(words[i]);
    return unknown;
}

} // namespace ini
