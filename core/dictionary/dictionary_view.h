#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "dictionary/key_index.h"
#include "entry/entry_list.h"

namespace ini {

class Dictionary;

// A dictionary's lines with the index of their keys as they stand, handed
// together to whatever reads the dictionary (the comparison, the translated
// copy, the checks, the counts of a pack), so the two never come apart.
class DictionaryView {
public:
    // The lines with an index built over them now; they must stay as they
    // are while the view is used.
    explicit DictionaryView(const EntryList& lines) : lines_(lines), own_(KeyIndex::over(lines)), index_(*own_) {}
    DictionaryView(const DictionaryView&) = delete;
    DictionaryView& operator=(const DictionaryView&) = delete;

    const EntryList& lines() const { return lines_; }
    const KeyIndex& index() const { return index_; }
    // The line that translates the key (the last that carries it), nullptr when there is none.
    std::optional<std::string_view> lineFor(std::string_view key) const {
        const long pos = index_.find(key);
        if (pos < 0)
            return std::nullopt;
        return lines_[static_cast<std::size_t>(pos)];
    }

private:
    friend class Dictionary;
    DictionaryView(const EntryList& lines, const KeyIndex& index) : lines_(lines), index_(index) {}

    const EntryList& lines_;
    std::optional<KeyIndex> own_;
    const KeyIndex& index_;
};

} // namespace ini
