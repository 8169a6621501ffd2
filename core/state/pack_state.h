#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "pack/language_pack.h"
#include "pack/pack_checks.h"
#include "pack/pack_comparison.h"
#include "pack/pack_learning.h"
#include "pack/pack_output.h"

namespace ini {

class AppState;
class LearnedSources;

// What the pack window shows and does: the pack of the folder last opened,
// its counts against the main window's dictionary, learning from a folder of
// translations and saving every translated copy.
class PackState {
public:
    explicit PackState(AppState& app) : app_(app) {}

    // "Open folder…": the language files of folder and its sub-folders. A read
    // that progress stops leaves the pack as it was; returns whether it read.
    bool openFolder(const std::string& folder, const PackProgress& progress = {});
    const std::string& folder() const { return folder_; }
    const LanguagePack& pack() const { return pack_; }

    // The counts of every file against the dictionary as it stands, counted
    // again only after the dictionary changed.
    const std::vector<PackCounts>& counts();
    // The errors and warnings of every file's translation, checked again only
    // after the dictionary or the files' own translations changed.
    const std::vector<PackCheckCounts>& checkCounts();
    // The sums of those over the whole pack.
    struct Totals {
        std::size_t files = 0;
        std::size_t entries = 0;
        std::size_t untranslated = 0;
        std::size_t needReview = 0;
        std::size_t errors = 0;
        std::size_t warnings = 0;
    };
    Totals totals();

    // The checks the window counts (the counts are kept by check, so a new
    // choice needs no new check).
    const CheckSelection& checks() const { return checks_; }
    void setChecks(const CheckSelection& checks) { checks_ = checks; }

    // "Compare with folder…": the translations in folder checked against the
    // pack's English files, one completion for each file of the pack; none
    // before a comparison and after another folder is opened. Throws
    // FileError when the folder cannot be listed.
    void compareWith(const std::string& folder);
    const std::vector<FileCompletion>& completions() const { return completions_; }
    const std::string& comparedFolder() const { return comparedFolder_; }

    // What "Learn from folder…" did, the files it could not read (as
    // readFailuresText says them; empty when none), and the notes of
    // learnNotesText.
    struct FolderLearnt : LearnSummary {
        std::string unreadFiles;
        std::string notes;
    };
    // "Learn from folder…": every entry of the folder's files, in name order,
    // under the main window's policy, each recorded as made from the English
    // of the folder open (the file of the same relative name), as
    // "learn --source" records it. Nothing is learned when progress stops
    // the read. Throws FileError when the folder cannot be listed.
    std::optional<FolderLearnt> learnFolder(const std::string& folder, const PackProgress& progress = {});

    // "Save all beside sources" (no folder) and "Save all into folder…".
    PackSaveResult saveAll(const std::optional<std::string>& folder, const PackProgress& progress = {});

private:
    AppState& app_;
    std::string folder_;
    LanguagePack pack_;
    std::vector<PackCounts> counts_;
    std::optional<std::uint64_t> countedRevision_;
    std::vector<PackCheckCounts> checkCounts_;
    // Of the dictionary's lines and the files' own translations.
    std::optional<std::array<std::uint64_t, 2>> checkedRevisions_;
    CheckSelection checks_;
    std::vector<FileCompletion> completions_;
    std::string comparedFolder_;
};

// The message after a read with files that could not be read, empty when
// every file was read (UTF-8).
std::string readFailuresText(const LanguagePack& pack);
// What learning translations with those sources leaves to say, UTF-8, empty
// when nothing: the files Joomla 5 would not load, so not learned, those
// learned without English, and English that could not be read.
std::string learnNotesText(const LanguagePack& translations, const LearnedSources& sources);
// The message after a save with files that could not be written, empty when
// every file was.
std::string saveFailuresText(const PackSaveResult& result);

} // namespace ini
