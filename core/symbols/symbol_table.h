#pragma once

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
    std::string substitute(std::string_view line, std::vector<bool>* produced) const;

    EntryList lines_;
    std::vector<Pair> pairs_;
};

} // namespace ini
