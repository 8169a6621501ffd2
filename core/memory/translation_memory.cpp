/*
 * Holds pairs of an English text and a translated entry, and finds those whose English equals or
 * resembles a given text. add() only queues a pair; build() turns the queue into flat arrays: the
 * distinct texts with a hash table over them, the pairs of each text side by side, and for each
 * word the texts that hold it. exact() needs only the hash table, while suggest() fills the places
 * left with similar texts, which candidates() narrows down by words and lengths before
 * appendSimilar() scores them. Texts and entries are held by pointer, so their bytes must stay in
 * place as long as the memory is used.
 */
#include "memory/translation_memory.h"

#include <algorithm>
#include <bit>
#include <functional>

#include "entry/entry_rules.h"
#include "memory/text_similarity.h"

namespace ini {

namespace {

// The least score a similar text is offered with. The score is the mean of two coefficients of at
// most 1, so 0.75 needs at least 2 * 0.75 - 1 = 0.5 from the words.
constexpr double threshold = 0.75;
// Below this share of words no two texts reach the threshold, even with
// every pair of characters in common.
constexpr double wordThreshold = 2 * threshold - 1;

std::size_t hashOf(std::string_view text) {
    return std::hash<std::string_view>{}(text);
}

// A count above 65535 stays at 65535 instead of wrapping round to a small number.
std::uint16_t capped(std::size_t count) {
    return static_cast<std::uint16_t>(std::min<std::size_t>(count, 0xFFFF));
}

// The most the Dice coefficient of two multisets of these sizes can be.
double mostDice(std::size_t a, std::size_t b) {
    // At best the smaller multiset lies wholly within the larger: sizes 10 and 20 give 20 / 30.
    return 2.0 * static_cast<double>(std::min(a, b)) / static_cast<double>(a + b);
}

} // namespace

// The number returned is the name's position in files_, by which suggestionOf() finds it again.
std::uint32_t TranslationMemory::addFile(std::string name) {
    files_.push_back(std::move(name));
    return static_cast<std::uint32_t>(files_.size() - 1);
}

void TranslationMemory::add(std::string_view english, std::string_view entry, std::uint32_t file) {
    // exact() and suggest() trim their text in the same way, so blanks at the ends do not hide a
    // match.
    english = trimBlanks(english);
    const EntryParts parts = splitEntry(entry);
    if (english.empty() || parts.key.empty() || pusty(parts.value))
        return;
    pending_.push_back({english, {entry.data(), static_cast<std::uint32_t>(entry.size()), file}});
}

// Copies the text into blocks that are neither moved nor resized, so a view returned earlier stays
// valid when more is kept. A text that does not fit the rest of the block starts a new one, of its
// own size if it is longer than 65536 bytes.
std::string_view TranslationMemory::keep(std::string_view text) {
    constexpr std::size_t blockSize = 1 << 16;
    if (text.size() > keptFree_) {
        const std::size_t size = std::max(blockSize, text.size());
        keptBlocks_.push_back(std::make_unique_for_overwrite<char[]>(size));
        keptNext_ = keptBlocks_.back().get();
        keptFree_ = size;
    }
    char* const place = keptNext_;
    text.copy(place, text.size());
    keptNext_ += text.size();
    keptFree_ -= text.size();
    return {place, text.size()};
}

// Looks the text up by linear probing. A slot holds a text's number plus one, 0 meaning free, and
// a free slot ends the search. Before the first build() there are no slots, and nothing is found.
std::uint32_t TranslationMemory::findText(std::string_view english) const {
    if (textSlots_.empty())
        return none;
    const std::size_t mask = textSlots_.size() - 1;
    for (std::size_t slot = hashOf(english) & mask;; slot = (slot + 1) & mask) {
        const std::uint32_t held = textSlots_[slot];
        if (held == 0)
            return none;
        if (textOf(held - 1) == english)
            return held - 1;
    }
}

void TranslationMemory::build() {
    // A second build takes in the pairs of the first.
    for (std::uint32_t text = 0; text < texts_.size(); ++text)
        for (std::uint32_t pair = pairStarts_[text]; pair < pairStarts_[text + 1]; ++pair)
            pending_.push_back({textOf(text), pairs_[pair]});
    // The views just queued point at the texts' own bytes, not into these vectors, so they survive
    // the clearing.
    texts_.clear();
    textLengths_.clear();

    // The distinct texts, numbered as first met.
    textSlots_.assign(std::bit_ceil(pending_.size() * 2 + 2), 0);
    // The number of slots is a power of two, so the mask can stand for a remainder, and more than
    // twice the number of texts, so each probe meets a free slot: 5 pairs give bit_ceil(12) = 16.
    const std::size_t mask = textSlots_.size() - 1;
    std::vector<std::uint32_t> textOfPending(pending_.size());
    std::vector<std::uint32_t> pairCounts;
    for (std::size_t i = 0; i < pending_.size(); ++i) {
        const std::string_view english = pending_[i].english;
        std::size_t slot = hashOf(english) & mask;
        while (textSlots_[slot] != 0 && textOf(textSlots_[slot] - 1) != english)
            slot = (slot + 1) & mask;
        if (textSlots_[slot] == 0) {
            texts_.push_back(english.data());
            textLengths_.push_back(static_cast<std::uint32_t>(english.size()));
            pairCounts.push_back(0);
            textSlots_[slot] = static_cast<std::uint32_t>(texts_.size());
        }
        textOfPending[i] = textSlots_[slot] - 1;
        ++pairCounts[textOfPending[i]];
    }

    // The pairs of each text side by side, in the order added.
    pairStarts_.assign(texts_.size() + 1, 0);
    // Running sums turn counts into ranges: 2, 1 and 3 pairs give the starts 0, 2, 3, 6, and text
    // t owns the places from start t up to start t + 1.
    for (std::size_t text = 0; text < texts_.size(); ++text)
        pairStarts_[text + 1] = pairStarts_[text] + pairCounts[text];
    pairs_.resize(pending_.size());
    // Where the next pair of each text goes. Filling the places in queue order keeps the pairs of
    // a text in the order added, which orderTranslations() uses to break ties.
    std::vector<std::uint32_t> next(pairStarts_.begin(), pairStarts_.end() - 1);
    for (std::size_t i = 0; i < pending_.size(); ++i)
        pairs_[next[textOfPending[i]]++] = pending_[i].pair;
    pending_.clear();
    pending_.shrink_to_fit();
    // A text with a single pair has one translation and needs no ordering.
    translationCounts_.assign(texts_.size(), 1);
    for (std::uint32_t text = 0; text < texts_.size(); ++text)
        if (pairCounts[text] > 1)
            orderTranslations(text);

    // The words of each text, text after text, then the texts of each word.
    words_.clear();
    textSizes_.assign(texts_.size(), {});
    std::vector<std::uint32_t> wordsOfTexts;
    std::vector<std::uint32_t> wordsEnd(texts_.size());
    for (std::uint32_t text = 0; text < texts_.size(); ++text) {
        // Since the words are distinct, a text stands once in the list of each of its words, so
        // counting list entries counts shared words.
        const std::vector<std::string> words = distinctWords(textOf(text));
        textSizes_[text] = {capped(words.size()), capped(characterCount(textOf(text)))};
        // A new word gets the next number, the size of the map before it goes in; a known word
        // keeps the number it has.
        for (const std::string& word : words)
            wordsOfTexts.push_back(words_.try_emplace(word, static_cast<std::uint32_t>(words_.size())).first->second);
        wordsEnd[text] = static_cast<std::uint32_t>(wordsOfTexts.size());
    }
    postingStarts_.assign(words_.size() + 1, 0);
    // Counting one place further on lets the sums below leave starts: with word 0 in two texts and
    // word 1 in one, 0, 2, 1 becomes 0, 2, 3.
    for (const std::uint32_t word : wordsOfTexts)
        ++postingStarts_[word + 1];
    for (std::size_t word = 0; word < words_.size(); ++word)
        postingStarts_[word + 1] += postingStarts_[word];
    postings_.resize(wordsOfTexts.size());
    // The same filling as for the pairs; i runs on through wordsOfTexts from text to text, and
    // wordsEnd tells where each text stops.
    std::vector<std::uint32_t> nextPosting(postingStarts_.begin(), postingStarts_.end() - 1);
    for (std::uint32_t text = 0, i = 0; text < texts_.size(); ++text)
        for (; i < wordsEnd[text]; ++i)
            postings_[nextPosting[wordsOfTexts[i]]++] = text;
    // Each list in the order of the texts' numbers of words, so that the
    // texts of the numbers a search can use stand together.
    for (std::size_t word = 0; word < words_.size(); ++word)
        std::sort(postings_.begin() + postingStarts_[word], postings_.begin() + postingStarts_[word + 1],
                  [this](std::uint32_t x, std::uint32_t y) { return bySize(x, y); });
}

// Moves one pair of each different translation to the front of the text's range, the translation
// given by the largest number of pairs first, and the repeats behind them. With the translations
// A, B, B in pairs 0, 1, 2, the groups are A (once) and B (twice), so the order becomes 1, 0, 2
// and the count of translations 2.
void TranslationMemory::orderTranslations(std::uint32_t text) {
    const auto translation = [this](std::uint32_t pair) {
        return splitEntry({pairs_[pair].entry, pairs_[pair].entryLength}).value;
    };
    std::vector<std::uint32_t> order(pairStarts_[text + 1] - pairStarts_[text]);
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = pairStarts_[text] + static_cast<std::uint32_t>(i);
    // Sorting by translation brings equal ones together, and the tie on position makes the first
    // of each group the pair added earliest.
    std::sort(order.begin(), order.end(), [&](std::uint32_t x, std::uint32_t y) {
        const std::string_view a = translation(x);
        const std::string_view b = translation(y);
        return a < b || (a == b && x < y);
    });
    // Each translation: its first pair and how many give it.
    struct Group {
        std::uint32_t first;
        std::size_t count;
    };
    std::vector<Group> groups;
    std::vector<std::uint32_t> others;
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (i > 0 && translation(order[i]) == translation(order[i - 1])) {
            ++groups.back().count;
            others.push_back(order[i]);
        } else {
            groups.push_back({order[i], 1});
        }
    }
    std::sort(groups.begin(), groups.end(), [](const Group& x, const Group& y) {
        return x.count > y.count || (x.count == y.count && x.first < y.first);
    });
    std::sort(others.begin(), others.end());
    // The new order is gathered apart, because writing straight into pairs_ would overwrite pairs
    // still to be read.
    std::vector<Pair> ordered;
    for (const Group& group : groups)
        ordered.push_back(pairs_[group.first]);
    for (const std::uint32_t pair : others)
        ordered.push_back(pairs_[pair]);
    std::copy(ordered.begin(), ordered.end(), pairs_.begin() + pairStarts_[text]);
    translationCounts_[text] = static_cast<std::uint32_t>(groups.size());
}

Suggestion TranslationMemory::suggestionOf(const Pair& pair, int percent, bool exact) const {
    const EntryParts parts = splitEntry({pair.entry, pair.entryLength});
    return {percent, exact, parts.key, parts.value, files_[pair.file]};
}

namespace {

bool offers(const std::vector<Suggestion>& suggestions, std::string_view translation) {
    return std::any_of(suggestions.begin(), suggestions.end(),
                       [&](const Suggestion& suggestion) { return suggestion.translation == translation; });
}

} // namespace

// most limits the whole of out, including what it already holds.
void TranslationMemory::appendExact(std::uint32_t text, std::size_t most, std::vector<Suggestion>& out) const {
    for (const Pair& pair : translationsOf(text)) {
        if (out.size() >= most)
            return;
        const Suggestion suggestion = suggestionOf(pair, 100, true);
        if (!offers(out, suggestion.translation))
            out.push_back(suggestion);
    }
}

std::vector<Suggestion> TranslationMemory::exact(std::string_view english, std::size_t most) const {
    std::vector<Suggestion> out;
    if (const std::uint32_t text = findText(trimBlanks(english)); text != none)
        appendExact(text, most, out);
    return out;
}

// Finds the texts that may reach the threshold without comparing their characters, each with the
// bound that appendSimilar() stops by. Texts of unsuitable size are passed over first, then those
// that would fail even if they shared every word not yet counted, and last those that fail with
// the exact count.
std::vector<TranslationMemory::Candidate> TranslationMemory::candidates(std::string_view english,
                                                                        std::uint32_t skip) const {
    const std::vector<std::string> words = distinctWords(english);
    const std::size_t a = words.size();
    if (a == 0)
        return {};
    // The words the memory knows, rarest first.
    struct Known {
        std::uint32_t first;
        std::uint32_t end;
    };
    std::vector<Known> known;
    for (const std::string& word : words)
        if (const auto found = words_.find(word); found != words_.end())
            known.push_back({postingStarts_[found->second], postingStarts_[found->second + 1]});
    std::sort(known.begin(), known.end(),
              [](const Known& x, const Known& y) { return x.end - x.first < y.end - y.first; });

    // A text reaching the threshold shares at least a third of the words and
    // has a third to three times as many, and as many characters: it holds
    // one of the a - shared + 1 rarest words, the unknown ones counted first.
    const std::size_t minShared = (a + 2) / 3;
    // With a = 7 words a text must share 3, so one that holds none of the 5 rarest can share only
    // 2 and is out. Unknown words are in no text and use up places among the rarest: with 2
    // unknown, 3 lists are walked. When the unknown words fill all those places, too few known
    // ones are left, and no list is walked.
    const std::size_t rarest = a - minShared + 1;
    const std::size_t unknown = a - known.size();
    const std::size_t searched = rarest > unknown ? std::min(rarest - unknown, known.size()) : 0;
    const std::size_t fewestWords = (a + 2) / 3;
    const std::size_t mostWords = 3 * a;
    const std::size_t characters = characterCount(english);
    // The pairs of characters need a coefficient of at least 0.5 too, so one text has at most
    // three times the pairs of the other. As n characters make n + 1 pairs, 10 characters allow up
    // to 3 * 11 - 1 = 32 and no fewer than 3.
    const std::size_t fewestCharacters = characters / 3;
    const std::size_t mostCharacters = 3 * characters + 2;
    // Counts of the rarest words each text shares, for the texts met; kept
    // between calls, and put back to zero for the texts met.
    thread_local std::vector<std::uint16_t> shared;
    thread_local std::vector<std::uint32_t> met;
    // The vector is shared by all memories used on this thread, so it only grows.
    shared.resize(std::max(shared.size(), texts_.size()));
    met.clear();
    for (std::size_t w = 0; w < searched; ++w) {
        const auto first = postings_.begin() + known[w].first;
        const auto end = postings_.begin() + known[w].end;
        // Each list is sorted by number of words, so both ends of the usable stretch are found by
        // bisection.
        const auto from =
            std::partition_point(first, end, [&](std::uint32_t text) { return textSizes_[text].words < fewestWords; });
        const auto to =
            std::partition_point(from, end, [&](std::uint32_t text) { return textSizes_[text].words <= mostWords; });
        for (auto at = from; at != to; ++at) {
            const std::uint32_t text = *at;
            const std::uint16_t size = textSizes_[text].characters;
            // The increment stands last, so that only texts passing the other tests are counted;
            // the first count also puts the text in met, through which it is reset later.
            if (size >= fewestCharacters && size <= mostCharacters && text != skip && shared[text]++ == 0)
                met.push_back(text);
        }
    }

    // The most a text can score with these words in common: the most pairs of
    // characters its length allows.
    const std::size_t pairsA = characters + 1;
    // common may include words only assumed to be shared, so it is held to the text's own number
    // of words. With 3 of 4 words in common on both sides and equal lengths the bound is (0.75 +
    // 1) / 2 = 0.875; with 1 of 4 the words give 0.25, and it is 0.
    const auto most = [&](std::size_t common, std::uint32_t text) {
        const std::size_t b = textSizes_[text].words;
        const double words = 2.0 * static_cast<double>(std::min(common, b)) / static_cast<double>(a + b);
        if (words < wordThreshold)
            return 0.0;
        return (words + mostDice(pairsA, textSizes_[text].characters + 1u)) / 2;
    };
    // Those that could not reach it even sharing every other word are left out.
    const std::size_t others = known.size() - searched;
    std::vector<Candidate> found;
    for (const std::uint32_t text : met) {
        if (most(shared[text] + others, text) >= threshold)
            found.push_back({text, shared[text], 0});
        shared[text] = 0;
    }
    // The commoner words are looked up in their lists, not walked.
    for (std::size_t w = searched; w < known.size(); ++w)
        for (Candidate& candidate : found)
            candidate.sharedWords +=
                std::binary_search(postings_.begin() + known[w].first, postings_.begin() + known[w].end, candidate.text,
                                   [this](std::uint32_t x, std::uint32_t y) { return bySize(x, y); });
    for (Candidate& candidate : found)
        candidate.most = most(candidate.sharedWords, candidate.text);
    // The bounds now rest on exact counts and may have dropped, so the threshold is applied once
    // more. The descending order that follows is what lets appendSimilar() stop early.
    std::erase_if(found, [](const Candidate& candidate) { return candidate.most < threshold; });
    std::sort(found.begin(), found.end(), [](const Candidate& x, const Candidate& y) {
        return x.most > y.most || (x.most == y.most && x.text < y.text);
    });
    return found;
}

void TranslationMemory::appendSimilar(std::string_view english, std::uint32_t skip, std::size_t most,
                                      std::vector<Suggestion>& out) const {
    // The best text of each translation not offered yet, best first (the
    // first text of those scoring the same).
    struct Scored {
        std::uint32_t text;
        double score;
        Suggestion suggestion;
    };
    const auto better = [](const Scored& x, const Scored& y) {
        return x.score > y.score || (x.score == y.score && x.text < y.text);
    };
    std::vector<Scored> best;
    // suggest() calls this only while places are left, so wanted is at least 1: the subtraction
    // cannot wrap, and best is not empty when its last element is read below.
    const std::size_t wanted = most - out.size();
    const std::vector<std::uint64_t> pairs = characterPairs(english);
    const std::size_t a = distinctWords(english).size();
    // Scored in the order of what they may score: once the next cannot beat
    // the last of the best, no later one can.
    for (const Candidate& candidate : candidates(english, skip)) {
        // An equal bound does not stop the loop, since a text with the same score and a lower
        // number would still come first.
        if (best.size() >= wanted && candidate.most < best.back().score)
            break;
        const double score = similarity(candidate.sharedWords, a, textSizes_[candidate.text].words, pairs,
                                        characterPairs(textOf(candidate.text)));
        if (score < threshold)
            continue;
        // A similar text offers only its leading translation. The percentage is cut, not rounded
        // (0.875 gives 87), and stays at 99 or below, leaving 100 to exact matches.
        const Scored scored{
            candidate.text, score,
            suggestionOf(translationsOf(candidate.text).front(), std::min(99, static_cast<int>(score * 100)), false)};
        if (offers(out, scored.suggestion.translation))
            continue;
        const auto same = std::find_if(best.begin(), best.end(), [&](const Scored& held) {
            return held.suggestion.translation == scored.suggestion.translation;
        });
        // A translation takes one place only, held by its better text; the old one is erased
        // before the new one is inserted at its own rank.
        if (same != best.end()) {
            if (!better(scored, *same))
                continue;
            best.erase(same);
        }
        best.insert(std::upper_bound(best.begin(), best.end(), scored, better), scored);
        if (best.size() > wanted)
            best.pop_back();
    }
    for (const Scored& scored : best)
        out.push_back(scored.suggestion);
}

std::vector<Suggestion> TranslationMemory::suggest(std::string_view english, std::size_t most) const {
    english = trimBlanks(english);
    std::vector<Suggestion> out;
    // The number also goes to appendSimilar() as the text to skip, so that the exact match is not
    // scored again as a similar one.
    const std::uint32_t same = findText(english);
    if (same != none)
        appendExact(same, most, out);
    if (out.size() < most)
        appendSimilar(english, same, most, out);
    return out;
}

} // namespace ini
