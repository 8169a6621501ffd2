#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include <absl/container/flat_hash_set.h>
#include <absl/hash/hash.h>

namespace ini {

// Keys and their recorded English as views into texts that outlive the
// table. At a million records a node-based map waits on a cache miss per
// node, and a table probing by the keys themselves on one per key it passes:
// here Abseil's flat table of small records, its control bytes telling the
// keys apart, and whole lists looked up a group at a time, the places of a
// group asked for before any is compared (bench/README.md, "The record of
// sources").
class RecordTable {
public:
    std::size_t size() const { return records_.size(); }
    void reserve(std::size_t records) { records_.reserve(records); }
    void clear() { records_.clear(); }

    // What set leaves: the key the table holds, and the English it replaced.
    struct Stored {
        std::string_view key;
        std::optional<std::string_view> before;
    };
    // Inserts the record or replaces the English of the key, in one search;
    // a key new to the table is held as lastingKey(key) gives it.
    template <class LastingKey> Stored set(std::string_view key, std::string_view english, LastingKey lastingKey);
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
    static void checkLengths(std::string_view key, std::string_view english);

    struct Record {
        const char* key;
        std::uint32_t keyLength;
        // The English is no part of the key: replacing it leaves the record in its place.
        mutable std::uint32_t englishLength;
        mutable const char* english;

        std::string_view keyView() const { return {key, keyLength}; }
        std::string_view englishView() const { return {english, englishLength}; }
    };
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const { return absl::Hash<std::string_view>{}(key); }
        std::size_t operator()(const Record& record) const { return (*this)(record.keyView()); }
    };
    struct Equal {
        using is_transparent = void;
        static std::string_view keyOf(std::string_view key) { return key; }
        static std::string_view keyOf(const Record& record) { return record.keyView(); }
        template <class A, class B> bool operator()(const A& a, const B& b) const { return keyOf(a) == keyOf(b); }
    };
    absl::flat_hash_set<Record, Hash, Equal> records_;
};

template <class LastingKey>
RecordTable::Stored RecordTable::set(std::string_view key, std::string_view english, LastingKey lastingKey) {
    if (key.empty())
        return {key, std::nullopt};
    checkLengths(key, english);
    bool inserted = false;
    const auto record = records_.lazy_emplace(key, [&](const auto& construct) {
        inserted = true;
        const std::string_view held = lastingKey(key);
        construct(Record{held.data(), static_cast<std::uint32_t>(held.size()),
                         static_cast<std::uint32_t>(english.size()), english.data()});
    });
    if (inserted)
        return {record->keyView(), std::nullopt};
    const std::string_view before = record->englishView();
    record->english = english.data();
    record->englishLength = static_cast<std::uint32_t>(english.size());
    return {record->keyView(), before};
}

template <class KeyAt, class Visit> void RecordTable::findEach(std::size_t count, KeyAt keyAt, Visit visit) const {
    // A pipeline along the keys: a key's place is asked for lookAhead keys before it is looked up.
    std::string_view keys[lookAhead];
    const auto ask = [&](std::size_t i) {
        keys[i % lookAhead] = keyAt(i);
        records_.prefetch(keys[i % lookAhead]);
    };
    for (std::size_t i = 0; i < std::min(lookAhead, count); ++i)
        ask(i);
    for (std::size_t i = 0; i < count; ++i) {
        const std::optional<std::string_view> english = find(keys[i % lookAhead]);
        if (i + lookAhead < count)
            ask(i + lookAhead);
        visit(i, english);
    }
}

} // namespace ini
