/*
 * Fills the dictionary's gaps from the memory in two passes: the first collects a line and a mark
 * for each unknown entry that has an exact match, the second adds the lines and records the marks
 * of those that went in. The lines are built as copies first, because the memory may refer to
 * lines of the very dictionary the second pass changes.
 */
#include "memory/applied_suggestions.h"

#include "dictionary/dictionary.h"
#include "dictionary/dictionary_editing.h"
#include "dictionary/key_index.h"
#include "dictionary/source_record.h"
#include "encoding/list_text.h"
#include "entry/entry_rules.h"
#include "memory/suggestion_mark.h"
#include "memory/translation_memory.h"

namespace ini {

std::size_t applyExactSuggestions(const EntryList& words, const TranslationMemory& memory, Dictionary& dictionary) {
    std::vector<std::string> lines;
    std::vector<std::string> marks;
    for (const std::string& entry : unknownEntries(words, dictionary.index())) {
        const EntryParts parts = splitEntry(entry);
        const std::vector<Suggestion> best = memory.exact(SourceRecord::recordForm(parts.value), 1);
        if (best.empty())
            continue;
        // lines and marks grow together, so that the callback below can use one position for both.
        lines.push_back(std::string(parts.key) + '=' + std::string(best.front().translation));
        marks.push_back(suggestionMark(best.front().key, parts.value));
    }
    const EntryList added(std::move(lines));
    SourceRecord& record = dictionary.sources();
    std::size_t count = 0;
    addAllEntries(added, dictionary, MergePolicy::Keep, {}, [&](std::size_t line, bool) {
        record.set(splitEntry(added[line]).key, marks[line]);
        ++count;
    });
    return count;
}

} // namespace ini
