#include "dictionary/key_index.h"

#include "entry/entry_rules.h"

#include <functional>

namespace ini {

KeyIndex::KeyIndex(const EntryList& dictionary) {
    reserve(dictionary.size());
    for (std::size_t pos = 0; pos < dictionary.size(); ++pos)
        set(entryKeyView(dictionary[pos]), pos);
}

std::uint32_t KeyIndex::hashOf(std::string_view key) {
    const std::size_t hash = std::hash<std::string_view>{}(key);
    return static_cast<std::uint32_t>(hash ^ (hash >> 32));
}

void KeyIndex::reserve(std::size_t keys) {
    std::size_t size = 16;
    while (size < 2 * keys)
        size *= 2;
    if (size <= slots_.size())
        return;
    keys_.reserve(keys);
    slots_.assign(size, Slot{0, 0});
    for (std::size_t i = 0; i < keys_.size(); ++i) {
        const std::uint32_t hash = hashOf(keyText(keys_[i]));
        slots_[slotOf(keyText(keys_[i]), hash)] = Slot{hash, static_cast<std::uint32_t>(i + 1)};
    }
}

std::size_t KeyIndex::slotOf(std::string_view key, std::uint32_t hash) const {
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
        const Slot& slot = slots_[at];
        if (slot.key == 0 || (slot.hash == hash && keyText(keys_[slot.key - 1]) == key))
            return at;
    }
}

long KeyIndex::find(std::string_view key) const {
    if (key.empty() || slots_.empty())
        return -1;
    const Slot& slot = slots_[slotOf(key, hashOf(key))];
    return slot.key == 0 ? -1 : static_cast<long>(keys_[slot.key - 1].pos);
}

void KeyIndex::set(std::string_view key, std::size_t pos) {
    if (key.empty())
        return;
    if (2 * (keys_.size() + 1) > slots_.size())
        reserve(2 * (keys_.size() + 1));
    const std::uint32_t hash = hashOf(key);
    Slot& slot = slots_[slotOf(key, hash)];
    if (slot.key != 0) {
        keys_[slot.key - 1].pos = pos;
        return;
    }
    keys_.push_back(Key{keyBytes_.size(), key.size(), pos});
    keyBytes_ += key;
    slot = Slot{hash, static_cast<std::uint32_t>(keys_.size())};
}

long szukajwl3(std::string_view entry, const KeyIndex& index) {
    return index.find(entryKeyView(entry));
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
