/*
 * Feeds a translation memory with pairs of English and translated entry, joined by key: a
 * dictionary with its record of sources, or a translated file with its English file. Either way
 * the file's name is registered first, and the number it gets goes with each pair. The pairs wait
 * in the memory until its build().
 */
#include "memory/memory_sources.h"

#include <unordered_map>

#include "dictionary/source_record.h"
#include "encoding/list_text.h"
#include "entry/entry_rules.h"
#include "memory/suggestion_mark.h"
#include "memory/translation_memory.h"

namespace ini {

void addDictionary(TranslationMemory& memory, const EntryList& dictionary, const SourceRecord& record,
                   std::string file) {
    const std::uint32_t number = memory.addFile(std::move(file));
    for (const std::string_view line : dictionary) {
        const std::string_view key = splitEntry(line).key;
        if (key.empty())
            continue;
        if (const auto english = record.find(key); english && !suggestedFrom(*english))
            memory.add(*english, line, number);
    }
}

void addTranslatedFile(TranslationMemory& memory, std::span<const std::string_view> translated,
                       std::span<const std::string_view> english, std::string file) {
    std::unordered_map<std::string_view, std::string_view> englishOf;
    for (const std::string_view entry : english) {
        const EntryParts parts = splitEntry(entry);
        // When a key occurs twice in the English file, the last value counts.
        englishOf.insert_or_assign(parts.key, parts.value);
    }
    // The English goes through keep(), which copies it into the memory, so the map and the English
    // entries are needed only during this call.
    const std::uint32_t number = memory.addFile(std::move(file));
    for (const std::string_view entry : translated)
        if (const auto found = englishOf.find(splitEntry(entry).key); found != englishOf.end())
            memory.add(memory.keep(SourceRecord::recordForm(found->second)), entry, number);
}

} // namespace ini
