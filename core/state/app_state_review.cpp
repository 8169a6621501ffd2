/*
 * Gives the review states of the loaded entries and steps to the next one to review. A row is a
 * position in the sorted entries of the loaded file, not a line of the dictionary.
 */
#include "state/app_state.h"

#include "entry/entry_rules.h"
#include "state/user_dialogs.h"

namespace ini {

const std::vector<EntryState>& AppState::entryStates() {
    // The return type must be spelled out: without it the lambda would return a copy, and the
    // reference passed on would dangle.
    return loaded_.states(dictionary_, [this]() -> const SourceRecord& { return sourceRecord(); });
}

StateCounts AppState::stateCounts() {
    return countStates(entryStates());
}

std::optional<std::string> AppState::recordedEnglish(std::size_t row) {
    if (row >= loaded_.entries().size())
        return std::nullopt;
    const auto english = sourceRecord().find(splitEntry(loaded_.entries()[row]).key);
    if (!english)
        return std::nullopt;
    return std::string(*english);
}

std::optional<std::string> AppState::translationOf(std::size_t row) {
    if (row >= loaded_.entries().size())
        return std::nullopt;
    // Only the dictionary is searched, not the translations a file keeps of its own.
    const long line = szukajwl3(loaded_.entries()[row], dictionary_.index());
    if (line < 0)
        return std::nullopt;
    return std::string(splitEntry(dictionary_.lines()[static_cast<std::size_t>(line)]).value);
}

void AppState::selectNextToReview(long row) {
    const std::vector<EntryState>& states = entryStates();
    const auto next = nextToReview(states, row);
    if (!next)
        return;
    fillFieldsFrom(loaded_.entries(), static_cast<long>(*next));
    // Set after fillFieldsFrom, so these values stand whatever that call leaves in the same
    // fields.
    reviewRow_ = static_cast<long>(*next);
    if (states[*next] == EntryState::NeedsReview) {
        reviewing_ = true;
        edit2_ = translationOf(*next).value_or(std::string());
    }
}

} // namespace ini
