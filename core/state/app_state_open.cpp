#include "state/app_state.h"

#include "state/user_dialogs.h"

namespace ini {

bool AppState::openWithDialog() {
    const std::optional<std::string> path = dialogs_.openFileName();
    if (!path)
        return false;
    openFile(*path);
    return true;
}

void AppState::openFile(const std::string& chosen) {
    const std::string path = chosen; // the caller's string may be the source emptied below
    // Nothing of an earlier file stays behind, also when this one fails.
    edit1_.clear();
    edit2_.clear();
    reviewRow_ = -1;
    reviewing_ = false;
    // While the file is read as entries, the dictionary gets ready for the
    // comparison and the states that follow it: at a million lines its sort,
    // its index and reading the record of sources took half a second after
    // the reading (bench/README.md, "Opening together with the states").
    const std::string warning = loaded_.open(path, symbols_.table(), [this] {
        dictionary_.readSourcesAhead();
        dictionary_.sortKeepingSaved();
        dictionary_.index();
    });
    porownajzbaza();
    if (!warning.empty())
        dialogs_.message("Warning", warning);
}

} // namespace ini
