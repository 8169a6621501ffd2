#pragma once

#include <functional>
#include <sys/wait.h>
#include <unistd.h>

// Runs check in a child process that has given up root (as user and group
// "nobody"), where permissions stop it as they stop a user; returns the
// child's exit status. Without root, check runs as the current user.
inline int exitStatusAsUser(const std::function<int()>& check) {
    const pid_t child = ::fork();
    if (child < 0)
        return -1;
    if (child == 0) {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
            ::_exit(125);
        ::_exit(check());
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
