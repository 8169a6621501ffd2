#include "state/app_state.h"

#include "dictionary/dictionary_search.h"
#include "encoding/windows1250.h"

namespace ini {

void AppState::Edit3Change(std::string_view utf8) {
    Narrowed narrowed = utf8ToWindows1250(utf8);
    edit3_ = std::move(narrowed.bytes);
    edit3Unencodable_ = narrowed.unencodable.has_value();
    rebuildSearchHits();
}

void AppState::rebuildSearchHits() {
    // A character the code page lacks stands on no dictionary line.
    if (edit3Unencodable_)
        l3_.clear();
    else
        l3_ = searchDictionary(listBox3_, edit3_);
    panel1Visible_ = false;
    searchPos_ = -1;
}

void AppState::Button1Click() {
    panel1Visible_ = true;
    const auto hits = static_cast<long>(l3_.size());
    searchPos_ = searchPos_ < hits - 1 ? searchPos_ + 1 : 0;
    if (searchPos_ < hits) {
        const std::size_t line = l3_[static_cast<std::size_t>(searchPos_)];
        if (line < listBox3_.size())
            listBox3Selection_ = static_cast<long>(line);
    }
    panel1Caption_ = std::to_string(searchPos_ + 1) + " z " + std::to_string(hits);
}

} // namespace ini
