#include "command_guard.h"

#include <exception>

#include "state/app_shell.h"
#include "state/user_dialogs.h"

void runCommand(ini::UserDialogs& dialogs, const std::function<void()>& command) {
    try {
        command();
    } catch (const std::exception& failure) { // FileError among them
        dialogs.error(ini::standardErrorText(failure.what()));
    }
}
