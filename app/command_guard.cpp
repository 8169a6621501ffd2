#include "command_guard.h"

#include "state/app_shell.h"
#include "state/user_dialogs.h"

std::string runCommand(ini::UserDialogs& dialogs, const std::function<void()>& command) {
    try {
        command();
    } catch (...) { // FileError, memory exhausted and every other failure alike
        std::string shown = ini::currentFailureText();
        dialogs.error(shown);
        return shown;
    }
    return {};
}
