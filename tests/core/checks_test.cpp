// The checks of translated strings and files: placeholders under PHP 8's
// rules, plural forms, HTML tags, refused files and repeated keys, and the
// Polish site files judged against what PHP itself rejects there.

#include "checks/entry_checks.h"
#include "checks/file_checks.h"

#include "joomla_reader.h"
#include "php_batch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct PairCase {
    const char* name;
    const char* english;
    const char* translation;
    bool plural;
    // "" for no finding, else "error: ..." or "warning: ..." that the first
    // finding starts with.
    const char* expected;
};

void PrintTo(const PairCase& c, std::ostream* out) {
    *out << c.name;
}

class Placeholders : public testing::TestWithParam<PairCase> {};

TEST_P(Placeholders, Verdict) {
    const PairCase& c = GetParam();
    const std::vector<ini::EntryFinding> found = ini::checkEntry(c.english, c.translation, c.plural);
    if (std::string(c.expected).empty()) {
        EXPECT_TRUE(found.empty()) << found.front().message;
        return;
    }
    ASSERT_FALSE(found.empty());
    const std::string said = std::string(ini::severityWord(found.front().severity)) + ": " + found.front().message;
    EXPECT_EQ(said.rfind(c.expected, 0), 0u) << said;
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, Placeholders,
    testing::Values(
        PairCase{"same", "%s of %d", "%s z %d", false, ""},
        PairCase{"d_written_as_s", "%d items", "%s pozycji", false, ""},
        PairCase{"swapped_by_number", "%s in %s", "%2$s: %1$s", false, ""},
        PairCase{"one_more", "Hello %s", "Witaj %s %s", false,
                 "error: asks for 2 values, the page passes 1: PHP 8 stops the page"},
        PairCase{"number_beyond", "%s", "%2$s", false, "error: asks for 2 values, the page passes 1"},
        PairCase{"unknown_conversion", "%s saved", "%S zapisano", false, "error: \"%S\" is no placeholder PHP knows"},
        PairCase{"percent_at_end", "%s: %s", "%s %", false, "error: \"%\" at the end is an unfinished placeholder"},
        PairCase{"number_zero", "%1$s", "%0$s", false, "error: \"%0$\": placeholder numbers start at 1"},
        PairCase{"value_lost", "%s of %s", "%s", false,
                 "warning: shows 1 of the 2 values the English shows: value 2 is lost"},
        PairCase{"value_lost_by_number", "%s or %s", "%2$s", false, "warning: shows 1 of the 2 values"},
        PairCase{"english_no_format", "Y-m-d 100%", "d.m.Y 100%", false, ""},
        PairCase{"plural_drops_count", "%d articles", "Jeden artykuł", true, ""},
        PairCase{"plural_uses_count", "One article", "%d artykuł", true, ""},
        PairCase{"plural_not_two", "One article", "%d z %d", true, "error: asks for 2 values, the page passes 1"},
        PairCase{"not_plural_uses_one", "One article", "%d artykuł", false,
                 "error: asks for 1 value, the page passes 0"},
        PairCase{"tag_missing", "<b>%s</b> saved", "%s zapisano</b>", false,
                 "warning: HTML tags differ from the "
                 "English: lacks <b>"},
        PairCase{"tag_added", "Saved", "<em>Zapisano</em>", false,
                 "warning: HTML tags differ from the English: adds "
                 "<em>, </em>"},
        PairCase{"tag_left_open", "<b>x</b>", "<b>x<b>", false,
                 "warning: HTML tags differ from the English: lacks </b>; adds <b>"},
        PairCase{"tags_same_other_case", "a<br />b <A href=\"x\">c</A>", "a<BR>b <a href=\"y\">c</a>", false, ""},
        PairCase{"less_than_is_text", "a < b", "a<3 b", false, ""}),
    [](const testing::TestParamInfo<PairCase>& info) { return std::string(info.param.name); });

TEST(PluralForms, NeedASiblingForm) {
    const ini::PluralForms forms({"N_ITEMS_0", "N_ITEMS_1", "N_ITEMS_MORE", "LONE_1", "NOT_A_FORM_X", "N_ITEMS"});
    EXPECT_TRUE(forms.contains("N_ITEMS_1"));
    EXPECT_TRUE(forms.contains("N_ITEMS_MORE"));
    EXPECT_TRUE(forms.contains("N_ITEMS_2")); // a form the translation adds
    EXPECT_FALSE(forms.contains("LONE_1"));
    EXPECT_FALSE(forms.contains("N_ITEMS"));
    EXPECT_FALSE(forms.contains("NOT_A_FORM_X"));
}

TEST(FileChecks, RefusedFileHasOneErrorOnly) {
    const ini::FileVerdict verdict = ini::checkFileAgainst("A=\"%s\"\n", "A=\"%s %s\"\nB=\"one\ntwo\"\n");
    EXPECT_FALSE(verdict.loads);
    ASSERT_EQ(verdict.findings.size(), 1u);
    EXPECT_EQ(verdict.findings[0].line, 3u);
    EXPECT_EQ(verdict.findings[0].key, "");
    EXPECT_NE(verdict.findings[0].message.find("value of B (line 2) runs over two lines"), std::string::npos);
}

TEST(FileChecks, FindingsInLineOrderAndTheLastOfEqualKeysChecked) {
    const ini::FileVerdict verdict = ini::checkFileAgainst("A=\"%s\"\nB=\"<b>x</b>\"\nC=\"plain\"\n",
                                                           "B=\"x\"\nA=\"%s %s\"\nA=\"%s\"\nC=\"ok\"\nD=\"%s\"\n");
    ASSERT_TRUE(verdict.loads);
    ASSERT_EQ(verdict.findings.size(), 2u);
    EXPECT_EQ(verdict.findings[0].line, 1u);
    EXPECT_EQ(verdict.findings[0].key, "B");
    EXPECT_EQ(verdict.findings[0].severity, ini::Severity::Warning);
    EXPECT_EQ(verdict.findings[1].line, 3u);
    EXPECT_EQ(verdict.findings[1].key, "A");
    EXPECT_EQ(verdict.findings[1].message, "given again (first on line 2): the last one wins");
    EXPECT_EQ(verdict.errors(), 0u);
}

TEST(FileChecks, AloneReportsRepeatedKeys) {
    const ini::FileVerdict verdict = ini::checkFileAlone("A=\"1\"\nA=\"2\"\n");
    ASSERT_EQ(verdict.findings.size(), 1u);
    EXPECT_EQ(verdict.findings[0].severity, ini::Severity::Warning);
    EXPECT_EQ(verdict.findings[0].line, 2u);
}

std::string fileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The Polish site files against their English: the errors are exactly the
// strings whose sprintf throws in PHP itself, and the refused files.
TEST(FileChecks, PolishSiteErrorsAreWhatPhpRejects) {
    if (!joomla::available())
        GTEST_SKIP() << "php is not installed; the comparison needs it";
    const std::optional<std::vector<std::string>> pairs = php::polishSitePairs();
    if (!pairs)
        GTEST_SKIP() << "the Polish site files are not under " << INI_TESTDATA_DIR;
    std::set<std::string> ours;
    for (const std::string& pair : *pairs) {
        const std::string english = pair.substr(0, pair.find('\t'));
        const std::string polish = pair.substr(pair.find('\t') + 1);
        const ini::FileVerdict verdict = ini::checkFileAgainst(fileBytes(english), fileBytes(polish));
        for (const ini::Finding& finding : verdict.findings)
            if (finding.severity == ini::Severity::Error)
                ours.insert(polish + "\t" + finding.key);
    }
    const std::set<std::string> theirs = php::pageErrors(*pairs);
    EXPECT_EQ(ours, theirs);
    EXPECT_FALSE(theirs.empty()) << "the Polish site files are known to hold strings that stop a page";
}

} // namespace
