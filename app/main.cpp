#include <dlfcn.h>
#include <unistd.h>

#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "command_line.h"
#include "state/app_shell.h"

namespace {

// The module beside the executable that holds the windows.
constexpr const char* windowModule = "ini-translator-window.so";

// A command runs before any Qt object exists, so it needs no display.
int runCommand(int argc, char* argv[]) {
    std::vector<std::string> args(argv, argv + argc);
    args[0] = ini::executablePath(args[0]);
    return ini::cli::runCommandLine(args, std::cout, std::cerr, ::isatty(STDERR_FILENO) == 1);
}

// The windows live in a module loaded only here: Qt's libraries bind some
// thousands of symbols when they load (16 ms), which a command on the command
// line would otherwise pay at every start.
int runWindow(int argc, char* argv[]) {
    const std::string module = ini::programDirOf(ini::executablePath(argv[0])) + windowModule;
    void* loaded = ::dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!loaded) {
        std::cerr << "ini-translator: " << module << ": " << ::dlerror() << "\n";
        return 1;
    }
    using Entry = int (*)(int, char**);
    const auto entry = reinterpret_cast<Entry>(::dlsym(loaded, "runWindow"));
    if (!entry) {
        std::cerr << "ini-translator: " << module << ": " << ::dlerror() << "\n";
        return 1;
    }
    return entry(argc, argv);
}

// Whether Qt has a display to show the window on: without one it aborts.
bool displayGiven() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        if (const char* value = std::getenv(name); value && *value)
            return true;
    return false;
}

} // namespace

int main(int argc, char* argv[]) {
    ini::setUpAllocator();
    if (ini::cli::wantsCommandLine(argc))
        return runCommand(argc, argv);
    if (!displayGiven()) {
        std::cerr << "ini-translator: the window needs a display (neither DISPLAY nor WAYLAND_DISPLAY is set); the "
                     "commands run without one: ini-translator --help\n";
        return 2;
    }
    return runWindow(argc, argv);
}
