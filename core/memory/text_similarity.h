#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// How alike two English texts are, as the translation memory ranks them. The
// texts are UTF-8 (the record of sources' form of English).
namespace ini {

// The text without the spaces and tabs at either end: texts equal after this
// are the same English.
std::string_view trimBlanks(std::string_view text);

// The distinct words of a text, ASCII letters in lower case, sorted: runs of
// ASCII letters and digits, any byte of a non-ASCII character counting as a
// letter, so "Save & Close" and "save, close" have the same words.
std::vector<std::string> distinctWords(std::string_view text);

// Calls visit(word) for every word of the text as it stands (not folded).
template <class Visit> void forEachWord(std::string_view text, Visit visit) {
    const auto inWord = [](unsigned char c) {
        return c >= 0x80 || (c >= '0' && c <= '9') || ((c | 0x20) >= 'a' && (c | 0x20) <= 'z');
    };
    std::size_t pos = 0;
    while (pos < text.size()) {
        while (pos < text.size() && !inWord(static_cast<unsigned char>(text[pos])))
            ++pos;
        const std::size_t start = pos;
        while (pos < text.size() && inWord(static_cast<unsigned char>(text[pos])))
            ++pos;
        if (pos > start)
            visit(text.substr(start, pos - start));
    }
}

// The characters of the text (a byte of no well-formed UTF-8 counting as one).
std::size_t characterCount(std::string_view text);

// Every pair of neighbouring characters of the text, the start and the end
// counting as a character each (so a one-letter text has two), sorted.
std::vector<std::uint64_t> characterPairs(std::string_view text);

// How alike two texts are, from 0 to 1: the mean of the Dice coefficients of
// their distinct words (case folded) and of their pairs of characters (case
// kept). A text without words is alike to nothing but itself.
double similarity(std::string_view a, std::string_view b);

// The score of two different texts from their parts: the words they share,
// the sizes of both sets of words, and both texts' pairs of characters; 0
// when either has no words.
double similarity(std::size_t sharedWords, std::size_t wordsA, std::size_t wordsB,
                  const std::vector<std::uint64_t>& pairsA, const std::vector<std::uint64_t>& pairsB);

} // namespace ini
