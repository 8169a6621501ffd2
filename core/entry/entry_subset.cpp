#include "entry/entry_subset.h"

#include <utility>

namespace ini {

void EntrySubset::assign(std::vector<std::size_t> positions) {
    positions_ = std::move(positions);
    ++revision_;
}

void EntrySubset::clear() {
    // Given back, not kept: the next list is found anew.
    std::vector<std::size_t>().swap(positions_);
    ++revision_;
}

} // namespace ini
