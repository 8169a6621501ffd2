/*
 * Pairs the files of a translation folder with the English files of a pack by a name stripped of
 * copy prefix and language tag, then checks each pair and tallies three kinds of finding.
 * compareWithFolder lists the folder once into two maps and looks each English file up in them.
 * The result has one element per pack member, at the same index, left at its defaults where
 * nothing pairs.
 */
#include "pack/pack_comparison.h"

#include <filesystem>
#include <map>
#include <system_error>

#include "checks/file_checks.h"
#include "dictionary/file_translations.h"
#include "io/file_system.h"
#include "langfile/translated_file.h"
#include "pack/pack_listing.h"

namespace ini {

std::string copySourceName(const std::string& relativeName) {
    // Without a slash rfind gives npos, and adding 1 wraps it to 0, so the name starts at the
    // front; for "sub/translated__a.ini" it starts at 4.
    const std::size_t name = relativeName.rfind('/') + 1;
    if (relativeName.compare(name, translatedPrefix.size(), translatedPrefix) != 0)
        return relativeName;
    return relativeName.substr(0, name) + relativeName.substr(name + translatedPrefix.size());
}

namespace {

// The length of a language tag and its dot ("pl-PL.", "ast-ES.") at the start
// of a name that goes on after them, 0 when there is none.
std::size_t languageTagLength(std::string_view name) {
    const std::size_t tag = FileTranslations::languageTagLength(name);
    // The size test keeps a name that is nothing but a tag and its dot from being stripped to an
    // empty one.
    return tag > 0 && name.size() > tag + 1 && name[tag] == '.' ? tag + 1 : 0;
}

} // namespace

std::string pairingName(const std::string& relativeName) {
    std::string name = copySourceName(relativeName);
    const std::size_t start = name.rfind('/') + 1;
    return name.erase(start, languageTagLength(std::string_view(name).substr(start)));
}

std::vector<FileCompletion> compareWithFolder(const LanguagePack& pack, const std::string& folder,
                                              const CheckSelection& checks) {
    std::map<std::string, std::string> ofTheirName;
    std::map<std::string, std::string> copies;
    // The list comes sorted by relative name, so when two files of one map share a pairing name,
    // the later one stands.
    for (const PackFile& file : listPack(folder, true, true)) {
        const bool copy = copySourceName(file.relativeName) != file.relativeName;
        (copy ? copies : ofTheirName)[pairingName(file.relativeName)] = file.path;
    }
    // A file of the English's own name wins over a copy of it, unless it is
    // the English itself (copies beside their sources).
    const auto translationOf = [&](const PackFile& english) -> std::optional<std::string> {
        std::error_code unrelated;
        const std::string name = pairingName(english.relativeName);
        // With an error code, equivalent returns false on failure instead of throwing, and the
        // file then counts as a separate one.
        if (const auto own = ofTheirName.find(name);
            own != ofTheirName.end() && !std::filesystem::equivalent(own->second, english.path, unrelated))
            return own->second;
        if (const auto copy = copies.find(name); copy != copies.end())
            return copy->second;
        return std::nullopt;
    };

    std::vector<FileCompletion> completions(pack.size());
    for (std::size_t i = 0; i < pack.size(); ++i) {
        const PackFile& english = pack.members()[i].file;
        const std::optional<std::string> translated = translationOf(english);
        if (!translated)
            continue;
        FileCompletion& completion = completions[i];
        completion.translatedPath = *translated;
        // An unreadable file is noted in its own completion, and the remaining pairs are still
        // compared.
        try {
            const FileVerdict verdict =
                checkFileAgainst(readFileBytes(english.path), readFileBytes(*translated), checks);
            completion.refused = !verdict.loads;
            for (const Finding& finding : verdict.findings) {
                if (finding.check == Check::Missing)
                    ++completion.missing;
                else if (finding.check == Check::Obsolete)
                    ++completion.obsolete;
                else if (finding.check == Check::Unchanged)
                    ++completion.unchanged;
            }
        } catch (const FileError& error) {
            completion.error = error;
        }
    }
    return completions;
}

} // namespace ini
