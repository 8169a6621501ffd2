#pragma once

#include <iosfwd>
#include <span>
#include <string>
#include <string_view>

#include "arguments.h"

namespace ini::cli {

// What a command runs with: the program's folder (ending with a separator),
// the two output streams, and whether err is a terminal (a long run shows
// its progress there).
struct CommandContext {
    std::string programDir;
    std::ostream& out;
    std::ostream& err;
    bool errIsTerminal = false;
};

// One subcommand: its name, its options, a line of help, what runs it with
// its parsed arguments, returning the exit status, and what its help says
// after the options.
struct Command {
    std::string_view name;
    std::span<const OptionSpec> options;
    std::string_view summary;
    int (*run)(CommandContext& context, const Arguments& arguments);
    std::string_view details = {};
};

// Every subcommand, in the order the help lists them.
std::span<const Command> commands();

// The commands, each defined in a file of its own.
Command translateCommand();
Command unknownCommand();
Command learnCommand();
Command checkCommand();
Command suggestCommand();
Command convertCommand();

} // namespace ini::cli
