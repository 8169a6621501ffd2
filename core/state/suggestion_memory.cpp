/*
 * Answers suggestion lookups from a translation memory built out of the dictionary and its source
 * record. Both lookups go through memoryOf, which rebuilds when either revision differs, and both
 * bring the English to its record form first.
 */
#include "state/suggestion_memory.h"

#include "dictionary/source_record.h"
#include "memory/memory_sources.h"

namespace ini {

const TranslationMemory& SuggestionMemory::memoryOf(const EntryList& dictionary, const SourceRecord& record) {
    const std::array<std::uint64_t, 2> revisions = {dictionary.revision(), record.revision()};
    if (revisions_ != revisions) {
        memory_ = TranslationMemory();
        addDictionary(memory_, dictionary, record, "database.ini");
        memory_.build();
        // Stored last, so a build that throws is not taken for a finished one.
        revisions_ = revisions;
    }
    return memory_;
}

std::vector<Suggestion> SuggestionMemory::suggest(std::string_view english, const EntryList& dictionary,
                                                  const SourceRecord& record) {
    return memoryOf(dictionary, record).suggest(SourceRecord::recordForm(english));
}

bool SuggestionMemory::hasExact(std::string_view english, const EntryList& dictionary, const SourceRecord& record) {
    return !memoryOf(dictionary, record).exact(SourceRecord::recordForm(english), 1).empty();
}

} // namespace ini
