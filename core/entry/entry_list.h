#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "entry/line_store.h"

namespace ini {

// Told of every change of the list it watches, with what undoing the change
// needs. A line given up is told of as the change is made, a view that lasts
// for the call; a whole list given up is handed over with its storage.
class EntryListJournal {
public:
    virtual ~EntryListJournal() = default;
    virtual void inserted(std::size_t pos) = 0;
    // The new lines now stand at these positions, in ascending order.
    virtual void insertedAll(std::vector<std::size_t> positions) = 0;
    virtual void replaced(std::size_t pos, std::string_view oldLine) = 0;
    virtual void removed(std::size_t pos, std::string_view oldLine) = 0;
    virtual void cleared(LineStore oldLines) = 0;
    // Whether sorted() wants the order; working it out costs a vector as long as the list.
    virtual bool wantsSortOrder() const = 0;
    // order[i] is where the line now at i stood; empty unless wanted.
    virtual void sorted(std::vector<std::size_t> order) = 0;
    // The whole content replaced.
    virtual void assigned() = 0;
};

class EditHistory;

// An ordered list of lines, as a list box of the window holds them.
//
// In sorted mode (switched on once, never off) every appended line goes to its
// place in the case-insensitive order, after the lines that sort equal to it;
// a replaced line keeps its position. A line is kept up to its first NUL byte.
// The lines are held in blocks (LineStore): a line read is a view, valid
// until the list changes.
class EntryList {
public:
    using const_iterator = LineStore::const_iterator;

    EntryList() = default;
    explicit EntryList(LineStore lines);

    std::size_t size() const { return lines_.size(); }
    bool empty() const { return lines_.empty(); }
    std::string_view operator[](std::size_t pos) const { return lines_[pos]; }
    std::string_view at(std::size_t pos) const { return lines_.at(pos); }
    const_iterator begin() const { return lines_.begin(); }
    const_iterator end() const { return lines_.end(); }
    const LineStore& lines() const { return lines_; }
    std::span<const std::string_view> views() const { return lines_.views(); }

    bool isSorted() const { return sorted_; }
    // Sorts the lines (stable) and keeps every later append in order.
    void setSorted();

    // Appends at the end, or at the sorted place in sorted mode; returns the position.
    std::size_t append(std::string_view line);
    // Appends many lines in one merge, as if appended one by one, taking the
    // store's blocks over; returns where the new lines now stand, in
    // ascending order (the other lines keep their order around them).
    std::vector<std::size_t> appendAll(LineStore lines);
    void replace(std::size_t pos, std::string_view line);
    void remove(std::size_t pos);
    void clear();
    // Replaces the whole content, taking the store's blocks over; in sorted
    // mode the new lines are sorted.
    void assign(LineStore lines);
    // Replaces the whole content with the lines sorted, in sorted mode from
    // now on; returns for each line now at i the position it had in lines.
    std::vector<std::size_t> assignSorted(LineStore lines);

    // Grows by one with every change, so a view can tell whether to redraw.
    std::uint64_t revision() const { return revision_; }

    // The journal told of every change from now on; nullptr for none.
    void setJournal(EntryListJournal* journal) { journal_ = journal; }

private:
    // Undoing and redoing put lines back where the journal saw them.
    friend class EditHistory;

    std::size_t sortedPlace(std::string_view line) const;
    // appendAll in sorted mode: positions receives where the new lines stand.
    void mergeSorted(std::vector<std::string_view> added, std::vector<std::size_t>& positions);
    // order, when given in sorted mode, receives each line's position in lines.
    void replaceAll(LineStore lines, std::vector<std::size_t>* order);

    LineStore lines_;
    bool sorted_ = false;
    std::uint64_t revision_ = 0;
    EntryListJournal* journal_ = nullptr;
};

// Where each line from before an appendAll now stands, the list holding
// lines lines after it and its new ones at inserted (ascending).
std::vector<std::size_t> movedPositions(std::size_t lines, const std::vector<std::size_t>& inserted);

} // namespace ini
