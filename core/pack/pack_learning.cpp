/*
 * Turns the entries of a pack's files into dictionary lines, then records what single files word
 * otherwise. learnedPositions settles which entries count, whether packEntries copies them or
 * takePackEntries moves them out. learnEntries tallies the outcome before adding, because the
 * tally compares against the lines as they stood. keepFileTranslations comes last, since it
 * measures each file's entries against the lines learning left behind.
 */
#include "pack/pack_learning.h"

#include <algorithm>
#include <optional>
#include <span>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include <absl/container/flat_hash_map.h>

#include "dictionary/dictionary.h"
#include "dictionary/file_translations.h"
#include "entry/entry_rules.h"
#include "pack/language_pack.h"
#include "pack/learned_sources.h"

namespace ini {

namespace {

// For each dictionary line that words name, the value the last of them gives.
template <class Words>
std::unordered_map<long, std::string_view> lastValues(const Words& words, const std::vector<long>& found) {
    // found runs parallel to words, negative where the dictionary has no line. The values are
    // views into words, so the map must not outlive them or see them changed.
    std::unordered_map<long, std::string_view> values;
    for (std::size_t i = 0; i < words.size(); ++i)
        if (found[i] >= 0)
            values[found[i]] = splitEntry(words[i]).value;
    return values;
}

// What learning words will do, key by key. Its tables go before the lines
// are added: at a million keys they are 60 MiB of the peak.
template <class Words> LearnSummary countLearned(const Words& words, Dictionary& dictionary, MergePolicy policy) {
    LearnSummary summary;
    const std::vector<long> found = dictionary.index().findEntries(words);
    // A set, so a new key that three files give counts once as added. Entries without a key are
    // not counted.
    std::unordered_set<std::string_view> newKeys;
    for (std::size_t i = 0; i < words.size(); ++i)
        if (found[i] < 0)
            if (const std::string_view key = splitEntry(words[i]).key; !key.empty())
                newKeys.insert(key);
    summary.added = newKeys.size();
    // Each held key counts once, by its last value. Under the keep policy it is kept whatever that
    // value is; under Replace it is kept only when the value equals the dictionary's.
    for (const auto& [pos, value] : lastValues(words, found)) {
        if (policy == MergePolicy::Replace &&
            splitEntry(dictionary.lines()[static_cast<std::size_t>(pos)]).value != value)
            ++summary.replaced;
        else
            ++summary.kept;
    }
    return summary;
}

} // namespace

std::vector<std::size_t> learnedPositions(const PackMember& member) {
    if (member.error || member.refusal)
        return {};
    // Two passes: the first notes where each key comes last, the second walks in file order and
    // lets only that position through. For A=1, B=2, A=3 the result is positions 1 and 2.
    std::unordered_map<std::string_view, std::size_t> last;
    for (std::size_t i = 0; i < member.entries.size(); ++i)
        if (const std::string_view key = loadedEntryKey(member.entries[i]); !key.empty())
            last[key] = i;
    std::vector<std::size_t> positions;
    positions.reserve(last.size());
    for (std::size_t i = 0; i < member.entries.size(); ++i) {
        const std::string_view key = loadedEntryKey(member.entries[i]);
        // An entry with no loaded key cannot be matched with a repeat, so it passes each time it
        // occurs.
        if (key.empty() || last.at(key) == i)
            positions.push_back(i);
    }
    return positions;
}

EntryList packEntries(const LanguagePack& pack) {
    LineStore entries;
    for (const PackMember& member : pack.members())
        for (const std::size_t i : learnedPositions(member))
            entries.push_back(member.entries[i]);
    return EntryList(std::move(entries));
}

TakenEntries takePackEntries(LanguagePack& pack) {
    std::vector<std::string> entries;
    std::vector<std::size_t> fileStarts;
    for (std::size_t file = 0; file < pack.size(); ++file) {
        fileStarts.push_back(entries.size());
        // The positions are worked out from the entries, so this must come before takeEntries
        // empties the file.
        const std::vector<std::size_t> positions = learnedPositions(pack.members()[file]);
        for (std::string& entry : pack.takeEntries(file).takeStrings(positions))
            entries.push_back(std::move(entry));
    }
    // The closing start lets file f be read as fileStarts[f] up to fileStarts[f + 1], even for a
    // file that teaches nothing: files of 2, 0 and 3 entries give 0, 2, 2, 5.
    fileStarts.push_back(entries.size());
    return {std::move(entries), std::move(fileStarts), {}};
}

std::vector<KeyConflict> conflictingKeys(const EntryList& words, const DictionaryView& dictionary) {
    // The map from lastValues has no order, so each conflict carries its line's position until the
    // sort restores the dictionary's order.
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
    LearnSummary summary = countLearned(words, dictionary, policy);
    addAllEntries(words, dictionary, policy, {}, wentIn);
    return summary;
}

LearnSummary learnEntries(TakenEntries& taken, Dictionary& dictionary, MergePolicy policy, const EntryWentIn& wentIn) {
    // The tally reads keys and values, so it must run while the words are whole: the call after it
    // leaves each moved word as its key alone.
    LearnSummary summary = countLearned(taken.words, dictionary, policy);
    taken.inDictionary = addAllEntriesTaking(taken.words, dictionary, policy, wentIn);
    return summary;
}

namespace {

// The key a learned entry keeps its file's translation under.
std::string_view keyOf(std::string_view entry) {
    // blankValueKey answers only for an entry with a blank value; for the others it is empty and
    // the ordinary split gives the key.
    const std::string_view blank = FileTranslations::blankValueKey(entry);
    return blank.empty() ? splitEntry(entry).key : blank;
}

// keepFileTranslations with the learned entries of each file from learned(file).
template <class Learned>
std::size_t keepEachFilesTranslations(const LanguagePack& pack, Dictionary& dictionary, const LearnedSources* sources,
                                      Learned learned) {
    FileTranslations& files = dictionary.fileTranslations();
    // Without sources record stays null, and the files' own English is left untouched below.
    const SourceRecord* record = sources ? &dictionary.sources() : nullptr;
    std::size_t kept = 0;
    for (std::size_t file = 0; file < pack.size(); ++file) {
        const PackMember& member = pack.members()[file];
        const std::string& place = member.file.place;
        // Of a key given twice, the last: the one Joomla keeps, handled where
        // the key first comes. learnedPositions gives a key once, except that
        // a value of spaces has no key there: only the keys of blank values
        // are looked for twice (a table of every key was 80 MiB of learning a
        // million entries). A pass of that table tells where each was last.
        const auto entries = learned(file);
        struct Last {
            std::string_view entry;
            bool handled = false;
        };
        absl::flat_hash_map<std::string_view, Last> blankKeys;
        for (const std::string_view entry : entries)
            if (const std::string_view key = FileTranslations::blankValueKey(entry); !key.empty())
                blankKeys[key];
        // Worded entries are matched too, so a key given blank first and worded later ends with
        // the worded entry, and the other way round.
        if (!blankKeys.empty())
            for (const std::string_view entry : entries)
                if (const auto found = blankKeys.find(keyOf(entry)); found != blankKeys.end())
                    found->second.entry = entry;
        for (std::string_view entry : entries) {
            const std::string_view key = keyOf(entry);
            if (key.empty())
                continue;
            if (const auto found = blankKeys.find(key); found != blankKeys.end()) {
                // exchange returns the old flag: the first occurrence goes on with the last
                // entry's text, and later ones are skipped.
                if (std::exchange(found->second.handled, true))
                    continue;
                entry = found->second.entry;
            }
            // English that agrees with the record, or that sources do not know, is erased, so a
            // difference kept by an earlier learning does not linger.
            if (record != nullptr && !place.empty()) {
                const std::string* english = sources->englishOf(file, key);
                if (english != nullptr && record->differs(key, *english))
                    files.setEnglish(place, key, std::string(key) + "=" + *english);
                else
                    files.eraseEnglish(place, key);
            }
            const std::optional<std::string_view> line = dictionary.lineFor(key);
            // Tested on the entry as replaced above, so a repeated key is judged by its last
            // value.
            const bool blank = !FileTranslations::blankValueKey(entry).empty();
            // A worded value equal to the dictionary's line needs no copy of its own, and an older
            // one is dropped. A blank value skips this branch and is kept even when the line is
            // blank as well.
            if (!blank && line && splitEntry(*line).value == splitEntry(entry).value) {
                files.erase(place, key);
                continue;
            }
            if (place.empty() && line)
                continue; // nothing tells the file apart: the dictionary's line stands
            // A worded entry is kept only as a departure from a dictionary line; with no line
            // there is nothing to depart from. A blank one goes on to be set.
            if (!blank && !line)
                continue;
            files.set(place, key, std::string(entry));
            ++kept;
        }
    }
    return kept;
}

} // namespace

std::size_t keepFileTranslations(const LanguagePack& pack, Dictionary& dictionary, const LearnedSources* sources) {
    // Reads the entries from the pack itself, so the pack must still hold them; after
    // takePackEntries the overload with taken is the one to call.
    return keepEachFilesTranslations(pack, dictionary, sources, [&pack](std::size_t file) {
        const PackMember& member = pack.members()[file];
        std::vector<std::string_view> entries;
        for (const std::size_t i : learnedPositions(member))
            entries.push_back(member.entries[i]);
        return entries;
    });
}

std::size_t keepFileTranslations(const LanguagePack& pack, const TakenEntries& taken, Dictionary& dictionary,
                                 const LearnedSources* sources) {
    return keepEachFilesTranslations(pack, dictionary, sources, [&](std::size_t file) {
        std::vector<std::string_view> entries;
        for (std::size_t i = taken.fileStarts[file]; i < taken.fileStarts[file + 1]; ++i) {
            // A word taken into the dictionary is its line there.
            const bool inDictionary = i < taken.inDictionary.size() && taken.inDictionary[i];
            entries.push_back(inDictionary ? *dictionary.lineFor(taken.words[i]) : taken.words[i]);
        }
        return entries;
    });
}

} // namespace ini
