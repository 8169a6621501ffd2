#include "entry/entry_list.h"

#include "entry/collation.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>

namespace ini {

namespace {

void cutAtNul(std::string& line) {
    const std::size_t nul = line.find('\0');
    if (nul != std::string::npos)
        line.resize(nul);
}

bool lineLess(const std::string& a, const std::string& b) {
    return sortsBefore(a, b);
}

} // namespace

EntryList::EntryList(std::vector<std::string> lines) {
    assign(std::move(lines));
}

void EntryList::setSorted() {
    if (!sorted_)
        std::stable_sort(lines_.begin(), lines_.end(), lineLess);
    sorted_ = true;
    ++revision_;
}

std::size_t EntryList::sortedPlace(const std::string& line) const {
    return static_cast<std::size_t>(std::upper_bound(lines_.begin(), lines_.end(), line, lineLess) - lines_.begin());
}

std::size_t EntryList::append(std::string line) {
    cutAtNul(line);
    ++revision_;
    if (!sorted_) {
        lines_.push_back(std::move(line));
        return lines_.size() - 1;
    }
    const std::size_t pos = sortedPlace(line);
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(pos), std::move(line));
    return pos;
}

void EntryList::appendAll(std::vector<std::string> lines) {
    for (auto& line : lines)
        cutAtNul(line);
    ++revision_;
    if (!sorted_) {
        lines_.insert(lines_.end(), std::make_move_iterator(lines.begin()), std::make_move_iterator(lines.end()));
        return;
    }
    // A stable merge puts each new line after the old lines that sort equal to
    // it, and new lines sorting equal keep their order: what appending them one
    // by one gives.
    std::stable_sort(lines.begin(), lines.end(), lineLess);
    std::vector<std::string> merged;
    merged.reserve(lines_.size() + lines.size());
    std::merge(std::make_move_iterator(lines_.begin()), std::make_move_iterator(lines_.end()),
               std::make_move_iterator(lines.begin()), std::make_move_iterator(lines.end()), std::back_inserter(merged),
               lineLess);
    lines_ = std::move(merged);
}

void EntryList::replace(std::size_t pos, std::string line) {
    cutAtNul(line);
    lines_.at(pos) = std::move(line);
    ++revision_;
}

void EntryList::remove(std::size_t pos) {
    if (pos >= lines_.size())
        throw std::out_of_range("EntryList::remove");
    lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(pos));
    ++revision_;
}

void EntryList::clear() {
    lines_.clear();
    ++revision_;
}

void EntryList::assign(std::vector<std::string> lines) {
    for (auto& line : lines)
        cutAtNul(line);
    lines_ = std::move(lines);
    if (sorted_)
        std::stable_sort(lines_.begin(), lines_.end(), lineLess);
    ++revision_;
}

} // namespace ini
