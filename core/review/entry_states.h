#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "dictionary/file_translations.h"
#include "entry/entry_list.h"

namespace ini {

class KeyIndex;
class SourceRecord;

// Where an entry of a loaded file stands against the dictionary.
enum class EntryState : unsigned char {
    Untranslated, // the dictionary lacks its key
    NeedsReview,  // the dictionary has it, made from an English other than the entry's now
    Translated,   // the dictionary has it, made from this English or from one not recorded
};

// The state of every entry of words, in their order. ownEnglish (when given:
// the English the file's entries were made from where it differs from the
// record, KEY=English lines) stands for the record of its keys.
std::vector<EntryState> entryStates(std::span<const std::string_view> words, const KeyIndex& dictionaryIndex,
                                    const SourceRecord& record, const FileTranslations::Own* ownEnglish = nullptr);
// The same where known tells, for each word, whether the dictionary has its key.
std::vector<EntryState> entryStates(std::span<const std::string_view> words, const std::vector<bool>& known,
                                    const SourceRecord& record, const FileTranslations::Own* ownEnglish = nullptr);

// The entries in each state.
struct StateCounts {
    std::size_t untranslated = 0;
    std::size_t needsReview = 0;
    std::size_t translated = 0;
};
StateCounts countStates(const std::vector<EntryState>& states);

// The first entry after row (or from the start when row is -1) that is
// untranslated or needs review, going on from the start after the last one;
// nothing when there is none.
std::optional<std::size_t> nextToReview(const std::vector<EntryState>& states, long row);

} // namespace ini
