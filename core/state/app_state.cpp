#include "state/app_state.h"

#include "dictionary/dictionary_file.h"
#include "dictionary/key_index.h"
#include "encoding/list_text.h"
#include "io/file_error.h"
#include "io/file_system.h"
#include "io/list_file.h"
#include "state/user_dialogs.h"

namespace ini {

AppState::AppState(std::string programDir, UserDialogs& dialogs)
    : programDir_(std::move(programDir)), dialogs_(dialogs), sources_(databasePath()) {}

std::string AppState::databasePath() const {
    return programDir_ + "database.ini";
}

std::string AppState::unreadableDictionaryPath() const {
    return followLinks(databasePath()) + ".unreadable";
}

std::string AppState::sourcesPath() const {
    return sources_.path();
}

std::string AppState::unreadableSourcesPath() const {
    return sources_.unreadablePath();
}

std::string AppState::translationPath() const {
    return programDir_ + "translation.ini";
}

void AppState::LoadDictionary() {
    const std::string path = databasePath();
    // Only a missing file means an empty dictionary; a folder of that name, or
    // one that cannot even be looked at, is reported like any file that cannot
    // be read.
    if (isMissing(path))
        return;
    try {
        // The whole file is read into a list of its own before it replaces the
        // dictionary, so a failure part-way (memory exhausted included) leaves
        // the dictionary as it was.
        DictionaryFileContent content = readDictionaryFile(path);
        listBox3_.assign(std::move(content.lines));
        dictionaryFormat_ = content.format;
    } catch (...) {
        unreadableDictionary_ = true;
        throw;
    }
    savedDictionaryRevision_ = listBox3_.revision();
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
        unreadableSymbolTable_ = true;
        throw;
    }
    unreadableSymbolTable_ = false;
    if (symbols_.lines().revision() == before)
        return; // no file: the table stays as it is
    savedSymbolRevision_ = symbols_.lines().revision();
    if (!symbols_.refusedLines().empty())
        dialogs_.message("Warning", refusedPairsWarning(symbols_.refusedLines()));
}

void AppState::SaveSymbolTable() {
    keepUnreadFileAside(translationPath());
    symbols_.save(translationPath());
    symbolFileIdentity_ = regularFileIdentity(translationPath());
    savedSymbolRevision_ = symbols_.lines().revision();
    unreadableSymbolTable_ = false;
}

void AppState::keepUnreadFileAside(const std::string& path) {
    // A file that could not be read is still the user's work: keep it beside
    // the new one instead of saving over it. database.ini and translation.ini
    // may be links to one file, so a save of either looks at both. Anything
    // but a regular file stays where it is, and the save refuses to replace it.
    const std::optional<FileIdentity> written = regularFileIdentity(path);
    if (!written)
        return;
    const auto isWritten = [&](const std::string& other) {
        const std::optional<FileIdentity> identity = regularFileIdentity(other);
        return identity && identity->sameFile(*written);
    };
    const bool dictionary = unreadableDictionary_ && isWritten(databasePath());
    const bool symbols = unreadableSymbolTable_ && isWritten(translationPath());
    if (!dictionary && !symbols)
        return;
    const std::string target = followLinks(path);
    const std::string keptAside = moveAside(target, target + ".unreadable");
    unreadableDictionary_ = unreadableDictionary_ && !dictionary;
    unreadableSymbolTable_ = unreadableSymbolTable_ && !symbols;
    dialogs_.message("Save", std::string(dictionary ? "The dictionary file" : "The symbol table file") +
                                 " that could not be read was kept as \"" + keptAside + "\".");
}

void AppState::RefreshCounters() {
    licznik1_ = std::to_string(listBox1_.size());
    licznik2_ = std::to_string(listBox2_.size());
    licznik3_ = std::to_string(listBox3_.size());
}

void AppState::setEdit2(std::string_view utf8) {
    edit2_ = utf8ToListText(utf8);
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

const std::string* AppState::dictionaryLineFor(std::string_view key) {
    const long pos = dictionaryIndex().find(key);
    return pos < 0 ? nullptr : &listBox3_[static_cast<std::size_t>(pos)];
}

void AppState::porownajzbaza() {
    // A dictionary that is only sorted holds nothing new to save.
    const bool saved = !dictionaryUnsaved();
    listBox3_.setSorted();
    if (saved)
        savedDictionaryRevision_ = listBox3_.revision();
    listBox2_.assign(unknownEntries(listBox1_, dictionaryIndex()));
    RefreshCounters();
    // Sorting may have moved dictionary lines.
    followSelection();
    rebuildSearchHits();
}

void AppState::Button12Click() {
    keepUnreadFileAside(databasePath());
    // The record goes first: the dictionary is never saved without it.
    sources_.save();
    saveDictionaryFile(databasePath(), listBox3_.lines(), dictionaryFormat_);
    unreadableDictionary_ = false;
    savedDictionaryRevision_ = listBox3_.revision();
    history_.markSaved();
    RefreshCounters();
}

void AppState::afterDictionaryEdit() {
    RefreshCounters();
    porownajzbaza();
}

} // namespace ini
