#pragma once

#include <cstddef>
#include <span>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "entry/entry_list.h"

namespace ini {

class KeyIndex;

// The plural forms a dictionary holds (pluralStem), by the key they belong
// to: what a translated file gets beside each key of its English. Keys are
// views of the dictionary's lines, which must outlive the index unchanged.
class PluralFormIndex {
public:
    PluralFormIndex() = default;
    // Each form's line is the last line with its key, as index finds it.
    PluralFormIndex(const EntryList& dictionary, const KeyIndex& index);

    // The positions of the lines of stem's forms, in dictionary order.
    std::span<const std::size_t> formsOf(std::string_view stem) const;

private:
    std::unordered_map<std::string_view, std::vector<std::size_t>> forms_;
};

} // namespace ini
