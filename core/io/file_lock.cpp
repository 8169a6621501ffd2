#include "io/file_lock.h"

#include <cerrno>
#include <fcntl.h>
#include <string_view>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include "io/file_error.h"
#include "io/file_system.h"

namespace ini {

namespace {

// The process id the holder wrote into the lock file, or an empty text.
std::string holderOf(int fd) {
    char buffer[32];
    const ssize_t got = ::pread(fd, buffer, sizeof buffer - 1, 0);
    if (got <= 0)
        return {};
    std::string_view text(buffer, static_cast<std::size_t>(got));
    while (!text.empty() && (text.back() == '\n' || text.back() == ' '))
        text.remove_suffix(1);
    return std::string(text);
}

} // namespace

std::string FileLock::lockPathOf(const std::string& path) {
    return followLinks(path) + ".lock";
}

FileLock::FileLock(const std::string& path, std::chrono::milliseconds wait) : path_(lockPathOf(path)) {
    const auto deadline = std::chrono::steady_clock::now() + wait;
    constexpr auto retryAfter = std::chrono::milliseconds(20);
    for (;;) {
        fd_ = ::open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0644);
        if (fd_ < 0) {
            if (errno == EINTR)
                continue;
            throw FileError::fromErrno(errno);
        }
        int err = 0;
        while (::flock(fd_, LOCK_EX | LOCK_NB) != 0 && (err = errno) == EINTR)
            err = 0;
        if (err == 0 && isStillThePathsFile())
            break;
        const std::string holder = err == EWOULDBLOCK ? holderOf(fd_) : std::string();
        ::close(fd_);
        fd_ = -1;
        if (err != 0 && err != EWOULDBLOCK)
            throw FileError::fromErrno(err);
        // A holder that finished removed the file it locked: the lock is the new file's.
        if (err == 0)
            continue;
        if (std::chrono::steady_clock::now() >= deadline)
            throw FileError(5, "In use by " + (holder.empty() ? std::string("another process") : "process " + holder) +
                                   ", which holds \"" + path_ + "\"; try again when it has finished");
        std::this_thread::sleep_for(retryAfter);
    }
    // The id is for the message of a waiting process only: a failure to
    // write it leaves the lock held all the same.
    const std::string pid = std::to_string(::getpid()) + "\n";
    if (::ftruncate(fd_, 0) == 0)
        (void)!::pwrite(fd_, pid.data(), pid.size(), 0);
}

bool FileLock::isStillThePathsFile() const {
    struct stat opened {};
    struct stat named {};
    return ::fstat(fd_, &opened) == 0 && ::stat(path_.c_str(), &named) == 0 && opened.st_dev == named.st_dev &&
           opened.st_ino == named.st_ino;
}

FileLock::~FileLock() {
    // Removed while still held, so that no run takes a lock on a file that is gone.
    ::unlink(path_.c_str());
    ::close(fd_);
}

} // namespace ini
