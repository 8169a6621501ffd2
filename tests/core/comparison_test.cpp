// Finding entries' keys in the dictionary, and the entries it lacks.

#include "dictionary/key_index.h"
#include "entry/entry_list.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// One comparison: unknown holds the lines of words whose key no dictionary line has, whole, in
// their order and with repeats.
struct ComparisonCase {
    const char* name;
    Lines dictionary;
    Lines words;
    Lines unknown;
};

void PrintTo(const ComparisonCase& c, std::ostream* os) {
    *os << c.name;
}

class Comparison : public testing::TestWithParam<ComparisonCase> {};

TEST_P(Comparison, ListsTheEntriesWhoseKeyTheDictionaryLacks) {
    const ComparisonCase& c = GetParam();
    // Both parameters are entry lists, so swapping them would still compile: the words come first,
    // the dictionary second.
    EXPECT_EQ(ini::unknownEntries(ini::EntryList(c.words), ini::EntryList(c.dictionary)), c.unknown);
}

// Only keys are compared, byte for byte: "KEY " is not "KEY", and \xF3 is not \xD3. A key ends at
// the first equals sign, so "K=a=b" covers "K=c".
INSTANTIATE_TEST_SUITE_P(
    Comparison, Comparison,
    testing::Values(ComparisonCase{"empty_dictionary", {}, {"B=2", "A=1", "A=1"}, {"B=2", "A=1", "A=1"}},
                    ComparisonCase{
                        "found_keys_leave", {"A=jeden", "C=trzy"}, {"A=1", "B=2", "C=3", "D=4"}, {"B=2", "D=4"}},
                    ComparisonCase{"duplicates_stay", {"A=x"}, {"B=1", "B=2", "A=3"}, {"B=1", "B=2"}},
                    ComparisonCase{"letter_case_counts", {"Key=x"}, {"KEY=y", "Key=z"}, {"KEY=y"}},
                    ComparisonCase{"trailing_space_in_key", {"KEY=x"}, {"KEY =v"}, {"KEY =v"}},
                    ComparisonCase{"dictionary_key_with_space", {"KEY =x"}, {"KEY=v", "KEY =w"}, {"KEY=v"}},
                    ComparisonCase{"value_equals_signs", {"K=a=b"}, {"K=c"}, {}},
                    ComparisonCase{"code_page_bytes",
                                   {"\xA3\xF3"
                                    "d=x"},
                                   {"\xA3\xF3"
                                    "d=y",
                                    "\xA3\xD3"
                                    "D=z"},
                                   {"\xA3\xD3"
                                    "D=z"}},
                    // An entry without a key (a value blank inside its quotes) never
                    // matches a dictionary line without one, such as an empty line.
                    ComparisonCase{"no_key_against_lines_without_key", {"", " ", "=x", "A=1"}, {"K= ", "A=2"}, {"K= "}},
                    ComparisonCase{"malformed_dictionary_lines_cover_nothing", {"K=", "K", "=K"}, {"K=v"}, {"K=v"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Comparison, LastDictionaryLineWithTheKeyWins) {
    // Positions count from 0: A stands at 0, 2 and 4, so 4 is found, and B at 1 and 5 gives 5.
    const ini::EntryList dictionary(Lines{"A=1", "B=2", "A=3", "C=4", "A=5", "B=6"});
    const ini::KeyIndex index(dictionary);
    EXPECT_EQ(ini::szukajwl3("A=x", index), 4);
    EXPECT_EQ(ini::szukajwl3("B=x", index), 5);
    EXPECT_EQ(ini::szukajwl3("C=x", index), 3);
    // -1 stands for not found, since 0 is a valid position.
    EXPECT_EQ(ini::szukajwl3("D=x", index), -1);
    EXPECT_EQ(ini::szukajwl3("A= ", index), -1); // no key
    // A default-constructed index holds no keys.
    EXPECT_EQ(ini::szukajwl3("A=x", ini::KeyIndex()), -1);
}

TEST(Comparison, EmptyKeyFindsNothing) {
    // The list is a temporary that ends with this statement, so the lookups below have to work
    // without it.
    ini::KeyIndex index(ini::EntryList(Lines{"", "A=1"}));
    index.set("", 0);
    EXPECT_EQ(index.find(""), -1);
    EXPECT_EQ(index.find("A"), 1);
    // A later set replaces the position, here 1 by 7, even though the list had only two lines.
    index.set("A", 7);
    EXPECT_EQ(index.find("A"), 7);
}

} // namespace
