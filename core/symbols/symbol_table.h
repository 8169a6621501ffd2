#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "entry/entry_list.h"

namespace ini {

// The byte replacements applied to every entry read from a language file:
// pair lines "from=to" in the order the user keeps them (never sorted). By
// default they turn the UTF-8 forms of the Polish letters into their
// Windows-1250 bytes.
class SymbolTable {
public:
    SymbolTable(); // the default lines

    static std::vector<std::string> defaultLines();

    const EntryList& lines() const { return lines_; }

    // The symbol window's Add: appends from + "=" + to when neither side is
    // blank or has the entry shape; returns whether it did.
    bool addPair(std::string_view from, std::string_view to);
    void removeAt(std::size_t pos); // out of range: nothing
    void clear();
    void assign(std::vector<std::string> lines);

    // Six passes over the table; each visit of a pair replaces every occurrence
    // of its from side, left to right, going on after the inserted text.
    std::string zamiennaPL(std::string_view line) const;

    // zamiennaPL that also marks which bytes of the result came from a to side
    // (true) and which stand as they were read (false).
    std::string substituteMarked(std::string_view line, std::vector<bool>& produced) const;

    // A text substituted in place with its marks, and the buffers a longer to
    // side needs; kept from line to line when a whole file is read.
    struct MarkedText {
        std::string text;
        // Empty when no pair applied; otherwise one byte per byte of text,
        // 1 where a to side put it.
        std::string marks;
        std::string scratch;
        std::string scratchMarks;
        // Per pair, whether it may occur in this pass and in the next.
        std::vector<char> occurs;
        std::vector<char> occursNext;
    };
    // substituteMarked on marked.text in place.
    void substituteMarked(MarkedText& marked) const;

    // Refills the table from the file when it exists; the file is read
    // completely first, so a failed read keeps the table as it was.
    void reload(const std::string& path);
    // Writes every line to the file, atomically.
    void save(const std::string& path) const;

private:
    struct Pair {
        std::string from;
        std::string to;
    };
    // The pairs that take part, split again whenever the lines change.
    void splitPairs();
    // Marks in occurs the pairs whose from side stands in the text.
    void findOccurringPairs(std::string_view text, std::vector<char>& occurs) const;
    void substitute(MarkedText& marked, bool keepMarks) const;

    EntryList lines_;
    std::vector<Pair> pairs_;
    // By first byte, the pairs whose from side starts with it: their
    // positions in pairs_ and the second byte of from (-1 for a one-byte
    // from), so a look along a text rarely needs to read a from side.
    struct Candidate {
        std::size_t pair;
        int second;
    };
    std::array<std::vector<Candidate>, 256> pairsStartingWith_;
    std::array<bool, 256> startsAPair_{};
    // By byte, the positions of the pairs whose from side holds it.
    std::array<std::vector<std::size_t>, 256> pairsHolding_;
};

} // namespace ini
