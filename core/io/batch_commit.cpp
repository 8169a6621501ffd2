/*
 * Writes a batch of files under temporary names and moves them to their real names only after
 * their bytes are synced to disk. add writes each file, either for its own rename or into a
 * staging folder that later becomes a new folder by one rename; commit syncs, renames and reports
 * the targets that failed. stageNewFolder must come before the adds meant for that folder. mutex_
 * guards the shared lists and locks while adds run in several threads, but commit does not take
 * it, so the adds must have finished. The destructor removes what was not committed.
 */
#include "io/batch_commit.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

#include "entry/entry_rules.h"
#include "io/file_system.h"
#include "io/in_threads.h"

namespace ini {

namespace {

constexpr unsigned renameThreads = 16;

// A path without a folder part stands for the current folder, which then has a name to open, lock
// and sync.
std::string folderOf(const std::string& path) {
    const std::string folder = directoryPart(path);
    return folder.empty() ? "./" : folder;
}

// A fresh file with the given permission bits, if any; its identity in file.
int writeTemporary(const std::string& temporary, std::optional<mode_t> mode, std::string_view bytes,
                   std::pair<dev_t, ino_t>& file) {
    if (const int err = injectedFileFault(FileOperation::Create, temporary))
        return err;
    // O_EXCL fails on a name already taken, so the bytes only go into a file created here.
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0)
        return errno;
    int err = 0;
    // The umask cuts the mode passed to open, so exact bits need fchmod; without a mode the umask
    // decides.
    if (mode && ::fchmod(fd, *mode) < 0)
        err = errno;
    if (err == 0)
        err = writeAll(fd, bytes, temporary);
    // Read from the descriptor, so it identifies the file written whatever the path leads to
    // later; commitStaged compares it.
    if (struct stat st{}; err == 0 && ::fstat(fd, &st) == 0)
        file = {st.st_dev, st.st_ino};
    // Closing can report a late write error, but an earlier error takes precedence.
    if (::close(fd) < 0 && err == 0)
        err = errno;
    return err;
}

// One syncfs per file system the folders are on.
int makeDurable(const std::set<std::string>& folders) {
    std::set<dev_t> synced;
    for (const std::string& folder : folders) {
        const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0)
            return errno;
        struct stat st {};
        int err = ::fstat(fd, &st) < 0 ? errno : 0;
        // insert reports false for a device already seen: three folders on two devices cost two
        // syncs.
        if (err == 0 && synced.insert(st.st_dev).second) {
            err = injectedFileFault(FileOperation::SyncFileSystem, folder);
            if (err == 0 && ::syncfs(fd) < 0)
                err = errno;
        }
        ::close(fd);
        if (err != 0)
            return err;
    }
    return 0;
}

int renameAnnounced(const std::string& from, const std::string& to, unsigned flags = 0) {
    if (const int err = injectedFileFault(FileOperation::Rename, to))
        return err;
    return ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), flags) < 0 ? errno : 0;
}

} // namespace

BatchCommit::~BatchCommit() {
    for (const Pending& file : pending_)
        ::unlink(file.temporary.c_str());
    if (!staging_.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(staging_, ignored);
    }
    // Locks go last, after the temporaries they cover.
    leaveFolders();
}

// Callers hold mutex_. The first folder entered also makes token_, which the temporary names are
// built from, so this must run before batchTemporaryOf.
void BatchCommit::enterFolder(const std::string& folder) {
    if (locks_.contains(folder))
        return;
    if (token_.empty())
        token_ = newRunToken();
    clearAbandonedTemporaries(folder);
    const std::string lockFile = batchLockIn(folder, token_);
    HeldLock lock;
    // Starts as EAGAIN so that the loop is entered; another error ends it at once and is thrown,
    // as is an EAGAIN that outlasts the 16 tries.
    int err = EAGAIN;
    // A run clearing the folder may take the fresh lock file for a dead run's
    // and remove it before it is locked: it is made again.
    for (int attempt = 0; err == EAGAIN && attempt < 16; ++attempt) {
        int fd = -1;
        err = createLocked(lockFile, fd, lock);
        if (fd >= 0)
            ::close(fd);
    }
    if (err != 0)
        throw FileError::fromErrno(err);
    locks_.emplace(folder, std::move(lock));
}

void BatchCommit::leaveFolders() {
    // Each lock file loses its name while the lock is still held, so that nobody can lock a file
    // about to vanish.
    for (auto& [folder, lock] : locks_) {
        ::unlink(batchLockIn(folder, token_).c_str());
        lock.release();
    }
    locks_.clear();
}

void BatchCommit::stageNewFolder(const std::string& folder) {
    std::string name = folder;
    // Trailing slashes go and a single one comes back in stagedFolder_: out/new// is staged as
    // out/new/.
    while (name.size() > 1 && name.back() == '/')
        name.pop_back();
    const std::string parent = folderOf(name);
    std::error_code error;
    std::filesystem::create_directories(parent, error);
    const std::lock_guard lock(mutex_);
    enterFolder(parent);
    const std::string staging = batchTemporaryOf(name, token_);
    if (::mkdir(staging.c_str(), 0777) < 0)
        throw FileError::fromErrno(errno);
    stagedFolder_ = name + "/";
    staging_ = staging;
}

// Files in pending_ stay for commit; with staging_ empty, later adds under the folder take the
// ordinary way.
void BatchCommit::dropNewFolder() {
    const std::lock_guard lock(mutex_);
    if (staging_.empty())
        return;
    std::error_code ignored;
    std::filesystem::remove_all(staging_, ignored);
    staging_.clear();
    staged_.clear();
    stagedFailure_.reset();
}

void BatchCommit::createFolderOf(const std::string& path) {
    const std::string folder = folderOf(path);
    if (!createdFolders_.insert(folder).second)
        return;
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error)
        throw FileError::fromErrno(error.value());
}

bool BatchCommit::isProtected(FileId file) {
    // Identities are read at the first question and kept. Comparing device and inode also
    // recognises a protected file reached by another path or a hard link.
    if (!protected_) {
        protected_.emplace();
        for (const std::string& path : protectedPaths_)
            if (struct stat st{}; ::stat(path.c_str(), &st) == 0)
                protected_->insert({st.st_dev, st.st_ino});
    }
    return protected_->contains(file);
}

// Names and checks are settled under mutex_, the bytes are written without it so that threads can
// write side by side, and the lock is taken again to list the result.
void BatchCommit::add(const std::string& target, std::string_view bytes) {
    bool staged = false;
    std::string destination;
    std::string path;
    std::optional<mode_t> mode;
    try {
        // Folders are created and entered once, before any file goes into them.
        const std::lock_guard lock(mutex_);
        staged = !staging_.empty() && target.starts_with(stagedFolder_);
        // A link stays a link: the file it leads to is replaced.
        destination = staged ? target : followLinks(target);
        if (staged) {
            path = staging_ + "/" + target.substr(stagedFolder_.size());
            createFolderOf(path);
        } else {
            // The order matters: the lock file needs the folder to exist, and the temporary name
            // needs token_.
            createFolderOf(destination);
            enterFolder(folderOf(destination));
            path = batchTemporaryOf(destination, token_);
        }
        if (!staged)
            refuseUnreplaceable(destination);
        if (struct stat st{}; !staged && ::stat(destination.c_str(), &st) == 0) {
            if (isProtected({st.st_dev, st.st_ino}))
                throw FileError(5, "The translated copy would replace a source file");
            // The temporary gets the old file's permission bits, so the replacement keeps them.
            mode = st.st_mode & 07777;
        }
    } catch (const FileError& error) {
        // The guard inside the try block is gone by now, so taking mutex_ again cannot deadlock.
        // Only the first staged failure is kept; one is enough to stop the folder.
        const std::lock_guard lock(mutex_);
        if (staged && !stagedFailure_)
            stagedFailure_ = Failure{target, error};
        throw;
    }
    FileId written{};
    if (const int err = writeTemporary(path, mode, bytes, written)) {
        ::unlink(path.c_str());
        const FileError error = FileError::fromErrno(err);
        const std::lock_guard lock(mutex_);
        if (staged && !stagedFailure_)
            stagedFailure_ = Failure{target, error};
        throw error;
    }
    const std::lock_guard lock(mutex_);
    if (staged)
        staged_.push_back({target, path, written});
    else
        pending_.push_back({target, destination, path});
}

std::vector<BatchCommit::Failure> BatchCommit::commitStaged() {
    std::vector<Failure> failures;
    const std::string folder = stagedFolder_.substr(0, stagedFolder_.size() - 1);
    std::optional<FileError> error;
    if (stagedFailure_) {
        // The folder is made whole or not at all.
        const FileError& cause = stagedFailure_->error;
        error = FileError(cause.code(),
                          "\"" + folder + "\" was not made, because \"" + stagedFailure_->target +
                              "\" could not be written: " + cause.what(),
                          cause.systemError(), cause.reason());
    } else if (!staged_.empty()) {
        // Each file to be reported saved is the one written, still there.
        for (const Staged& file : staged_) {
            struct stat st {};
            if (::lstat(file.temporary.c_str(), &st) != 0 || FileId{st.st_dev, st.st_ino} != file.file) {
                error = FileError(2, "\"" + folder + "\" was not made, because \"" + file.target +
                                         "\" went from where it was written");
                break;
            }
        }
        // Never over a folder made meanwhile, even an empty one.
        if (!error)
            if (const int err = renameAnnounced(staging_, folder, RENAME_NOREPLACE))
                error = FileError::fromErrno(err);
    }
    std::error_code ignored;
    // After a successful rename nothing is left under this name, so only a folder that was not
    // published is removed.
    std::filesystem::remove_all(staging_, ignored);
    staging_.clear();
    if (error) {
        // All staged files share the one error. The target that failed in add is not among them,
        // as add threw its error to the caller.
        for (const Staged& file : staged_)
            failures.push_back({file.target, *error});
    } else if (!staged_.empty()) {
        // The new name is an entry in the parent folder, so that is the one to sync.
        syncFolder(folderOf(folder));
    }
    staged_.clear();
    return failures;
}

// Runs before any rename, so the older files at the destinations are untouched.
std::vector<BatchCommit::Failure> BatchCommit::failEverything(int err) {
    std::vector<Failure> failures;
    for (const Pending& file : pending_) {
        ::unlink(file.temporary.c_str());
        failures.push_back({file.target, FileError::fromErrno(err)});
    }
    for (const Staged& file : staged_)
        failures.push_back({file.target, FileError::fromErrno(err)});
    pending_.clear();
    staged_.clear();
    if (!staging_.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(staging_, ignored);
        staging_.clear();
    }
    leaveFolders();
    return failures;
}

std::vector<BatchCommit::Failure> BatchCommit::commit() {
    std::set<std::string> folders;
    for (const auto& entry : locks_)
        folders.insert(entry.first);
    // Syncing comes before the renames: otherwise a crash could leave a real name on a file whose
    // bytes never reached the disk.
    if (const int err = makeDurable(folders))
        return failEverything(err);
    // Each rename over an older file frees its blocks, which on a file system
    // that discards them waits for the disk: 1.2 s for 509 files one after
    // another, 0.08 s with the renames side by side.
    std::vector<int> renameErrors(pending_.size(), 0);
    // Each call writes only its own slot of a vector sized beforehand, so the threads need no
    // lock.
    forEachInThreads(
        pending_.size(), {},
        [&](std::size_t i) { renameErrors[i] = renameAnnounced(pending_[i].temporary, pending_[i].destination); },
        renameThreads);
    std::vector<Failure> failures;
    std::set<std::string> renamedInto;
    for (std::size_t i = 0; i < pending_.size(); ++i) {
        // A failed rename costs only its own file; the others stay committed.
        if (renameErrors[i] != 0) {
            failures.push_back({pending_[i].target, FileError::fromErrno(renameErrors[i])});
            ::unlink(pending_[i].temporary.c_str());
            continue;
        }
        renamedInto.insert(folderOf(pending_[i].destination));
    }
    // Emptied so that the destructor does not unlink these names again.
    pending_.clear();
    if (!staging_.empty()) {
        std::vector<Failure> staged = commitStaged();
        failures.insert(failures.end(), staged.begin(), staged.end());
    }
    // The set holds each folder once, however many files were renamed into it.
    for (const std::string& folder : renamedInto)
        syncFolder(folder);
    leaveFolders();
    return failures;
}

} // namespace ini
