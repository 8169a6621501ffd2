/*
 * Serves the pane beside the lists: the key field is matched to a row of the loaded file, and that
 * row gives the English, the translation and the suggestions. The row is looked up anew at each
 * call, so the answers follow the key field and the loaded entries.
 */
#include "state/app_state.h"

#include "entry/entry_rules.h"

namespace ini {

long AppState::selectedEntryRow() const {
    if (edit1_.empty())
        return -1;
    const EntryList& entries = loaded_.entries();
    // With the same key on rows 2 and 7 and review standing on 7, this gives 7, where the search
    // below would give 2. The bounds and key checks drop a review row that no longer fits the
    // field.
    if (reviewRow_ >= 0 && static_cast<std::size_t>(reviewRow_) < entries.size() &&
        loadedEntryKey(entries[static_cast<std::size_t>(reviewRow_)]) == edit1_)
        return reviewRow_;
    for (std::size_t row = 0; row < entries.size(); ++row)
        if (loadedEntryKey(entries[row]) == edit1_)
            return static_cast<long>(row);
    return -1;
}

long AppState::selectEntryOf(std::string_view key) {
    const EntryList& entries = loaded_.entries();
    for (std::size_t row = 0; row < entries.size(); ++row)
        if (loadedEntryKey(entries[row]) == key) {
            fillFieldsFrom(entries, static_cast<long>(row));
            return static_cast<long>(row);
        }
    return -1;
}

std::optional<std::string> AppState::selectedEnglish() const {
    const long row = selectedEntryRow();
    if (row < 0)
        return std::nullopt;
    return lewyprawy('p', loaded_.entries()[static_cast<std::size_t>(row)]);
}

std::optional<std::string> AppState::selectedTranslation() {
    const long row = selectedEntryRow();
    if (row < 0)
        return std::nullopt;
    return translationOf(static_cast<std::size_t>(row));
}

std::vector<Suggestion> AppState::selectedSuggestions() {
    const auto english = selectedEnglish();
    // A key that already has a translation gets no suggestions.
    if (!english || selectedTranslation())
        return {};
    return suggestions_.suggest(*english, dictionary_.lines(), sourceRecord());
}

bool AppState::hasExactSuggestion(std::size_t unknownRow) {
    if (unknownRow >= loaded_.unknown().size())
        return false;
    return suggestions_.hasExact(lewyprawy('p', loaded_.unknown()[unknownRow]), dictionary_.lines(), sourceRecord());
}

void AppState::editTranslation() {
    if (const auto translation = selectedTranslation()) {
        edit2_ = *translation;
        // Makes addOneWord use MergePolicy::Replace, so the edited line goes in without the check
        // boxes having a say.
        reviewing_ = true;
    }
}

void AppState::useBestSuggestion() {
    if (const std::vector<Suggestion> found = selectedSuggestions(); !found.empty())
        edit2_ = std::string(found.front().translation);
}

} // namespace ini
