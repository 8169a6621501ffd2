#include "dictionary/key_index.h"

#include "entry/entry_rules.h"

namespace ini {

KeyIndex::KeyIndex(const EntryList& dictionary) {
    reserve(dictionary.size());
    for (std::size_t pos = 0; pos < dictionary.size(); ++pos)
        if (const std::string_view key = splitEntry(dictionary[pos]).key; !key.empty())
            set(key, pos);
}

KeyIndex KeyIndex::over(const EntryList& dictionary) {
    KeyIndex index;
    index.lines_ = &dictionary;
    index.reserve(dictionary.size());
    // A later line wins over an earlier one with the same key.
    for (std::size_t pos = 0; pos < dictionary.size(); ++pos)
        if (const std::string_view key = splitEntry(dictionary[pos]).key; !key.empty())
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
    std::vector<long> found;
    found.reserve(entries.size());
    for (const std::string& entry : entries)
        found.push_back(find(loadedEntryKey(entry)));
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
    for (const std::string& word : words)
        // An empty value has nothing to translate.
        if (!hasEmptyValue(word) && szukajwl3(word, dictionaryIndex) < 0)
            unknown.push_back(word);
    return unknown;
}

} // namespace ini
