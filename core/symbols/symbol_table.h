#pragma once

#include <cstddef>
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
    // The most translation.ini may hold; a larger file is refused.
    static constexpr std::size_t maxFileLines = 4096;
    static constexpr std::size_t maxFileBytes = 1024 * 1024;
    // The most the table may make a line grow: a pair's to side can feed the
    // from side of a later pair, and four lines of chains multiply a text
    // past any memory.
    static constexpr double maxGrowth = 64;

    SymbolTable(); // the default lines

    static std::vector<std::string> defaultLines();

    const EntryList& lines() const { return lines_; }

    // Whether the line from + "=" + to, as it applies (its from side up to
    // the first equals sign, its to side without equals signs), has a to side
    // that holds its from side. Such a pair would make a text grow on its own
    // output, so it never takes part and Add refuses it.
    static bool toHoldsFrom(std::string_view from, std::string_view to);

    // The symbol window's Add: appends from + "=" + to when neither side is
    // blank or has the entry shape and the to side does not hold the from
    // side; returns whether it did.
    bool addPair(std::string_view from, std::string_view to);
    void removeAt(std::size_t pos); // out of range: nothing
    void clear();
    void assign(std::vector<std::string> lines);

    // The lines left out of the substitution because their to side holds
    // their from side.
    const std::vector<std::string>& refusedLines() const { return refused_; }

    // When the pairs of lines, applied in turn, could make a line more than
    // maxGrowth times longer: the lines of one chain that does (the pair left
    // out first, then the later pairs whose to sides it multiplies);
    // otherwise nothing. A table that could is never used: such a pair is
    // left out, reload refuses the file, and Add the pair.
    static std::vector<std::string> overgrowingChain(const std::vector<std::string>& lines);
    // The same for the table with the line from + "=" + to added.
    std::vector<std::string> overgrowingChainWith(std::string_view from, std::string_view to) const;

    // The table applied once, in table order: each pair replaces every
    // occurrence of its from side, left to right, going on after the
    // inserted text.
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
    };
    // substituteMarked on marked.text in place, for a text narrowed to
    // Windows-1250 next: without the pairs whose work the narrowing does
    // anyway, so that it reads the same. With the default lines, most of a
    // file's letters are then narrowed alone, where searching each line for
    // every letter's pair was a third of opening a file (bench/README.md).
    void substituteBeforeNarrowing(MarkedText& marked) const;

    // Refills the table from the file when it exists; the file is read
    // completely first, so a failed read keeps the table as it was. A file
    // over maxFileBytes or maxFileLines, or whose pairs could make a line
    // grow past maxGrowth, is refused with a FileError.
    void reload(const std::string& path);
    // Writes every line to the file, atomically.
    void save(const std::string& path) const;

private:
    struct Pair {
        std::string from;
        std::string to;
        // Its from side is one UTF-8 character and its to side that
        // character's byte, and no other pair can tell whether it ran.
        bool leftToNarrowing = false;
    };
    // The pair a line stands for; an empty from side when it has none.
    static Pair pairOf(std::string_view line);
    struct Split {
        std::vector<Pair> pairs;
        std::vector<std::string> refused;
        std::vector<std::string> overgrowing; // as overgrowingChain says
    };
    static Split split(const std::vector<std::string>& lines);
    // The pairs that take part, split again whenever the lines change.
    void splitPairs();
    void substitute(MarkedText& marked, bool keepMarks, bool beforeNarrowing) const;

    EntryList lines_;
    std::vector<Pair> pairs_;
    std::vector<std::string> refused_;
};

// The warning shown when translation.ini holds such lines (UTF-8).
std::string refusedPairsWarning(const std::vector<std::string>& lines);
// What is said of the lines of a chain that could grow past the bound (UTF-8).
std::string overgrowingPairsText(const std::vector<std::string>& chain);

} // namespace ini
