#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

namespace ini {

// Keys and their recorded English as views into texts that outlive the
// table. At a million records a node-based map waits on a cache miss per
// node: here an open-addressing table of small slots points at the texts,
// and whole lists are looked up a group at a time, the slots and keys of a
// group asked for before any is compared. Kept because std::unordered_map of
// the same views made saving and the states slower and the million-entry
// session's memory pass 1 GiB: bench/README.md, "The record of sources".
class RecordTable {
public:
    std::size_t size() const { return live_; }
    void reserve(std::size_t records);
    void clear();

    // Inserts the record or replaces the English of the key; returns the key
    // the table holds (the one given, or the one it held already).
    std::string_view set(std::string_view key, std::string_view english);
    // Returns the key the table held, if it had a record.
    std::optional<std::string_view> erase(std::string_view key);
    // The English of the key, if any.
    std::optional<std::string_view> find(std::string_view key) const;

    // find for keyAt(i) of every i below count, in order, handing each
    // result to visit(i, english or nothing).
    // How many keys ahead of its lookup findEach asks for a key: keyAt(i)
    // comes before visit(i - lookAhead).
    static constexpr std::size_t lookAhead = 16;
    template <class KeyAt, class Visit> void findEach(std::size_t count, KeyAt keyAt, Visit visit) const;

private:
    struct Slot {
        const char* key = nullptr; // null for a free slot
        std::uint32_t keyLength = 0;
        std::uint32_t englishLength = 0; // erasedMark set once the record is erased
        const char* english = nullptr;

        std::string_view keyView() const { return {key, keyLength}; }
        bool erased() const { return (englishLength & erasedMark) != 0; }
    };
    static constexpr std::uint32_t erasedMark = 0x80000000u;
    // The slots a table of so many records takes: a power of two, at most three quarters used.
    static std::size_t slotsFor(std::size_t records);
    static std::size_t hashOf(std::string_view key) { return std::hash<std::string_view>{}(key); }
    // The slot holding the key, or the free slot where it would go.
    std::size_t slotOf(std::string_view key, std::size_t hash) const;
    std::optional<std::string_view> found(std::string_view key, std::size_t hash) const;
    void rebuild(std::size_t slots);

    std::vector<Slot> slots_;
    std::size_t used_ = 0; // slots holding a key, erased or not
    std::size_t live_ = 0;
};

template <class KeyAt, class Visit> void RecordTable::findEach(std::size_t count, KeyAt keyAt, Visit visit) const {
    if (slots_.empty()) {
        for (std::size_t i = 0; i < count; ++i)
            visit(i, std::optional<std::string_view>());
        return;
    }
    // A pipeline along the keys: a key's slot is asked for slotAhead keys
    // before it is looked up, the slot's key keyAhead keys before.
    constexpr std::size_t slotAhead = lookAhead;
    constexpr std::size_t keyAhead = 8;
    constexpr std::size_t ring = 32;
    std::array<std::string_view, ring> keys;
    std::array<std::size_t, ring> hashes;
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = 0; i < count + slotAhead; ++i) {
        if (i < count) {
            keys[i % ring] = keyAt(i);
            hashes[i % ring] = hashOf(keys[i % ring]);
            __builtin_prefetch(&slots_[hashes[i % ring] & mask]);
        }
        if (i >= keyAhead && i - keyAhead < count)
            __builtin_prefetch(slots_[hashes[(i - keyAhead) % ring] & mask].key);
        if (i >= slotAhead) {
            const std::size_t j = i - slotAhead;
            const std::string_view key = keys[j % ring];
            const Slot* slot = key.empty() ? nullptr : &slots_[slotOf(key, hashes[j % ring])];
            if (slot == nullptr || slot->key == nullptr || slot->erased())
                visit(j, std::optional<std::string_view>());
            else
                visit(j, std::optional<std::string_view>(std::in_place, slot->english, slot->englishLength));
        }
    }
}

} // namespace ini
