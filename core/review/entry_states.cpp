/*
 * Gives each entry a state from two questions, whether the dictionary knows its key and whether
 * its English differs from the recorded one, then counts the states and finds the next entry
 * needing work. The first entryStates only turns index lookups into flags for the second. States
 * stay parallel to words, so a position found by nextToReview is also the entry's row.
 */
#include "review/entry_states.h"

#include "dictionary/key_index.h"
#include "dictionary/source_record.h"
#include "entry/entry_rules.h"
#include "io/in_threads.h"

namespace ini {

std::vector<EntryState> entryStates(std::span<const std::string_view> words, const KeyIndex& dictionaryIndex,
                                    const SourceRecord& record, const FileTranslations::Own* ownEnglish) {
    return entryStates(words, knownKeys(dictionaryIndex.findEntries(words)), record, ownEnglish);
}

std::vector<EntryState> entryStates(std::span<const std::string_view> words, const std::vector<bool>& known,
                                    const SourceRecord& record, const FileTranslations::Own* ownEnglish) {
    // Only an entry the dictionary has is looked up in the record. A million
    // of them wait on memory at every lookup: the parts of the list run at once.
    std::vector<unsigned char> differing(known.begin(), known.end());
    forEachPart(words.size(), std::size_t{1} << 14, [&](std::size_t begin, std::size_t end) {
        record.keepDiffering(words.subspan(begin, end - begin), std::span(differing).subspan(begin, end - begin));
    });
    std::vector<EntryState> states(words.size(), EntryState::Translated);
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (!known[i])
            states[i] = EntryState::Untranslated;
        else if (differing[i])
            states[i] = EntryState::NeedsReview;
    }
    if (ownEnglish != nullptr && !ownEnglish->empty())
        for (std::size_t i = 0; i < words.size(); ++i) {
            if (!known[i])
                continue;
            const EntryParts parts = splitEntry(words[i]);
            // The file's own English overrules the record both ways: it can also turn NeedsReview
            // back into Translated. A key it lacks keeps its state.
            if (const auto recorded = ownEnglish->find(parts.key); recorded != ownEnglish->end())
                states[i] = splitEntry(recorded->second).value != parts.value ? EntryState::NeedsReview
                                                                              : EntryState::Translated;
        }
    return states;
}

StateCounts countStates(const std::vector<EntryState>& states) {
    StateCounts counts;
    for (const EntryState state : states) {
        switch (state) {
        case EntryState::Untranslated:
            ++counts.untranslated;
            break;
        case EntryState::NeedsReview:
            ++counts.needsReview;
            break;
        case EntryState::Translated:
            ++counts.translated;
            break;
        }
    }
    return counts;
}

std::optional<std::size_t> nextToReview(const std::vector<EntryState>& states, long row) {
    const std::size_t size = states.size();
    // A negative row or one past the end starts at 0. With 5 states, row 4 gives start 5, which
    // the modulo below wraps to 0.
    const std::size_t start = row < 0 || static_cast<std::size_t>(row) >= size ? 0 : static_cast<std::size_t>(row) + 1;
    // Visits each position once and row itself last, so a lone entry left to review is found
    // again. With no states the loop never runs, and the modulo never divides by zero.
    for (std::size_t step = 0; step < size; ++step) {
        const std::size_t at = (start + step) % size;
        if (states[at] != EntryState::Translated)
            return at;
    }
    return std::nullopt;
}

} // namespace ini
