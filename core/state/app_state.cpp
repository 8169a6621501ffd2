#include "state/app_state.h"

#include "dictionary/key_index.h"
#include "encoding/windows1250.h"
#include "io/file_error.h"
#include "io/file_system.h"
#include "io/list_file.h"

#include <filesystem>

namespace ini {

AppState::AppState(std::string programDir, UserDialogs& dialogs)
    : programDir_(std::move(programDir)), dialogs_(dialogs) {}

std::string AppState::databasePath() const {
    return programDir_ + "database.ini";
}

std::string AppState::unreadableDictionaryPath() const {
    return databasePath() + ".unreadable";
}

std::string AppState::translationPath() const {
    return programDir_ + "translation.ini";
}

void AppState::LoadDictionary() {
    const std::string path = databasePath();
    // Only a missing file means an empty dictionary; a folder of that name is
    // reported like any file that cannot be read.
    std::error_code statError;
    if (!std::filesystem::exists(path, statError))
        return;
    try {
        listBox3_.assign(loadListFile(path));
    } catch (const FileError&) {
        unreadableDictionary_ = true;
        throw;
    }
}

void AppState::FormCreate() {
    LoadDictionary();
    RefreshCounters();
}

void AppState::FormActivate() {
    ReloadSymbolTable();
}

void AppState::ReloadSymbolTable() {
    symbols_.reload(translationPath());
}

void AppState::SaveSymbolTable() {
    symbols_.save(translationPath());
}

void AppState::RefreshCounters() {
    licznik1_ = std::to_string(listBox1_.size());
    licznik2_ = std::to_string(listBox2_.size());
    licznik3_ = std::to_string(listBox3_.size());
}

void AppState::setEdit2(std::string_view utf8) {
    Narrowed narrowed = utf8ToWindows1250(utf8);
    edit2_ = std::move(narrowed.bytes);
    edit2Unencodable_ = narrowed.unencodable;
}

void AppState::setListBox3Selection(long row) {
    listBox3Selection_ = row >= 0 && static_cast<std::size_t>(row) < listBox3_.size() ? row : -1;
}

const KeyIndex& AppState::dictionaryIndex() {
    if (dictionaryIndexRevision_ != listBox3_.revision() || !dictionaryIndex_.isOver(listBox3_)) {
        // The old index goes before the new one is built: two of a million
        // keys at once would double the memory this takes. The index reads
        // the keys from the list's lines, which stay as they are until the
        // revision changes.
        dictionaryIndex_ = KeyIndex();
        dictionaryIndex_ = KeyIndex::over(listBox3_);
        dictionaryIndexRevision_ = listBox3_.revision();
    }
    return dictionaryIndex_;
}

void AppState::porownajzbaza() {
    listBox3_.setSorted();
    listBox2_.assign(unknownEntries(listBox1_, dictionaryIndex()));
    RefreshCounters();
    // Sorting may have moved dictionary lines.
    rebuildSearchHits();
}

void AppState::Button12Click() {
    // A dictionary that could not be read at start-up is still the user's work:
    // keep it beside the new one instead of saving over it.
    if (unreadableDictionary_ && fileExists(databasePath())) {
        renameFile(databasePath(), unreadableDictionaryPath());
        unreadableDictionary_ = false;
    }
    saveTextFile(databasePath(), listBox3_.lines());
    RefreshCounters();
}

void AppState::afterDictionaryEdit() {
    RefreshCounters();
    porownajzbaza();
}

} // namespace ini
