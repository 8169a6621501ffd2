/*
 * Counts, learns and saves the translations of a whole language pack against the dictionary.
 * Learning settles the policy for conflicting keys before it merges an entry, then takes over the
 * translations kept per file, and compares the loaded file again last, when the dictionary holds
 * all of them.
 */
#include "state/app_state.h"

#include "encoding/list_text.h"
#include "entry/entry_rules.h"
#include "state/user_dialogs.h"

namespace ini {

std::vector<PackCounts> AppState::countPack(const LanguagePack& pack) {
    // The ini:: is needed: inside the class the plain name finds this method and hides the free
    // function.
    return ini::countPack(pack, dictionary_.index(), sourceRecord(), &dictionary_.fileTranslations());
}

LearnSummary AppState::learnPack(const LanguagePack& pack, const LearnedSources& sources) {
    const EntryList words = packEntries(pack);
    // Held until the method returns, so the sort, the merge and the comparison all fall within its
    // lifetime.
    const auto step = recordStep("Learn from folder");
    // The dictionary in the order every command after an open keeps it.
    dictionary_.lines().setSorted();
    MergePolicy policy = mergePolicy(checkBox1_, checkBox2_);
    // Ask is settled here, so learnEntries gets Replace or Keep. Without conflicts no dialog opens
    // and Keep is used; a refused question also means Keep, and the learning still goes on.
    if (policy == MergePolicy::Ask) {
        const std::vector<KeyConflict> conflicts = conflictingKeys(words, dictionary_.view());
        std::string details;
        for (const KeyConflict& conflict : conflicts)
            details += listTextToUtf8(conflict.key) + ": \"" + listTextToUtf8(conflict.held) + "\" \u2192 \"" +
                       listTextToUtf8(conflict.learned) + "\"\n";
        policy = !conflicts.empty() && dialogs_.confirmWithDetails(std::to_string(conflicts.size()) +
                                                                       (conflicts.size() == 1
                                                                            ? " key already in the dictionary has"
                                                                            : " keys already in the dictionary have") +
                                                                       " another translation. Replace them?",
                                                                   details)
                     ? MergePolicy::Replace
                     : MergePolicy::Keep;
    }
    SourceRecord& record = sourceRecord();
    // word is a position in words and is handed to sources as it is, so words must keep the order
    // packEntries gave it.
    LearnSummary summary = learnEntries(words, dictionary_, policy, [&](std::size_t word, bool changed) {
        sources.recordWentIn(word, splitEntry(words[word]).key, changed, record);
    });
    summary.ownKept = keepFileTranslations(pack, dictionary_, &sources);
    porownajzbaza();
    return summary;
}

PackSaveResult AppState::savePack(const LanguagePack& pack, const std::optional<std::string>& folder,
                                  const PackProgress& progress) {
    // Sorted before the view is taken, so saving a pack can reorder the dictionary too.
    dictionary_.lines().setSorted();
    return ini::savePack(pack, dictionary_.view(), folder, checkBox3_, headerDate(), progress, headerSettings(),
                         &dictionary_.fileTranslations(), fileLayout_);
}

} // namespace ini
