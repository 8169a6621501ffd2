#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace ini {

// True when path names an existing regular file (a folder is no file).
bool fileExists(const std::string& path);

// The whole content of a file; throws FileError.
std::string readFileBytes(const std::string& path);

// Writes bytes to tempPath, flushes them to disk and renames the file over path,
// so path holds either its old or its new content, never a part. On failure the
// temporary file is removed, path is untouched and FileError is thrown.
// An empty tempPath means path + ".tmp".
void replaceFileAtomically(const std::string& path, std::string_view bytes, const std::string& tempPath = {});

// Renames from onto to (same folder: one atomic step); throws FileError.
void renameFile(const std::string& from, const std::string& to);

// The operations the file layer performs, for injecting failures in tests.
enum class FileOperation { Open, Read, Create, Write, Sync, Rename, Remove };

// A hook asked before every operation: it returns 0 to let it run, or the errno
// value the operation fails with. Tests set it; an empty hook injects nothing.
using FileFaultHook = std::function<int(FileOperation, const std::string& path)>;
void setFileFaultHook(FileFaultHook hook);

} // namespace ini
