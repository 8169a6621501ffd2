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

// The main window's caption: the author's credit of this build.
std::string windowCaption();

// The folder of the executable, with a trailing separator.
std::string programDirOf(std::string_view executablePath);

} // namespace ini
