#include "state/app_state.h"

#include "entry/entry_rules.h"
#include "state/user_dialogs.h"

namespace ini {

std::vector<PackCounts> AppState::countPack(const LanguagePack& pack) {
    // The states give the known entries too: one lookup an entry.
    const KeyIndex& index = dictionaryIndex();
    const SourceRecord& record = sourceRecord();
    std::vector<PackCounts> counts;
    counts.reserve(pack.size());
    for (const PackMember& member : pack.members()) {
        const StateCounts states = countStates(ini::entryStates(EntryList(member.entries), index, record));
        counts.push_back({member.entries.size(), states.translated + states.needsReview, states.needsReview});
    }
    return counts;
}

LearnSummary AppState::learnPack(const EntryList& words) {
    const auto step = recordStep("Learn from folder");
    // The dictionary in the order every command after an open keeps it.
    listBox3_.setSorted();
    MergePolicy policy = mergePolicy(checkBox1_, checkBox2_);
    if (policy == MergePolicy::Ask) {
        const std::size_t conflicts = conflictingKeys(words, listBox3_, dictionaryIndex());
        policy = conflicts > 0 && dialogs_.confirm(std::to_string(conflicts) +
                                                   (conflicts == 1 ? " key already in the dictionary has"
                                                                   : " keys already in the dictionary have") +
                                                   " another translation. Replace them?")
                     ? MergePolicy::Replace
                     : MergePolicy::Keep;
    }
    // A folder of translations tells nothing of their English: the lines that
    // go in lose the record of what the old ones were made from.
    SourceRecord& record = sourceRecord();
    const LearnSummary summary = learnEntries(words, listBox3_, dictionaryIndex(), policy,
                                              [&](std::size_t word) { record.erase(splitEntry(words[word]).key); });
    afterDictionaryEdit();
    return summary;
}

PackSaveResult AppState::savePack(const LanguagePack& pack, const std::optional<std::string>& folder,
                                  const PackProgress& progress) {
    listBox3_.setSorted();
    return ini::savePack(pack, listBox3_, dictionaryIndex(), folder, checkBox3_, headerDate(), progress);
}

} // namespace ini
