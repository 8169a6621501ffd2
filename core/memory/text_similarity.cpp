/*
 * Measures how alike two texts are by two Dice coefficients, one over distinct words and one over
 * pairs of neighbouring characters. Words and pairs are both produced sorted, which lets the
 * common ones be counted in one walk over two lists. The overload that takes counts serves a
 * caller that already knows how many words are shared.
 */
#include "memory/text_similarity.h"

#include <algorithm>

#include "encoding/windows1250.h"

namespace ini {

namespace {

// Calls visit(character) for each character of UTF-8 text; a byte of no
// well-formed sequence counts as one.
template <class Visit> void forEachCharacter(std::string_view text, Visit visit) {
    for (std::size_t pos = 0; pos < text.size();) {
        if (const auto sequence = decodeUtf8(text, pos)) {
            visit(sequence->character);
            pos += sequence->length;
        } else {
            // Moving on by one byte keeps the loop going through malformed text.
            visit(static_cast<unsigned char>(text[pos++]));
        }
    }
}

// A word with its ASCII letters in lower case.
std::string foldedAscii(std::string_view word) {
    std::string folded(word);
    // Setting bit 0x20 turns 'A' (0x41) into 'a' (0x61); the range check keeps it away from digits
    // and the bytes of non-ASCII characters.
    for (char& c : folded)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c | 0x20);
    return folded;
}

// The Dice coefficient of two sorted multisets: twice the common part over
// the sum of the sizes; 0 when both are empty.
double dice(const std::vector<std::uint64_t>& a, const std::vector<std::uint64_t>& b) {
    if (a.empty() && b.empty())
        return 0;
    std::size_t common = 0;
    // Only the smaller side moves on, so a repeated value counts as often as both lists hold it:
    // {1, 1, 2} and {1, 2, 3} have 2 in common and give 4 / 6.
    for (auto x = a.begin(), y = b.begin(); x != a.end() && y != b.end();) {
        if (*x < *y) {
            ++x;
        } else if (*y < *x) {
            ++y;
        } else {
            ++common;
            ++x;
            ++y;
        }
    }
    return 2.0 * static_cast<double>(common) / static_cast<double>(a.size() + b.size());
}

} // namespace

std::string_view trimBlanks(std::string_view text) {
    const std::size_t start = text.find_first_not_of(" \t");
    if (start == std::string_view::npos)
        return text.substr(0, 0);
    return text.substr(start, text.find_last_not_of(" \t") - start + 1);
}

std::vector<std::string> distinctWords(std::string_view text) {
    std::vector<std::string> words;
    forEachWord(text, [&](std::string_view word) { words.push_back(foldedAscii(word)); });
    std::sort(words.begin(), words.end());
    words.erase(std::unique(words.begin(), words.end()), words.end());
    return words;
}

std::size_t characterCount(std::string_view text) {
    std::size_t count = 0;
    forEachCharacter(text, [&](char32_t) { ++count; });
    return count;
}

std::vector<std::uint64_t> characterPairs(std::string_view text) {
    // Past every code point: the start and the end of the text.
    constexpr std::uint64_t edge = 0x110000;
    std::uint64_t previous = edge;
    std::vector<std::uint64_t> pairs;
    // There is one pair more than there are characters: "ab" gives (edge, a), (a, b) and (b,
    // edge), and an empty text gives (edge, edge). Bytes are never fewer than characters, so this
    // is room enough.
    pairs.reserve(text.size() + 1);
    forEachCharacter(text, [&](char32_t c) {
        pairs.push_back(previous << 32 | c);
        previous = c;
    });
    pairs.push_back(previous << 32 | edge);
    std::sort(pairs.begin(), pairs.end());
    return pairs;
}

double similarity(std::size_t sharedWords, std::size_t wordsA, std::size_t wordsB,
                  const std::vector<std::uint64_t>& pairsA, const std::vector<std::uint64_t>& pairsB) {
    if (wordsA == 0 || wordsB == 0)
        return 0;
    const double words = 2.0 * static_cast<double>(sharedWords) / static_cast<double>(wordsA + wordsB);
    // "Save file" and "Save files" share one of two words each (0.5) and 9 of their 10 and 11
    // pairs (18 / 21, about 0.86), which makes about 0.68.
    return (words + dice(pairsA, pairsB)) / 2;
}

double similarity(std::string_view a, std::string_view b) {
    // Without this, two equal texts that hold no words, such as "...", would score 0 below.
    if (a == b)
        return 1;
    const std::vector<std::string> wordsA = distinctWords(a);
    const std::vector<std::string> wordsB = distinctWords(b);
    std::vector<std::string> shared;
    std::set_intersection(wordsA.begin(), wordsA.end(), wordsB.begin(), wordsB.end(), std::back_inserter(shared));
    return similarity(shared.size(), wordsA.size(), wordsB.size(), characterPairs(a), characterPairs(b));
}

} // namespace ini
