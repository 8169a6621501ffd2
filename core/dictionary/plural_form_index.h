#pragma once

#include <cstddef>
#include <span>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace ini {

class DictionaryView;

// The plural forms a dictionary holds (pluralStem), by the key they belong
// to: what a translated file gets beside each key of its English. Keys are
// views of the dictionary's lines, which must outlive the index unchanged.
class PluralFormIndex {
public:
    PluralFormIndex() = default;
    // Each form's line is the last line with its key, as the view's index finds it.
    explicit PluralFormIndex(const DictionaryView& dictionary);

    // The positions of the lines of stem's forms, in dictionary order.
    std::span<const std::size_t> formsOf(std::string_view stem) const;

private:
    std::unordered_map<std::string_view, std::vector<std::size_t>> forms_;
};

} // namespace ini
