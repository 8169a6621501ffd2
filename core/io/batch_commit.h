#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <utility>
#include <vector>

#include "io/file_error.h"
#include "io/run_temporaries.h"

namespace ini {

// Many files saved at once, each atomically, with one flush to disk for all of
// them instead of one per file (a pack of 500 files spent most of its time in
// fsync). Every file goes to a temporary beside its target first; commit makes
// the temporaries durable in one pass, renames each over its target and syncs
// each folder once. A kill at any instant leaves every target old or new; the
// temporaries it leaves behind are cleared by the next save in that folder.
// The temporaries carry this batch's own token and lock (run_temporaries.h),
// so batches and saves running beside it in the same folders neither clear
// nor rename them.
class BatchCommit {
public:
    BatchCommit() = default;
    BatchCommit(const BatchCommit&) = delete;
    BatchCommit& operator=(const BatchCommit&) = delete;
    // Removes the temporaries of files that were never committed.
    ~BatchCommit();

    // A folder that does not exist yet: the files under it are written into
    // a hidden folder beside it, which commit renames into place in one step,
    // so after a kill the folder is absent or whole, and no file needs a
    // rename of its own. When a file under it cannot be written, commit puts
    // none of them in place: the folder stays absent.
    void stageNewFolder(const std::string& folder);
    // Gives up the new folder: commit leaves it absent and reports none of
    // its files (a save cancelled half way).
    void dropNewFolder();

    // Files the batch must never replace, whatever path names them: the
    // sources the new contents are made from. They are looked at only once a
    // target turns out to exist, so a batch into a new folder costs nothing.
    void protect(std::vector<std::string> paths) { protectedPaths_ = std::move(paths); }

    // Writes the bytes of target's new content to its temporary, beside the
    // file a link there leads to (a link stays a link), creating the folders
    // it needs; several threads may add at once. A failure, a target that is
    // not a regular file and a protected file throw FileError and leave the
    // target untouched; the batch goes on.
    void add(const std::string& target, std::string_view bytes);

    struct Failure {
        std::string target;
        FileError error;
    };
    // Puts every added file in place; returns the targets that could not be
    // (each left as it was), in the order they were added. A target not
    // returned is in place with its new content.
    std::vector<Failure> commit();

private:
    struct Pending {
        std::string target;      // as the caller named it
        std::string destination; // the file a link there leads to
        std::string temporary;
    };
    struct Staged {
        std::string target;
        std::string temporary; // inside the hidden folder
        std::pair<dev_t, ino_t> file;
    };
    std::vector<Failure> commitStaged();
    std::vector<Failure> failEverything(int err);
    // Creates the folder a path is in, once per folder.
    void createFolderOf(const std::string& path);
    // Clears what ended runs left in folder and takes this batch's lock
    // there, before its first temporary in it.
    void enterFolder(const std::string& folder);
    // Removes this batch's lock files: after its last temporary.
    void leaveFolders();

    std::mutex mutex_; // over everything add changes
    std::string token_;
    std::vector<Pending> pending_;
    // The new folder, with a separator at its end, and where its files go first.
    std::string stagedFolder_;
    std::string staging_;
    std::vector<Staged> staged_;
    std::optional<Failure> stagedFailure_; // the first file under it that failed
    std::set<std::string> createdFolders_;
    using FileId = std::pair<dev_t, ino_t>;
    bool isProtected(FileId file);
    std::vector<std::string> protectedPaths_;
    std::optional<std::set<FileId>> protected_;
    std::map<std::string, HeldLock> locks_; // the folders holding temporaries, each with this batch's lock
};

} // namespace ini
