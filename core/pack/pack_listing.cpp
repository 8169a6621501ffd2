/*
 * Lists the .ini files a path names, each with its relative name and place. listPack settles what
 * the path is, then hands a recursive or a flat iterator to collect, which treats both alike. A
 * failed step of the iteration ends the listing with an exception naming the folder, while an
 * entry whose type cannot be told is merely left out.
 */
#include "pack/pack_listing.h"

#include "dictionary/file_translations.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "io/file_error.h"
#include "langfile/translated_file.h"

namespace ini {

namespace {

namespace fs = std::filesystem;

bool isPackMember(const fs::path& file, bool withTranslatedCopies) {
    const std::string name = file.filename().string();
    // The extension is compared exactly, so "a.INI" is not a member.
    return file.extension() == ".ini" && (withTranslatedCopies || !name.starts_with(translatedPrefix));
}

template <typename Iterator>
std::vector<PackFile> collect(Iterator files, std::error_code opening, const fs::path& root,
                              bool withTranslatedCopies) {
    std::vector<PackFile> found;
    // Starts from the error of opening the root: a failed open yields an end iterator, the loop is
    // skipped, and the check after it throws.
    std::error_code error = opening;
    // The last entry reached: a step from a folder fails entering it.
    fs::path reached;
    const auto unreadable = [&] {
        std::error_code typeError;
        // Nothing reached means the root failed, a folder reached last means entering it failed,
        // and a file reached last means its parent did.
        const fs::path folder = reached.empty()                        ? root
                                : fs::is_directory(reached, typeError) ? reached
                                                                       : reached.parent_path();
        return UnreadableFolder(folder.string(), FileError::fromErrno(error.value()));
    };
    for (auto it = files; it != Iterator(); it.increment(error)) {
        if (error)
            throw unreadable();
        reached = it->path();
        std::error_code typeError;
        if (!it->is_regular_file(typeError) || !isPackMember(it->path(), withTranslatedCopies))
            continue;
        std::string relative = it->path().lexically_relative(root).generic_string();
        // Joomla's own layout tells a file's side wherever the folder given stands in it.
        std::string place = FileTranslations::placeOfPath(it->path().generic_string());
        if (place.empty())
            place = FileTranslations::placeInPack(relative);
        found.push_back({it->path().string(), std::move(relative), std::move(place)});
    }
    if (error)
        throw unreadable();
    // Directory iteration promises no order; sorting makes the result the same on each run.
    std::sort(found.begin(), found.end(),
              [](const PackFile& a, const PackFile& b) { return a.relativeName < b.relativeName; });
    return found;
}

} // namespace

std::vector<PackFile> listPack(const std::string& path, bool recursive, bool withTranslatedCopies) {
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    // A missing path may or may not set the error code, so both cases become ENOENT; another error
    // keeps its own number.
    if (error || !fs::exists(status))
        throw FileError::fromErrno(error && error.value() != ENOENT ? error.value() : ENOENT);
    if (!fs::is_directory(status))
        return {{path, fs::path(path).filename().string(), FileTranslations::placeOfPath(path)}};
    const fs::path root(path);
    if (recursive) {
        fs::recursive_directory_iterator files(root, error);
        return collect(files, error, root, withTranslatedCopies);
    }
    fs::directory_iterator files(root, error);
    return collect(files, error, root, withTranslatedCopies);
}

} // namespace ini
