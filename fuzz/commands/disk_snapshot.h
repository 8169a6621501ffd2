#pragma once

#include <map>
#include <set>
#include <string>

// What a folder tree holds, by path: enough to tell which files a command
// changed, created or removed, and what they hold now.
struct DiskNode {
    enum class Kind { File, Folder, Link, Fifo, Other };
    Kind kind = Kind::Other;
    std::string bytes; // a file's content, a link's target
    bool operator==(const DiskNode&) const = default;
};

using DiskSnapshot = std::map<std::string, DiskNode>;

// Every path under root (root itself left out); links are not followed.
DiskSnapshot snapshotOf(const std::string& root);

// The paths created, removed or changed between the two snapshots.
std::set<std::string> changedPaths(const DiskSnapshot& before, const DiskSnapshot& after);

// The path that path leads to once the links in the snapshot are followed (a
// few steps at most).
std::string followedPath(const DiskSnapshot& snapshot, const std::string& path);

// The regular file at path, links followed, or null for a missing path and
// any other kind.
const DiskNode* nodeAt(const DiskSnapshot& snapshot, const std::string& path);
