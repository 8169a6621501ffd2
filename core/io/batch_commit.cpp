#include "io/batch_commit.h"

#include <cerrno>
#include <dirent.h>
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

constexpr std::string_view temporarySuffix = ".ini-translator-batch";
constexpr unsigned renameThreads = 16;

std::string folderOf(const std::string& path) {
    const std::string folder = directoryPart(path);
    return folder.empty() ? "./" : folder;
}

// A fresh file with the given permission bits, if any. The folder's
// leftovers are cleared before its first file, so a file of that name is only
// there by accident: it goes, rather than a link placed there deciding where
// the bytes land.
int writeTemporary(const std::string& temporary, std::optional<mode_t> mode, std::string_view bytes) {
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno == EEXIST && ::unlink(temporary.c_str()) == 0)
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0)
        return errno;
    int err = 0;
    if (mode && ::fchmod(fd, *mode) < 0)
        err = errno;
    if (err == 0)
        err = writeAll(fd, bytes, temporary);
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
        if (err == 0 && synced.insert(st.st_dev).second && ::syncfs(fd) < 0)
            err = errno;
        ::close(fd);
        if (err != 0)
            return err;
    }
    return 0;
}

} // namespace

std::string BatchCommit::temporaryOf(const std::string& target) {
    return directoryPart(target) + "." + ostatniczlon(target) + std::string(temporarySuffix);
}

BatchCommit::~BatchCommit() {
    for (const Pending& file : pending_)
        ::unlink(file.temporary.c_str());
    if (!staging_.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(staging_, ignored);
    }
}

void BatchCommit::stageNewFolder(const std::string& folder) {
    std::string name = folder;
    while (name.size() > 1 && name.back() == '/')
        name.pop_back();
    stagedFolder_ = name + "/";
    staging_ = temporaryOf(name);
    const std::string parent = folderOf(name);
    std::error_code error;
    std::filesystem::create_directories(parent, error);
    clearBatchLeftovers(parent);
    if (::mkdir(staging_.c_str(), 0777) < 0)
        throw FileError::fromErrno(errno);
    folders_.insert(parent);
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
    if (!protected_) {
        protected_.emplace();
        for (const std::string& path : protectedPaths_)
            if (struct stat st{}; ::stat(path.c_str(), &st) == 0)
                protected_->insert({st.st_dev, st.st_ino});
    }
    return protected_->contains(file);
}

void BatchCommit::add(const std::string& target, std::string_view bytes) {
    const bool staged = !staging_.empty() && target.starts_with(stagedFolder_);
    // A link stays a link: the file it leads to is replaced.
    const std::string destination = staged ? target : followLinks(target);
    const std::string path = staged ? staging_ + "/" + target.substr(stagedFolder_.size()) : temporaryOf(destination);
    std::optional<mode_t> mode;
    {
        // Folders are created and cleared once, before any file goes into them.
        const std::lock_guard lock(mutex_);
        createFolderOf(path);
        if (!staged && folders_.insert(folderOf(destination)).second)
            clearBatchLeftovers(folderOf(destination));
        if (!staged)
            refuseUnreplaceable(destination);
        if (struct stat st{}; !staged && ::stat(destination.c_str(), &st) == 0) {
            if (isProtected({st.st_dev, st.st_ino}))
                throw FileError(5, "The translated copy would replace a source file");
            mode = st.st_mode & 07777;
        }
    }
    if (const int err = writeTemporary(path, mode, bytes)) {
        ::unlink(path.c_str());
        throw FileError::fromErrno(err);
    }
    const std::lock_guard lock(mutex_);
    if (staged)
        stagedTargets_.push_back(target);
    else
        pending_.push_back({target, destination, path});
}

std::vector<BatchCommit::Failure> BatchCommit::commitStaged() {
    std::vector<Failure> failures;
    int err = 0;
    if (!stagedTargets_.empty() && ::rename(staging_.c_str(), stagedFolder_.c_str()) < 0)
        err = errno;
    std::error_code ignored;
    std::filesystem::remove_all(staging_, ignored);
    staging_.clear();
    if (err != 0)
        for (const std::string& target : stagedTargets_)
            failures.push_back({target, FileError::fromErrno(err)});
    else
        syncFolder(folderOf(stagedFolder_.substr(0, stagedFolder_.size() - 1)));
    stagedTargets_.clear();
    return failures;
}

std::vector<BatchCommit::Failure> BatchCommit::commit() {
    std::vector<Failure> failures;
    if (const int err = makeDurable(folders_)) {
        for (const Pending& file : pending_) {
            ::unlink(file.temporary.c_str());
            failures.push_back({file.target, FileError::fromErrno(err)});
        }
        for (const std::string& target : stagedTargets_)
            failures.push_back({target, FileError::fromErrno(err)});
        pending_.clear();
        stagedTargets_.clear();
        return failures;
    }
    // Each rename over an older file frees its blocks, which on a file system
    // that discards them waits for the disk: 1.2 s for 509 files one after
    // another, 0.08 s with the renames side by side.
    std::vector<int> renameErrors(pending_.size(), 0);
    forEachInThreads(
        pending_.size(), {},
        [&](std::size_t i) {
            if (::rename(pending_[i].temporary.c_str(), pending_[i].destination.c_str()) < 0)
                renameErrors[i] = errno;
        },
        renameThreads);
    std::set<std::string> folders;
    for (std::size_t i = 0; i < pending_.size(); ++i) {
        if (renameErrors[i] != 0) {
            failures.push_back({pending_[i].target, FileError::fromErrno(renameErrors[i])});
            ::unlink(pending_[i].temporary.c_str());
            continue;
        }
        folders.insert(folderOf(pending_[i].destination));
    }
    pending_.clear();
    if (!staging_.empty()) {
        std::vector<Failure> staged = commitStaged();
        failures.insert(failures.end(), staged.begin(), staged.end());
    }
    for (const std::string& folder : folders)
        syncFolder(folder);
    return failures;
}

void clearBatchLeftovers(const std::string& folder) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return;
    std::vector<std::string> leftovers;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (name.size() > temporarySuffix.size() + 1 && name.front() == '.' && name.ends_with(temporarySuffix))
            leftovers.emplace_back(name);
    }
    ::closedir(dir);
    const std::string prefix = folder.ends_with('/') ? folder : folder + "/";
    for (const std::string& name : leftovers) {
        // A file, or the hidden folder of a new folder's files.
        std::error_code ignored;
        std::filesystem::remove_all(prefix + name, ignored);
    }
}

} // namespace ini
