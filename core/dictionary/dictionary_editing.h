#pragma once

#include <functional>
#include <string>
#include <vector>

#include "entry/entry_list.h"
#include "entry/entry_subset.h"

namespace ini {

class Dictionary;

// What happens to a key that the dictionary already holds.
enum class MergePolicy {
    Keep,    // the old line stays
    Replace, // the new line takes its place
    Ask,     // the user is asked; Yes replaces
};

// The policy of the two check boxes "Change if exists" and "Ask if change".
MergePolicy mergePolicy(bool changeIfExists, bool askIfChange);

// Asked under the ask policy with key, old value and new value (Windows-1250);
// true replaces.
using ReplaceQuestion =
    std::function<bool(const std::string& key, const std::string& oldValue, const std::string& newValue)>;

// The confirmation text, Windows-1250 like its parts:
// "KEY" is existing in database. Would You change "old" to: "new" ??
std::string replaceQuestionText(const std::string& key, const std::string& oldValue, const std::string& newValue);

// Adds key + "=" + value to the dictionary under the policy; a blank key does
// nothing. Returns whether the line went in (added or put in place of the old).
bool dodajdolistboxa(const std::string& key, const std::string& value, EntryList& dictionary, MergePolicy policy,
                     const ReplaceQuestion& ask);
// The same with the dictionary's own index.
bool dodajdolistboxa(const std::string& key, const std::string& value, Dictionary& dictionary, MergePolicy policy,
                     const ReplaceQuestion& ask);

// Told the position in words of each entry whose line went in, in walk order,
// and whether that changed the line (an identical line put in its own place
// changes nothing).
using EntryWentIn = std::function<void(std::size_t word, bool changed)>;

// dodajdolistboxa for every entry of words, in order (its key and value as
// split), with the result of calling it once per entry but in one pass over
// the dictionary: new lines go in with one merge.
void addAllEntries(const EntryList& words, EntryList& dictionary, MergePolicy policy, const ReplaceQuestion& ask,
                   const EntryWentIn& wentIn = {});
// The same with the dictionary's own index. meanwhile, when given, runs once
// the walk is done (or a question failed) while the new lines are merged in
// on another thread: work of the caller on what went in that touches neither
// the dictionary's lines nor words' list (the record of sources).
void addAllEntries(const EntryList& words, Dictionary& dictionary, MergePolicy policy, const ReplaceQuestion& ask,
                   const EntryWentIn& wentIn = {}, const std::function<void()>& meanwhile = {});
// The same for some entries of a list, wentIn told each one's row in words.
void addAllEntries(const EntrySubset& words, Dictionary& dictionary, MergePolicy policy, const ReplaceQuestion& ask,
                   const EntryWentIn& wentIn = {}, const std::function<void()>& meanwhile = {});
// The same under the keep or the replace policy for words the caller needs
// no more: a word that goes in as a new key's line is moved into the
// dictionary and leaves its key alone in its place (learning a million
// Cyrillic entries held each twice otherwise: bench/README.md). Returns for
// each word whether it was so taken; wentIn is told while every word is whole.
std::vector<bool> addAllEntriesTaking(std::vector<std::string>& words, Dictionary& dictionary, MergePolicy policy,
                                      const EntryWentIn& wentIn = {});

} // namespace ini
