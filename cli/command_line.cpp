/*
 * Turns the program's arguments into one run of a command and its outcome into an exit status. The
 * general requests for help and the version are answered first; then the command is found by name,
 * its own help is offered, and its arguments are parsed and handed to it. The usage texts are
 * built from the same table of commands that the lookup searches, so a command added there appears
 * in both. Exceptions from the parse and from the run meet in one place, where each kind gets its
 * message and status.
 */
#include "command_line.h"

#include <algorithm>
#include <new>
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

// Every option is shown in brackets and the paths last, as in "check [--against SOURCE] [--strict]
// PATH...".
std::string synopsis(const Command& command) {
    std::string line(programName);
    line.append(" ").append(command.name);
    for (const OptionSpec& option : command.options)
        line.append(" [").append(optionWithValue(option)).append("]");
    return line.append(" PATH...");
}

// Each option of the command with its help, one a line.
void printOptions(std::ostream& out, const Command& command) {
    for (const OptionSpec& option : command.options) {
        const std::string name = optionWithValue(option);
        // The help starts in one column: "--out DIR" has 9 characters and gets 11 spaces, and a
        // name of 20 or more gets one.
        out << "  " << name << std::string(name.size() < 20 ? 20 - name.size() : 1, ' ') << option.help << "\n";
    }
}

// Shared by the general help and each command's own, so the two cannot differ.
constexpr std::string_view pathLine = "PATH is a language file or a folder of them.\n";
constexpr std::string_view exitLine =
    "Exit status: 0 done; 1 done but a file failed or something was found; 2 a usage error.\n";

void printUsage(std::ostream& out) {
    out << "Usage:\n";
    for (const Command& command : commands())
        out << "  " << synopsis(command) << "\n";
    out << "  " << programName << " --help | --version\n"
        << "With no arguments the window starts. " << pathLine;
    for (const Command& command : commands()) {
        out << "\n" << command.name << ": " << command.summary << "\n";
        printOptions(out, command);
    }
    out << "\n" << exitLine;
}

// A command's own help, with what it says after its options.
void printCommandUsage(std::ostream& out, const Command& command) {
    out << "Usage: " << synopsis(command) << "\n\n" << command.name << ": " << command.summary << "\n";
    printOptions(out, command);
    out << command.details << pathLine << exitLine;
}

// One line: the message and where help is, the command's own when it has one.
int usageError(std::ostream& err, std::string_view message, std::string_view command = {}) {
    err << programName << ": " << message << " (try '" << programName << " ";
    if (!command.empty())
        err << command << " ";
    err << "--help')\n";
    return 2;
}

} // namespace

// argc counts the program itself, so 1 means that nothing was typed after its name.
bool wantsCommandLine(int argc) {
    return argc > 1;
}

int runCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, bool errIsTerminal) {
    // Everything below reads args[1], so a shorter list has to end here.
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
        // A leading dash decides the wording: "--foo" is called an unknown option, "foo" an
        // unknown command.
        std::string message = first.starts_with('-') ? "unknown option '" : "unknown command '";
        message += first;
        message += '\'';
        return usageError(err, message);
    }
    // Leaves out the executable and the command's name; with just those two the span is empty,
    // which is still valid.
    const std::span<const std::string> commandArgs = std::span(args).subspan(2);
    // Asked before the parse, because "check --help" has no path and would otherwise end as a
    // usage error.
    if (asksForHelp(commandArgs)) {
        printCommandUsage(out, *command);
        return 0;
    }
    CommandContext context{programDirOf(args[0]), out, err, errIsTerminal};
    try {
        // A command may find its arguments wrong together too: a usage error as well.
        return command->run(context, parseArguments(commandArgs, command->options));
    } catch (const UsageError& error) {
        // The command's name goes in twice: before the message, and in the hint, which then points
        // to that command's own help.
        return usageError(err, std::string(command->name) + ": " + error.what(), command->name);
    } catch (const FileError& error) {
        err << programName << ": " << error.what() << "\n";
        return 1;
    } catch (const std::bad_alloc&) {
        // Every file is written whole or not at all, so none is left damaged.
        err << programName << ": " << command->name << ": out of memory; no file was left half written\n";
        return 1;
    }
}

} // namespace ini::cli
