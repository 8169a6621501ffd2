#pragma once

#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <utility>
#include <vector>

#include "io/file_error.h"

namespace ini {

// Many files saved at once, each atomically, with one flush to disk for all of
// them instead of one per file (a pack of 500 files spent most of its time in
// fsync). Every file goes to a temporary beside its target first; commit makes
// the temporaries durable in one pass, renames each over its target and syncs
// each folder once. A kill at any instant leaves every target old or new; the
// temporaries it leaves behind are cleared by the next batch in that folder.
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
    // rename of its own.
    void stageNewFolder(const std::string& folder);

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
    // (each left as it was), in the order they were added.
    std::vector<Failure> commit();

    // The temporary a target is written to first.
    static std::string temporaryOf(const std::string& target);

private:
    struct Pending {
        std::string target;      // as the caller named it
        std::string destination; // the file a link there leads to
        std::string temporary;
    };
    std::vector<Failure> commitStaged();
    // Creates the folder a path is in, once per folder.
    void createFolderOf(const std::string& path);

    std::mutex mutex_; // over everything add changes
    std::vector<Pending> pending_;
    // The new folder, with a separator at its end, and where its files go first.
    std::string stagedFolder_;
    std::string staging_;
    std::vector<std::string> stagedTargets_;
    std::set<std::string> createdFolders_;
    using FileId = std::pair<dev_t, ino_t>;
    bool isProtected(FileId file);
    std::vector<std::string> protectedPaths_;
    std::optional<std::set<FileId>> protected_;
    std::set<std::string> folders_; // of the targets, each cleared of leftovers
};

// Removes the temporaries a batch killed in folder left there.
void clearBatchLeftovers(const std::string& folder);

} // namespace ini
