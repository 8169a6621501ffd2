/*
 * Turns errno values into the program's own error codes and into the messages users read. An errno
 * goes through one table to a code and the code through another to its text, while messages that
 * name a file end in the system's wording instead. The errno travels along in the error, so the
 * reason can be worked out later.
 */
#include "io/file_error.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace ini {

namespace {

std::string expandedPath(const std::string& path) {
    std::error_code ec;
    // Purely textual: with /data as the current folder, "x/../a.ini" becomes "/data/a.ini", and
    // links are not followed.
    const auto absolute = std::filesystem::absolute(path, ec);
    return ec ? path : absolute.lexically_normal().string();
}

std::string listFileMessage(const char* what, const std::string& path, int err) {
    return std::string(what) + " \"" + expandedPath(path) + "\". " + std::strerror(err);
}

} // namespace

int fileErrorCode(int err) {
    switch (err) {
    case ENOENT:
        return 2;
    case ENOTDIR:
    case ENAMETOOLONG:
    case EINVAL:
    case ELOOP:
        return 3;
    case EMFILE:
    case ENFILE:
        return 4;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EROFS:
    case ETXTBSY:
    case EBUSY:
        return 5;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return 101;
    default:
        return -1;
    }
}

std::string fileErrorMessage(int code) {
    switch (code) {
    case 2:
        return "File not found";
    case 3:
        return "Invalid filename";
    case 4:
        return "Too many open files";
    case 5:
        return "File access denied";
    case 100:
        return "Read beyond end of file";
    case 101:
        return "Disk full";
    case 106:
        return "Invalid numeric input";
    default:
        return "I/O error " + std::to_string(code);
    }
}

FileError FileError::fromErrno(int err) {
    // The -1 must be caught before the text lookup: EIO has the number 5, for which
    // fileErrorMessage would answer "File access denied".
    const int code = fileErrorCode(err);
    // Any other system error keeps its own number: EIO reads "I/O error 5".
    if (code < 0)
        return FileError(err, "I/O error " + std::to_string(err), err);
    return FileError(code, fileErrorMessage(code), err);
}

FileError FileError::cannotOpen(const std::string& path, int err) {
    // Going through fromErrno keeps an unmapped errno as the code, where fileErrorCode alone would
    // give -1.
    return FileError(fromErrno(err).code(), listFileMessage("Cannot open file", path, err), err);
}

FileError FileError::cannotCreate(const std::string& path, int err) {
    return FileError(fromErrno(err).code(), listFileMessage("Cannot create file", path, err), err);
}

FileError FileError::cannotOpen(const std::string& path, const FileError& cause) {
    // The cause's reason is handed on as text because its errno may be 0, as from notRegularFile;
    // reason() would then return this whole message.
    return FileError(cause.code(), "Cannot open file \"" + expandedPath(path) + "\". " + cause.reason(),
                     cause.systemError(), cause.reason());
}

FileError FileError::cannotCreate(const std::string& path, const FileError& cause) {
    return FileError(cause.code(), "Cannot create file \"" + expandedPath(path) + "\". " + cause.reason(),
                     cause.systemError(), cause.reason());
}

FileError FileError::notRegularFile(const std::string& path) {
    std::string message = "\"";
    message += expandedPath(path);
    message += "\" is not a regular file";
    return FileError(5, message, 0, "Not a regular file");
}

std::string FileError::reason() const {
    if (!reason_.empty())
        return reason_;
    return systemError_ != 0 ? std::strerror(systemError_) : what();
}

} // namespace ini
