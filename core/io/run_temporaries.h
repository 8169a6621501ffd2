#pragma once

#include <string>
#include <string_view>

namespace ini {

// Temporaries of saves carry a token that no other run uses, and the run that
// writes them holds a lock (flock) on them for as long as it lives. So two
// runs saving into one folder never write, rename or remove each other's
// temporaries, and a run clears only those whose run has ended (killed): the
// lock of a dead process is gone, and a lock that can be taken proves it.
//
// A single save's temporary is its own lock. A batch holds one lock file per
// folder it writes into, made before its first temporary there and removed
// after its last, so a batch temporary whose lock file is gone or free is
// abandoned too.

// A token no other run has: 16 hexadecimal digits.
std::string newRunToken();

// The temporary of a single save of target, and of a batch's save of target.
std::string saveTemporaryOf(const std::string& target, std::string_view token);
std::string batchTemporaryOf(const std::string& target, std::string_view token);
// The lock file of a batch's temporaries in folder (ending in a separator).
std::string batchLockIn(const std::string& folder, std::string_view token);

// A lock on a file this run created: the file may be written through another
// descriptor and closed, the lock lasts until release or destruction.
class HeldLock {
public:
    HeldLock() = default;
    HeldLock(HeldLock&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
    HeldLock& operator=(HeldLock&& other) noexcept;
    HeldLock(const HeldLock&) = delete;
    HeldLock& operator=(const HeldLock&) = delete;
    ~HeldLock() { release(); }
    void release();

private:
    friend int createLocked(const std::string& path, int& fd, HeldLock& lock);
    int fd_ = -1;
};

// Creates path anew (never over anything there), open for writing in fd, and
// takes its lock. Returns 0, or the errno of the failure: EEXIST or EAGAIN
// when the name is taken or a run clearing the folder took the new file
// meanwhile, so the caller tries the next token. Announces Create to the
// fault hook. On failure fd is -1 and nothing stays behind.
int createLocked(const std::string& path, int& fd, HeldLock& lock);

// Removes from folder the temporaries and lock files of runs that have ended,
// and nothing else. A folder that cannot be listed is left alone.
void clearAbandonedTemporaries(const std::string& folder);

} // namespace ini
