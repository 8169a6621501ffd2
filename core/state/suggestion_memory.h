#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "entry/entry_list.h"
#include "memory/translation_memory.h"

namespace ini {

class SourceRecord;

// The translation memory of the dictionary's own translations, for the
// window's suggestions: built when first asked for and again only after the
// dictionary or its record changed, since the memory holds views of both.
class SuggestionMemory {
public:
    // Suggestions for an English text of the loaded file (list text).
    std::vector<Suggestion> suggest(std::string_view english, const EntryList& dictionary, const SourceRecord& record);
    // Whether a translation of the same English exists.
    bool hasExact(std::string_view english, const EntryList& dictionary, const SourceRecord& record);

private:
    const TranslationMemory& memoryOf(const EntryList& dictionary, const SourceRecord& record);

    TranslationMemory memory_;
    std::optional<std::array<std::uint64_t, 2>> revisions_; // of the dictionary and the record
};

} // namespace ini
