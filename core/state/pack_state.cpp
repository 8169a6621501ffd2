/*
 * Keeps the pack of one open folder and answers questions about it from cached results. openFolder
 * replaces the pack and drops what was derived from the old one; counts and checkCounts then work
 * again only when the revisions they stored no longer match, and totals sums both. learnFolder
 * reads a second pack that lives only for the call and leaves the open one alone. The free
 * functions turn the failures of single files into message text.
 */
#include "state/pack_state.h"

#include "io/listed_files.h"
#include "langfile/language_file_reader.h"
#include "pack/learned_sources.h"
#include "state/app_state.h"

namespace ini {

namespace {

// Every language file of the folder and its sub-folders, or nothing when
// progress stopped the read.
std::optional<LanguagePack> readWhole(const std::string& folder, const SymbolTable& symbols,
                                      const PackProgress& progress) {
    std::vector<PackFile> files = listPack(folder, true);
    // Taken before the move below, which gives the list away.
    const std::size_t total = files.size();
    LanguagePack pack = LanguagePack::read(std::move(files), symbols, progress);
    // A file that could not be read still counts as a member, carrying its error, so a shorter
    // pack means a stopped read: 7 members of 10 files give nothing, 10 members with 2 errors are
    // a whole read. A folder with no files gives an empty pack, not nothing.
    if (pack.size() < total)
        return std::nullopt;
    return pack;
}

} // namespace

bool PackState::openFolder(const std::string& folder, const PackProgress& progress) {
    // Read into a local first, so that a stopped read returns before any member has changed.
    std::optional<LanguagePack> read = readWhole(folder, app_.symbolTable(), progress);
    if (!read)
        return false;
    folder_ = folder;
    pack_ = std::move(*read);
    // The dictionary's revision may be the same as before, so without these resets the old pack's
    // counts would be returned for the new pack.
    countedRevision_.reset();
    checkedRevisions_.reset();
    completions_.clear();
    comparedFolder_.clear();
    return true;
}

void PackState::compareWith(const std::string& folder) {
    completions_ = compareWithFolder(pack_, folder);
    comparedFolder_ = folder;
}

const std::vector<PackCounts>& PackState::counts() {
    // An empty countedRevision_ equals no revision, so the first call after openFolder counts.
    if (countedRevision_ != app_.listBox3().revision()) {
        counts_ = app_.countPack(pack_);
        countedRevision_ = app_.listBox3().revision();
    }
    return counts_;
}

const std::vector<PackCheckCounts>& PackState::checkCounts() {
    const FileTranslations& files = app_.dictionary().fileTranslations();
    const std::array<std::uint64_t, 2> revisions = {app_.listBox3().revision(), files.revision()};
    if (checkedRevisions_ != revisions) {
        checkCounts_ = checkPackMembers(pack_, app_.dictionary().view(), files);
        checkedRevisions_ = revisions;
    }
    return checkCounts_;
}

std::optional<PackState::FolderLearnt> PackState::learnFolder(const std::string& folder, const PackProgress& progress) {
    const std::optional<LanguagePack> translations = readWhole(folder, app_.symbolTable(), progress);
    if (!translations)
        return std::nullopt;
    // The English comes from the path of the folder open, not from the members of pack_.
    const LearnedSources sources(*translations, folder_, app_.symbolTable());
    FolderLearnt learnt{app_.learnPack(*translations, sources), readFailuresText(*translations),
                        learnNotesText(*translations, sources)};
    return learnt;
}

PackSaveResult PackState::saveAll(const std::optional<std::string>& folder, const PackProgress& progress) {
    return app_.savePack(pack_, folder, progress);
}

std::string readFailuresText(const LanguagePack& pack) {
    std::vector<std::string> lines;
    for (const PackMember& member : pack.members())
        if (member.error)
            lines.push_back(member.file.relativeName + ": " + member.error->what());
    return listedFiles("could not be read", lines);
}

std::string learnNotesText(const LanguagePack& translations, const LearnedSources& sources) {
    std::vector<std::string> refused;
    for (const PackMember& member : translations.members())
        if (member.refusal)
            refused.push_back(member.file.relativeName + ": " + refusalText(*member.refusal));
    std::vector<std::string> alone;
    for (const LearnedSources::WithoutEnglish& file : sources.withoutEnglish())
        alone.push_back(file.english);
    std::vector<std::string> unreadable;
    for (const LearnedSources::Failure& failure : sources.failures())
        unreadable.push_back(failure.path + ": " + failure.message);
    std::string text;
    // An empty part is skipped together with its separator: with only the first and third filled,
    // a single blank line stands between them.
    for (const std::string& part :
         {listedFiles("Joomla 5 would not load (not learned)", refused),
          listedFiles("without English (learned without a source)", alone),
          listedFiles("whose English could not be read (learned without a source)", unreadable)})
        if (!part.empty())
            text += (text.empty() ? "" : "\n\n") + part;
    return text;
}

std::string saveFailuresText(const PackSaveResult& result) {
    std::vector<std::string> lines;
    for (const PackSaveResult::Failure& failure : result.failures)
        lines.push_back(failure.path + ": " + failure.error.what());
    return listedFiles("could not be saved", lines);
}

PackState::Totals PackState::totals() {
    Totals totals;
    totals.files = pack_.size();
    for (const PackCounts& file : counts()) {
        totals.entries += file.entries;
        totals.untranslated += file.missing();
        totals.needReview += file.needReview;
    }
    for (const PackCheckCounts& file : checkCounts()) {
        // The selection is applied only while summing, so setChecks has no cached counts to reset.
        totals.errors += file.errors(checks_);
        totals.warnings += file.warnings(checks_);
    }
    return totals;
}

} // namespace ini
