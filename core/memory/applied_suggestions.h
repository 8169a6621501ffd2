#pragma once

#include <cstddef>

#include "entry/entry_list.h"

namespace ini {

class KeyIndex;
class SourceRecord;
class TranslationMemory;

// Adds to the dictionary, for each entry of words whose key it lacks, the
// memory's best suggestion of the same English, the first entry of a key
// first, and records it as needing review (suggestion_mark.h). Returns how
// many lines went in. The memory's pairs are read before the dictionary
// changes.
std::size_t applyExactSuggestions(const EntryList& words, const TranslationMemory& memory, EntryList& dictionary,
                                  const KeyIndex& dictionaryIndex, SourceRecord& record);

} // namespace ini
