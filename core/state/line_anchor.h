#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "entry/entry_list.h"

namespace ini {

// A line of a list followed through the list's changes, as a list box keeps
// its selected item: lines put in or taken out above it, a sort, its value
// replaced in place. It is known by its text and how many equal lines stand
// before it, and by its key and how many lines of that key stand before it.
class LineAnchor {
public:
    LineAnchor() = default; // no line
    LineAnchor(const EntryList& list, std::size_t row);

    bool empty() const { return !anchored_; }
    // The line's row in the list as it stands now, or -1 when it is gone
    // (the anchor then keeps the row where it was last found).
    long follow(const EntryList& list);
    // The row where the line was last found.
    std::size_t lastRow() const { return row_; }

private:
    void anchorAt(const EntryList& list, std::size_t row);

    bool anchored_ = false;
    std::string line_;
    std::size_t rank_ = 0;
    std::string keyPrefix_; // the key and its equals sign; empty when the line has no key
    std::size_t keyRank_ = 0;
    std::size_t row_ = 0;
    std::uint64_t revision_ = 0;
};

} // namespace ini
