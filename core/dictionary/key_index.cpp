#include "dictionary/key_index.h"

#include "entry/entry_rules.h"

namespace ini {

KeyIndex::KeyIndex(const EntryList& dictionary) {
    positions_.reserve(dictionary.size());
    for (std::size_t pos = 0; pos < dictionary.size(); ++pos) {
        std::string key = entryKey(dictionary[pos]);
        if (!key.empty())
            positions_.insert_or_assign(std::move(key), pos);
    }
}

long KeyIndex::find(std::string_view key) const {
    if (key.empty())
        return -1;
    const auto it = positions_.find(key);
    return it == positions_.end() ? -1 : static_cast<long>(it->second);
}

void KeyIndex::set(const std::string& key, std::size_t pos) {
    if (!key.empty())
        positions_.insert_or_assign(key, pos);
}

long szukajwl3(const std::string& entry, const KeyIndex& index) {
    return index.find(entryKey(entry));
}

std::vector<std::string> unknownEntries(const EntryList& words, const EntryList& dictionary) {
    const KeyIndex index(dictionary);
    std::vector<std::string> unknown;
    for (const std::string& word : words) {
        if (szukajwl3(word, index) < 0)
            unknown.push_back(word);
    }
    return unknown;
}

} // namespace ini
