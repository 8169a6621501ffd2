#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "entry/entry_list.h"

namespace ini {

// Positions of the dictionary lines that contain the text, byte for byte, in
// ascending order; none for a blank text.
std::vector<std::size_t> searchDictionary(const EntryList& dictionary, std::string_view text);

} // namespace ini
