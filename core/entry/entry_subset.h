#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "entry/entry_list.h"

namespace ini {

// Some of the lines of a list, in the list's order, held as their positions
// in it rather than as copies: at a million entries, copies of those the
// dictionary lacks took 77 MiB. The list must outlive the subset and keep the
// chosen positions while the subset holds them.
class EntrySubset {
public:
    explicit EntrySubset(const EntryList& list) : list_(&list) {}
    // It reads a list it does not own: a copy would read the same list.
    EntrySubset(const EntrySubset&) = delete;
    EntrySubset& operator=(const EntrySubset&) = delete;

    std::size_t size() const { return positions_.size(); }
    bool empty() const { return positions_.empty(); }
    // The line at row of the subset, as the list gives it.
    decltype(auto) operator[](std::size_t row) const { return (*list_)[positions_[row]]; }
    decltype(auto) at(std::size_t row) const { return (*list_)[positions_.at(row)]; }
    // Where each row of the subset stands in the list, ascending.
    const std::vector<std::size_t>& positions() const { return positions_; }

    // Replaces the chosen lines with those at positions, ascending.
    void assign(std::vector<std::size_t> positions);
    void clear();

    // Grows by one with every change, so a view can tell whether to redraw.
    std::uint64_t revision() const { return revision_; }

private:
    const EntryList* list_;
    std::vector<std::size_t> positions_;
    std::uint64_t revision_ = 0;
};

} // namespace ini
