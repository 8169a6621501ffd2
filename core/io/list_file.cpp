/*
 * Reads and writes lists of lines as whole files, leaving the splitting, CR LF and atomic
 * replacement to the functions it calls. The list functions rewrap a FileError with the path;
 * saveTextFile lets it through unchanged.
 */
#include "io/list_file.h"

#include "io/file_error.h"
#include "io/file_system.h"
#include "io/text_lines.h"

namespace ini {

namespace {

BytePieces crLfPieces(const LineStore& lines) {
    // Holds lines by reference and writes them only when called, so lines must outlive the
    // returned function.
    return [&lines](const std::function<void(std::string_view)>& write) { writeCrLf(lines, write); };
}

} // namespace

std::vector<std::string> loadListFile(const std::string& path) {
    try {
        return splitListLines(readFileBytes(path));
    } catch (const FileError& error) {
        throw FileError::cannotOpen(path, error);
    }
}

void saveListFile(const std::string& path, const LineStore& lines) {
    try {
        replaceFileAtomically(path, crLfPieces(lines));
    } catch (const FileError& error) {
        throw FileError::cannotCreate(path, error);
    }
}

void saveTextFile(const std::string& path, const LineStore& lines) {
    replaceFileAtomically(path, crLfPieces(lines));
}

} // namespace ini
