#pragma once

#include <array>
#include <cstdint>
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
    // A run of pairs: the positions of its pairs, whether none of its to
    // sides is longer than its from side (so that it can replace in place),
    // and the bytes its from sides start with.
    struct Run {
        std::size_t begin;
        std::size_t end;
        bool shrinks;
        std::string leads;
    };
    // The pairs that take part, split again whenever the lines change.
    void splitPairs();
    // Whether pair next may join the run of pairs [first, next) that one look
    // along the text replaces together.
    bool joinsRun(std::size_t first, std::size_t next) const;
    void substitute(MarkedText& marked, bool keepMarks) const;
    // One visit of the run's pairs in one look along the text; marks is made
    // at the first replacement when kept. Returns whether any pair applied.
    bool replaceRun(MarkedText& marked, std::string*& marks, bool keepMarks, const Run& run) const;
    // The pair of [first, end) whose from side stands at pos, or end.
    std::size_t pairAt(std::string_view text, std::size_t pos, std::size_t first, std::size_t end) const;
    // Flags the pairs a replacement with this to side may have made occur.
    void flagMadePairs(const std::string& to, MarkedText& marked) const;

    EntryList lines_;
    std::vector<Pair> pairs_;
    // Where to look for the pair whose from side stands at a place: the
    // pairs of one-byte from sides by that byte, and the others by their
    // first two bytes (the first of them, then each the next), in table order.
    // The first pair by the second byte is kept only for first bytes that
    // start a longer from side (the Polish letters need three such tables).
    static constexpr std::uint32_t noPair = UINT32_MAX;
    using BySecondByte = std::array<std::uint32_t, 256>;
    std::uint32_t firstStartingWith(unsigned char lead, unsigned char second) const {
        const std::uint16_t table = secondByteTable_[lead];
        return table == 0 ? noPair : firstBySecondByte_[table - 1][second];
    }
    std::array<bool, 256> startsAPair_{};
    std::array<std::vector<std::size_t>, 256> oneBytePairs_;
    std::array<std::uint16_t, 256> secondByteTable_{}; // 1 + index in firstBySecondByte_, or 0
    std::vector<BySecondByte> firstBySecondByte_;
    std::vector<std::uint32_t> nextByStart_;
    // By byte, the positions of the pairs whose from side holds it.
    std::array<std::vector<std::size_t>, 256> pairsHolding_;
    // The runs of pairs in table order (see joinsRun).
    std::vector<Run> runs_;
};

} // namespace ini
