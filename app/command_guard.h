#pragma once

#include <functional>
#include <string>

namespace ini {
class UserDialogs;
}

// Runs one command of a window. A command that fails (a FileError, memory
// exhausted, or any other exception) ends where it failed and its message is
// shown as the standard error box; nothing escapes into the event loop.
// Returns the message shown, empty when the command succeeded.
std::string runCommand(ini::UserDialogs& dialogs, const std::function<void()>& command);
