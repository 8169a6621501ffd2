#include "state/app_state.h"

#include "entry/entry_rules.h"
#include "io/file_error.h"
#include "io/file_system.h"
#include "langfile/language_file_reader.h"
#include "state/user_dialogs.h"

namespace ini {

void AppState::Button6Click() {
    const std::optional<std::string> path = dialogs_.openFileName();
    if (path)
        openFile(*path);
}

void AppState::openFile(const std::string& chosen) {
    const std::string path = chosen; // the caller's string may be one of the captions emptied below
    // Nothing of an earlier file stays behind: until this one is read there is
    // no source and no target that a later command could write over.
    label6_ = "Load file";
    label8_.clear();
    loadedSource_.reset();
    writtenTranslation_.reset();
    edit1_.clear();
    edit2_.clear();
    reviewRow_ = -1;
    reviewing_ = false;
    listBox1_.clear();
    listBox2_.clear();
    // The whole file is read before the list changes, so a failed read leaves
    // the lists empty rather than half filled.
    LanguageFileContent content;
    std::optional<FileIdentity> identity;
    try {
        identity = regularFileIdentity(path);
        content = wczytajzpliku(path, symbols_);
        // A file that changed while it was read is no source to replace later.
        if (regularFileIdentity(path) != identity)
            identity.reset();
    } catch (const FileError& error) {
        RefreshCounters(); // the counters show the emptied lists
        throw FileError::cannotOpen(path, error);
    } catch (...) {
        RefreshCounters();
        throw;
    }
    listBox1_.assign(std::move(content.entries));
    listBox1_.setSorted();
    porownajzbaza();
    label6_ = path;
    loadedSource_ = identity;
    // A path too short to name a file in a folder gets no target.
    if (path.size() > 7)
        label8_ = translatedCopyPath(path);
    RefreshCounters();
    if (content.refusal)
        dialogs_.message("Warning", "Joomla 5 would not load this file, so a site shows none of its strings: " +
                                        refusalText(*content.refusal) +
                                        ". Its other lines are listed as Joomla reads each of them alone.");
    if (content.unencodableEntries > 0)
        dialogs_.message("Warning", unencodableWarning(content));
}

} // namespace ini
