// Suggestions on the real Joomla 5 packs: learn a translated pack with its
// English, take a tenth of the keys out of the dictionary (a fixed seed), and
// ask for suggestions for the English files: every key taken out whose
// English stands under a key kept gets a translation of that same English
// first, no entry gets one of an English no kept key has, and the test says
// how many of those are the team's own.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <map>
#include <random>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "command_run.h"
#include "dictionary/dictionary_file.h"
#include "dictionary/source_record.h"
#include "encoding/list_text.h"
#include "entry/entry_rules.h"
#include "memory/text_similarity.h"

namespace {

namespace fs = std::filesystem;

const fs::path joomla = fs::path(INI_TESTDATA_DIR) / "joomla";

struct Pack {
    const char* language;
    const char* english; // under joomla/en-GB: the part learned and asked about
};
void PrintTo(const Pack& pack, std::ostream* os) {
    *os << pack.language;
}

class RealPackMemory : public testing::TestWithParam<Pack> {};

TEST_P(RealPackMemory, EveryTakenOutKeyWithItsEnglishKeptGetsItBack) {
    const Pack pack = GetParam();
    const fs::path translated = joomla / pack.language / pack.english;
    const fs::path english = joomla / "en-GB" / pack.english;
    if (!fs::is_directory(translated) || !fs::is_directory(english))
        GTEST_SKIP() << "no Joomla pack under " INI_TESTDATA_DIR;

    TempDir program;
    const CommandRun learned =
        runIn(program, {"learn", "--recursive", "--source", english.string(), translated.string()});
    ASSERT_NE(learned.status, 2) << learned.err;
    const std::vector<std::string> lines = ini::loadDictionaryFile(program.file("database.ini")).copied();
    const ini::SourceRecord record = ini::SourceRecord::load(program.file("database.sources.ini"));
    ASSERT_GT(record.size(), 1000u);

    // A tenth of the keys out, by a fixed seed.
    std::vector<std::size_t> order(lines.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::shuffle(order.begin(), order.end(), std::mt19937(2024));
    std::map<std::string, std::string> takenOut; // key, the team's translation (UTF-8)
    std::vector<std::string> kept;
    for (std::size_t n = 0; n < order.size(); ++n) {
        const std::string& line = lines[order[n]];
        if (n < order.size() / 10)
            takenOut.emplace(ini::splitEntry(line).key, ini::listTextToUtf8(ini::splitEntry(line).value));
        else
            kept.push_back(line);
    }
    std::set<std::string> keptEnglish;
    for (const std::string& line : kept)
        if (const auto recorded = record.find(ini::splitEntry(line).key))
            keptEnglish.emplace(ini::trimBlanks(*recorded));
    ini::saveDictionaryFile(program.file("database.ini"), kept);

    const CommandRun run = runIn(program, {"unknown", "--suggest", "--recursive", english.string()});
    ASSERT_EQ(run.status, 1) << run.err;
    // Parsed as an editor would: an entry's line, then the lines of its suggestions.
    const std::regex entryLine(R"re(^(.+):(\d+): untranslated: ([^=]*)="(.*)"$)re");
    const std::regex suggestionLine(R"re(^(.+):(\d+): suggestion: (\d+)% "(.*)" from (\S+) in (.+)$)re");
    std::istringstream out(run.out);
    std::string line;
    std::string key;
    std::string text;
    bool first = false;
    std::size_t expected = 0;
    std::size_t exact = 0;
    std::size_t teams = 0;
    std::set<std::string> asked;    // taken out, its English kept
    std::set<std::string> answered; // of those, the suggestions seen
    while (std::getline(out, line)) {
        std::smatch match;
        if (std::regex_match(line, match, entryLine)) {
            key = match[3];
            text = match[4];
            first = true;
            if (takenOut.contains(key) && keptEnglish.contains(std::string(ini::trimBlanks(text))) &&
                asked.insert(key).second)
                ++expected;
            continue;
        }
        ASSERT_TRUE(std::regex_match(line, match, suggestionLine)) << line;
        ASSERT_FALSE(key.empty()) << line;
        // Only the English of a key kept is the same English.
        if (match[3] == "100")
            ASSERT_TRUE(keptEnglish.contains(std::string(ini::trimBlanks(text)))) << line;
        if (!first || !asked.contains(key) || !answered.insert(key).second)
            continue;
        first = false;
        // The best suggestion of a key with its English kept is that English's translation.
        ASSERT_EQ(match[3], "100") << line;
        ++exact;
        if (match[4] == takenOut[key])
            ++teams;
    }
    EXPECT_GT(expected, 20u);
    EXPECT_EQ(exact, expected);
    std::cout << pack.language << ": " << takenOut.size() << " of " << lines.size() << " keys taken out, " << expected
              << " of them with their English under a key kept, each given an exact suggestion; " << teams
              << " equal the team's own translation\n";
    RecordProperty("taken_out", static_cast<int>(takenOut.size()));
    RecordProperty("exact_suggestions", static_cast<int>(exact));
    RecordProperty("the_teams_own", static_cast<int>(teams));
}

INSTANTIATE_TEST_SUITE_P(Joomla5, RealPackMemory, testing::Values(Pack{"pl-PL", "site"}, Pack{"de-DE", ""}),
                         [](const testing::TestParamInfo<Pack>& info) {
                             return std::string(info.param.language).substr(0, 2);
                         });

} // namespace
