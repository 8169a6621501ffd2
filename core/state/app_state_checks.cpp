/*
 * Runs the loaded file's checks on a translation taken from the dictionary or from the value
 * field.
 */
#include "state/app_state.h"

#include "entry/entry_rules.h"

namespace ini {

std::vector<EntryFinding> AppState::translationFindings(std::size_t row) {
    return loaded_.translationFindings(row, dictionary_.view(), dictionary_.fileTranslations());
}

std::vector<EntryFinding> AppState::dictionaryLineFindings(std::size_t row) {
    // Nothing here checks row, so it must be below the size of the dictionary list.
    const EntryParts line = splitEntry(dictionary_.lines()[row]);
    return loaded_.valueFindings(line.key, line.value);
}

std::vector<EntryFinding> AppState::valueFieldFindings() {
    return loaded_.valueFindings(edit1_, edit2_);
}

} // namespace ini
