#pragma once

#include <string>
#include <vector>

namespace ini {

// One language file of a pack: its path and its name relative to the pack's
// folder (sub-folders included), which the copy of a pack in another folder
// takes.
struct PackFile {
    std::string path;
    std::string relativeName;
};

// The language files a path names: the file itself, or the "*.ini" files of a
// folder in byte order of their names (with sub-folders when recursive,
// ordered by their relative names). Translated copies ("translated__" names)
// are not sources and are left out of a folder's list, unless asked for. Throws FileError when
// the path does not exist or the folder cannot be read.
std::vector<PackFile> listPack(const std::string& path, bool recursive, bool withTranslatedCopies = false);

} // namespace ini
