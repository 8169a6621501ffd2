#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "entry/entry_list.h"
#include "state/line_anchor.h"

namespace ini {

// The search of the dictionary: the text typed, the lines that hold it and
// the position of the ">>" steps among them, which stays on its line as the
// dictionary changes.
class Search {
public:
    const std::string& text() const { return text_; }
    const std::vector<std::size_t>& hits() const { return hits_; } // rows of the dictionary
    long position() const { return position_; }
    bool panelVisible() const { return panelVisible_; }
    // "3 z 10" of the panel: the hit the last step went to and how many
    // there were then; it stays as it was while the hits change.
    const std::string& caption() const { return caption_; }

    // A new text (list form) starts the search again; the hits follow it.
    void setText(std::string text, const EntryList& dictionary);
    // After every change of the dictionary: the hits follow the text, as if
    // it had been typed again, and the position stays on its line while that
    // is a hit; otherwise it goes just before the next hit after the line's
    // place, where the next step lands.
    void follow(const EntryList& dictionary);
    // ">>": the position on the next hit (the first after the last), and the
    // row of its line, nothing when there is no hit.
    std::optional<std::size_t> step(const EntryList& dictionary);

private:
    std::string text_;
    std::vector<std::size_t> hits_;
    long position_ = 0;
    bool panelVisible_ = false;
    std::string caption_;
    LineAnchor anchor_; // the line of the position
};

} // namespace ini
