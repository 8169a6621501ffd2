#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace ini::cli {

// Runs the command named by the arguments; args[0] is the executable's path
// (its folder holds database.ini and translation.ini). Findings go to out,
// summaries and errors to err, and progress too when err is a terminal.
// Returns the exit status: 0 done, 1 done but a file failed or something was
// found, 2 a usage error.
int runCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                   bool errIsTerminal = false);

// Whether the program was started with a command rather than for the window.
bool wantsCommandLine(int argc);

} // namespace ini::cli
