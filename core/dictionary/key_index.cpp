#include "dictionary/key_index.h"

#include "entry/entry_rules.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace ini {

namespace {

// Keys go in and are looked up a group at a time: the slots of a group are
// asked for before any of them is read, so that their cache misses overlap
// instead of coming one after another.
constexpr std::size_t group = 16;

} // namespace

KeyIndex::KeyIndex(const EntryList& dictionary) : KeyIndex(dictionary, true) {}

KeyIndex KeyIndex::over(const EntryList& dictionary) {
    return KeyIndex(dictionary, false);
}

KeyIndex::KeyIndex(const EntryList& dictionary, bool ownKeys) {
    reserve(dictionary.size());
    if (ownKeys) {
        // The buffer is reserved for every line whole; the pages that no key
        // reaches are never touched, so they take no memory.
        std::size_t bytes = 0;
        for (const std::string& line : dictionary)
            bytes += line.size() + sizeof(std::size_t);
        records_.reserve(bytes);
    } else {
        lines_ = &dictionary;
    }
    std::array<std::string_view, group> keys;
    std::array<std::uint32_t, group> hashes;
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t start = 0; start < dictionary.size(); start += group) {
        const std::size_t end = std::min(dictionary.size(), start + group);
        for (std::size_t pos = start; pos < end; ++pos) {
            if (pos + group < dictionary.size())
                __builtin_prefetch(dictionary[pos + group].data());
            keys[pos - start] = entryKeyView(dictionary[pos]);
            hashes[pos - start] = hashOf(keys[pos - start]);
            __builtin_prefetch(&slots_[hashes[pos - start] & mask]);
        }
        for (std::size_t pos = start; pos < end; ++pos) {
            if (!keys[pos - start].empty())
                insert(keys[pos - start], hashes[pos - start], pos);
        }
    }
}

// Eight bytes at a time, each word folded in with a multiply, and the
// result mixed as MurmurHash3 finishes: about a third of the work of
// std::hash on keys of thirty-odd bytes, spread as well for this table.
std::uint32_t KeyIndex::hashOf(std::string_view key) {
    constexpr std::uint64_t multiplier = 0x9E3779B97F4A7C15u;
    std::uint64_t hash = key.size() * multiplier;
    std::size_t pos = 0;
    for (; pos + sizeof(std::uint64_t) <= key.size(); pos += sizeof(std::uint64_t)) {
        std::uint64_t word;
        std::memcpy(&word, key.data() + pos, sizeof word);
        hash = (hash ^ word) * multiplier;
        hash ^= hash >> 29;
    }
    if (pos < key.size()) {
        std::uint64_t word = 0;
        std::memcpy(&word, key.data() + pos, key.size() - pos);
        hash = (hash ^ word) * multiplier;
    }
    hash ^= hash >> 33;
    hash *= 0xFF51AFD7ED558CCDu;
    hash ^= hash >> 33;
    hash *= 0xC4CEB9FE1A85EC53u;
    hash ^= hash >> 33;
    return static_cast<std::uint32_t>(hash);
}

std::size_t KeyIndex::posAt(const Slot& slot) const {
    if (lines_)
        return slot.record - 1;
    std::size_t pos;
    std::memcpy(&pos, records_.data() + slot.record - 1, sizeof pos);
    return pos;
}

const void* KeyIndex::keyAddress(const Slot& slot) const {
    return lines_ ? static_cast<const void*>(&(*lines_)[slot.record - 1])
                  : static_cast<const void*>(records_.data() + slot.record - 1);
}

void KeyIndex::copyKeys() {
    if (!lines_)
        return;
    for (Slot& slot : slots_) {
        if (slot.record == 0)
            continue;
        const std::size_t pos = slot.record - 1;
        const std::string_view key = keyAt(slot);
        slot.record = records_.size() + 1;
        records_.append(sizeof pos, '\0');
        std::memcpy(records_.data() + slot.record - 1, &pos, sizeof pos);
        records_ += key;
    }
    lines_ = nullptr;
}

void KeyIndex::reserve(std::size_t keys) {
    std::size_t size = 16;
    while (size * 3 < keys * 4)
        size *= 2;
    if (size <= slots_.size())
        return;
    // The slots keep their hashes: they move to the larger table as they are.
    std::vector<Slot> old(size, Slot{0, 0, 0});
    old.swap(slots_);
    const std::size_t mask = size - 1;
    for (const Slot& slot : old) {
        if (slot.record == 0)
            continue;
        std::size_t at = slot.hash & mask;
        while (slots_[at].record != 0)
            at = (at + 1) & mask;
        slots_[at] = slot;
    }
}

std::size_t KeyIndex::slotOf(std::string_view key, std::uint32_t hash) const {
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
        const Slot& slot = slots_[at];
        if (slot.record == 0 || (slot.hash == hash && slot.length == key.size() && keyAt(slot) == key))
            return at;
    }
}

void KeyIndex::insert(std::string_view key, std::uint32_t hash, std::size_t pos) {
    Slot& slot = slots_[slotOf(key, hash)];
    if (lines_) {
        // A later line of the same key holds the same bytes.
        if (slot.record == 0)
            ++keys_;
        slot = Slot{hash, static_cast<std::uint32_t>(key.size()), pos + 1};
        return;
    }
    if (slot.record == 0) {
        slot = Slot{hash, static_cast<std::uint32_t>(key.size()), records_.size() + 1};
        records_.append(sizeof pos, '\0');
        records_ += key;
        ++keys_;
    }
    std::memcpy(records_.data() + slot.record - 1, &pos, sizeof pos);
}

long KeyIndex::find(std::string_view key) const {
    if (key.empty() || slots_.empty())
        return -1;
    const Slot& slot = slots_[slotOf(key, hashOf(key))];
    return slot.record == 0 ? -1 : static_cast<long>(posAt(slot));
}

std::vector<long> KeyIndex::findEntries(const EntryList& entries) const {
    std::vector<long> found(entries.size(), -1);
    if (slots_.empty())
        return found;
    const std::size_t mask = slots_.size() - 1;
    std::array<std::string_view, group> keys;
    std::array<std::uint32_t, group> hashes;
    std::array<std::size_t, group> first;
    for (std::size_t start = 0; start < entries.size(); start += group) {
        const std::size_t count = std::min(entries.size() - start, group);
        // The keys and their slots.
        for (std::size_t i = 0; i < count; ++i) {
            if (start + i + group < entries.size())
                __builtin_prefetch(entries[start + i + group].data());
            keys[i] = entryKeyView(entries[start + i]);
            hashes[i] = hashOf(keys[i]);
            __builtin_prefetch(&slots_[hashes[i] & mask]);
        }
        // The first slot that may hold each key, and its record.
        for (std::size_t i = 0; i < count; ++i) {
            std::size_t at = hashes[i] & mask;
            while (slots_[at].record != 0 && (slots_[at].hash != hashes[i] || slots_[at].length != keys[i].size()))
                at = (at + 1) & mask;
            first[i] = at;
            if (slots_[at].record != 0)
                __builtin_prefetch(keyAddress(slots_[at]));
        }
        // Over a list, the key's bytes lie behind the line's string.
        if (lines_) {
            for (std::size_t i = 0; i < count; ++i) {
                if (slots_[first[i]].record != 0)
                    __builtin_prefetch((*lines_)[slots_[first[i]].record - 1].data());
            }
        }
        for (std::size_t i = 0; i < count; ++i) {
            if (keys[i].empty() || slots_[first[i]].record == 0)
                continue;
            // Another key of the same hash and length stands there only by rare chance.
            const std::size_t at = keyAt(slots_[first[i]]) == keys[i] ? first[i] : slotOf(keys[i], hashes[i]);
            if (slots_[at].record != 0)
                found[start + i] = static_cast<long>(posAt(slots_[at]));
        }
    }
    return found;
}

void KeyIndex::set(std::string_view key, std::size_t pos) {
    if (key.empty())
        return;
    copyKeys();
    reserve(keys_ + 1);
    insert(key, hashOf(key), pos);
}

long szukajwl3(std::string_view entry, const KeyIndex& index) {
    return index.find(entryKeyView(entry));
}

std::vector<std::string> unknownEntries(const EntryList& words, const EntryList& dictionary) {
    return unknownEntries(words, KeyIndex::over(dictionary));
}

std::vector<std::string> unknownEntries(const EntryList& words, const KeyIndex& dictionaryIndex) {
    const std::vector<long> found = dictionaryIndex.findEntries(words);
    std::vector<std::string> unknown;
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (found[i] < 0)
            unknown.push_back(words[i]);
    }
    return unknown;
}

} // namespace ini
