/*
 * Records a folder tree as a map from path to kind and content, so that two moments can be
 * compared without going back to the disk. The walk uses lstat, so links are stored as links;
 * following them happens later and only inside the snapshot. Entries that vanish or cannot be read
 * during the walk are skipped or stored empty rather than reported.
 */
#include "commands/disk_snapshot.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string fileBytes(const std::string& path) {
    std::string bytes;
    // O_NONBLOCK keeps the open from waiting for a writer should the path have become a FIFO since
    // the lstat.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return bytes;
    char buffer[4096];
    for (ssize_t got; (got = ::read(fd, buffer, sizeof buffer)) > 0;)
        bytes.append(buffer, static_cast<std::size_t>(got));
    ::close(fd);
    return bytes;
}

void addTree(const std::string& folder, DiskSnapshot& out) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        const std::string path = folder + "/" + name;
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0)
            continue;
        DiskNode node;
        if (S_ISREG(st.st_mode)) {
            node.kind = DiskNode::Kind::File;
            node.bytes = fileBytes(path);
        } else if (S_ISDIR(st.st_mode)) {
            node.kind = DiskNode::Kind::Folder;
        } else if (S_ISLNK(st.st_mode)) {
            node.kind = DiskNode::Kind::Link;
            char target[4096];
            const ssize_t length = ::readlink(path.c_str(), target, sizeof target);
            // readlink adds no NUL and returns -1 on failure, so the length decides what is
            // copied; a failure leaves the target empty.
            node.bytes.assign(target, length > 0 ? static_cast<std::size_t>(length) : 0);
        } else if (S_ISFIFO(st.st_mode)) {
            node.kind = DiskNode::Kind::Fifo;
        }
        out[path] = node;
        if (node.kind == DiskNode::Kind::Folder)
            addTree(path, out);
    }
    ::closedir(dir);
}

} // namespace

DiskSnapshot snapshotOf(const std::string& root) {
    DiskSnapshot snapshot;
    addTree(root, snapshot);
    return snapshot;
}

std::set<std::string> changedPaths(const DiskSnapshot& before, const DiskSnapshot& after) {
    std::set<std::string> changed;
    // This pass finds removed and changed paths; the one over after adds the created ones.
    for (const auto& [path, node] : before) {
        const auto now = after.find(path);
        if (now == after.end() || !(now->second == node))
            changed.insert(path);
    }
    for (const auto& [path, node] : after)
        if (!before.contains(path))
            changed.insert(path);
    return changed;
}

std::string followedPath(const DiskSnapshot& snapshot, const std::string& path) {
    std::string at = path;
    // The bound ends a ring of links. The path may still be a link after it, and nodeAt then gives
    // null.
    for (int step = 0; step < 8; ++step) {
        const auto found = snapshot.find(at);
        if (found == snapshot.end() || found->second.kind != DiskNode::Kind::Link)
            break;
        const std::string& target = found->second.bytes;
        // A relative target counts from the link's own folder: /r/files/a pointing to b leads to
        // /r/files/b.
        at = target.starts_with('/') ? target : at.substr(0, at.rfind('/') + 1) + target;
    }
    return at;
}

const DiskNode* nodeAt(const DiskSnapshot& snapshot, const std::string& path) {
    const auto found = snapshot.find(followedPath(snapshot, path));
    return found != snapshot.end() && found->second.kind == DiskNode::Kind::File ? &found->second : nullptr;
}
