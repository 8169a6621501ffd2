#include "dictionary/dictionary_editing.h"
#include "entry/entry_rules.h"

#include <gtest/gtest.h>

#include <deque>
#include <ostream>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// Answers the replace question from a script (No when it runs out) and records
// every question as "key|old|new".
struct ScriptedQuestion {
    std::deque<bool> answers;
    Lines asked;

    ini::ReplaceQuestion callback() {
        return [this](const std::string& key, const std::string& oldValue, const std::string& newValue) {
            asked.push_back(key + "|" + oldValue + "|" + newValue);
            if (answers.empty())
                return false;
            const bool yes = answers.front();
            answers.pop_front();
            return yes;
        };
    }
};

ini::EntryList sortedList(Lines lines) {
    ini::EntryList list(std::move(lines));
    list.setSorted();
    return list;
}

// Adding "K=new" under each state of the two check boxes and each answer, to a
// dictionary that lacks the key, holds it once, or holds it twice.
struct PolicyCase {
    const char* name;
    bool changeIfExists;
    bool askIfChange;
    bool answer;
    Lines dictionary;
    Lines expected;
    Lines asked;
};

void PrintTo(const PolicyCase& c, std::ostream* os) {
    *os << c.name;
}

const Lines absent = {"A=1", "B=2"};
const Lines once = {"A=1", "K=old", "B=2"};
const Lines twice = {"K=first", "A=1", "K=last"};

const PolicyCase policyCases[] = {
    // CheckBox2 checked but hidden: its state does not count.
    {"KeepAbsent", false, true, true, absent, {"A=1", "B=2", "K=new"}, {}},
    {"KeepPresent", false, true, true, once, once, {}},
    {"KeepPresentTwice", false, true, true, twice, twice, {}},
    {"ReplaceAbsent", true, false, false, absent, {"A=1", "B=2", "K=new"}, {}},
    {"ReplacePresent", true, false, false, once, {"A=1", "K=new", "B=2"}, {}},
    {"ReplacePresentTwice", true, false, false, twice, {"K=first", "A=1", "K=new"}, {}},
    {"AskYesAbsent", true, true, true, absent, {"A=1", "B=2", "K=new"}, {}},
    {"AskYesPresent", true, true, true, once, {"A=1", "K=new", "B=2"}, {"K|old|new"}},
    {"AskYesPresentTwice", true, true, true, twice, {"K=first", "A=1", "K=new"}, {"K|last|new"}},
    {"AskNoAbsent", true, true, false, absent, {"A=1", "B=2", "K=new"}, {}},
    {"AskNoPresent", true, true, false, once, once, {"K|old|new"}},
    {"AskNoPresentTwice", true, true, false, twice, twice, {"K|last|new"}},
};

class MergePolicyTest : public ::testing::TestWithParam<PolicyCase> {};

TEST_P(MergePolicyTest, OneWord) {
    const PolicyCase& c = GetParam();
    ini::EntryList dictionary(c.dictionary);
    ScriptedQuestion question{{c.answer}, {}};
    ini::dodajdolistboxa("K", "new", dictionary, ini::mergePolicy(c.changeIfExists, c.askIfChange),
                         question.callback());
    EXPECT_EQ(dictionary.lines(), c.expected);
    EXPECT_EQ(question.asked, c.asked);
}

TEST_P(MergePolicyTest, AllWordsGiveTheSameAsOneWord) {
    const PolicyCase& c = GetParam();
    ini::EntryList dictionary(c.dictionary);
    ScriptedQuestion question{{c.answer}, {}};
    ini::addAllEntries(ini::EntryList({"K=new"}), dictionary, ini::mergePolicy(c.changeIfExists, c.askIfChange),
                       question.callback());
    EXPECT_EQ(dictionary.lines(), c.expected);
    EXPECT_EQ(question.asked, c.asked);
}

INSTANTIATE_TEST_SUITE_P(Table, MergePolicyTest, ::testing::ValuesIn(policyCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DodajDoListBoxa, BlankKeyAddsNothing) {
    ini::EntryList dictionary({"A=1"});
    ScriptedQuestion question;
    for (const std::string& key : Lines{"", "   ", std::string("\0 ", 2)})
        ini::dodajdolistboxa(key, "value", dictionary, ini::MergePolicy::Ask, question.callback());
    EXPECT_EQ(dictionary.lines(), Lines({"A=1"}));
    EXPECT_TRUE(question.asked.empty());
}

TEST(DodajDoListBoxa, ValueIsNotTested) {
    ini::EntryList dictionary;
    ScriptedQuestion question;
    ini::dodajdolistboxa("A", "x=y", dictionary, ini::MergePolicy::Keep, question.callback());
    ini::dodajdolistboxa("B", "  ", dictionary, ini::MergePolicy::Keep, question.callback());
    EXPECT_EQ(dictionary.lines(), Lines({"A=x=y", "B=  "}));
}

// An emptied value makes a line without a key: it no longer stands for the key,
// so the next add for that key appends a new line.
TEST(DodajDoListBoxa, EmptiedValueLeavesALineWithoutKey) {
    ini::EntryList dictionary({"A=1", "K=old"});
    ScriptedQuestion question;
    ini::dodajdolistboxa("K", "", dictionary, ini::MergePolicy::Replace, question.callback());
    EXPECT_EQ(dictionary.lines(), Lines({"A=1", "K="}));
    EXPECT_EQ(ini::lewyprawy('l', dictionary[1]), "");

    ini::dodajdolistboxa("K", "again", dictionary, ini::MergePolicy::Replace, question.callback());
    EXPECT_EQ(dictionary.lines(), Lines({"A=1", "K=", "K=again"}));
}

TEST(DodajDoListBoxa, SortedDictionaryInsertsInOrderAndReplacesInPlace) {
    ini::EntryList dictionary = sortedList({"d=4", "B=2"});
    ScriptedQuestion question;
    ini::dodajdolistboxa("c", "3", dictionary, ini::MergePolicy::Replace, question.callback());
    EXPECT_EQ(dictionary.lines(), Lines({"B=2", "c=3", "d=4"}));
    // "B=zz" would sort after "c=3"; a replaced line keeps its place.
    ini::dodajdolistboxa("B", "zz", dictionary, ini::MergePolicy::Replace, question.callback());
    EXPECT_EQ(dictionary.lines(), Lines({"B=zz", "c=3", "d=4"}));
}

TEST(ReplaceQuestionText, IsByteExact) {
    EXPECT_EQ(ini::replaceQuestionText("KEY", "stara", "nowa"),
              "\"KEY\" is existing in database. Would You change \"stara\" to: \"nowa\" ??");
    // Code-page bytes stay as they are, and equal values are asked about too.
    EXPECT_EQ(ini::replaceQuestionText("K", "\xB9", "\xB9"),
              "\"K\" is existing in database. Would You change \"\xB9\" to: \"\xB9\" ??");
}

TEST(AddAllEntries, CopiesWellFormedEntriesWithoutClearingTheDictionary) {
    ini::EntryList dictionary({"Z=9"});
    ScriptedQuestion question;
    const ini::EntryList words({"A=1", "B= ", "junk", "=x", "C=3", "D="});
    ini::addAllEntries(words, dictionary, ini::MergePolicy::Keep, question.callback());
    EXPECT_EQ(dictionary.lines(), Lines({"Z=9", "A=1", "C=3"}));
}

TEST(AddAllEntries, DuplicateKeysInTheWords) {
    const ini::EntryList words({"K=1", "L=1", "K=2"});
    ScriptedQuestion question;

    ini::EntryList kept;
    ini::addAllEntries(words, kept, ini::MergePolicy::Keep, question.callback());
    EXPECT_EQ(kept.lines(), Lines({"K=1", "L=1"}));

    // The second K replaces the line the first one added, in its place.
    ini::EntryList replaced;
    ini::addAllEntries(words, replaced, ini::MergePolicy::Replace, question.callback());
    EXPECT_EQ(replaced.lines(), Lines({"K=2", "L=1"}));
    EXPECT_TRUE(question.asked.empty());
}

TEST(AddAllEntries, ReplaceOverwritesExistingTranslations) {
    ini::EntryList dictionary = sortedList({"K=stare", "L=stare"});
    ScriptedQuestion question;
    ini::addAllEntries(ini::EntryList({"M=m", "K=new"}), dictionary, ini::MergePolicy::Replace, question.callback());
    EXPECT_EQ(dictionary.lines(), Lines({"K=new", "L=stare", "M=m"}));
}

// One question per entry whose key the dictionary holds at that moment, lines
// added earlier in the walk included, in the order of the words.
TEST(AddAllEntries, AsksInTheOrderOfTheWords) {
    ini::EntryList dictionary({"A=a0", "B=b0"});
    ScriptedQuestion question{{true, false, true, true}, {}};
    const ini::EntryList words({"B=b1", "X=x1", "A=a1", "X=x2", "B=b2"});
    ini::addAllEntries(words, dictionary, ini::MergePolicy::Ask, question.callback());
    EXPECT_EQ(question.asked, Lines({"B|b0|b1", "A|a0|a1", "X|x1|x2", "B|b1|b2"}));
    EXPECT_EQ(dictionary.lines(), Lines({"A=a0", "B=b2", "X=x2"}));
}

// A question that fails ends the walk; the lines added before it stay.
TEST(AddAllEntries, KeepsEarlierAddsWhenAQuestionFails) {
    ini::EntryList dictionary({"K=0"});
    const auto failing = [](const std::string&, const std::string&, const std::string&) -> bool {
        throw std::runtime_error("no dialog");
    };
    EXPECT_THROW(ini::addAllEntries(ini::EntryList({"N=1", "K=2", "M=3"}), dictionary, ini::MergePolicy::Ask, failing),
                 std::runtime_error);
    EXPECT_EQ(dictionary.lines(), Lines({"K=0", "N=1"}));
}

// Random dictionaries and word lists: the bulk add must leave the same lines
// and ask the same questions as adding the words one by one. In a sorted
// dictionary the keys differ in more than letter case, so that sorted places
// do not hang on the values.
TEST(AddAllEntries, EqualsOneByOneAdds) {
    std::mt19937 random(4321);
    const Lines sortableKeys = {"K0", "K1", "K2", "k3", "K4 ", "AB", "A", "\xA3\xB9KA"};
    Lines keys;
    const Lines values = {"a", "b", "x y", "p=q", " lead", "\xB9"};
    const Lines keyless = {"", "junk", "K1=", "K2= ", "=v"};
    const auto pick = [&](const Lines& from) {
        return from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(random)];
    };
    const auto chance = [&](int percent) { return std::uniform_int_distribution<int>(0, 99)(random) < percent; };
    const auto randomLine = [&](int keylessPercent) {
        return chance(keylessPercent) ? pick(keyless) : pick(keys) + "=" + pick(values);
    };
    const ini::MergePolicy policies[] = {ini::MergePolicy::Keep, ini::MergePolicy::Replace, ini::MergePolicy::Ask};

    for (int round = 0; round < 600; ++round) {
        const bool sorted = chance(50);
        keys = sortableKeys;
        if (!sorted)
            keys.insert(keys.end(), {"k1", "\xB3\xB9ka"});
        Lines dictionaryLines(std::uniform_int_distribution<std::size_t>(0, 8)(random));
        for (auto& line : dictionaryLines)
            line = randomLine(20);
        Lines wordLines(std::uniform_int_distribution<std::size_t>(0, 12)(random));
        for (auto& line : wordLines)
            line = randomLine(15);
        std::deque<bool> answers(20);
        for (auto&& answer : answers)
            answer = chance(50);
        const ini::MergePolicy policy = policies[round % 3];

        ini::EntryList expected(dictionaryLines);
        ini::EntryList actual(dictionaryLines);
        if (sorted) {
            expected.setSorted();
            actual.setSorted();
        }
        ScriptedQuestion oneByOne{answers, {}};
        for (const auto& word : wordLines)
            ini::dodajdolistboxa(ini::lewyprawy('l', word), ini::lewyprawy('p', word), expected, policy,
                                 oneByOne.callback());
        ScriptedQuestion bulk{answers, {}};
        ini::addAllEntries(ini::EntryList(wordLines), actual, policy, bulk.callback());

        ASSERT_EQ(actual.lines(), expected.lines()) << "round " << round << (sorted ? ", sorted" : "");
        ASSERT_EQ(bulk.asked, oneByOne.asked) << "round " << round;
    }
}

} // namespace
