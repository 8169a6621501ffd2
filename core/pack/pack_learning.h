#pragma once

#include <cstddef>

#include "dictionary/dictionary_editing.h"
#include "entry/entry_list.h"

namespace ini {

class Dictionary;
class DictionaryView;
class LanguagePack;
class LearnedSources;
struct PackMember;

// What a file teaches, as positions in its entries: the entries Joomla 5
// takes from it, in file order, of a key given twice only the last (the one
// Joomla keeps); nothing from a file Joomla would not load, or could not be
// read.
std::vector<std::size_t> learnedPositions(const PackMember& member);

// The learned entries of every file, files in the pack's order, as one list.
EntryList packEntries(const LanguagePack& pack);

// packEntries for a run that needs the pack's entries no more: they are moved
// out of its files, which hold none after (a million Cyrillic entries held
// twice cost 350 MiB: bench/README.md, "Every language"). Keeps where each
// file's entries start in the list.
struct TakenEntries {
    std::vector<std::string> words;
    std::vector<std::size_t> fileStarts; // one a file, and the end of the last
    // After learnEntries: the words it moved into the dictionary, each left as its key alone.
    std::vector<bool> inDictionary;
};
TakenEntries takePackEntries(LanguagePack& pack);

// What learning did, key by key: keys the dictionary lacked, keys it holds
// whose translation stayed, and keys whose translation changed.
struct LearnSummary {
    std::size_t added = 0;
    std::size_t kept = 0;
    std::size_t replaced = 0;
    // Translations files keep of their own (keepFileTranslations).
    std::size_t ownKept = 0;
};

// A key of the dictionary that words would give another translation (list
// text, views into both until either changes).
struct KeyConflict {
    std::string_view key;
    std::string_view held;    // the dictionary's translation
    std::string_view learned; // the last of words for the key
};

// The keys of the dictionary that would get another translation from words
// under the replace policy, in the dictionary's order: the one question asked
// for a whole folder.
std::vector<KeyConflict> conflictingKeys(const EntryList& words, const DictionaryView& dictionary);

// Adds every entry of words to the dictionary in order, under the keep policy
// (a key already held keeps its translation, so the first entry of a key
// wins) or the replace policy (the last wins). wentIn is told each word whose
// line went in.
LearnSummary learnEntries(const EntryList& words, Dictionary& dictionary, MergePolicy policy,
                          const EntryWentIn& wentIn = {});
// The same for taken words, under the keep or the replace policy: the lines
// of new keys are moved out of them (addAllEntriesTaking).
LearnSummary learnEntries(TakenEntries& taken, Dictionary& dictionary, MergePolicy policy,
                          const EntryWentIn& wentIn = {});

// After learnEntries: keeps, for each file of the pack with a place, each
// translation it words otherwise than the dictionary's line now does, and
// every blank or empty value it gives (a file without a place keeps one only
// where the dictionary lacks the key); what a file kept of its own that now
// agrees with the dictionary goes. With sources, each such file also keeps
// the English of its keys where it differs from the record of sources (what
// an .ini and its .sys.ini, worded from different English, need). Returns how
// many translations it kept.
std::size_t keepFileTranslations(const LanguagePack& pack, Dictionary& dictionary,
                                 const LearnedSources* sources = nullptr);
// The same after takePackEntries: the files' learned entries are taken's.
std::size_t keepFileTranslations(const LanguagePack& pack, const TakenEntries& taken, Dictionary& dictionary,
                                 const LearnedSources* sources = nullptr);

} // namespace ini
