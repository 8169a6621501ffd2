#pragma once

#include <stdexcept>
#include <string>

namespace ini {

// A failed file operation. Carries the program's error code (2 "File not found",
// 5 "File access denied", 101 "Disk full", ...) and the text shown to the user.
class FileError : public std::runtime_error {
public:
    FileError(int code, const std::string& message, int systemError = 0, std::string reason = {})
        : std::runtime_error(message), code_(code), systemError_(systemError), reason_(std::move(reason)) {}

    // The error of a system call that failed with errno value err.
    static FileError fromErrno(int err);
    // "Cannot open file "path". reason" and "Cannot create file ..." of the list files.
    static FileError cannotOpen(const std::string& path, int err);
    static FileError cannotCreate(const std::string& path, int err);
    // The same with the reason of an earlier error, its code kept.
    static FileError cannotOpen(const std::string& path, const FileError& cause);
    static FileError cannotCreate(const std::string& path, const FileError& cause);
    // ""path" is not a regular file": a FIFO, socket, device or the like,
    // which the program neither reads nor replaces. Its system error is 0,
    // its reason "Not a regular file".
    static FileError notRegularFile(const std::string& path);

    int code() const { return code_; }
    // The errno value behind the error, 0 when there was none.
    int systemError() const { return systemError_; }
    // What went wrong in the words of the system ("Permission denied"), as the
    // list files' messages end.
    std::string reason() const;

private:
    int code_;
    int systemError_;
    std::string reason_;
};

// The message of an error code: "File not found" for 2, "I/O error 32" for 32.
std::string fileErrorMessage(int code);

// The error code a system error number stands for, or -1 when it has none of its own.
int fileErrorCode(int err);

} // namespace ini
