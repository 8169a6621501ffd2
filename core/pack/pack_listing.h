#pragma once

#include <string>
#include <vector>

#include "io/file_error.h"

namespace ini {

// One language file of a pack: its path and its name relative to the pack's
// folder (sub-folders included), which the copy of a pack in another folder
// takes; and its place, which tells apart the translations it keeps of its
// own (FileTranslations: by Joomla's layout where the path shows it, else
// below the folder given).
struct PackFile {
    std::string path;
    std::string relativeName;
    std::string place;
};

// A folder that could not be read while listing a pack: the one given or one
// below it, which the error names.
class UnreadableFolder : public FileError {
public:
    UnreadableFolder(std::string folder, const FileError& error) : FileError(error), folder_(std::move(folder)) {}
    const std::string& folder() const { return folder_; }

private:
    std::string folder_;
};

// The language files a path names: the file itself, or the "*.ini" files of a
// folder in byte order of their names (with sub-folders when recursive,
// ordered by their relative names). Translated copies ("translated__" names)
// are not sources and are left out of a folder's list, unless asked for. Throws FileError when
// the path does not exist, UnreadableFolder when a folder cannot be read.
std::vector<PackFile> listPack(const std::string& path, bool recursive, bool withTranslatedCopies = false);

} // namespace ini
