#include "entry/entry_list.h"

#include "entry/collation.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <numeric>
#include <stdexcept>

namespace ini {

namespace {

using Views = std::vector<std::string_view>;

std::string_view cutAtNul(std::string_view line) {
    return line.substr(0, line.find('\0'));
}

bool lineLess(std::string_view a, std::string_view b) {
    return sortsBefore(a, b);
}

// A line's place in the sort: its folded word at the current depth and its
// position before sorting, which orders lines that fold equal.
struct SortRecord {
    std::uint64_t word;
    std::size_t line;

    bool operator<(const SortRecord& other) const { return word != other.word ? word < other.word : line < other.line; }
};

// Past the first word, records visit their lines in sorted order, which is
// all over memory. The first words of every line are therefore read in one
// pass along the lines, in their own order, and kept side by side; only lines
// that share a longer start are read again.
constexpr std::size_t headWords = 4;

class LineWords {
public:
    explicit LineWords(const Views& lines) : lines_(lines), head_(lines.size() * headWords) {
        for (std::size_t line = 0; line < lines.size(); ++line)
            for (std::size_t word = 0; word < headWords; ++word)
                head_[line * headWords + word] = foldedWord(lines[line], word * sizeof(std::uint64_t));
    }

    // Sets the word at depth of every record in [begin, end).
    void fill(std::vector<SortRecord>& records, std::size_t begin, std::size_t end, std::size_t depth) const {
        const std::size_t word = depth / sizeof(std::uint64_t);
        for (std::size_t i = begin; i < end; ++i) {
            if (word < headWords) {
                records[i].word = head_[records[i].line * headWords + word];
                continue;
            }
            records[i].word = foldedWord(lines_[records[i].line], depth);
        }
    }

private:
    const Views& lines_;
    std::vector<std::uint64_t> head_;
};

// Sorts the records of a run by word. They come in the order of their lines
// (the first level starts so, and every level leaves equal words so), and
// both ways keep that order among equal words. A long run is sorted byte by
// byte from the lowest, stable, with a pass only for the bytes that differ
// within it (keys share their starts); a short one by comparison.
void sortRun(std::vector<SortRecord>& records, std::size_t begin, std::size_t end, std::vector<SortRecord>& buffer) {
    const auto first = records.begin() + static_cast<std::ptrdiff_t>(begin);
    const auto last = records.begin() + static_cast<std::ptrdiff_t>(end);
    constexpr std::size_t shortRun = 256;
    if (end - begin < shortRun) {
        std::sort(first, last);
        return;
    }
    constexpr std::size_t bytes = sizeof(std::uint64_t);
    std::array<std::array<std::size_t, 256>, bytes> counts{};
    for (auto it = first; it != last; ++it)
        for (std::size_t byte = 0; byte < bytes; ++byte)
            ++counts[byte][(it->word >> (8 * byte)) & 0xFF];
    buffer.resize(end - begin);
    SortRecord* from = &*first;
    SortRecord* to = buffer.data();
    for (std::size_t byte = 0; byte < bytes; ++byte) {
        const unsigned shift = static_cast<unsigned>(8 * byte);
        auto& count = counts[byte];
        if (count[(from->word >> shift) & 0xFF] == end - begin)
            continue; // the same byte in every record
        std::size_t offset = 0;
        for (auto& c : count) {
            const std::size_t here = c;
            c = offset;
            offset += here;
        }
        for (std::size_t i = 0; i < end - begin; ++i)
            to[count[(from[i].word >> shift) & 0xFF]++] = from[i];
        std::swap(from, to);
    }
    if (from != &*first)
        std::copy(from, from + (end - begin), first);
}

// The records of lines, at least two, in sorted order. Their words and the
// buffer go with this call, before the sorted lines are made.
std::vector<SortRecord> sortedRecords(const Views& lines) {
    const LineWords words(lines);
    std::vector<SortRecord> records(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i)
        records[i].line = i;
    words.fill(records, 0, records.size(), 0);
    struct Run {
        std::size_t begin;
        std::size_t end;
        std::size_t depth;
    };
    // Runs still to sort, kept here rather than on the call stack: two long
    // lines sharing a long start give as many levels as eight-byte words.
    std::vector<Run> runs{{0, records.size(), 0}};
    std::vector<SortRecord> buffer;
    while (!runs.empty()) {
        const Run run = runs.back();
        runs.pop_back();
        sortRun(records, run.begin, run.end, buffer);
        for (std::size_t begin = run.begin; begin < run.end;) {
            std::size_t end = begin + 1;
            while (end < run.end && records[end].word == records[begin].word)
                ++end;
            // A word ending in a zero byte holds the end of its lines (lines hold
            // no NUL): they fold equal.
            if (end - begin > 1 && (records[begin].word & 0xFF) != 0) {
                const std::size_t depth = run.depth + sizeof(std::uint64_t);
                words.fill(records, begin, end, depth);
                runs.push_back({begin, end, depth});
            }
            begin = end;
        }
    }
    return records;
}

// std::stable_sort with lineLess, without its cost: comparing a million lines
// chases two pointers per comparison, and keys share long prefixes.
// Instead the lines are sorted eight folded bytes at a time: sort small
// records by the first word, then each run of records whose words are equal
// (and whose lines go on) by the next word, and so on. Ties between lines
// that fold equal fall to their first positions, as a stable sort keeps them.
// Kept because a user would wait without it: with std::stable_sort, opening a
// 100,000-entry file came close to the half second of a window command
// (bench/README.md, "The window's commands with the plain key index").
// order, when given, receives each sorted line's position before sorting.
void sortLines(Views& lines, std::vector<std::size_t>* order = nullptr) {
    if (lines.size() < 2) {
        if (order)
            order->assign(lines.size(), 0);
        return;
    }
    const std::vector<SortRecord> records = sortedRecords(lines);
    Views sorted;
    sorted.reserve(lines.size());
    for (const SortRecord& record : records)
        sorted.push_back(lines[record.line]);
    if (order) {
        order->resize(records.size());
        for (std::size_t i = 0; i < records.size(); ++i)
            (*order)[i] = records[i].line;
    }
    lines = std::move(sorted);
}

} // namespace

EntryList::EntryList(LineStore lines) {
    assign(std::move(lines));
}

void EntryList::setSorted() {
    if (sorted_)
        return;
    sorted_ = true;
    std::vector<std::size_t> order;
    const bool wanted = journal_ && journal_->wantsSortOrder();
    // Only a move of lines is a change: an index over a list that was in order
    // already stays valid.
    if (std::is_sorted(lines_.begin(), lines_.end(), lineLess)) {
        if (wanted) {
            order.resize(lines_.size());
            std::iota(order.begin(), order.end(), std::size_t{0});
        }
    } else {
        Views lines = lines_.takeLines();
        sortLines(lines, wanted ? &order : nullptr);
        lines_.setLines(std::move(lines));
        ++revision_;
    }
    if (journal_)
        journal_->sorted(std::move(order));
}

std::size_t EntryList::sortedPlace(std::string_view line) const {
    return static_cast<std::size_t>(std::upper_bound(lines_.begin(), lines_.end(), line, lineLess) - lines_.begin());
}

std::size_t EntryList::append(std::string_view line) {
    line = cutAtNul(line);
    const std::size_t pos = sorted_ ? sortedPlace(line) : lines_.size();
    lines_.insert(pos, line);
    ++revision_;
    if (journal_)
        journal_->inserted(pos);
    return pos;
}

std::vector<std::size_t> EntryList::appendAll(LineStore lines) {
    // Nothing to add is no change: the key index over the list stays valid.
    if (lines.empty())
        return {};
    lines.cutAtNul();
    // What a NUL cut off would count as the list's dead bytes, and enough of
    // them would pack the list, moving the lines a key index over it follows:
    // such lines (rare) come in as copies of what is left of them.
    if (lines.deadBytes() > 0)
        lines = LineStore(lines.copied());
    Views added = lines_.absorb(std::move(lines));
    ++revision_;
    std::vector<std::size_t> positions;
    positions.reserve(added.size());
    if (!sorted_) {
        Views all = lines_.takeLines();
        for (std::size_t i = 0; i < added.size(); ++i)
            positions.push_back(all.size() + i);
        all.insert(all.end(), added.begin(), added.end());
        lines_.setLines(std::move(all));
    } else {
        mergeSorted(std::move(added), positions);
    }
    if (journal_)
        journal_->insertedAll(positions);
    return positions;
}

void EntryList::mergeSorted(Views added, std::vector<std::size_t>& positions) {
    // A stable merge puts each new line after the old lines that sort equal to
    // it, and new lines sorting equal keep their order: what appending them one
    // by one gives. New lines often come in order already (a sorted file's).
    if (!std::is_sorted(added.begin(), added.end(), lineLess))
        sortLines(added);
    const Views old = lines_.takeLines();
    Views merged;
    merged.reserve(old.size() + added.size());
    std::size_t kept = 0;
    std::size_t next = 0;
    // Both lists' lines are asked for a few lines ahead of the walk: their bytes
    // lie apart from their order, and without it a million new lines went into
    // a list of a million in 357-418 ms instead of 258-294 ms (SortedInserts).
    constexpr std::size_t ahead = 8;
    while (kept < old.size() && next < added.size()) {
        if (kept + ahead < old.size())
            __builtin_prefetch(old[kept + ahead].data());
        if (next + ahead < added.size())
            __builtin_prefetch(added[next + ahead].data());
        if (lineLess(added[next], old[kept])) {
            positions.push_back(merged.size());
            merged.push_back(added[next++]);
        } else
            merged.push_back(old[kept++]);
    }
    merged.insert(merged.end(), old.begin() + static_cast<std::ptrdiff_t>(kept), old.end());
    for (std::size_t pos = merged.size(); pos < merged.size() + (added.size() - next); ++pos)
        positions.push_back(pos);
    merged.insert(merged.end(), added.begin() + static_cast<std::ptrdiff_t>(next), added.end());
    lines_.setLines(std::move(merged));
}

void EntryList::replace(std::size_t pos, std::string_view line) {
    line = cutAtNul(line);
    const std::string_view old = lines_.at(pos);
    // Told before the old bytes may be packed away.
    if (journal_)
        journal_->replaced(pos, old);
    lines_.replace(pos, line);
    ++revision_;
}

void EntryList::remove(std::size_t pos) {
    if (pos >= lines_.size())
        throw std::out_of_range("EntryList::remove");
    if (journal_)
        journal_->removed(pos, lines_[pos]);
    lines_.erase(pos);
    ++revision_;
}

void EntryList::clear() {
    LineStore old = std::move(lines_);
    ++revision_;
    if (journal_)
        journal_->cleared(std::move(old));
}

void EntryList::assign(LineStore lines) {
    replaceAll(std::move(lines), nullptr);
}

std::vector<std::size_t> EntryList::assignSorted(LineStore lines) {
    sorted_ = true;
    std::vector<std::size_t> order;
    replaceAll(std::move(lines), &order);
    return order;
}

void EntryList::replaceAll(LineStore lines, std::vector<std::size_t>* order) {
    lines.cutAtNul();
    lines_ = std::move(lines);
    if (sorted_) {
        Views sorted = lines_.takeLines();
        sortLines(sorted, order);
        lines_.setLines(std::move(sorted));
    }
    ++revision_;
    if (journal_)
        journal_->assigned();
}

} // namespace ini
