#include "pack/pack_learning.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "dictionary/dictionary.h"
#include "entry/entry_rules.h"
#include "pack/language_pack.h"

namespace ini {

namespace {

// For each dictionary line that words name, the value the last of them gives.
std::unordered_map<long, std::string_view> lastValues(const EntryList& words, const std::vector<long>& found) {
    std::unordered_map<long, std::string_view> values;
    for (std::size_t i = 0; i < words.size(); ++i)
        if (found[i] >= 0)
            values[found[i]] = splitEntry(words[i]).value;
    return values;
}

} // namespace

std::vector<std::string> learnedEntries(const PackMember& member) {
    if (member.error || member.refusal)
        return {};
    std::unordered_map<std::string_view, std::size_t> last;
    for (std::size_t i = 0; i < member.entries.size(); ++i)
        if (const std::string_view key = loadedEntryKey(member.entries[i]); !key.empty())
            last[key] = i;
    std::vector<std::string> entries;
    entries.reserve(last.size());
    for (std::size_t i = 0; i < member.entries.size(); ++i) {
        const std::string_view key = loadedEntryKey(member.entries[i]);
        if (key.empty() || last.at(key) == i)
            entries.push_back(member.entries[i]);
    }
    return entries;
}

EntryList packEntries(const LanguagePack& pack) {
    std::vector<std::string> entries;
    for (const PackMember& member : pack.members()) {
        std::vector<std::string> learned = learnedEntries(member);
        entries.insert(entries.end(), std::make_move_iterator(learned.begin()), std::make_move_iterator(learned.end()));
    }
    return EntryList(std::move(entries));
}

std::vector<KeyConflict> conflictingKeys(const EntryList& words, const DictionaryView& dictionary) {
    std::vector<std::pair<long, KeyConflict>> found;
    for (const auto& [pos, value] : lastValues(words, dictionary.index().findEntries(words)))
        if (const EntryParts held = splitEntry(dictionary.lines()[static_cast<std::size_t>(pos)]); held.value != value)
            found.push_back({pos, {held.key, held.value, value}});
    std::sort(found.begin(), found.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    std::vector<KeyConflict> conflicts;
    conflicts.reserve(found.size());
    for (const auto& [pos, conflict] : found)
        conflicts.push_back(conflict);
    return conflicts;
}

LearnSummary learnEntries(const EntryList& words, Dictionary& dictionary, MergePolicy policy,
                          const EntryWentIn& wentIn) {
    LearnSummary summary;
    const std::vector<long> found = dictionary.index().findEntries(words);
    std::unordered_set<std::string_view> newKeys;
    for (std::size_t i = 0; i < words.size(); ++i)
        if (found[i] < 0)
            if (const std::string_view key = splitEntry(words[i]).key; !key.empty())
                newKeys.insert(key);
    summary.added = newKeys.size();
    for (const auto& [pos, value] : lastValues(words, found)) {
        if (policy == MergePolicy::Replace &&
            splitEntry(dictionary.lines()[static_cast<std::size_t>(pos)]).value != value)
            ++summary.replaced;
        else
            ++summary.kept;
    }
    addAllEntries(words, dictionary, policy, {}, wentIn);
    return summary;
}

} // namespace ini
