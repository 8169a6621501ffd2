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
// table, each English just after its key (KEY="English" in the file, or kept
// together), so that a record takes 16 bytes. At a million records a node-based map waits on a cache miss per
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

    // Inserts the record or replaces the key's, in one search; returns the
    // English replaced. The English starts at most three bytes after the
    // key's end.
    std::optional<std::string_view> set(std::string_view key, std::string_view english);
    // Returns the key the table held, if it had a record.
    std::optional<std::string_view> erase(std::string_view key);
    // The English of the key, if any.
    std::optional<std::string_view> find(std::string_view key) const;
    // How many records are views into text: one pass along the table, with
    // no key looked up.
    std::size_t countWithin(std::string_view text) const;
    // Asks for the key's place in the table, to be looked up or set soon.
    void prefetch(std::string_view key) const { records_.prefetch(key); }

    // find for keyAt(i) of every i below count, in order, handing each
    // result to visit(i, english or nothing); an empty key finds nothing and
    // is not asked for.
    // How many keys ahead of its lookup findEach asks for a key: keyAt(i)
    // comes before visit(i - lookAhead).
    static constexpr std::size_t lookAhead = 16;
    template <class KeyAt, class Visit> void findEach(std::size_t count, KeyAt keyAt, Visit visit) const;

private:
    // Replacing a record leaves it in its place: the key's bytes stay the same.
    struct Record {
        mutable const char* key;
        std::uint32_t keyLength;
        mutable std::uint32_t english; // its length, shifted past the two bits of the gap after the key

        std::string_view keyView() const { return {key, keyLength}; }
        std::string_view englishView() const { return {key + keyLength + (english & 3u), english >> 2}; }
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

template <class KeyAt, class Visit> void RecordTable::findEach(std::size_t count, KeyAt keyAt, Visit visit) const {
    // A pipeline along the keys: a key's place is asked for lookAhead keys before it is looked up.
    std::string_view keys[lookAhead];
    const auto ask = [&](std::size_t i) {
        keys[i % lookAhead] = keyAt(i);
        if (!keys[i % lookAhead].empty())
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
