#pragma once

#include <cstddef>

#include "entry/entry_list.h"

namespace ini {

class Dictionary;
class TranslationMemory;

// Adds to the dictionary, for each entry of words whose key it lacks, the
// memory's best suggestion of the same English, the first entry of a key
// first, and records it in the record of sources as needing review
// (suggestion_mark.h). Returns how many lines went in. The memory's pairs
// are read before the dictionary changes.
std::size_t applyExactSuggestions(const EntryList& words, const TranslationMemory& memory, Dictionary& dictionary);

} // namespace ini
