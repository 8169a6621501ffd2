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

void AppState::openFile(const std::string& path) {
    label6_ = path;
    edit1_.clear();
    edit2_.clear();
    edit2Unencodable_.reset();
    listBox1_.clear();
    listBox2_.clear();
    if (!fileExists(path)) {
        RefreshCounters();
        return;
    }
    // The whole file is read before the list changes, so a failed read leaves
    // the lists empty rather than half filled.
    LanguageFileContent content;
    try {
        content = wczytajzpliku(path, symbols_);
    } catch (const FileError&) {
        RefreshCounters(); // the counters show the emptied lists
        throw;
    }
    listBox1_.assign(std::move(content.entries));
    listBox1_.setSorted();
    porownajzbaza();
    if (path.size() > 7)
        label8_ = directoryPart(path) + "translated__" + ostatniczlon(path);
    RefreshCounters();
    if (content.unencodableEntries > 0)
        dialogs_.message("Warning", unencodableWarning(content));
}

} // namespace ini
