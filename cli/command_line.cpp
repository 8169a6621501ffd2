#include "command_line.h"

#include <algorithm>
#include <ostream>

#include "build_settings.h"
#include "command.h"
#include "diagnostics.h"
#include "io/file_error.h"
#include "state/app_shell.h"

namespace ini::cli {

namespace {

// "--out DIR", or the flag's name alone.
std::string optionWithValue(const OptionSpec& option) {
    std::string text(option.name);
    if (!option.valueName.empty())
        text.append(" ").append(option.valueName);
    return text;
}

std::string synopsis(const Command& command) {
    std::string line(programName);
    line.append(" ").append(command.name);
    for (const OptionSpec& option : command.options)
        line.append(" [").append(optionWithValue(option)).append("]");
    return line.append(" PATH...");
}

// The command's line of help, its options and what it says after them.
void printCommandHelp(std::ostream& out, const Command& command) {
    out << command.name << ": " << command.summary << "\n";
    for (const OptionSpec& option : command.options) {
        const std::string name = optionWithValue(option);
        out << "  " << name << std::string(name.size() < 20 ? 20 - name.size() : 1, ' ') << option.help << "\n";
    }
    out << command.details;
}

void printUsage(std::ostream& out) {
    out << "Usage:\n";
    for (const Command& command : commands())
        out << "  " << synopsis(command) << "\n";
    out << "  " << programName << " --help | --version\n"
        << "With no arguments the window starts. PATH is a language file or a folder of them.\n";
    for (const Command& command : commands()) {
        out << "\n";
        printCommandHelp(out, command);
    }
    out << "\nExit status: 0 done; 1 done but a file failed or something was found; 2 a usage error.\n";
}

int usageError(std::ostream& err, std::string_view message) {
    err << programName << ": " << message << " (try '" << programName << " --help')\n";
    return 2;
}

} // namespace

void reportFailure(std::ostream& err, std::string_view path, std::string_view message) {
    err << programName << ": " << path << ": " << message << "\n";
}

bool wantsCommandLine(int argc) {
    return argc > 1;
}

int runCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.size() < 2)
        return usageError(err, "no command given");
    const std::string& first = args[1];
    if (first == "--help" || first == "-h") {
        printUsage(out);
        return 0;
    }
    if (first == "--version") {
        out << programName << " " << build::version << "\n";
        return 0;
    }
    const auto available = commands();
    const auto command =
        std::find_if(available.begin(), available.end(), [&](const Command& c) { return c.name == first; });
    if (command == available.end()) {
        std::string message = first.starts_with('-') ? "unknown option '" : "unknown command '";
        message += first;
        message += '\'';
        return usageError(err, message);
    }
    if (args.size() == 3 && (args[2] == "--help" || args[2] == "-h")) {
        out << "Usage: " << synopsis(*command) << "\n";
        printCommandHelp(out, *command);
        return 0;
    }
    CommandContext context{programDirOf(args[0]), out, err};
    try {
        // A command may find its arguments wrong together too: a usage error as well.
        return command->run(context, parseArguments(std::span(args).subspan(2), command->options));
    } catch (const UsageError& error) {
        return usageError(err, std::string(command->name) + ": " + error.what());
    } catch (const FileError& error) {
        err << programName << ": " << error.what() << "\n";
        return 1;
    }
}

} // namespace ini::cli
