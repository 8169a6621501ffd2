#pragma once

#include <string>
#include <string_view>

namespace ini {

// The application title: the executable's file name, cut at its first full
// stop, with every character after the first in lower case.
std::string applicationTitle(std::string_view executablePath);

// The text the standard error handler shows: the message, with a full stop
// added when its last character sorts after the full stop.
std::string standardErrorText(std::string message);

// The standard error text of the exception being handled; called inside a
// catch block. A FileError or any standard exception gives its message, memory
// exhausted "Out of memory", anything else "Unknown error".
std::string currentFailureText();

// The path of the running executable as the file system spells it (read from
// /proc/self/exe, never converted), or fallback when the system does not say.
std::string executablePath(std::string_view fallback);

// The main window's caption: the author's credit of this build.
std::string windowCaption();

// The folder of the executable, with a trailing separator.
std::string programDirOf(std::string_view executablePath);

// Sets the C library's allocator up for the program, once at its start; see
// the definition for why.
void setUpAllocator();

} // namespace ini
