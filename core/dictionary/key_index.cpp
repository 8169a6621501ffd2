#include "dictionary/key_index.h"

#include "entry/entry_rules.h"
#include "io/file_error.h"
#include "io/in_threads.h"

#include <algorithm>
#include <limits>

namespace ini {

namespace {

// The key of a line the index holds: the line has one (splitEntry), which
// ends at its first '='.
std::string_view indexedKey(std::string_view line) {
    return line.substr(0, line.find('='));
}

std::string_view keyOfLine(std::string_view line) {
    return splitEntry(line).key;
}

// Positions are held in 32 bits: a dictionary stays far below 4 G lines, and
// a list that does not is refused rather than indexed wrongly.
void checkPositionsFit(std::size_t lines) {
    if (lines > std::numeric_limits<std::uint32_t>::max())
        throw FileError(0, "A list of more than " + std::to_string(std::numeric_limits<std::uint32_t>::max()) +
                               " lines cannot be indexed");
}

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

} // namespace

std::size_t KeyIndex::LineHash::operator()(Line line) const {
    return (*this)(indexedKey((*lines)[line.pos]));
}

std::string_view KeyIndex::LineEqual::keyOf(Line line) const {
    return indexedKey((*lines)[line.pos]);
}

KeyIndex::KeyIndex(const EntryList* lines) : lineKeys_(0, LineHash{{}, lines}, LineEqual{lines}), lines_(lines) {}

KeyIndex::KeyIndex(const EntryList& dictionary) : KeyIndex() {
    setKeys_.reserve(dictionary.size());
    for (std::size_t pos = 0; pos < dictionary.size(); ++pos)
        set(keyOfLine(dictionary[pos]), pos);
}

KeyIndex KeyIndex::over(const EntryList& dictionary) {
    KeyIndex index(&dictionary);
    index.indexLines();
    return index;
}

void KeyIndex::indexLines() {
    const EntryList& lines = *lines_;
    checkPositionsFit(lines.size());
    // The old table goes before the new one is made.
    lineKeys_ = LineTable(0, LineHash{{}, lines_}, LineEqual{lines_});
    // Room for a quarter more: a bulk add then follows its new lines in place
    // instead of building the table again (a slot costs five bytes).
    lineKeys_.reserve(lines.size() + lines.size() / 4);
    const auto lineAt = [&](std::size_t pos) { return lines[pos]; };
    inGroups(lines.size(), lineAt, lineKeys_, keyOfLine,
             [&](std::size_t pos, std::string_view key) { indexLine(pos, key); });
}

void KeyIndex::followInsertion(const std::vector<std::size_t>& inserted) {
    const EntryList& lines = *lines_;
    checkPositionsFit(lines.size());
    // Abseil's tables fill to 7/8 of their capacity before they grow.
    const std::size_t capacity = lineKeys_.capacity();
    const bool grows = lineKeys_.size() + inserted.size() > capacity - capacity / 8;
    const std::vector<std::size_t> movedTo =
        !grows || !setKeys_.empty() ? movedPositions(lines.size(), inserted) : std::vector<std::size_t>();
    for (auto& [key, pos] : setKeys_)
        pos = movedTo.at(pos);
    // A later line wins over a key set before.
    if (!setKeys_.empty())
        for (const std::size_t pos : inserted)
            if (const auto set = setKeys_.find(keyOfLine(lines[pos])); set != setKeys_.end() && set->second < pos)
                setKeys_.erase(set);
    if (grows) {
        // Growing the table would read every key again from its line, in the
        // table's order; built again, the lines are read in theirs, each asked
        // for ahead: following a million new lines took 610 ms instead of
        // about 270 ms (KeyIndexFollowInsertion, bench/README.md).
        indexLines();
        return;
    }
    // Renamed in place: each position names the same line, and so the same
    // key, as before, so no entry changes its place in the table. Where the
    // table has room, that is quicker than building it again (the bulk add
    // of FullCycle/1000000: about 750 ms instead of 880).
    for (const Line& line : lineKeys_)
        line.pos = static_cast<std::uint32_t>(movedTo[line.pos]);
    // Should the table grow after all, each key is read from its line's new place.
    lineKeys_.reserve(lineKeys_.size() + inserted.size());
    const auto lineAt = [&](std::size_t i) { return lines[inserted[i]]; };
    inGroups(inserted.size(), lineAt, lineKeys_, keyOfLine,
             [&](std::size_t i, std::string_view key) { indexLine(inserted[i], key); });
}

void KeyIndex::indexLine(std::size_t pos, std::string_view key) {
    if (key.empty())
        return;
    const auto line = static_cast<std::uint32_t>(pos);
    const auto found = lineKeys_.lazy_emplace(key, [&](const auto& make) { make(Line{line}); });
    found->pos = std::max(found->pos, line);
}

long KeyIndex::find(std::string_view key) const {
    if (key.empty())
        return -1;
    if (!setKeys_.empty())
        if (const auto set = setKeys_.find(key); set != setKeys_.end())
            return static_cast<long>(set->second);
    const auto found = lineKeys_.find(key);
    return found == lineKeys_.end() ? -1 : static_cast<long>(found->pos);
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
        entries, lineKeys_, [this](std::string_view key) { return find(key); }, found);
}

void KeyIndex::findEntries(std::span<const std::string> entries, std::span<long> found) const {
    findInGroups(
        entries, lineKeys_, [this](std::string_view key) { return find(key); }, found);
}

void KeyIndex::set(std::string_view key, std::size_t pos) {
    if (!key.empty())
        setKeys_.insert_or_assign(key, pos);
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
