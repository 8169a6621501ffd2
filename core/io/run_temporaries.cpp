#include "io/run_temporaries.h"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <mutex>
#include <random>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "entry/entry_rules.h"
#include "io/file_system.h"

namespace ini {

namespace {

constexpr std::string_view saveSuffix = ".ini-translator-save";
constexpr std::string_view batchSuffix = ".ini-translator-batch";
constexpr std::string_view lockSuffix = ".ini-translator-run";
constexpr std::size_t tokenLength = 16;

std::string hiddenBeside(const std::string& target, std::string_view token, std::string_view suffix) {
    return directoryPart(target) + "." + ostatniczlon(target) + "." + std::string(token) + std::string(suffix);
}

bool isToken(std::string_view text) {
    return text.size() == tokenLength && text.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

// Takes the lock of the file at path when no live run holds it, checking that
// the name still leads to the file locked; -1 when it is held or gone.
int takeAbandoned(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    struct stat held {};
    struct stat named {};
    if (::flock(fd, LOCK_EX | LOCK_NB) < 0 || ::fstat(fd, &held) < 0 || ::lstat(path.c_str(), &named) < 0 ||
        held.st_dev != named.st_dev || held.st_ino != named.st_ino) {
        ::close(fd);
        return -1;
    }
    return fd;
}

void removeEntry(const std::string& path) {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

} // namespace

std::string newRunToken() {
    static std::mutex mutex;
    static std::mt19937_64 random;
    static pid_t seededIn = 0;
    std::uint64_t value = 0;
    {
        const std::lock_guard lock(mutex);
        // A process forked after a token was made would go on with its
        // parent's sequence: the two would make the same names.
        if (seededIn != ::getpid()) {
            seededIn = ::getpid();
            std::random_device device;
            std::seed_seq seed{device(), device(), device(), device(), static_cast<unsigned>(seededIn)};
            random.seed(seed);
        }
        value = random();
    }
    static constexpr char digits[] = "0123456789abcdef";
    std::string token(tokenLength, '0');
    for (std::size_t i = 0; i < tokenLength; ++i, value >>= 4)
        token[i] = digits[value & 15];
    return token;
}

std::string saveTemporaryOf(const std::string& target, std::string_view token) {
    return hiddenBeside(target, token, saveSuffix);
}

std::string batchTemporaryOf(const std::string& target, std::string_view token) {
    return hiddenBeside(target, token, batchSuffix);
}

std::string batchLockIn(const std::string& folder, std::string_view token) {
    return folder + "." + std::string(token) + std::string(lockSuffix);
}

HeldLock& HeldLock::operator=(HeldLock&& other) noexcept {
    if (this != &other) {
        release();
        fd_ = other.fd_;
        other.fd_ = -1;
    }
    return *this;
}

void HeldLock::release() {
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
}

int createLocked(const std::string& path, int& fd, HeldLock& lock) {
    fd = -1;
    if (const int err = injectedFileFault(FileOperation::Create, path))
        return err;
    const int created = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (created < 0)
        return errno;
    // A run clearing the folder may have taken the new file for abandoned
    // between its creation and the lock: the name then no longer leads to it.
    struct stat held {};
    struct stat named {};
    const int locker = ::fcntl(created, F_DUPFD_CLOEXEC, 0);
    if (locker < 0 || ::flock(locker, LOCK_EX | LOCK_NB) < 0 || ::fstat(locker, &held) < 0 ||
        ::lstat(path.c_str(), &named) < 0 || held.st_dev != named.st_dev || held.st_ino != named.st_ino) {
        const int err = locker < 0 ? errno : EAGAIN;
        if (locker >= 0)
            ::close(locker);
        else
            ::unlink(path.c_str()); // ours, and never locked
        ::close(created);
        return err;
    }
    lock.release();
    lock.fd_ = locker;
    fd = created;
    return 0;
}

void clearAbandonedTemporaries(const std::string& folder) {
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!dir)
        return;
    const std::string prefix = folder.empty() || folder.ends_with('/') ? folder : folder + "/";
    std::vector<std::string> saves;
    std::map<std::string, std::vector<std::string>> batches; // by token
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (!name.starts_with('.'))
            continue;
        for (const std::string_view suffix : {saveSuffix, batchSuffix, lockSuffix}) {
            if (!name.ends_with(suffix))
                continue;
            const std::string_view stem = name.substr(0, name.size() - suffix.size());
            const std::size_t dot = stem.rfind('.');
            const std::string_view token = stem.substr(dot + 1);
            if (!isToken(token))
                break;
            if (suffix == saveSuffix && dot > 0)
                saves.push_back(prefix + std::string(name));
            else if (suffix == batchSuffix && dot > 0)
                batches[std::string(token)].push_back(prefix + std::string(name));
            else if (suffix == lockSuffix && dot == 0)
                batches[std::string(token)]; // a lock file alone: its run may have ended before a temporary
            break;
        }
    }
    ::closedir(dir);
    for (const std::string& save : saves) {
        if (const int fd = takeAbandoned(save); fd >= 0) {
            ::unlink(save.c_str());
            ::close(fd);
        }
    }
    for (const auto& [token, temporaries] : batches) {
        // A batch makes its lock file before its first temporary and removes
        // it after its last: without one, the temporaries are left over.
        const std::string lockFile = batchLockIn(prefix, token);
        int fd = -1;
        struct stat st {};
        if (::lstat(lockFile.c_str(), &st) == 0 && (fd = takeAbandoned(lockFile)) < 0)
            continue;
        for (const std::string& temporary : temporaries)
            removeEntry(temporary);
        if (fd >= 0) {
            ::unlink(lockFile.c_str());
            ::close(fd);
        }
    }
}

} // namespace ini
