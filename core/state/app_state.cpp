#include "state/app_state.h"

#include <functional>

#include "dictionary/key_index.h"
#include "encoding/list_text.h"
#include "io/file_error.h"
#include "io/file_system.h"
#include "io/list_file.h"
#include "state/user_dialogs.h"

namespace ini {

AppState::AppState(std::string programDir, UserDialogs& dialogs)
    : programDir_(std::move(programDir)), dialogs_(dialogs),
      dictionary_(programDir_ + "database.ini"), unreadSymbolTable_{programDir_ + "translation.ini",
                                                                    "The symbol table file"} {}

std::string AppState::databasePath() const {
    return dictionary_.path();
}

std::string AppState::unreadableDictionaryPath() const {
    return dictionary_.unreadablePath();
}

std::string AppState::sourcesPath() const {
    return dictionary_.sourcesPath();
}

std::string AppState::unreadableSourcesPath() const {
    return dictionary_.unreadableSourcesPath();
}

std::string AppState::translationPath() const {
    return programDir_ + "translation.ini";
}

void AppState::LoadDictionary() {
    dictionary_.load();
}

void AppState::FormCreate() {
    LoadDictionary();
    RefreshCounters();
}

void AppState::FormActivate() {
    // An unchanged file is not read again: edits in the symbol window stay
    // until they are saved or the program asks about them on closing.
    if (regularFileIdentity(translationPath()) != symbolFileIdentity_)
        ReloadSymbolTable();
}

void AppState::ReloadSymbolTable() {
    // Stamped before reading: a change made during the read is read next
    // time, and a file that failed is not tried again until it changes.
    symbolFileIdentity_ = regularFileIdentity(translationPath());
    const std::uint64_t before = symbols_.lines().revision();
    try {
        symbols_.reload(translationPath());
    } catch (...) {
        unreadSymbolTable_.unread = true;
        throw;
    }
    unreadSymbolTable_.unread = false;
    if (symbols_.lines().revision() == before)
        return; // no file: the table stays as it is
    savedSymbolRevision_ = symbols_.lines().revision();
    if (!symbols_.refusedLines().empty())
        dialogs_.message("Warning", refusedPairsWarning(symbols_.refusedLines()));
}

void AppState::SaveSymbolTable() {
    if (const auto message = keepUnreadAside(translationPath(), {&dictionary_.unreadFile(), &unreadSymbolTable_}))
        tellKeptAside(*message);
    symbols_.save(translationPath());
    symbolFileIdentity_ = regularFileIdentity(translationPath());
    savedSymbolRevision_ = symbols_.lines().revision();
    unreadSymbolTable_.unread = false;
}

void AppState::tellKeptAside(const std::string& message) {
    dialogs_.message("Save", message);
}

void AppState::RefreshCounters() {
    licznik1_ = std::to_string(listBox1_.size());
    licznik2_ = std::to_string(listBox2_.size());
    licznik3_ = std::to_string(dictionary_.lines().size());
}

void AppState::setEdit2(std::string_view utf8) {
    edit2_ = utf8ToListText(utf8);
}

const std::string* AppState::dictionaryLineFor(std::string_view key) {
    return dictionary_.lineFor(key);
}

void AppState::porownajzbaza() {
    dictionary_.sortKeepingSaved();
    listBox2_.assign(unknownEntries(listBox1_, dictionary_.index()));
    RefreshCounters();
    // Sorting may have moved dictionary lines.
    followSelection();
    rebuildSearchHits();
}

void AppState::Button12Click() {
    dictionary_.save(std::bind_front(&AppState::tellKeptAside, this), &unreadSymbolTable_);
    RefreshCounters();
}

void AppState::afterDictionaryEdit() {
    RefreshCounters();
    porownajzbaza();
}

} // namespace ini
