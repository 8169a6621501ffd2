/*
 * Counts errors and warnings for each file of a pack, kept apart by check so that a caller can sum
 * any selection without running the checks again. checkMember() looks at one file alone;
 * checkPackMembers() calls it for each member and adds the consistency warnings, which need the
 * whole pack. packErrorsText() turns the counts into a list of the files with errors.
 */
#include "pack/pack_checks.h"

#include "checks/consistency.h"
#include "checks/entry_checks.h"
#include "checks/loaded_file_checks.h"
#include "entry/entry_rules.h"
#include "io/listed_files.h"

namespace ini {

namespace {

// Walks checkInfos() and takes each count at the check's enum value, the same index the counting
// below writes to.
std::size_t selected(const std::array<std::size_t, static_cast<std::size_t>(Check::Count)>& counts,
                     const CheckSelection& checks) {
    std::size_t sum = 0;
    for (const CheckInfo& info : checkInfos())
        if (checks.has(info.check))
            sum += counts[static_cast<std::size_t>(info.check)];
    return sum;
}

} // namespace

std::size_t PackCheckCounts::errors(const CheckSelection& checks) const {
    return selected(errorsOf, checks);
}

std::size_t PackCheckCounts::warnings(const CheckSelection& checks) const {
    return selected(warningsOf, checks);
}

PackCheckCounts checkMember(const PackMember& member, const DictionaryView& dictionary, FileTranslations::ForFile own) {
    // Gathered from the whole file before the loop, since each entry is checked against the
    // families of all its entries.
    const PluralFamilies families = pluralFamiliesOf(member.entries);
    PackCheckCounts counts;
    for (const std::string_view entry : member.entries)
        for (const EntryFinding& finding : checkDictionaryTranslation(entry, dictionary, families, own))
            ++(finding.severity == Severity::Error ? counts.errorsOf
                                                   : counts.warningsOf)[static_cast<std::size_t>(finding.check)];
    return counts;
}

std::vector<PackCheckCounts> checkPackMembers(const LanguagePack& pack, const DictionaryView& dictionary,
                                              const FileTranslations& files) {
    std::vector<PackCheckCounts> counts;
    counts.reserve(pack.size());
    // One object for all members, so a string is held against those of earlier files too; made
    // anew for each file, it would find only differences within that file.
    ConsistencyCheck consistency;
    for (const PackMember& member : pack.members()) {
        const FileTranslations::ForFile own = files.forFile(member.file.place);
        counts.push_back(checkMember(member, dictionary, own));
        // Each file's strings as its copy is written: its own line where it keeps one.
        const std::vector<long> found = dictionary.index().findEntries(member.entries.views());
        // found, the entries and lineNumbers run in parallel: index i is the same entry in all
        // three.
        for (std::size_t i = 0; i < member.entries.size(); ++i) {
            const EntryParts english = splitEntry(member.entries[i]);
            const std::optional<std::string_view> line = writtenTranslation(english.key, found[i], dictionary, own);
            if (!line)
                continue;
            // A warning goes to the file being walked, whose counts were pushed last, not to the
            // earlier file it differs from.
            if (consistency.add(english.value, splitEntry(*line).value, member.file.relativeName, member.lineNumbers[i],
                                english.key))
                ++counts.back().warningsOf[static_cast<std::size_t>(Check::Consistency)];
        }
    }
    return counts;
}

std::string packErrorsText(const LanguagePack& pack, const std::vector<PackCheckCounts>& counts) {
    std::vector<std::string> lines;
    // Stops at the shorter of the two, so counts for only part of the pack are accepted. A file
    // with 2 errors gives "name: 2 strings stop a page"; one that could not be read is left out.
    for (std::size_t i = 0; i < pack.size() && i < counts.size(); ++i)
        if (const std::size_t errors = counts[i].errors(); errors > 0 && !pack.members()[i].error)
            lines.push_back(pack.members()[i].file.relativeName + ": " + std::to_string(errors) +
                            (errors == 1 ? " string stops" : " strings stop") + " a page");
    return listedFiles("written with strings that stop a page on PHP 8", lines);
}

} // namespace ini
