/*
 * Matches the file a save is about to replace against the unread entries by file identity, moves
 * it aside once however many entries match, and only then clears their flags.
 */
#include "io/unread_file.h"

#include <vector>

#include "io/file_system.h"

namespace ini {

std::optional<std::string> keepUnreadAside(const std::string& path, std::initializer_list<UnreadFile*> files) {
    const std::optional<FileIdentity> written = regularFileIdentity(path);
    if (!written)
        return std::nullopt;
    const UnreadFile* named = nullptr;
    std::vector<UnreadFile*> replaced;
    for (UnreadFile* file : files) {
        if (!file || !file->unread)
            continue;
        const std::optional<FileIdentity> identity = regularFileIdentity(file->path);
        // Another spelling or a link can lead to the same file, so comparing paths would miss it.
        if (!identity || !identity->sameFile(*written))
            continue;
        replaced.push_back(file);
        if (!named)
            named = file;
    }
    if (!named)
        return std::nullopt;
    // With path a link to b.ini, b.ini itself becomes b.ini.unreadable and the link stays.
    const std::string target = followLinks(path);
    const std::string keptAside = moveAside(target, target + ".unreadable");
    // Cleared after the move, so an exception from it would leave them set.
    for (UnreadFile* file : replaced)
        file->unread = false;
    return std::string(named->description) + " that could not be read was kept as \"" + keptAside + "\".";
}

} // namespace ini
