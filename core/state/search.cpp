/*
 * Finds the dictionary lines that hold a text and steps through them in a circle. setText and
 * follow rebuild the hits; step moves the position and anchors its line, which the next follow
 * uses to find the place again.
 */
#include "state/search.h"

#include <algorithm>

#include "dictionary/dictionary_search.h"

namespace ini {

void Search::setText(std::string text, const EntryList& dictionary) {
    if (text != text_) {
        panelVisible_ = false;
        position_ = -1;
        anchor_ = {};
    }
    text_ = std::move(text);
    follow(dictionary);
}

void Search::follow(const EntryList& dictionary) {
    hits_ = searchDictionary(dictionary, text_);
    if (anchor_.empty())
        return;
    const long row = anchor_.follow(dictionary);
    const std::size_t place = row >= 0 ? static_cast<std::size_t>(row) : anchor_.lastRow();
    const auto next = std::lower_bound(hits_.begin(), hits_.end(), place);
    position_ = static_cast<long>(next - hits_.begin());
    // With hits 2, 5, 9 and the line now at row 6, no longer a hit, next is index 2; stepping back
    // to 1 makes the next step land on row 9.
    if (row < 0 || next == hits_.end() || *next != place)
        --position_;
}

std::optional<std::size_t> Search::step(const EntryList& dictionary) {
    panelVisible_ = true;
    const auto count = static_cast<long>(hits_.size());
    position_ = position_ < count - 1 ? position_ + 1 : 0;
    caption_ = std::to_string(position_ + 1) + " z " + std::to_string(count);
    if (position_ >= count)
        return std::nullopt;
    const std::size_t line = hits_[static_cast<std::size_t>(position_)];
    if (line >= dictionary.size())
        return std::nullopt;
    anchor_ = LineAnchor(dictionary, line);
    return line;
}

} // namespace ini
