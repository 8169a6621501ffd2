/*
 * Ties the dictionary, the loaded file, the search and the symbol table together: the commands
 * here call the part concerned and show the warnings or refusals it returns as dialogs. Text typed
 * into the value and search fields is turned from UTF-8 into list text first. After the dictionary
 * changes, porownajzbaza brings the comparison, the selection and the search hits back in line
 * with it.
 */
#include "state/app_state.h"

#include <functional>

#include "encoding/list_text.h"
#include "state/user_dialogs.h"

namespace ini {

// The two paths are built from programDir_, not from the parameter, which has been moved from by
// then; programDir_ must therefore stay declared before dictionary_ and symbols_.
AppState::AppState(std::string programDir, UserDialogs& dialogs)
    : programDir_(std::move(programDir)), dialogs_(dialogs), dictionary_(programDir_ + "database.ini"),
      symbols_(programDir_ + "translation.ini") {}

void AppState::loadDictionary() {
    if (const std::string warning = dictionary_.load(Dictionary::CutShort::KeepAside); !warning.empty())
        dialogs_.message("Warning", warning);
}

void AppState::reloadChangedSymbolTable() {
    if (const std::string warning = symbols_.reloadIfChanged(); !warning.empty())
        dialogs_.message("Warning", warning);
}

void AppState::reloadSymbolTable() {
    if (const std::string warning = symbols_.reload(); !warning.empty())
        dialogs_.message("Warning", warning);
}

void AppState::saveSymbolTable() {
    symbols_.save(std::bind_front(&AppState::tellKeptAside, this), &dictionary_.unreadFile());
}

void AppState::addSymbolPair(std::string_view fromUtf8, std::string_view toUtf8) {
    if (const auto refusal = symbols_.addPair(fromUtf8, toUtf8))
        dialogs_.message("Add", *refusal);
}

void AppState::tellKeptAside(const std::string& message) {
    dialogs_.message("Save", message);
}

void AppState::setEdit2(std::string_view utf8) {
    edit2_ = utf8ToListText(utf8);
}

std::optional<std::string_view> AppState::dictionaryLineFor(std::string_view key) {
    return dictionary_.lineFor(key);
}

const std::string* AppState::ownLineFor(std::string_view key) {
    return dictionary_.fileTranslations().forFile(loaded_.place()).lineFor(key, dictionary_.lineFor(key).has_value());
}

void AppState::porownajzbaza() {
    dictionary_.sortKeepingSaved();
    // The comparison comes after the sort, and the selection and search hits after both, because
    // they hold row numbers that the sort can make stale.
    loaded_.compareWith(dictionary_);
    // Sorting may have moved dictionary lines.
    followSelection();
    rebuildSearchHits();
}

bool AppState::saveDictionary() {
    // Held from the look at the files to the end of the save, so that no
    // other run writes between them.
    const Dictionary::Held held(dictionary_);
    if (dictionary_.changedOnDisk()) {
        switch (dialogs_.askYesNoCancel(
            "Confirm", "\"" + databasePath() +
                           "\" was changed by another program since it was read.\n\n"
                           "Yes: merge: the changes made here win, the lines changed only there are taken from it.\n"
                           "No: overwrite it with the dictionary as shown here.\n"
                           "Cancel: save nothing.")) {
        case UserDialogs::Answer::Yes: {
            // The step lasts to the end of this block, so the merge and the comparison after it
            // are undone together.
            const auto step = recordStep("Merge Database");
            dictionary_.mergeWithDisk();
            porownajzbaza();
            break;
        }
        case UserDialogs::Answer::No:
            // Goes on to the save below, which writes the dictionary as it stands in memory.
            break;
        case UserDialogs::Answer::Cancel:
            // Also tells mayClose that nothing was saved, which keeps the program open.
            return false;
        }
    }
    dictionary_.save(std::bind_front(&AppState::tellKeptAside, this), &symbols_.unreadFile());
    return true;
}

SourceRecord& AppState::sourceRecord() {
    std::string problem;
    SourceRecord& record = dictionary_.sources(&problem);
    if (!problem.empty())
        dialogs_.message("Warning",
                         "The record of sources \"" + sourcesPath() + "\" cannot be read (" + problem +
                             "). No translation is marked for review; \"Save database\" keeps the file as \"" +
                             unreadableSourcesPath() + "\".");
    // Returned even after a failed read, so callers need no error path of their own.
    return record;
}

void AppState::setEdit3(std::string_view utf8) {
    search_.setText(utf8ToListText(utf8), dictionary_.lines());
}

void AppState::searchNext() {
    // With no hit to go to, the selection stays where it was. Otherwise setListBox3Selection also
    // renews the anchor that later sorts follow.
    if (const auto line = search_.step(dictionary_.lines()))
        setListBox3Selection(static_cast<long>(*line));
}

} // namespace ini
