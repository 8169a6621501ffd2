#pragma once

#include <string>
#include <vector>

#include "entry/line_store.h"

namespace ini {

// Loads a whole list from a file (see splitListLines); a file that cannot be
// read throws FileError with "Cannot open file "path". reason".
std::vector<std::string> loadListFile(const std::string& path);

// Saves every line followed by CR LF, atomically; a failure throws FileError
// with "Cannot create file "path". reason" and leaves the old file as it was.
void saveListFile(const std::string& path, const LineStore& lines);

// Saves the lines as a text file (each line and CR LF), atomically; a failure
// throws FileError with the code's message and leaves the old file as it was.
void saveTextFile(const std::string& path, const LineStore& lines);

} // namespace ini
