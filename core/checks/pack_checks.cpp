/*
 * Tallies the findings of a pack member's entries by severity, then turns the tallies of a whole
 * pack into one text about the members with errors. Warnings are counted but do not reach that
 * text.
 */
#include "checks/pack_checks.h"

#include "checks/entry_checks.h"
#include "checks/loaded_file_checks.h"
#include "entry/entry_rules.h"
#include "pack/listed_files.h"

namespace ini {

PackCheckCounts checkMember(const PackMember& member, const EntryList& dictionary, const KeyIndex& dictionaryIndex) {
    // Built from all entries before the first is checked, since the forms of one family may stand
    // anywhere in the member.
    const PluralFamilies families = pluralFamiliesOf(member.entries);
    PackCheckCounts counts;
    for (const std::string& entry : member.entries)
        for (const EntryFinding& finding : checkDictionaryTranslation(entry, dictionary, dictionaryIndex, families))
            ++(finding.severity == Severity::Error ? counts.errors : counts.warnings);
    return counts;
}

std::string packErrorsText(const LanguagePack& pack, const std::vector<PackCheckCounts>& counts) {
    std::vector<std::string> lines;
    // Counts and members are matched by position alone, and members beyond the end of counts are
    // left out.
    for (std::size_t i = 0; i < pack.size() && i < counts.size(); ++i)
        if (counts[i].errors > 0 && !pack.members()[i].error)
            lines.push_back(pack.members()[i].file.relativeName + ": " + std::to_string(counts[i].errors) +
                            (counts[i].errors == 1 ? " string stops" : " strings stop") + " a page");
    return listedFiles("written with strings that stop a page on PHP 8", lines);
}

} // namespace ini
