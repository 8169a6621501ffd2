#pragma once

#include <functional>

namespace ini {
class UserDialogs;
}

// Runs one command of a window. A command that fails (a FileError, or any
// other standard exception) ends where it failed and its message is shown as
// the standard error box; nothing escapes into the event loop.
void runCommand(ini::UserDialogs& dialogs, const std::function<void()>& command);
