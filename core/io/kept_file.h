#pragma once

#include <optional>
#include <string>

#include "io/file_system.h"

namespace ini {

// A file as this run last read or wrote it, kept open: its bytes stay
// readable after another run renames a new file over its name, so what the
// file held then costs no memory until it is asked for.
class KeptFile {
public:
    KeptFile() = default; // no file
    // The regular file path leads to, opened for reading; no file when there is none.
    static KeptFile open(const std::string& path);
    ~KeptFile();
    KeptFile(KeptFile&& other) noexcept;
    KeptFile& operator=(KeptFile&& other) noexcept;

    bool isOpen() const { return fd_ >= 0; }
    // Its identity now, nothing when there is no file.
    std::optional<FileIdentity> identity() const;
    // Its whole content; throws FileError.
    std::string bytes() const;

private:
    explicit KeptFile(int fd) : fd_(fd) {}
    int fd_ = -1;
};

} // namespace ini
