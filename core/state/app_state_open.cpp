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
    const std::string warning = loaded_.open(path, symbols_.table());
    porownajzbaza();
    if (!warning.empty())
        dialogs_.message("Warning", warning);
}

} // namespace ini
