#pragma once

#include <filesystem>
#include <unistd.h>

// Where targets that work on real files make their scratch folders: a memory
// file system when there is one, so that every save's fsync costs nothing and
// the disk is spared, else the system's temporary folder.
inline std::filesystem::path scratchBase() {
    if (::access("/dev/shm", W_OK | X_OK) == 0)
        return "/dev/shm";
    return std::filesystem::temp_directory_path();
}
