#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace ini {

// A file of the program's own that failed to load. It may still hold the
// user's work, so the next save over it (under its own name or another name
// of the same file) keeps it aside first instead of writing over it.
struct UnreadFile {
    std::string path;
    std::string_view description; // how the message names it: "The dictionary file"
    bool unread = false;
};

// Before a save over path: when path leads to one of the unread files, moves
// the file it leads to to its name + ".unreadable" (or the first free name
// after), counts every unread file it was as read, and returns the message
// that says where it went, naming the first. Anything but a regular file
// stays where it is (the save refuses to replace it). Null entries are
// skipped.
std::optional<std::string> keepUnreadAside(const std::string& path, std::initializer_list<UnreadFile*> files);

} // namespace ini
