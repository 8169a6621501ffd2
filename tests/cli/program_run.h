#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "temp_dir.h"

// What one run of the built program gave: its exit status (-1 when it did not
// exit, for instance on an abort) and its two output streams.
struct ProgramRun {
    int status;
    std::string out;
    std::string err;
};

// How the program is started: in which folder (this process's own when
// empty), with its memory limited to addressSpace bytes (when not 0), and
// unprivileged: a run as root gives up root first (as user and group
// "nobody"), so that permissions stop it as they stop a user.
struct ProgramStart {
    std::string folder;
    long addressSpace = 0;
    bool unprivileged = false;
    // Variables set for the run, NAME=value, after those of a display are removed.
    std::vector<std::string> environment = {};
};

// Runs the built program with arguments, with no display, its output streams
// taken into files rather than a terminal.
inline ProgramRun runProgram(const std::string& executable, const std::vector<std::string>& arguments,
                             const ProgramStart& start = {}) {
    TempDir streams;
    const std::string outPath = streams.file("out");
    const std::string errPath = streams.file("err");
    const pid_t child = ::fork();
    if (child == 0) {
        ::unsetenv("DISPLAY");
        ::unsetenv("WAYLAND_DISPLAY");
        ::unsetenv("QT_QPA_PLATFORM");
        for (const std::string& variable : start.environment)
            ::putenv(const_cast<char*>(variable.c_str()));
        const int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(out, 1);
        ::dup2(err, 2);
        if (!start.folder.empty() && ::chdir(start.folder.c_str()) != 0)
            ::_exit(126);
        if (start.addressSpace > 0) {
            const auto bytes = static_cast<rlim_t>(start.addressSpace);
            const rlimit limit{bytes, bytes};
            ::setrlimit(RLIMIT_AS, &limit);
        }
        if (start.unprivileged && ::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
            ::_exit(125);
        std::vector<char*> argv{const_cast<char*>(executable.c_str())};
        for (const std::string& argument : arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        ::execv(executable.c_str(), argv.data());
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, readBytes(outPath), readBytes(errPath)};
}
