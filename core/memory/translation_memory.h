#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace ini {

// A translation made before, offered for an English text: how alike its
// English is, and the entry and file it comes from.
struct Suggestion {
    int percent;                  // 100 for the same English, else 75 to 99
    bool exact;                   // the same English after trimming blanks
    std::string_view key;         // list text, as the dictionary holds it
    std::string_view translation; // list text
    std::string_view file;
};

// Pairs of English and its translation, with the key and file each comes
// from, and an index to find those whose English is the same as, or like, an
// English asked for. The English is UTF-8 (the record of sources' form); the
// entries are KEY=translation lines in list text.
//
// The memory keeps views, not copies: a million pairs as copies would cost
// more than the dictionary they come from. What is added must outlive it,
// unless it was handed to keep() first.
class TranslationMemory {
public:
    TranslationMemory() = default;
    TranslationMemory(TranslationMemory&&) = default;
    TranslationMemory& operator=(TranslationMemory&&) = default;

    // The number of a file pairs come from.
    std::uint32_t addFile(std::string name);
    // A pair: English (UTF-8) and entry (KEY=translation) from file. A blank
    // English or translation, or an entry without a key, is left out.
    void add(std::string_view english, std::string_view entry, std::uint32_t file);
    // A copy of text that lasts as long as the memory.
    std::string_view keep(std::string_view text);
    // Builds the index over every pair added; asking before it finds nothing.
    void build();

    std::size_t size() const { return pairs_.size(); }

    // At most `most` suggestions for an English (UTF-8), one per translation:
    // those of the same English first (the translation given most often
    // first), then the similar ones scoring 75 % and above, best first.
    std::vector<Suggestion> suggest(std::string_view english, std::size_t most = 3) const;
    // Only those of the same English: no similar search.
    std::vector<Suggestion> exact(std::string_view english, std::size_t most = 3) const;

private:
    struct Pair {
        const char* entry;
        std::uint32_t entryLength;
        std::uint32_t file;
    };
    struct Pending {
        std::string_view english;
        Pair pair;
    };
    // A text that may reach the threshold: its words in common with the
    // English asked for, and the most it can score.
    struct Candidate {
        std::uint32_t text;
        std::uint32_t sharedWords;
        double most;
    };
    // The sizes of a text, side by side for the walk along the lists of words.
    struct TextSize {
        std::uint16_t words;      // distinct, at most 65535
        std::uint16_t characters; // at most 65535
    };

    std::string_view textOf(std::uint32_t text) const { return {texts_[text], textLengths_[text]}; }
    // The order of the lists of words: by the texts' numbers of words, then their own numbers.
    bool bySize(std::uint32_t x, std::uint32_t y) const {
        return textSizes_[x].words < textSizes_[y].words || (textSizes_[x].words == textSizes_[y].words && x < y);
    }
    // The number of the text equal to english (trimmed), or none.
    std::uint32_t findText(std::string_view english) const;
    // The first pair of each distinct translation of a text, the translation
    // given most often first (the one first given among equals).
    std::span<const Pair> translationsOf(std::uint32_t text) const {
        return {pairs_.data() + pairStarts_[text], translationCounts_[text]};
    }
    // Puts those pairs first among the text's pairs (building).
    void orderTranslations(std::uint32_t text);
    // Appends the suggestions of a text's pairs to out, one per translation not in out yet.
    void appendExact(std::uint32_t text, std::size_t most, std::vector<Suggestion>& out) const;
    // The texts but skip that may score the threshold against english, the
    // one that may score most first.
    std::vector<Candidate> candidates(std::string_view english, std::uint32_t skip) const;
    // Appends the best similar suggestions to out, up to most, one per translation not in out yet.
    void appendSimilar(std::string_view english, std::uint32_t skip, std::size_t most,
                       std::vector<Suggestion>& out) const;
    Suggestion suggestionOf(const Pair& pair, int percent, bool exact) const;

    static constexpr std::uint32_t none = 0xFFFFFFFFu;

    std::vector<std::string> files_;
    std::vector<Pending> pending_; // added since the last build
    // A block a kept text goes into, so that a text never moves.
    std::vector<std::unique_ptr<char[]>> keptBlocks_;
    char* keptNext_ = nullptr;
    std::size_t keptFree_ = 0;

    // The distinct English texts (trimmed), and the pairs of each: those of
    // text t are pairs_[pairStarts_[t]] up to pairStarts_[t + 1].
    std::vector<const char*> texts_;
    std::vector<std::uint32_t> textLengths_;
    std::vector<TextSize> textSizes_;
    std::vector<std::uint32_t> pairStarts_;
    std::vector<Pair> pairs_;
    std::vector<std::uint32_t> translationCounts_; // the distinct translations of each text
    // Open addressing: the number of a text plus one in the slot of its hash, 0 empty.
    std::vector<std::uint32_t> textSlots_;
    // Each word (folded) and the texts holding it (bySize): postings_ from
    // postingStarts_[w] up to postingStarts_[w + 1].
    std::unordered_map<std::string, std::uint32_t> words_;
    std::vector<std::uint32_t> postingStarts_;
    std::vector<std::uint32_t> postings_;
};

} // namespace ini
