#include "io/file_system.h"

#include "entry/entry_rules.h"
#include "io/file_error.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace ini {

namespace {

FileFaultHook& faultHook() {
    static FileFaultHook hook;
    return hook;
}

// The errno an injected fault sets for op, or 0.
int injectedFault(FileOperation op, const std::string& path) {
    const auto& hook = faultHook();
    return hook ? hook(op, path) : 0;
}

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    int get() const { return fd_; }
    // Closes now and reports close's own failure (a delayed write error).
    int close() {
        const int result = ::close(fd_);
        fd_ = -1;
        return result < 0 ? errno : 0;
    }

private:
    int fd_;
};

int writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return 0;
}

// Makes a finished rename survive a crash too.
void syncFolderOf(const std::string& path) {
    std::string folder = directoryPart(path);
    if (folder.empty())
        folder = ".";
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// The permission bits a replacement keeps: those of the file it replaces.
std::optional<mode_t> modeToKeep(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode))
        return st.st_mode & 07777;
    return std::nullopt;
}

int writeTemporary(const std::string& tempPath, std::string_view bytes, std::optional<mode_t> mode) {
    if (const int err = injectedFault(FileOperation::Create, tempPath))
        return err;
    // A fresh file, so neither a left-over temporary file's mode nor a link
    // placed there decides where the bytes go.
    ::unlink(tempPath.c_str());
    FileDescriptor file(::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
    if (file.get() < 0)
        return errno;
    // The umask has cut the mode at creation.
    if (mode && ::fchmod(file.get(), *mode) < 0)
        return errno;
    if (const int err = injectedFault(FileOperation::Write, tempPath))
        return err;
    if (const int err = writeAll(file.get(), bytes))
        return err;
    if (const int err = injectedFault(FileOperation::Sync, tempPath))
        return err;
    if (::fsync(file.get()) < 0)
        return errno;
    return file.close();
}

// The file a save lands in: a link is followed, so the link stays a link.
std::string saveTarget(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
        return path;
    char* resolved = ::realpath(path.c_str(), nullptr);
    if (!resolved)
        return path;
    std::string target = resolved;
    std::free(resolved);
    return target;
}

int renameNow(const std::string& from, const std::string& to) {
    if (const int err = injectedFault(FileOperation::Rename, to))
        return err;
    return ::rename(from.c_str(), to.c_str()) < 0 ? errno : 0;
}

} // namespace

void setFileFaultHook(FileFaultHook hook) {
    faultHook() = std::move(hook);
}

bool fileExists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string readFileBytes(const std::string& path) {
    if (const int err = injectedFault(FileOperation::Open, path))
        throw FileError::fromErrno(err);
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.get() < 0)
        throw FileError::fromErrno(errno);
    struct stat st {};
    if (::fstat(file.get(), &st) < 0)
        throw FileError::fromErrno(errno);
    if (S_ISDIR(st.st_mode))
        throw FileError::fromErrno(EISDIR);
    if (const int err = injectedFault(FileOperation::Read, path))
        throw FileError::fromErrno(err);
    std::string bytes;
    if (S_ISREG(st.st_mode))
        bytes.reserve(static_cast<std::size_t>(st.st_size));
    char buffer[1 << 16];
    for (;;) {
        const ssize_t got = ::read(file.get(), buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            throw FileError::fromErrno(errno);
        }
        if (got == 0)
            break;
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
    return bytes;
}

void replaceFileAtomically(const std::string& path, std::string_view bytes, const std::string& tempPath) {
    const std::string target = saveTarget(path);
    // The temporary file sits beside the file it replaces, so the rename stays in one folder.
    const std::string suffix = tempPath.size() > path.size() && tempPath.starts_with(path)
                                   ? tempPath.substr(path.size())
                                   : std::string(tempPath.empty() ? ".tmp" : "");
    const std::string temp = suffix.empty() ? tempPath : target + suffix;
    // A write-protected file stays protected, as it would against an overwrite in place.
    if (::access(target.c_str(), F_OK) == 0 && ::access(target.c_str(), W_OK) != 0)
        throw FileError::fromErrno(EACCES);
    int err = writeTemporary(temp, bytes, modeToKeep(target));
    if (err == 0)
        err = renameNow(temp, target);
    if (err != 0) {
        ::unlink(temp.c_str());
        throw FileError::fromErrno(err);
    }
    syncFolderOf(target);
}

void renameFile(const std::string& from, const std::string& to) {
    if (const int err = renameNow(from, to))
        throw FileError::fromErrno(err);
    syncFolderOf(to);
}

} // namespace ini
