#include "symbols/symbol_table.h"

#include "entry/entry_rules.h"
#include "io/file_system.h"
#include "io/list_file.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace ini {

namespace {

// Chained pairs (one pair's output being another's input) get this many
// rounds over the table.
constexpr int passes = 6;

// Runs are kept short, so that splitting a long table stays cheap.
constexpr std::size_t longestRun = 32;

// Whether occurrences of a and b can overlap in some text: one holds the
// other, or an end of one is a start of the other.
bool canOverlap(std::string_view a, std::string_view b) {
    if (a.find(b) != std::string_view::npos || b.find(a) != std::string_view::npos)
        return true;
    for (std::size_t n = 1; n < std::min(a.size(), b.size()); ++n) {
        if (a.substr(a.size() - n) == b.substr(0, n) || b.substr(b.size() - n) == a.substr(0, n))
            return true;
    }
    return false;
}

// Replaces every occurrence of from, left to right, the search going on after
// the inserted text; marks (when kept) follow the bytes, 1 for those of to.
// found is the first occurrence.
void replaceAll(std::string& text, std::string* marks, std::size_t found, const std::string& from,
                const std::string& to, std::string& scratch, std::string& scratchMarks) {
    if (to.size() <= from.size()) {
        // The text does not grow: move the bytes down in place.
        std::size_t write = found;
        std::size_t read = found;
        const auto keep = [&](std::size_t end) {
            if (write != read) {
                std::copy(text.begin() + read, text.begin() + end, text.begin() + write);
                if (marks)
                    std::copy(marks->begin() + read, marks->begin() + end, marks->begin() + write);
            }
            write += end - read;
        };
        for (; found != std::string::npos; found = text.find(from, read)) {
            keep(found);
            std::copy(to.begin(), to.end(), text.begin() + write);
            if (marks)
                std::fill_n(marks->begin() + write, to.size(), '\1');
            write += to.size();
            read = found + from.size();
        }
        keep(text.size());
        text.resize(write);
        if (marks)
            marks->resize(write);
        return;
    }
    scratch.clear();
    scratchMarks.clear();
    std::size_t rest = 0;
    for (; found != std::string::npos; found = text.find(from, rest)) {
        scratch.append(text, rest, found - rest);
        scratch += to;
        if (marks) {
            scratchMarks.append(*marks, rest, found - rest);
            scratchMarks.append(to.size(), '\1');
        }
        rest = found + from.size();
    }
    scratch.append(text, rest);
    text.swap(scratch);
    if (marks) {
        scratchMarks.append(*marks, rest);
        marks->swap(scratchMarks);
    }
}

} // namespace

SymbolTable::SymbolTable() : lines_(defaultLines()) {
    splitPairs();
}

std::vector<std::string> SymbolTable::defaultLines() {
    // The UTF-8 forms of the Polish letters and their Windows-1250 bytes. The
    // two byte-order-mark lines have no to side, so they change nothing.
    return {
        "\xEF\xBB\xBF"
        "x=",
        "\xEF\xBB\xBF=",
        "\xC4\x99=\xEA",
        "\xC3\xB3=\xF3",
        "\xC4\x85=\xB9",
        "\xC5\x9B=\x9C",
        "\xC5\x82=\xB3",
        "\xC5\xBC=\xBF",
        "\xC5\xBA=\x9F",
        "\xC4\x87=\xE6",
        "\xC5\x84=\xF1",
        "\xC4\x98=\xCA",
        "\xC3\x93=\xD3",
        "\xC4\x84=\xA5",
        "\xC5\x9A=\x8C",
        "\xC5\x81=\xA3",
        "\xC5\xBB=\xAF",
        "\xC5\xB9=\x8F",
        "\xC4\x86=\xC6",
        "\xC5\x83=\xD1",
    };
}

void SymbolTable::splitPairs() {
    pairs_.clear();
    for (const std::string& line : lines_) {
        std::string from = entryKey(line);
        // A to side typed with equals signs applies without them.
        std::string to = entryValue(line);
        to.erase(std::remove(to.begin(), to.end(), '='), to.end());
        if (!from.empty() && !pusty(to))
            pairs_.push_back({std::move(from), std::move(to)});
    }
    for (auto& positions : oneBytePairs_)
        positions.clear();
    for (auto& positions : pairsHolding_)
        positions.clear();
    startsAPair_.fill(false);
    secondByteTable_.fill(0);
    firstBySecondByte_.clear();
    nextByStart_.assign(pairs_.size(), noPair);
    // From the last pair back, so that each chain by first two bytes runs in table order.
    for (std::size_t pos = pairs_.size(); pos-- > 0;) {
        const std::string& from = pairs_[pos].from;
        if (from.size() == 1)
            continue;
        std::uint16_t& table = secondByteTable_[static_cast<unsigned char>(from[0])];
        if (table == 0) {
            firstBySecondByte_.emplace_back();
            firstBySecondByte_.back().fill(noPair);
            table = static_cast<std::uint16_t>(firstBySecondByte_.size());
        }
        std::uint32_t& first = firstBySecondByte_[table - 1][static_cast<unsigned char>(from[1])];
        nextByStart_[pos] = first;
        first = static_cast<std::uint32_t>(pos);
    }
    for (std::size_t pos = 0; pos < pairs_.size(); ++pos) {
        const auto lead = static_cast<unsigned char>(pairs_[pos].from[0]);
        startsAPair_[lead] = true;
        if (pairs_[pos].from.size() == 1)
            oneBytePairs_[lead].push_back(pos);
        for (const char c : pairs_[pos].from) {
            auto& holding = pairsHolding_[static_cast<unsigned char>(c)];
            if (holding.empty() || holding.back() != pos)
                holding.push_back(pos);
        }
    }
    runs_.clear();
    for (std::size_t next = 0; next < pairs_.size(); ++next) {
        if (runs_.empty() || next - runs_.back().begin == longestRun || !joinsRun(runs_.back().begin, next))
            runs_.push_back({next, next, true, {}});
        Run& run = runs_.back();
        run.end = next + 1;
        run.shrinks = run.shrinks && pairs_[next].to.size() <= pairs_[next].from.size();
        if (run.leads.find(pairs_[next].from[0]) == std::string::npos)
            run.leads += pairs_[next].from[0];
    }
}

// Visiting the pairs of a run one after another gives what one look along the
// text replacing each pair's occurrences gives, when no two of their from
// sides can overlap (no visit destroys another pair's occurrence, and at each
// place at most one pair applies) and no from side holds a byte of an earlier
// pair's to side (no visit makes a later pair occur). An earlier pair that a
// later one makes occur waits for the next pass either way.
bool SymbolTable::joinsRun(std::size_t first, std::size_t next) const {
    const std::string& from = pairs_[next].from;
    for (std::size_t pos = first; pos < next; ++pos) {
        if (canOverlap(pairs_[pos].from, from) || from.find_first_of(pairs_[pos].to) != std::string::npos)
            return false;
    }
    return true;
}

bool SymbolTable::addPair(std::string_view from, std::string_view to) {
    if (jedenznakrow(from) || jedenznakrow(to) || pusty(from) || pusty(to))
        return false;
    std::string line(from);
    line += '=';
    line += to;
    lines_.append(std::move(line));
    splitPairs();
    return true;
}

void SymbolTable::removeAt(std::size_t pos) {
    if (pos >= lines_.size())
        return;
    lines_.remove(pos);
    splitPairs();
}

void SymbolTable::clear() {
    lines_.clear();
    splitPairs();
}

void SymbolTable::assign(std::vector<std::string> lines) {
    lines_.assign(std::move(lines));
    splitPairs();
}

std::string SymbolTable::zamiennaPL(std::string_view line) const {
    MarkedText marked;
    marked.text = line;
    substitute(marked, false);
    return std::move(marked.text);
}

std::string SymbolTable::substituteMarked(std::string_view line, std::vector<bool>& produced) const {
    MarkedText marked;
    marked.text = line;
    substitute(marked, true);
    produced.assign(marked.text.size(), false);
    for (std::size_t pos = 0; pos < marked.marks.size(); ++pos) {
        if (marked.marks[pos])
            produced[pos] = true;
    }
    return std::move(marked.text);
}

void SymbolTable::substituteMarked(MarkedText& marked) const {
    substitute(marked, true);
}

void SymbolTable::flagMadePairs(const std::string& to, MarkedText& marked) const {
    for (const char c : to) {
        for (const std::size_t made : pairsHolding_[static_cast<unsigned char>(c)]) {
            marked.occurs[made] = 1;
            marked.occursNext[made] = 1;
        }
    }
}

std::size_t SymbolTable::pairAt(std::string_view text, std::size_t pos, std::size_t first, std::size_t end) const {
    // Within a run at most one pair stands at a place: no from side of a run
    // holds another.
    const auto lead = static_cast<unsigned char>(text[pos]);
    for (const std::size_t pair : oneBytePairs_[lead]) {
        if (pair >= end)
            break;
        if (pair >= first)
            return pair;
    }
    if (pos + 1 == text.size())
        return end;
    for (std::uint32_t pair = firstStartingWith(lead, static_cast<unsigned char>(text[pos + 1]));
         pair != noPair && pair < end; pair = nextByStart_[pair]) {
        const std::string& from = pairs_[pair].from;
        if (pair >= first && (from.size() == 2 || text.substr(pos).starts_with(from)))
            return pair;
    }
    return end;
}

namespace {

// The places in a text where a run's from sides may start: the next place of
// any of its first bytes. A run of few first bytes (the Polish letters have
// three) is searched with memchr, each byte's next place kept until passed;
// a run of many is looked at byte by byte.
class LeadFinder {
public:
    LeadFinder(std::string_view text, std::string_view leads, const std::array<bool, 256>& startsAPair)
        : text_(text), leads_(leads), startsAPair_(startsAPair) {
        if (leads_.size() > next_.size())
            leads_ = {};
    }

    // The first place at or after pos, or the text's size.
    std::size_t from(std::size_t pos) {
        if (leads_.empty()) {
            while (pos < text_.size() && !startsAPair_[static_cast<unsigned char>(text_[pos])])
                ++pos;
            return pos;
        }
        std::size_t nearest = text_.size();
        for (std::size_t i = 0; i < leads_.size(); ++i) {
            if (!found_[i] || next_[i] < pos) {
                const void* hit =
                    pos < text_.size() ? std::memchr(text_.data() + pos, leads_[i], text_.size() - pos) : nullptr;
                next_[i] = hit ? static_cast<std::size_t>(static_cast<const char*>(hit) - text_.data()) : text_.size();
                found_[i] = true;
            }
            nearest = std::min(nearest, next_[i]);
        }
        return nearest;
    }

private:
    std::string_view text_;
    std::string_view leads_;
    const std::array<bool, 256>& startsAPair_;
    std::array<std::size_t, 4> next_{};
    std::array<bool, 4> found_{};
};

} // namespace

bool SymbolTable::replaceRun(MarkedText& marked, std::string*& marks, bool keepMarks, const Run& run) const {
    std::string& text = marked.text;
    // Held apart from the string: stores through a char pointer could
    // otherwise be the string's own size, read again at every byte.
    const std::string_view bytes = text;
    LeadFinder leads(bytes, run.leads, startsAPair_);
    // The next place at or after pos where a pair of the run stands, and the pair.
    std::size_t pair = run.end;
    const auto nextPair = [&](std::size_t pos) {
        for (pos = leads.from(pos); pos < bytes.size(); pos = leads.from(pos + 1)) {
            pair = pairAt(bytes, pos, run.begin, run.end);
            if (pair != run.end)
                return pos;
        }
        return pos;
    };
    std::size_t pos = nextPair(0);
    if (pos == bytes.size())
        return false;
    if (keepMarks && !marks) {
        marked.marks.assign(text.size(), '\0');
        marks = &marked.marks;
    }
    if (run.shrinks) {
        // The text does not grow: the bytes between the pairs move down in
        // place, each place written only once it has been read.
        char* const out = text.data();
        char* const outMarks = marks ? marks->data() : nullptr;
        std::size_t write = pos;
        std::size_t read = pos;
        const auto keep = [&](std::size_t end) {
            std::memmove(out + write, out + read, end - read);
            if (outMarks)
                std::memmove(outMarks + write, outMarks + read, end - read);
            write += end - read;
        };
        while (pos < bytes.size()) {
            keep(pos);
            const Pair& applied = pairs_[pair];
            std::copy(applied.to.begin(), applied.to.end(), out + write);
            if (outMarks)
                std::fill_n(outMarks + write, applied.to.size(), '\1');
            flagMadePairs(applied.to, marked);
            write += applied.to.size();
            read = pos + applied.from.size();
            pos = nextPair(read);
        }
        keep(bytes.size());
        text.resize(write);
        if (marks)
            marks->resize(write);
        return true;
    }
    std::string& out = marked.scratch;
    std::string& outMarks = marked.scratchMarks;
    out.clear();
    outMarks.clear();
    std::size_t copied = 0;
    while (pos < bytes.size()) {
        const Pair& applied = pairs_[pair];
        out.append(bytes, copied, pos - copied);
        out += applied.to;
        if (marks) {
            outMarks.append(*marks, copied, pos - copied);
            outMarks.append(applied.to.size(), '\1');
        }
        flagMadePairs(applied.to, marked);
        copied = pos + applied.from.size();
        pos = nextPair(copied);
    }
    out.append(bytes, copied);
    text.swap(out);
    if (marks) {
        outMarks.append(*marks, copied);
        marks->swap(outMarks);
    }
    return true;
}

void SymbolTable::substitute(MarkedText& marked, bool keepMarks) const {
    std::string& text = marked.text;
    // Marks are made at the first replacement: most lines of a file hold no
    // from side, and they need none.
    marked.marks.clear();
    std::string* marks = nullptr;
    // Which pairs may occur. At first all of them; later a pair can only
    // occur where a replacement made it: its from side holds a byte of an
    // inserted to side (what a visit leaves of the text around the inserted
    // bytes holds no occurrence of its own from side). Such pairs are flagged
    // for the rest of the pass and for the next, and the others cost no search.
    marked.occurs.assign(pairs_.size(), 1);
    for (int pass = 0; pass < passes; ++pass) {
        marked.occursNext.assign(pairs_.size(), 0);
        bool changed = false;
        for (const Run& run : runs_) {
            const std::size_t first = run.begin;
            const std::size_t end = run.end;
            // In the first pass every pair is flagged.
            const std::size_t flagged =
                pass == 0
                    ? end - first
                    : static_cast<std::size_t>(std::count(marked.occurs.begin() + static_cast<std::ptrdiff_t>(first),
                                                          marked.occurs.begin() + static_cast<std::ptrdiff_t>(end), 1));
            if (flagged > 1) {
                changed = replaceRun(marked, marks, keepMarks, run) || changed;
            } else if (flagged == 1) {
                const std::size_t pos =
                    static_cast<std::size_t>(std::find(marked.occurs.begin() + static_cast<std::ptrdiff_t>(first),
                                                       marked.occurs.begin() + static_cast<std::ptrdiff_t>(end), 1) -
                                             marked.occurs.begin());
                const Pair& pair = pairs_[pos];
                const std::size_t found = text.find(pair.from);
                if (found != std::string::npos) {
                    if (keepMarks && !marks) {
                        marked.marks.assign(text.size(), '\0');
                        marks = &marked.marks;
                    }
                    replaceAll(text, marks, found, pair.from, pair.to, marked.scratch, marked.scratchMarks);
                    flagMadePairs(pair.to, marked);
                    changed = true;
                }
            }
        }
        marked.occurs.swap(marked.occursNext);
        // A pass that replaced nothing would repeat itself in every later one.
        if (!changed)
            break;
    }
}

void SymbolTable::reload(const std::string& path) {
    if (!fileExists(path))
        return;
    assign(loadListFile(path));
}

void SymbolTable::save(const std::string& path) const {
    saveListFile(path, lines_.lines());
}

} // namespace ini
