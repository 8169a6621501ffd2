#pragma once

#include <span>
#include <string>

#include "entry/entry_list.h"

namespace ini {

class SourceRecord;
class TranslationMemory;

// Adds the pairs of the dictionary's translations with the English the record
// holds for their keys; a translation taken from a suggestion and not yet
// confirmed is left out (the pair it came from is there already). The
// dictionary and the record must outlive the memory, unchanged.
void addDictionary(TranslationMemory& memory, const EntryList& dictionary, const SourceRecord& record,
                   std::string file);

// Adds the pairs of a translated file's entries with the entries of the same
// keys in its English file (both list text); the translated entries must
// outlive the memory.
void addTranslatedFile(TranslationMemory& memory, std::span<const std::string_view> translated,
                       std::span<const std::string_view> english, std::string file);

} // namespace ini
