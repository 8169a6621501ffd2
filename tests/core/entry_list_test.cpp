#include "encoding/windows1250.h"
#include "entry/collation.h"
#include "entry/entry_list.h"
#include "entry/entry_subset.h"

#include <gtest/gtest.h>

#include <cwctype>
#include <functional>
#include <locale.h>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace std::string_literals;
using Lines = std::vector<std::string>;

// The lower case of every byte, taken from the Unicode letters the code page
// stands for rather than from a table of our own.
TEST(Collation, FoldsEveryLetterOfTheCodePage) {
    const locale_t unicode = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t{});
    if (unicode == locale_t{})
        GTEST_SKIP() << "no C.UTF-8 locale for the Unicode case mapping";
    for (int byte = 0; byte < 256; ++byte) {
        const auto c = static_cast<unsigned char>(byte);
        const auto lower =
            static_cast<char32_t>(towlower_l(static_cast<wint_t>(ini::windows1250ToUnicode(c)), unicode));
        const unsigned char expected = ini::unicodeToWindows1250(lower).value_or(c);
        EXPECT_EQ(int(ini::foldCase(c)), int(expected)) << "byte 0x" << std::hex << byte;
    }
    freelocale(unicode);
}

// A word of eight folded bytes is the bytes folded one by one, also where
// eight ASCII bytes are folded at once: every byte next to a letter's range,
// each place in the word, and words that run past the text's end.
TEST(Collation, FoldedWordIsTheFoldedBytesInOrder) {
    const std::string edges = "@AZ[`az{\x7F\x80\xA5\xC0\xDE\xFF"s + '\0';
    std::mt19937 random(7);
    for (int round = 0; round < 2000; ++round) {
        std::string text(std::uniform_int_distribution<std::size_t>(0, 20)(random), ' ');
        for (char& c : text)
            c = edges[std::uniform_int_distribution<std::size_t>(0, edges.size() - 1)(random)];
        for (std::size_t pos = 0; pos <= text.size(); ++pos) {
            std::uint64_t expected = 0;
            for (std::size_t i = pos; i < pos + 8; ++i)
                expected = expected << 8 | (i < text.size() ? ini::foldCase(static_cast<unsigned char>(text[i])) : 0);
            ASSERT_EQ(ini::foldedWord(text, pos), expected) << "at " << pos << " of " << text;
        }
    }
}

// Windows-1250 letters whose two cases do not sit 0x20 apart, and two signs.
const std::string bigOgonekA = "\xA5", smallOgonekA = "\xB9", bigStrokeL = "\xA3", smallStrokeL = "\xB3";
const std::string multiplication = "\xD7", division = "\xF7", sharpS = "\xDF";

// Appended in this order, in sorted mode and before sorting is switched on.
const Lines unsortedLetters = {"b", "A",  bigOgonekA + "b", smallOgonekA + "a", "Z",   bigStrokeL,
                               "a", "AB", multiplication,   division,           sharpS};
const Lines sortedLetters = {
    "A", "a", "AB", "b", "Z", bigStrokeL, smallOgonekA + "a", bigOgonekA + "b", multiplication, sharpS, division};

TEST(EntryList, SortsIgnoringTheCaseOfCodePageLetters) {
    ini::EntryList appended;
    appended.setSorted();
    for (const auto& line : unsortedLetters)
        appended.append(line);
    EXPECT_EQ(appended.lines(), sortedLetters);

    ini::EntryList switched(unsortedLetters);
    EXPECT_EQ(switched.lines(), unsortedLetters);
    switched.setSorted();
    EXPECT_EQ(switched.lines(), sortedLetters);
}

TEST(EntryList, EqualLinesKeepTheirInsertionOrder) {
    ini::EntryList list;
    list.setSorted();
    for (const char* line : {"key=1", "KEY=1", "b", "Key=1", "key=1"})
        list.append(line);
    list.append(smallStrokeL + "=x");
    list.append(bigStrokeL + "=x");
    EXPECT_EQ(list.lines(), (Lines{"b", "key=1", "KEY=1", "Key=1", "key=1", smallStrokeL + "=x", bigStrokeL + "=x"}));

    ini::EntryList switched(Lines{"b", "X", "x", "a", "X"});
    switched.setSorted();
    EXPECT_EQ(switched.lines(), (Lines{"a", "b", "X", "x", "X"}));
}

TEST(EntryList, AppendGivesThePositionOfTheLine) {
    ini::EntryList plain(Lines{"c", "a"});
    EXPECT_EQ(plain.append("b"), 2u);
    EXPECT_EQ(plain.lines(), (Lines{"c", "a", "b"}));

    ini::EntryList sorted(Lines{"e", "a", "c"});
    sorted.setSorted();
    EXPECT_EQ(sorted.append("d"), 2u);
    EXPECT_EQ(sorted.append("C"), 2u); // after the "c" it equals
    EXPECT_EQ(sorted.append("0"), 0u);
    EXPECT_EQ(sorted.append("z"), 6u);
    EXPECT_EQ(sorted.lines(), (Lines{"0", "a", "c", "C", "d", "e", "z"}));
}

TEST(EntryList, ReplacedLineKeepsItsPositionAndSortedModeStaysOn) {
    ini::EntryList list(Lines{"b", "a", "c"});
    list.setSorted();
    list.replace(0, "zz");
    EXPECT_EQ(list.lines(), (Lines{"zz", "b", "c"}));

    list.clear();
    EXPECT_TRUE(list.isSorted());
    list.assign(Lines{"b", "a"});
    EXPECT_EQ(list.lines(), (Lines{"a", "b"}));
    list.append("0");
    EXPECT_EQ(list.lines(), (Lines{"0", "a", "b"}));
}

// Short lines of few letters in both cases, so many of them sort equal.
Lines randomLines(std::mt19937& random, std::size_t count) {
    static const std::string letters = "aAbB=\xA5\xB9 ";
    std::uniform_int_distribution<std::size_t> length(0, 3);
    std::uniform_int_distribution<std::size_t> letter(0, letters.size() - 1);
    Lines lines(count);
    for (auto& line : lines)
        for (std::size_t n = length(random); n > 0; --n)
            line += letters[letter(random)];
    return lines;
}

TEST(EntryList, AppendAllEqualsAppendingOneByOne) {
    std::mt19937 random(20110415);
    for (int round = 0; round < 20; ++round) {
        const bool sorted = round % 4 != 0;
        const Lines old = randomLines(random, round * 10);
        const Lines added = randomLines(random, 150);
        ini::EntryList together(old);
        ini::EntryList oneByOne(old);
        if (sorted) {
            together.setSorted();
            oneByOne.setSorted();
        }
        together.appendAll(added);
        for (const auto& line : added)
            oneByOne.append(line);
        ASSERT_EQ(together.lines(), oneByOne.lines()) << "round " << round << (sorted ? ", sorted" : "");
    }
}

TEST(EntryList, KeepsEveryLineUpToItsFirstNul) {
    const std::string line = "ab\0cd"s;
    const std::vector<std::pair<const char*, std::function<void(ini::EntryList&)>>> ways = {
        {"constructor", [&](ini::EntryList& list) { list = ini::EntryList(Lines{line}); }},
        {"assign", [&](ini::EntryList& list) { list.assign(Lines{line}); }},
        {"append", [&](ini::EntryList& list) { list.append(line); }},
        {"append sorted",
         [&](ini::EntryList& list) {
             list.setSorted();
             list.append(line);
         }},
        {"appendAll", [&](ini::EntryList& list) { list.appendAll(Lines{line}); }},
        {"appendAll sorted",
         [&](ini::EntryList& list) {
             list.setSorted();
             list.appendAll(Lines{line});
         }},
        {"replace",
         [&](ini::EntryList& list) {
             list.append("x");
             list.replace(0, line);
         }},
    };
    for (const auto& [name, put] : ways) {
        SCOPED_TRACE(name);
        ini::EntryList list;
        put(list);
        EXPECT_EQ(list.lines(), Lines{"ab"});
    }
}

} // namespace

// An index over a list is kept while the list's revision stays: putting a
// list in order already into sorted mode, or adding no lines, is no change.
TEST(EntryList, SortingAListInOrderOrAddingNothingIsNoChange) {
    ini::EntryList ordered(std::vector<std::string>{"A=1", "b=2", "C=3"});
    const auto before = ordered.revision();
    ordered.setSorted();
    EXPECT_EQ(ordered.revision(), before);
    ini::EntryList unordered(std::vector<std::string>{"b=2", "A=1"});
    const auto start = unordered.revision();
    unordered.setSorted();
    EXPECT_NE(unordered.revision(), start);
    EXPECT_EQ(unordered.lines(), (std::vector<std::string>{"A=1", "b=2"}));
    const auto sorted = unordered.revision();
    unordered.appendAll({});
    EXPECT_EQ(unordered.revision(), sorted);
}

// A cleared subset gives its positions back: a closed file of a million
// entries would otherwise keep 8 MB of them.
TEST(EntrySubset, ClearGivesThePositionsBack) {
    const ini::EntryList list(std::vector<std::string>{"A=1", "B=2", "C=3"});
    ini::EntrySubset subset(list);
    subset.assign({0, 2});
    EXPECT_EQ(subset[1], "C=3");
    const auto before = subset.revision();
    subset.clear();
    EXPECT_TRUE(subset.empty());
    EXPECT_EQ(subset.positions().capacity(), 0u);
    EXPECT_NE(subset.revision(), before);
}
