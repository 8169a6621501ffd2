// The sorted lists against std::stable_sort, on lines like a dictionary's:
// long shared starts, letters of both cases, equal lines and prefixes of
// other lines, so that the sort goes many eight-byte words deep.

#include "entry/collation.h"
#include "entry/entry_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// Makes random lines that collide often and checks EntryList's sorted order on them in two ways:
// against std::stable_sort with sortsBefore, and by comparing one bulk append with the same lines
// appended singly. Both tests use fixed seeds.
Lines dictionaryLikeLines(std::mt19937& random, std::size_t count) {
    const Lines starts = {"",
                          "COM_CONTENT_FIELD_",
                          "com_content_field_",
                          "COM_CONTENT_FIELD_ARTICLE_LABEL=",
                          "\xA3\xA5\x8C_LONG_SHARED_START_OF_THIRTY_TWO_",
                          "\xB3\xB9\x9C_long_shared_start_of_thirty_two_"};
    // In Windows-1250 \xA5 and \xB9 are one letter in two cases, while \xD7 and \xF7 are signs
    // that lie 0x20 apart as many letter pairs do, yet are not a pair.
    const std::string letters = "aAbB_=\xA5\xB9\xD7\xF7 ";
    Lines lines(count);
    for (auto& line : lines) {
        line = starts[std::uniform_int_distribution<std::size_t>(0, starts.size() - 1)(random)];
        // A tail of length 0 leaves the bare start, which gives equal lines and prefixes of longer
        // ones.
        for (std::size_t n = std::uniform_int_distribution<std::size_t>(0, 20)(random); n > 0; --n)
            line += letters[std::uniform_int_distribution<std::size_t>(0, letters.size() - 1)(random)];
    }
    return lines;
}

TEST(SortedOrder, SortingIsTheStableCaseFoldedOrder) {
    std::mt19937 random(2011);
    for (const std::size_t count : {0u, 1u, 2u, 50u, 3000u}) {
        const Lines lines = dictionaryLikeLines(random, count);
        Lines expected = lines;
        // Lines that compare equal keep their input order, so the list must match in its ties too.
        std::stable_sort(expected.begin(), expected.end(),
                         [](const std::string& a, const std::string& b) { return ini::sortsBefore(a, b); });
        ini::EntryList list(lines);
        list.setSorted();
        ASSERT_EQ(list.lines(), expected) << count << " lines";
    }
}

TEST(SortedOrder, AppendAllOfLongLinesEqualsAppendingOneByOne) {
    std::mt19937 random(1103);
    ini::EntryList together(dictionaryLikeLines(random, 500));
    together.setSorted();
    // Copied once sorted and before anything is added, so both lists start from the same 500
    // lines.
    ini::EntryList oneByOne = together;
    const Lines added = dictionaryLikeLines(random, 700);
    together.appendAll(added);
    for (const auto& line : added)
        oneByOne.append(line);
    EXPECT_EQ(together.lines(), oneByOne.lines());
}

} // namespace
