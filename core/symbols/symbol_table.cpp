#include "symbols/symbol_table.h"

#include "entry/entry_rules.h"
#include "io/file_system.h"
#include "io/list_file.h"

#include <algorithm>
#include <array>

namespace ini {

namespace {

// Chained pairs (one pair's output being another's input) get this many
// rounds over the table.
constexpr int passes = 6;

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
    for (auto& positions : pairsStartingWith_)
        positions.clear();
    for (auto& positions : pairsHolding_)
        positions.clear();
    startsAPair_.fill(false);
    for (std::size_t pos = 0; pos < pairs_.size(); ++pos) {
        const std::string& from = pairs_[pos].from;
        const int second = from.size() > 1 ? static_cast<unsigned char>(from[1]) : -1;
        pairsStartingWith_[static_cast<unsigned char>(from.front())].push_back({pos, second});
        startsAPair_[static_cast<unsigned char>(from.front())] = true;
        for (const char c : from) {
            auto& holding = pairsHolding_[static_cast<unsigned char>(c)];
            if (holding.empty() || holding.back() != pos)
                holding.push_back(pos);
        }
    }
}

void SymbolTable::findOccurringPairs(std::string_view text, std::vector<char>& occurs) const {
    occurs.assign(pairs_.size(), 0);
    for (std::size_t at = 0; at < text.size(); ++at) {
        const unsigned char c = static_cast<unsigned char>(text[at]);
        if (!startsAPair_[c])
            continue;
        const int next = at + 1 < text.size() ? static_cast<unsigned char>(text[at + 1]) : -1;
        for (const Candidate& candidate : pairsStartingWith_[c]) {
            if (candidate.second >= 0 && candidate.second != next)
                continue;
            if (!occurs[candidate.pair] && text.substr(at).starts_with(pairs_[candidate.pair].from))
                occurs[candidate.pair] = 1;
        }
    }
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

void SymbolTable::substitute(MarkedText& marked, bool keepMarks) const {
    std::string& text = marked.text;
    // Marks are made at the first replacement: most lines of a file hold no
    // from side, and they need none.
    marked.marks.clear();
    std::string* marks = nullptr;
    // One look along the text tells which pairs occur in it, so that the
    // pairs that do not (most of them, on most lines) cost no search. Later
    // on, a pair can only occur where a replacement made it: its from side
    // holds a byte of an inserted to side (what a replacement leaves of the
    // text around it holds no occurrence of its own from side either). Such
    // pairs are searched later in the same pass and in the next.
    findOccurringPairs(text, marked.occurs);
    for (int pass = 0; pass < passes; ++pass) {
        marked.occursNext.assign(pairs_.size(), 0);
        bool changed = false;
        for (std::size_t pos = 0; pos < pairs_.size(); ++pos) {
            if (!marked.occurs[pos])
                continue;
            const Pair& pair = pairs_[pos];
            const std::size_t found = text.find(pair.from);
            if (found == std::string::npos)
                continue;
            if (keepMarks && !marks) {
                marked.marks.assign(text.size(), '\0');
                marks = &marked.marks;
            }
            replaceAll(text, marks, found, pair.from, pair.to, marked.scratch, marked.scratchMarks);
            changed = true;
            for (const char c : pair.to) {
                for (const std::size_t made : pairsHolding_[static_cast<unsigned char>(c)]) {
                    marked.occurs[made] = 1;
                    marked.occursNext[made] = 1;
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
