/*
 * Finds a remembered line again after its list changed, by its full text first and by its key
 * second. A successful search anchors the line anew, while a miss changes nothing, so a line put
 * back later can still be found.
 */
#include "state/line_anchor.h"

#include "entry/entry_rules.h"

namespace ini {

namespace {

// The row of the rank-th line (from 0) that matches, or -1.
template <class Matches> long nthMatching(const EntryList& list, std::size_t rank, Matches matches) {
    for (std::size_t row = 0; row < list.size(); ++row) {
        // The rank drops only on a match: rank 2 passes two matches and returns the third.
        if (matches(list[row]) && rank-- == 0)
            return static_cast<long>(row);
    }
    return -1;
}

} // namespace

LineAnchor::LineAnchor(const EntryList& list, std::size_t row) {
    if (row < list.size())
        anchorAt(list, row);
}

void LineAnchor::anchorAt(const EntryList& list, std::size_t row) {
    anchored_ = true;
    line_ = list[row];
    const std::string_view key = splitEntry(line_).key;
    // The equals sign keeps the key OK from matching a line such as OK_BUTTON=Yes.
    keyPrefix_ = key.empty() ? std::string() : std::string(key) + "=";
    rank_ = 0;
    keyRank_ = 0;
    // For the lines a=1, a=2, a=1 and row 2, rank_ becomes 1 and keyRank_ 2.
    for (std::size_t before = 0; before < row; ++before) {
        const std::string_view other = list[before];
        if (other == line_)
            ++rank_;
        if (!keyPrefix_.empty() && other.starts_with(keyPrefix_))
            ++keyRank_;
    }
    row_ = row;
    revision_ = list.revision();
}

long LineAnchor::follow(const EntryList& list) {
    if (!anchored_)
        return -1;
    if (list.revision() == revision_ && row_ < list.size())
        return static_cast<long>(row_);
    long row = nthMatching(list, rank_, [this](std::string_view line) { return line == line_; });
    // A value replaced in place leaves the line's key where it was.
    if (row < 0 && !keyPrefix_.empty())
        row = nthMatching(list, keyRank_, [this](std::string_view line) { return line.starts_with(keyPrefix_); });
    if (row < 0)
        return -1;
    anchorAt(list, static_cast<std::size_t>(row));
    return row;
}

} // namespace ini
