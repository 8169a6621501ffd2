#include "dictionary/key_index.h"

#include "entry/entry_rules.h"
#include "io/in_threads.h"

#include <algorithm>

namespace ini {

KeyIndex::KeyIndex(const EntryList& dictionary) {
    reserve(dictionary.size());
    for (std::size_t pos = 0; pos < dictionary.size(); ++pos)
        if (const std::string_view key = splitEntry(dictionary[pos]).key; !key.empty())
            set(key, pos);
}

namespace {

// Walks the keys of lines a group at a time: the next group's lines and the
// table's places for this group's keys are asked for before any key is used.
// At a million keys neither the lines nor the table fit in the caches; without
// asking ahead, looking up a million entries took 353 ms instead of about
// 240 ms (KeyIndexFindEntries, bench/README.md).
// lineAt(i) gives the i-th line.
template <class LineAt, class Table, class KeyOf, class Use>
void inGroups(std::size_t lines, LineAt lineAt, const Table& table, KeyOf keyOf, Use use) {
    constexpr std::size_t group = 16;
    std::string_view keys[group];
    for (std::size_t start = 0; start < lines; start += group) {
        const std::size_t count = std::min(group, lines - start);
        // Both ends: a loaded entry's key is told from its last byte too (loadedEntryKey).
        for (std::size_t i = start + group; i < std::min(start + 2 * group, lines); ++i) {
            const std::string_view line = lineAt(i);
            __builtin_prefetch(line.data());
            __builtin_prefetch(line.data() + line.size());
        }
        for (std::size_t i = 0; i < count; ++i) {
            keys[i] = keyOf(lineAt(start + i));
            table.prefetch(keys[i]);
        }
        for (std::size_t i = 0; i < count; ++i)
            use(start + i, keys[i]);
    }
}

std::string_view keyOfLine(std::string_view line) {
    return splitEntry(line).key;
}

} // namespace

KeyIndex KeyIndex::over(const EntryList& dictionary) {
    KeyIndex index;
    index.lines_ = &dictionary;
    index.reserve(dictionary.size());
    // A later line wins over an earlier one with the same key.
    const auto lineAt = [&](std::size_t pos) { return dictionary[pos]; };
    inGroups(dictionary.size(), lineAt, index.positions_, keyOfLine, [&](std::size_t pos, std::string_view key) {
        if (!key.empty())
            index.positions_.insert_or_assign(key, pos);
    });
    return index;
}

void KeyIndex::followInsertion(const std::vector<std::size_t>& inserted) {
    const EntryList& lines = *lines_;
    // Where each line from before now stands: the lines moved, but their
    // texts, which the keys are views of, did not.
    std::vector<std::size_t> movedTo;
    movedTo.reserve(lines.size() - inserted.size());
    for (std::size_t pos = 0, next = 0; pos < lines.size(); ++pos) {
        if (next < inserted.size() && inserted[next] == pos)
            ++next;
        else
            movedTo.push_back(pos);
    }
    for (auto& [key, pos] : positions_)
        pos = movedTo[pos];
    // Grown once, while every key can still be read.
    reserve(positions_.size() + inserted.size());
    const auto lineAt = [&](std::size_t i) { return lines[inserted[i]]; };
    inGroups(inserted.size(), lineAt, positions_, keyOfLine,
             [&](std::size_t i, std::string_view key) { indexLine(inserted[i], key); });
}

void KeyIndex::indexLine(std::size_t pos, std::string_view key) {
    if (key.empty())
        return;
    const auto found = positions_.find(key);
    if (found == positions_.end()) {
        positions_.emplace(key, pos);
    } else if (found->second < pos) {
        found->second = pos;
    }
}

long KeyIndex::find(std::string_view key) const {
    if (key.empty())
        return -1;
    const auto found = positions_.find(key);
    return found == positions_.end() ? -1 : static_cast<long>(found->second);
}

namespace {

template <class Entries, class Table, class Find>
void findInGroups(const Entries& entries, const Table& table, Find find, std::span<long> found) {
    const auto entryAt = [&](std::size_t i) -> std::string_view { return entries[i]; };
    inGroups(entries.size(), entryAt, table, loadedEntryKey,
             [&](std::size_t i, std::string_view key) { found[i] = find(key); });
}

} // namespace

std::vector<long> KeyIndex::findEntries(std::span<const std::string> entries) const {
    std::vector<long> found(entries.size());
    findEntries(entries, found);
    return found;
}

std::vector<long> KeyIndex::findEntries(std::span<const std::string_view> entries) const {
    std::vector<long> found(entries.size());
    findEntries(entries, found);
    return found;
}

void KeyIndex::findEntries(std::span<const std::string_view> entries, std::span<long> found) const {
    findInGroups(
        entries, positions_, [this](std::string_view key) { return find(key); }, found);
}

void KeyIndex::findEntries(std::span<const std::string> entries, std::span<long> found) const {
    findInGroups(
        entries, positions_, [this](std::string_view key) { return find(key); }, found);
}

std::vector<long> KeyIndex::findEntries(const EntrySubset& entries) const {
    std::vector<long> found(entries.size());
    findInGroups(
        entries, positions_, [this](std::string_view key) { return find(key); }, found);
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
    return unknownEntries(words, knownKeys(dictionaryIndex.findEntries(words.views())));
}

std::vector<std::string> unknownEntries(const EntryList& words, const std::vector<bool>& known) {
    std::vector<std::string> unknown;
    for (const std::size_t pos : unknownPositions(words, known))
        unknown.emplace_back(words[pos]);
    return unknown;
}

std::vector<std::size_t> unknownPositions(const EntryList& words, const std::vector<bool>& known) {
    // An empty value has nothing to translate.
    const auto isUnknown = [&](std::size_t i) { return !known[i] && !hasEmptyValue(words[i]); };
    // Counted first, so the list is one block of the right size instead of
    // the blocks of its growth left behind in the heap.
    std::size_t count = 0;
    for (std::size_t i = 0; i < words.size(); ++i)
        count += isUnknown(i) ? 1 : 0;
    std::vector<std::size_t> unknown;
    unknown.reserve(count);
    for (std::size_t i = 0; i < words.size(); ++i)
        if (isUnknown(i))
            unknown.push_back(i);
    return unknown;
}

namespace {

// The fewest lookups worth a thread of their own.
constexpr std::size_t lookupsApart = std::size_t{1} << 14;

template <class Entry> std::vector<long> findInParts(const KeyIndex& index, std::span<const Entry> entries) {
    std::vector<long> found(entries.size());
    forEachPart(entries.size(), lookupsApart, [&](std::size_t begin, std::size_t end) {
        index.findEntries(entries.subspan(begin, end - begin), std::span(found).subspan(begin, end - begin));
    });
    return found;
}

} // namespace

std::vector<long> findEntriesInParts(const KeyIndex& index, std::span<const std::string_view> entries) {
    return findInParts(index, entries);
}

std::vector<long> findEntriesInParts(const KeyIndex& index, std::span<const std::string> entries) {
    return findInParts(index, entries);
}

std::vector<long> findEntriesInParts(const KeyIndex& index, const EntrySubset& entries) {
    std::vector<std::string_view> views;
    views.reserve(entries.size());
    for (std::size_t row = 0; row < entries.size(); ++row)
        views.push_back(entries[row]);
    return findInParts(index, std::span<const std::string_view>(views));
}

std::vector<bool> knownKeys(const std::vector<long>& found) {
    std::vector<bool> known(found.size());
    for (std::size_t i = 0; i < found.size(); ++i)
        known[i] = found[i] >= 0;
    return known;
}

} // namespace ini
