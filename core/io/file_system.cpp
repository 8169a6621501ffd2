#include "io/file_system.h"

#include "entry/entry_rules.h"
#include "io/file_error.h"
#include "io/run_temporaries.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace ini {

namespace {

FileFaultHook& faultHook() {
    static FileFaultHook hook;
    return hook;
}

WriteSizeHook& writeSizeHook() {
    static WriteSizeHook hook;
    return hook;
}

// Each system call of the file layer with its announcement to the hook: the
// errno it failed with, or 0.
int announcedCall(FileOperation op, const std::string& path, const std::function<int()>& call) {
    if (const int err = injectedFileFault(op, path))
        return err;
    return call() < 0 ? errno : 0;
}

} // namespace

int injectedFileFault(FileOperation op, const std::string& path) {
    const auto& hook = faultHook();
    return hook ? hook(op, path) : 0;
}

int writeAll(int fd, std::string_view bytes, const std::string& path) {
    while (!bytes.empty()) {
        std::size_t size = bytes.size();
        if (const auto& cap = writeSizeHook())
            size = std::clamp<std::size_t>(cap(size), 1, size);
        ssize_t written = 0;
        const int err = announcedCall(FileOperation::Write, path, [&] {
            written = ::write(fd, bytes.data(), size);
            return written < 0 ? -1 : 0;
        });
        if (err == EINTR)
            continue;
        if (err != 0)
            return err;
        // Nothing written for bytes asked is no progress: a loop here would never end.
        if (written == 0)
            return EIO;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return 0;
}

void syncFolder(const std::string& folder) {
    announcedCall(FileOperation::SyncFolder, folder, [&folder] {
        const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0)
            return -1;
        const int result = ::fsync(fd);
        ::close(fd);
        return result;
    });
}

namespace {

FileIdentity identityOf(const struct stat& st) {
    FileIdentity identity;
    identity.device = st.st_dev;
    identity.inode = st.st_ino;
    identity.size = static_cast<std::uint64_t>(st.st_size);
    identity.modifiedSeconds = st.st_mtim.tv_sec;
    identity.modifiedNanoseconds = st.st_mtim.tv_nsec;
    identity.links = st.st_nlink;
    return identity;
}

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    FileDescriptor(FileDescriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    int get() const { return fd_; }
    // Closes now and reports close's own failure (a delayed write error). On
    // Linux the descriptor is gone even when close is interrupted, and the
    // bytes were synced before: EINTR counts as done.
    int close(const std::string& path) {
        const int fd = fd_;
        fd_ = -1;
        const int err = announcedCall(FileOperation::Close, path, [fd] { return ::close(fd); });
        return err == EINTR ? 0 : err;
    }

private:
    int fd_;
};

int syncFile(int fd, const std::string& path) {
    for (;;) {
        const int err = announcedCall(FileOperation::Sync, path, [fd] { return ::fsync(fd); });
        if (err != EINTR)
            return err;
    }
}

// Makes a finished rename survive a crash too.
void syncFolderOf(const std::string& path) {
    const std::string folder = directoryPart(path);
    syncFolder(folder.empty() ? "." : folder);
}

// What a replacement keeps of the file it replaces.
struct KeptAttributes {
    mode_t mode;
    uid_t owner;
    gid_t group;
};

// Writes the pieces gathered into blocks: one system call a block, not a piece.
int writePieces(int fd, const BytePieces& pieces, const std::string& path) {
    constexpr std::size_t blockSize = std::size_t{1} << 20;
    std::string block;
    int err = 0;
    off_t written = 0;
    const auto writeOut = [&](std::string_view bytes) {
        // A block a call, a large piece too: the record's text of 96 MB in
        // one call kept "Save database" at a million at twice the time, spent
        // in the kernel's making of its pages (bench/README.md, "Saving the
        // dictionary with its record").
        while (err == 0 && !bytes.empty()) {
            const std::string_view part = bytes.substr(0, blockSize);
            bytes.remove_prefix(part.size());
            err = writeAll(fd, part, path);
            // The disk starts on what is written while the rest is made, so
            // the sync at the end has less to wait for. Only a hint: the
            // sync reports any failure.
            if (err == 0)
                (void)::sync_file_range(fd, written, static_cast<off_t>(part.size()), SYNC_FILE_RANGE_WRITE);
            written += static_cast<off_t>(part.size());
        }
    };
    const auto flush = [&] {
        if (err == 0 && !block.empty())
            writeOut(block);
        block.clear();
    };
    pieces([&](std::string_view piece) {
        if (piece.size() >= blockSize) {
            flush();
            if (err == 0)
                writeOut(piece);
            return;
        }
        block += piece;
        if (block.size() >= blockSize)
            flush();
    });
    flush();
    return err;
}

// Writes a fresh temporary beside target under a new token each try, so
// neither another run's temporary nor a link placed there decides where the
// bytes go. Its lock is held in lock until the caller has renamed it.
int writeTemporary(const std::string& target, const BytePieces& pieces, const std::optional<KeptAttributes>& kept,
                   std::string& tempPath, HeldLock& lock, FileIdentity& written) {
    int fd = -1;
    for (int attempt = 0;; ++attempt) {
        tempPath = saveTemporaryOf(target, newRunToken());
        const int err = createLocked(tempPath, fd, lock);
        if (err == 0)
            break;
        tempPath.clear();
        if ((err != EEXIST && err != EAGAIN) || attempt == 16)
            return err;
    }
    FileDescriptor file(fd);
    if (kept) {
        // The owner first: changing it may clear set-id bits the mode then restores.
        // Only root or the owner in the file's group may give it away; otherwise
        // the copy stays ours, which is all an overwrite in place could do too.
        if (::fchown(file.get(), kept->owner, kept->group) < 0)
            (void)::fchown(file.get(), static_cast<uid_t>(-1), kept->group);
        // The umask has cut the mode at creation.
        if (::fchmod(file.get(), kept->mode) < 0)
            return errno;
    }
    if (const int err = writePieces(file.get(), pieces, tempPath))
        return err;
    if (const int err = syncFile(file.get(), tempPath))
        return err;
    struct stat st {};
    if (::fstat(file.get(), &st) < 0)
        return errno;
    written = identityOf(st);
    return file.close(tempPath);
}

int renameNow(const std::string& from, const std::string& to) {
    return announcedCall(FileOperation::Rename, to, [&] { return ::rename(from.c_str(), to.c_str()); });
}

// Refuses what a replacement must not touch and says what it keeps of the
// file there now (nothing when there is none).
std::optional<KeptAttributes> checkReplaceable(const std::string& target) {
    struct stat st {};
    if (::lstat(target.c_str(), &st) != 0)
        return std::nullopt; // a new file; a folder that is missing fails at creation
    if (S_ISDIR(st.st_mode))
        throw FileError::fromErrno(EISDIR);
    if (!S_ISREG(st.st_mode))
        throw FileError::notRegularFile(target);
    // A write-protected file stays protected, as it would against an overwrite in place.
    if (::access(target.c_str(), W_OK) != 0)
        throw FileError::fromErrno(EACCES);
    return KeptAttributes{static_cast<mode_t>(st.st_mode & 07777), st.st_uid, st.st_gid};
}

} // namespace

void refuseUnreplaceable(const std::string& target) {
    checkReplaceable(target);
}

void setFileFaultHook(FileFaultHook hook) {
    faultHook() = std::move(hook);
}

void setWriteSizeHook(WriteSizeHook hook) {
    writeSizeHook() = std::move(hook);
}

bool fileExists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool isMissing(const std::string& path) {
    std::error_code statError;
    return !std::filesystem::exists(path, statError) && !statError;
}

std::optional<FileIdentity> regularFileIdentity(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
    return identityOf(st);
}

std::optional<FileIdentity> descriptorIdentity(int fd) {
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
    return identityOf(st);
}

namespace {

// The regular file at path opened for reading, and its size. A FIFO, socket
// or device is refused before it is opened: opening some devices already acts
// on them.
FileDescriptor openForReading(const std::string& path, std::size_t& size) {
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode))
        throw FileError::notRegularFile(path);
    int fd = -1;
    // Without blocking, in case the path was swapped for a FIFO after the check.
    if (const int err = announcedCall(FileOperation::Open, path, [&] {
            fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
            return fd;
        }))
        throw FileError::fromErrno(err);
    FileDescriptor file(fd);
    if (::fstat(file.get(), &st) < 0)
        throw FileError::fromErrno(errno);
    if (S_ISDIR(st.st_mode))
        throw FileError::fromErrno(EISDIR);
    if (!S_ISREG(st.st_mode))
        throw FileError::notRegularFile(path);
    size = static_cast<std::size_t>(st.st_size);
    return file;
}

// Reads the file to its end, appending each read to bytes and calling read
// after each; throws FileError.
void readToEnd(const FileDescriptor& file, const std::string& path, std::string& bytes,
               const std::function<void()>& read) {
    char buffer[1 << 16];
    for (;;) {
        ssize_t got = 0;
        const int err = announcedCall(FileOperation::Read, path, [&] {
            got = ::read(file.get(), buffer, sizeof buffer);
            return got < 0 ? -1 : 0;
        });
        if (err == EINTR)
            continue;
        if (err != 0)
            throw FileError::fromErrno(err);
        if (got == 0)
            return;
        bytes.append(buffer, static_cast<std::size_t>(got));
        if (read)
            read();
    }
}

// Where text may be cut so that the part before ends with a line end, CR LF
// kept whole: 0 when it holds none yet.
std::size_t afterLastLineEnd(std::string_view text) {
    if (!text.empty() && text.back() == '\n')
        return text.size();
    // A CR at the very end may be the first half of a CR LF.
    if (text.size() < 2)
        return 0;
    const std::size_t last = text.find_last_of("\r\n", text.size() - 2);
    return last == std::string_view::npos ? 0 : last + 1;
}

} // namespace

std::string readFileBytes(const std::string& path) {
    std::size_t size = 0;
    const FileDescriptor file = openForReading(path, size);
    std::string bytes;
    bytes.reserve(size);
    readToEnd(file, path, bytes, {});
    return bytes;
}

void readFilePieces(const std::string& path, const std::function<void(std::string_view)>& each, std::size_t pieceSize) {
    std::size_t size = 0;
    const FileDescriptor file = openForReading(path, size);
    std::string bytes; // what is read and not handed on yet
    bytes.reserve(std::min(size, pieceSize) + (std::size_t{1} << 16));
    readToEnd(file, path, bytes, [&] {
        if (bytes.size() < pieceSize)
            return;
        if (const std::size_t cut = afterLastLineEnd(bytes)) {
            each(std::string_view(bytes).substr(0, cut));
            bytes.erase(0, cut);
        }
    });
    if (!bytes.empty())
        each(bytes);
}

std::string followLinks(const std::string& path) {
    std::filesystem::path current = path;
    // As many links as the system itself follows before it gives up.
    for (int hops = 0; hops < 40; ++hops) {
        std::error_code ec;
        if (!std::filesystem::is_symlink(std::filesystem::symlink_status(current, ec)))
            return current.string();
        const std::filesystem::path next = std::filesystem::read_symlink(current, ec);
        if (ec)
            return current.string();
        current = next.is_absolute() ? next : current.parent_path() / next;
    }
    throw FileError::fromErrno(ELOOP);
}

FileIdentity replaceFileAtomically(const std::string& path, std::string_view bytes) {
    return replaceFileAtomically(path, [bytes](const std::function<void(std::string_view)>& write) { write(bytes); });
}

FileIdentity replaceFileAtomically(const std::string& path, const BytePieces& pieces) {
    return PreparedReplacement::prepare(path, pieces).putInPlace();
}

PreparedReplacement PreparedReplacement::prepare(const std::string& path, const BytePieces& pieces, bool movedAside) {
    PreparedReplacement prepared;
    prepared.target_ = followLinks(path);
    const std::optional<KeptAttributes> kept = movedAside ? std::nullopt : checkReplaceable(prepared.target_);
    clearAbandonedTemporaries(directoryPart(prepared.target_));
    // The temporary file sits beside the file it replaces, so the rename stays in one folder.
    // Memory exhausted, or a hook that throws: the destructor removes the temporary.
    if (const int err =
            writeTemporary(prepared.target_, pieces, kept, prepared.temporary_, prepared.lock_, prepared.written_))
        throw FileError::fromErrno(err);
    return prepared;
}

PreparedReplacement::PreparedReplacement(PreparedReplacement&& other) noexcept
    : target_(std::move(other.target_)), temporary_(std::exchange(other.temporary_, {})), lock_(std::move(other.lock_)),
      written_(other.written_) {}

PreparedReplacement& PreparedReplacement::operator=(PreparedReplacement&& other) noexcept {
    if (this != &other) {
        removeTemporary();
        target_ = std::move(other.target_);
        temporary_ = std::exchange(other.temporary_, {});
        lock_ = std::move(other.lock_);
        written_ = other.written_;
    }
    return *this;
}

PreparedReplacement::~PreparedReplacement() {
    removeTemporary();
}

void PreparedReplacement::removeTemporary() {
    if (!temporary_.empty())
        ::unlink(temporary_.c_str());
    temporary_.clear();
    lock_.release();
}

FileIdentity PreparedReplacement::putInPlace() {
    if (const int err = renameNow(temporary_, target_)) {
        removeTemporary();
        throw FileError::fromErrno(err);
    }
    temporary_.clear();
    lock_.release();
    syncFolderOf(target_);
    return written_;
}

void renameFile(const std::string& from, const std::string& to) {
    if (const int err = renameNow(from, to))
        throw FileError::fromErrno(err);
    syncFolderOf(to);
}

std::string moveAside(const std::string& path, const std::string& aside) {
    for (int attempt = 0;; ++attempt) {
        const std::string name = attempt == 0 ? aside : aside + "." + std::to_string(attempt);
        const int err = announcedCall(FileOperation::Rename, name, [&] {
            return ::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, name.c_str(), RENAME_NOREPLACE);
        });
        if (err == 0) {
            syncFolderOf(name);
            return name;
        }
        // A file system without the no-replace rename still never loses a file
        // kept aside before: a free name is looked for, then renamed onto.
        if (err == EINVAL) {
            struct stat st {};
            if (::lstat(name.c_str(), &st) == 0)
                continue;
            renameFile(path, name);
            return name;
        }
        if (err != EEXIST)
            throw FileError::fromErrno(err);
    }
}

} // namespace ini
