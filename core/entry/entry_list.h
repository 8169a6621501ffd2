#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace ini {

// An ordered list of lines, as a list box of the window holds them.
//
// In sorted mode (switched on once, never off) every appended line goes to its
// place in the case-insensitive order, after the lines that sort equal to it;
// a replaced line keeps its position. A line is kept up to its first NUL byte.
class EntryList {
public:
    using const_iterator = std::vector<std::string>::const_iterator;

    EntryList() = default;
    explicit EntryList(std::vector<std::string> lines);

    std::size_t size() const { return lines_.size(); }
    bool empty() const { return lines_.empty(); }
    const std::string& operator[](std::size_t pos) const { return lines_[pos]; }
    const std::string& at(std::size_t pos) const { return lines_.at(pos); }
    const_iterator begin() const { return lines_.begin(); }
    const_iterator end() const { return lines_.end(); }
    const std::vector<std::string>& lines() const { return lines_; }

    bool isSorted() const { return sorted_; }
    // Sorts the lines (stable) and keeps every later append in order.
    void setSorted();

    // Appends at the end, or at the sorted place in sorted mode; returns the position.
    std::size_t append(std::string line);
    // Appends many lines in one merge, as if appended one by one.
    void appendAll(std::vector<std::string> lines);
    void replace(std::size_t pos, std::string line);
    void remove(std::size_t pos);
    void clear();
    // Replaces the whole content; in sorted mode the new lines are sorted.
    void assign(std::vector<std::string> lines);

    // Grows by one with every change, so a view can tell whether to redraw.
    std::uint64_t revision() const { return revision_; }

private:
    std::size_t sortedPlace(const std::string& line) const;

    std::vector<std::string> lines_;
    bool sorted_ = false;
    std::uint64_t revision_ = 0;
};

} // namespace ini
