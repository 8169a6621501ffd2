#include "dictionary/dictionary_search.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Positions = std::vector<std::size_t>;

TEST(SearchDictionary, FindsTheTextAnywhereInTheLine) {
    const ini::EntryList dictionary({"MOD_LOGIN=Zaloguj", "MOD_SEARCH=Szukaj", "COM_USERS=U\xBFytkownicy", "",
                                     "junk without key", "LOGIN_TITLE=Logowanie"});
    const struct {
        std::string text;
        Positions hits;
    } cases[] = {
        {"LOGIN", {0, 5}},          // in keys, ascending
        {"Szukaj", {1}},            // only in a value
        {"N=Z", {0}},               // across the equals sign
        {"login", {}},              // letter case counts
        {"\xBF", {2}},              // a code-page byte
        {"without", {4}},           // a line without a key is searched too
        {"MOD_LOGIN=Zaloguj!", {}}, // longer than the line
        {"", {}},                   // blank texts find nothing
        {"   ", {}},
        {std::string("\0", 1), {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ini::searchDictionary(dictionary, c.text), c.hits) << "text \"" << c.text << "\"";
}

TEST(SearchDictionary, BlankTextFindsNothingEvenInSpaces) {
    const ini::EntryList dictionary({"A= x", "   "});
    EXPECT_TRUE(ini::searchDictionary(dictionary, " ").empty());
    EXPECT_EQ(ini::searchDictionary(dictionary, " x"), Positions({0}));
}

} // namespace
