#include "io/list_file.h"

#include "io/file_error.h"
#include "io/file_system.h"
#include "io/text_lines.h"

namespace ini {

std::vector<std::string> loadListFile(const std::string& path) {
    try {
        return splitListLines(readFileBytes(path));
    } catch (const FileError& error) {
        throw FileError::cannotOpen(path, error.systemError());
    }
}

void saveListFile(const std::string& path, const std::vector<std::string>& lines) {
    try {
        replaceFileAtomically(path, joinCrLf(lines));
    } catch (const FileError& error) {
        throw FileError::cannotCreate(path, error.systemError());
    }
}

void saveTextFile(const std::string& path, const std::vector<std::string>& lines) {
    replaceFileAtomically(path, joinCrLf(lines));
}

} // namespace ini
