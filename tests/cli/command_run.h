#pragma once

#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "command_line.h"
#include "temp_dir.h"

// What one run of the command line gave.
struct CommandRun {
    int status;
    std::string out;
    std::string err;
};

// Runs the command line as the program in folder program would (its
// database.ini and translation.ini are there).
inline CommandRun runIn(const TempDir& program, std::initializer_list<std::string> arguments) {
    std::vector<std::string> args{program.file("ini-translator")};
    args.insert(args.end(), arguments);
    std::ostringstream out;
    std::ostringstream err;
    const int status = ini::cli::runCommandLine(args, out, err);
    return {status, out.str(), err.str()};
}
