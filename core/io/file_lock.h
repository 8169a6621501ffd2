#pragma once

#include <chrono>
#include <string>

namespace ini {

// An exclusive hold on a file and its companions for a read-change-write,
// through a lock file beside it (path + ".lock", links followed). The lock is
// the system's own (flock): it goes with the holder's last descriptor, so the
// lock of a process that died is free again (its file stays until the next
// holder finishes). The holder writes its process id into the file, for the
// message of whoever waits for it, and removes the file when it lets go.
class FileLock {
public:
    // Takes the lock of path, asking again for up to wait; throws FileError
    // naming the process that holds it when it is still held by then.
    FileLock(const std::string& path, std::chrono::milliseconds wait);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // The lock file of path.
    static std::string lockPathOf(const std::string& path);

private:
    // Whether the file locked is the one the lock path names: not removed by
    // a holder that finished while this run opened it.
    bool isStillThePathsFile() const;

    std::string path_;
    int fd_ = -1;
};

} // namespace ini
