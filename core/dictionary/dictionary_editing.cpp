#include "dictionary/dictionary_editing.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include <absl/container/flat_hash_map.h>

#include "dictionary/dictionary.h"
#include "dictionary/key_index.h"
#include "entry/entry_rules.h"
#include "io/in_threads.h"

namespace ini {

namespace {

// How far ahead the walks along the words ask for their bytes: a sorted
// list's lines lie apart from its order, and waiting on each word's bytes in
// turn, the walk over half a million unknown words took about 135 ms instead
// of 70 (FullCycle at a million, bench/README.md).
constexpr std::size_t wordsAhead = 8;

// Whether the line already standing for the key gives way to the new value.
bool replacesLine(MergePolicy policy, const ReplaceQuestion& ask, std::string_view key, std::string_view oldLine,
                  std::string_view newValue) {
    switch (policy) {
    case MergePolicy::Keep:
        return false;
    case MergePolicy::Replace:
        return true;
    case MergePolicy::Ask:
        return ask(std::string(key), std::string(splitEntry(oldLine).value), std::string(newValue));
    }
    return false;
}

std::string joinEntry(std::string_view key, std::string_view value) {
    std::string line;
    line.reserve(key.size() + 1 + value.size());
    line += key;
    line += '=';
    line += value;
    return line;
}

bool addLine(const std::string& key, const std::string& value, EntryList& dictionary, const KeyIndex& dictionaryIndex,
             MergePolicy policy, const ReplaceQuestion& ask) {
    if (pusty(key))
        return false;
    std::string line = key + "=" + value;
    const long found = dictionaryIndex.find(key);
    if (found < 0) {
        dictionary.append(std::move(line));
        return true;
    }
    const auto pos = static_cast<std::size_t>(found);
    if (!replacesLine(policy, ask, key, dictionary[pos], value))
        return false;
    dictionary.replace(pos, std::move(line));
    return true;
}

// Lines replaced in place keep their key (an entry's value is never blank), so
// the index of the dictionary at the start stays right for the whole walk. Keys first added
// by this walk wait in their own list, in the order a one-by-one add would have
// appended them, and go in with one merge at the end (append). In sorted mode a merge
// places them as appending one by one would, except among lines whose keys
// differ only in letter case, whose order a replacement may change.
//
// A word whose key splits is its key, "=" and its value: the line that goes
// in is the word itself, copied once the walk is done.
//
// walkWords does the walk and lists in pending the word standing for each key
// that waits; its tables go before the merge, which is the peak of learning a
// million entries.
template <class Words>
void walkWords(const Words& words, EntryList& dictionary, const KeyIndex& existing, MergePolicy policy,
               const ReplaceQuestion& ask, const EntryWentIn& wentIn, std::vector<std::size_t>& pending) {
    // Every word's place in the dictionary, looked up at once: replacing a
    // line keeps its key, so the walk does not change them.
    const std::vector<long> found = findEntriesInParts(existing, words);
    // Keys are views into words, which outlive the walk.
    absl::flat_hash_map<std::string_view, std::size_t> pendingIndex;
    // Room for the keys not found, not for every word: learning a million,
    // half of them new, the table for all was 26 MiB more of the peak.
    const auto notFound = static_cast<std::size_t>(std::count(found.begin(), found.end(), -1L));
    pendingIndex.reserve(notFound);
    pending.reserve(notFound);
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (i + wordsAhead < words.size())
            __builtin_prefetch(words[i + wordsAhead].data());
        // Views into the word: only a line that replaces one is a new string here.
        const std::string_view word = words[i];
        const auto [key, value] = splitEntry(word);
        if (key.empty())
            continue;
        bool changed = true;
        if (const long pos = found[i]; pos >= 0) {
            const std::string_view old = dictionary[static_cast<std::size_t>(pos)];
            if (!replacesLine(policy, ask, key, old, value))
                continue;
            changed = word != old;
            if (changed)
                dictionary.replace(static_cast<std::size_t>(pos), joinEntry(key, value));
        } else if (const auto [at, first] = pendingIndex.try_emplace(key, pending.size()); first) {
            pending.push_back(i);
        } else {
            const std::string_view waiting = words[pending[at->second]];
            if (!replacesLine(policy, ask, key, waiting, value))
                continue;
            changed = word != waiting;
            pending[at->second] = i;
        }
        if (wentIn)
            wentIn(i, changed);
    }
}

// The lines of the keys that wait are copied straight into a store whose
// blocks the dictionary takes over: made a string each first, then copied
// again into the list's blocks, they took a tenth of a bulk add. took(word)
// is told once the word's line is copied.
template <class Words, class Took, class Append>
void addAll(const Words& words, EntryList& dictionary, const KeyIndex& existing, MergePolicy policy,
            const ReplaceQuestion& ask, const EntryWentIn& wentIn, Took took, Append append,
            const std::function<void()>& meanwhile = {}) {
    std::vector<std::size_t> pending;
    const auto appendPending = [&] {
        LineStore lines;
        lines.reserve(pending.size());
        for (std::size_t i = 0; i < pending.size(); ++i) {
            if (i + wordsAhead < pending.size())
                __builtin_prefetch(words[pending[i + wordsAhead]].data());
            lines.push_back(words[pending[i]]);
            took(pending[i]);
        }
        std::vector<std::size_t>().swap(pending); // given back before the merge: assigning {} keeps the room
        append(std::move(lines));
    };
    // The caller's work stays on its thread, the merge goes beside it: the
    // record of sources set on another thread held 45 MiB more of a million
    // entries' session, in a heap of its own instead of the holes the open
    // left in the calling thread's.
    const auto finish = [&] {
        if (meanwhile)
            runBeside(meanwhile, appendPending);
        else
            appendPending();
    };
    try {
        walkWords(words, dictionary, existing, policy, ask, wentIn, pending);
    } catch (...) {
        // A question that failed ends the walk; what it added so far stays added.
        finish();
        throw;
    }
    finish();
}

// addAll into the dictionary, each new line a copy of its word.
template <class Words>
void addCopiesOf(const Words& words, Dictionary& dictionary, MergePolicy policy, const ReplaceQuestion& ask,
                 const EntryWentIn& wentIn, const std::function<void()>& meanwhile) {
    addAll(
        words, dictionary.lines(), dictionary.index(), policy, ask, wentIn, [](std::size_t) {},
        [&](LineStore lines) { dictionary.appendLines(std::move(lines)); }, meanwhile);
}

} // namespace

MergePolicy mergePolicy(bool changeIfExists, bool askIfChange) {
    if (!changeIfExists)
        return MergePolicy::Keep;
    return askIfChange ? MergePolicy::Ask : MergePolicy::Replace;
}

std::string replaceQuestionText(const std::string& key, const std::string& oldValue, const std::string& newValue) {
    return "\"" + key + "\" is existing in database. Would You change \"" + oldValue + "\" to: \"" + newValue + "\" ??";
}

bool dodajdolistboxa(const std::string& key, const std::string& value, EntryList& dictionary, MergePolicy policy,
                     const ReplaceQuestion& ask) {
    return addLine(key, value, dictionary, KeyIndex::over(dictionary), policy, ask);
}

bool dodajdolistboxa(const std::string& key, const std::string& value, Dictionary& dictionary, MergePolicy policy,
                     const ReplaceQuestion& ask) {
    return addLine(key, value, dictionary.lines(), dictionary.index(), policy, ask);
}

void addAllEntries(const EntryList& words, EntryList& dictionary, MergePolicy policy, const ReplaceQuestion& ask,
                   const EntryWentIn& wentIn) {
    addAll(
        words, dictionary, KeyIndex::over(dictionary), policy, ask, wentIn, [](std::size_t) {},
        [&](LineStore lines) { dictionary.appendAll(std::move(lines)); });
}

void addAllEntries(const EntryList& words, Dictionary& dictionary, MergePolicy policy, const ReplaceQuestion& ask,
                   const EntryWentIn& wentIn, const std::function<void()>& meanwhile) {
    addCopiesOf(words, dictionary, policy, ask, wentIn, meanwhile);
}

std::vector<bool> addAllEntriesTaking(std::vector<std::string>& words, Dictionary& dictionary, MergePolicy policy,
                                      const EntryWentIn& wentIn) {
    std::vector<bool> taken(words.size(), false);
    addAll(
        words, dictionary.lines(), dictionary.index(), policy, {}, wentIn,
        [&](std::size_t word) {
            // Its line copied, the word gives its bytes back at once.
            words[word] = std::string(splitEntry(words[word]).key);
            taken[word] = true;
        },
        [&](LineStore lines) { dictionary.appendLines(std::move(lines)); });
    return taken;
}

void addAllEntries(const EntrySubset& words, Dictionary& dictionary, MergePolicy policy, const ReplaceQuestion& ask,
                   const EntryWentIn& wentIn, const std::function<void()>& meanwhile) {
    addCopiesOf(words, dictionary, policy, ask, wentIn, meanwhile);
}

} // namespace ini
