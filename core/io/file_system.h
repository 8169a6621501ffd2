#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "io/run_temporaries.h"

namespace ini {

// Which file a path leads to and how it stood: equal identities are the same
// file (device and inode) with the same size and modification time.
struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::uint64_t size = 0;
    std::int64_t modifiedSeconds = 0;
    std::int64_t modifiedNanoseconds = 0;
    std::uint64_t links = 1; // names of the file; not part of the comparison

    bool sameFile(const FileIdentity& other) const { return device == other.device && inode == other.inode; }
    bool operator==(const FileIdentity& other) const {
        return sameFile(other) && size == other.size && modifiedSeconds == other.modifiedSeconds &&
               modifiedNanoseconds == other.modifiedNanoseconds;
    }
};

// True when path names an existing regular file (a folder is no file).
bool fileExists(const std::string& path);

// True when nothing stands at path (a link to nothing included). A path that
// cannot even be looked at is not missing: reading it then says why.
bool isMissing(const std::string& path);

// The identity of the regular file path leads to (links followed), or nothing
// when there is none.
std::optional<FileIdentity> regularFileIdentity(const std::string& path);

// The identity of the regular file an open descriptor is of, or nothing.
std::optional<FileIdentity> descriptorIdentity(int fd);

// The whole content of a regular file; throws FileError. A FIFO, socket or
// device is never waited on: it is refused as "not a regular file".
std::string readFileBytes(const std::string& path);

// The same handed to each piece by piece as it is read, so that a large
// file is never held whole: pieces of pieceSize bytes or a little more, each
// but the last ending with a line end (LF, or CR LF whole), where the file
// has one; a line longer than pieceSize is one piece. Throws FileError.
void readFilePieces(const std::string& path, const std::function<void(std::string_view)>& each,
                    std::size_t pieceSize = std::size_t{2} << 20);

// The path a save of path writes: symbolic links followed to the file they
// point to, existing or not, so that the link stays a link.
std::string followLinks(const std::string& path);

// Writes bytes to a temporary file beside the file path leads to, flushes them
// to disk and renames the file over it, so the file holds either its old or
// its new content, never a part. The temporary has a name no other run uses
// and is locked while it exists, so two runs saving one file never touch each
// other's temporary (the last rename wins, each file whole), and a temporary
// of a killed save is cleared by the next save in that folder. The new file
// keeps the old one's mode and, where the process may set it, its owner. A
// write-protected file, a folder and anything else that is not a regular file
// are refused. On failure the temporary file is removed, the old file is
// untouched and FileError is thrown. Returns the identity of the file written.
FileIdentity replaceFileAtomically(const std::string& path, std::string_view bytes);
// The same for bytes made piece by piece: pieces hands each piece, in order,
// to the function it is given, so a large file is never held whole.
using BytePieces = std::function<void(const std::function<void(std::string_view)>& write)>;
FileIdentity replaceFileAtomically(const std::string& path, const BytePieces& pieces);

// replaceFileAtomically in two halves, for files whose new contents are
// written side by side and put in place one after another, in the order their
// failure rules need: prepare writes the temporary and makes it durable (the
// file itself untouched), putInPlace renames it over the file and syncs the
// folder. What is never put in place is removed with its lock. Each half
// throws FileError as replaceFileAtomically does; a failed putInPlace leaves
// the file as it was and the temporary removed.
class PreparedReplacement {
public:
    // movedAside: what stands at path is moved away before putInPlace (a
    // file that could not be read, kept aside), so it is neither refused nor
    // has its mode kept.
    static PreparedReplacement prepare(const std::string& path, const BytePieces& pieces, bool movedAside = false);
    PreparedReplacement(PreparedReplacement&& other) noexcept;
    PreparedReplacement& operator=(PreparedReplacement&& other) noexcept;
    PreparedReplacement(const PreparedReplacement&) = delete;
    PreparedReplacement& operator=(const PreparedReplacement&) = delete;
    ~PreparedReplacement();

    // Returns the identity of the file put in place.
    FileIdentity putInPlace();

private:
    PreparedReplacement() = default;
    void removeTemporary();

    std::string target_; // links followed
    std::string temporary_;
    HeldLock lock_;
    FileIdentity written_;
};

// Writes all of bytes to fd, going on after a short or interrupted write; the
// errno of a failure, or 0. path is the file's name for the fault hook.
int writeAll(int fd, std::string_view bytes, const std::string& path);

// Flushes a folder's entries (a finished rename) to disk. A failure is not
// reported: what was renamed is in place by then.
void syncFolder(const std::string& folder);

// Throws the FileError of a save that must not replace what stands at target
// (links not followed): a folder, anything but a regular file, a
// write-protected file. Nothing there, or a regular file it may write, passes.
void refuseUnreplaceable(const std::string& target);

// Renames from onto to (same folder: one atomic step); throws FileError.
void renameFile(const std::string& from, const std::string& to);

// Renames path to aside, or to aside + ".1", ".2", ... when that name is
// taken, never over an existing file; returns the name used. Throws FileError.
std::string moveAside(const std::string& path, const std::string& aside);

// The operations the file layer performs, for injecting failures in tests and
// fuzz targets. Each is announced right before its system call, in the order
// the calls run: a save is Create, Write (once per write call), Sync, Close,
// Rename, SyncFolder; a read is Open, then Read once per read call; a batch
// announces the Create and Writes of each temporary, one SyncFileSystem per
// file system, each Rename and the SyncFolder of each folder.
enum class FileOperation { Open, Read, Create, Write, Sync, Close, Rename, SyncFolder, SyncFileSystem };

// A hook asked before every operation: it returns 0 to let it run, or the errno
// value the operation fails with. EINTR is treated as the system's own: a
// write, read or sync asked again, a close taken as done (so a hook must not
// answer EINTR for ever). A failing SyncFolder is not reported: the new file is
// in place by then. An empty hook injects nothing.
using FileFaultHook = std::function<int(FileOperation, const std::string& path)>;
void setFileFaultHook(FileFaultHook hook);
// The errno the hook gives op on path, or 0: for the parts of the file layer
// that make their system calls themselves.
int injectedFileFault(FileOperation op, const std::string& path);

// A hook that caps the bytes one write call passes on (asked is what is left
// to write), for short writes; answers below 1 count as 1. Empty: no cap.
using WriteSizeHook = std::function<std::size_t(std::size_t asked)>;
void setWriteSizeHook(WriteSizeHook hook);

} // namespace ini
