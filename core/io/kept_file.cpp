/*
 * Holds a file by its descriptor instead of its name, so identity and content are asked of the
 * file that was opened, whatever the name leads to later. Each descriptor has one owner: a move
 * leaves -1 behind, which the destructor and the reads take as no file.
 */
#include "io/kept_file.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>
#include <utility>

#include "io/file_error.h"

namespace ini {

KeptFile KeptFile::open(const std::string& path) {
    // Only a regular file is opened: opening a FIFO or a device acts on it.
    if (!regularFileIdentity(path))
        return {};
    int fd = -1;
    // The name may have come to lead to a FIFO since the check: O_NONBLOCK keeps the open from
    // waiting for a writer.
    do
        fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    KeptFile kept(fd);
    // Asked again of the descriptor itself; returning here closes it through kept.
    if (kept.isOpen() && !kept.identity())
        return {};
    return kept;
}

KeptFile::~KeptFile() {
    if (fd_ >= 0)
        ::close(fd_);
}

KeptFile::KeptFile(KeptFile&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

KeptFile& KeptFile::operator=(KeptFile&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

std::optional<FileIdentity> KeptFile::identity() const {
    return isOpen() ? descriptorIdentity(fd_) : std::nullopt;
}

std::string KeptFile::bytes() const {
    std::string bytes;
    if (!isOpen())
        return bytes;
    if (const auto now = identity())
        bytes.reserve(now->size);
    char buffer[1 << 16];
    for (off_t at = 0;;) {
        // pread leaves the descriptor's own position alone, so every call reads from the start.
        // The size reserved above is only a hint: reading goes on until 0 bytes come back.
        const ssize_t got = ::pread(fd_, buffer, sizeof buffer, at);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            throw FileError::fromErrno(errno);
        if (got == 0)
            return bytes;
        bytes.append(buffer, static_cast<std::size_t>(got));
        at += got;
    }
}

} // namespace ini
