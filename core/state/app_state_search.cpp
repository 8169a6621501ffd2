#include "state/app_state.h"

#include <algorithm>

#include "dictionary/dictionary_search.h"
#include "encoding/list_text.h"

namespace ini {

void AppState::Edit3Change(std::string_view utf8) {
    std::string text = utf8ToListText(utf8);
    // Only a new text starts the search again.
    if (text != edit3_) {
        panel1Visible_ = false;
        searchPos_ = -1;
        searchAnchor_ = {};
    }
    edit3_ = std::move(text);
    rebuildSearchHits();
}

void AppState::rebuildSearchHits() {
    l3_ = searchDictionary(dictionary_.lines(), edit3_);
    if (searchAnchor_.empty())
        return;
    // The position stays on its line while that is a hit; otherwise it goes
    // just before the next hit after the line's place, where the next step lands.
    const long row = searchAnchor_.follow(dictionary_.lines());
    const std::size_t place = row >= 0 ? static_cast<std::size_t>(row) : searchAnchor_.lastRow();
    const auto next = std::lower_bound(l3_.begin(), l3_.end(), place);
    searchPos_ = static_cast<long>(next - l3_.begin());
    if (row < 0 || next == l3_.end() || *next != place)
        --searchPos_;
}

void AppState::Button1Click() {
    panel1Visible_ = true;
    const auto hits = static_cast<long>(l3_.size());
    searchPos_ = searchPos_ < hits - 1 ? searchPos_ + 1 : 0;
    if (searchPos_ < hits) {
        const std::size_t line = l3_[static_cast<std::size_t>(searchPos_)];
        if (line < dictionary_.lines().size()) {
            setListBox3Selection(static_cast<long>(line));
            searchAnchor_ = selectionAnchor_;
        }
    }
    panel1Caption_ = std::to_string(searchPos_ + 1) + " z " + std::to_string(hits);
}

} // namespace ini
