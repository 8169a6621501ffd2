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
#include <iostream>
#include <optional>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// An empty optional means the pair is no plural form, so the number of values the page passes is
// taken from the English string. With it "One article" against "%d artykuł" is an error, 1 value
// asked and 0 passed; with plural 1 the same pair has no finding.
constexpr std::optional<std::size_t> notPlural;

struct PairCase {
    const char* name;
    const char* english;
    const char* translation;
    // The arguments Text::plural passes to a form of a family.
    std::optional<std::size_t> plural;
    // "" for no finding, else "error: ..." or "warning: ..." that the first
    // finding starts with.
    const char* expected;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of PairCase. Failures then show the case's name.
void PrintTo(const PairCase& c, std::ostream* out) {
    *out << c.name;
}

class Placeholders : public testing::TestWithParam<PairCase> {};

// Only the first finding is judged, so a case whose translation gives several findings depends on
// their order.
TEST_P(Placeholders, Verdict) {
    const PairCase& c = GetParam();
    const std::vector<ini::EntryFinding> found = ini::checkEntry(c.english, c.translation, c.plural);
    // front() in the failure text is evaluated only when the expectation fails, that is, when
    // there is a finding to show. The return keeps a passing case away from the front() calls
    // below.
    if (std::string(c.expected).empty()) {
        EXPECT_TRUE(found.empty()) << found.front().message;
        return;
    }
    // ASSERT ends the test here, because front() on an empty vector is undefined.
    ASSERT_FALSE(found.empty());
    const std::string said = std::string(ini::severityWord(found.front().severity)) + ": " + found.front().message;
    // rfind with position 0 can match only at the start, which makes this a prefix test. A case
    // may therefore leave out the tail of a long message, as number_beyond does.
    EXPECT_EQ(said.rfind(c.expected, 0), 0u) << said;
}

// The highest value used decides how many are asked for: "%2$s" alone asks for 2, and against "%s
// of %s" style English it loses a value because only one of the two is shown. The quoting cases
// pin where a message cuts the text: the three bytes of the euro sign stay together, while
// \xB3\xB9, which is not UTF-8, is cut after its first byte. Tags compare without letter case,
// attributes or the closing slash, so "<br />" equals "<BR>", and "<3" is no tag.
INSTANTIATE_TEST_SUITE_P(
    Pairs, Placeholders,
    testing::Values(
        PairCase{"same", "%s of %d", "%s z %d", notPlural, ""},
        PairCase{"d_written_as_s", "%d items", "%s pozycji", notPlural, ""},
        PairCase{"swapped_by_number", "%s in %s", "%2$s: %1$s", notPlural, ""},
        PairCase{"one_more", "Hello %s", "Witaj %s %s", notPlural,
                 "error: asks for 2 values, the page passes 1: PHP 8 stops the page"},
        PairCase{"number_beyond", "%s", "%2$s", notPlural, "error: asks for 2 values, the page passes 1"},
        PairCase{"unknown_conversion", "%s saved", "%S zapisano", notPlural,
                 "error: \"%S\" is no placeholder PHP knows"},
        PairCase{"percent_at_end", "%s: %s", "%s %", notPlural, "error: \"%\" at the end is an unfinished placeholder"},
        PairCase{"number_zero", "%1$s", "%0$s", notPlural, "error: \"%0$\": placeholder numbers start at 1"},
        PairCase{"value_lost", "%s of %s", "%s", notPlural,
                 "warning: shows 1 of the 2 values the English shows: value 2 is lost"},
        PairCase{"value_lost_by_number", "%s or %s", "%2$s", notPlural, "warning: shows 1 of the 2 values"},
        PairCase{"english_no_format", "Y-m-d 100%", "d.m.Y 100%", notPlural, ""},
        PairCase{"plural_drops_count", "%d articles", "Jeden artykuł", 1, ""},
        PairCase{"plural_uses_count", "One article", "%d artykuł", 1, ""},
        PairCase{"plural_not_two", "One article", "%d z %d", 1, "error: asks for 2 values, the page passes 1"},
        PairCase{"plural_with_the_familys_arguments", "One article", "%d z %s", 2, ""},
        PairCase{"plural_checked_even_where_the_english_is_no_format", "100%", "%d z %s", 1,
                 "error: asks for 2 values, the page passes 1"},
        PairCase{"quotes_whole_characters", "%s", "%'\xE2\x82\xAC %s", notPlural,
                 "error: \"%'\xE2\x82\xAC\" is no placeholder PHP knows"},
        PairCase{"quotes_windows_1250_as_read", "%s", "%\xB3\xB9 %s", notPlural,
                 "error: \"%\xB3\" is no placeholder PHP knows"},
        PairCase{"not_plural_uses_one", "One article", "%d artykuł", notPlural,
                 "error: asks for 1 value, the page passes 0"},
        PairCase{"tag_missing", "<b>%s</b> saved", "%s zapisano</b>", notPlural,
                 "warning: HTML tags differ from the "
                 "English: lacks <b>"},
        PairCase{"tag_added", "Saved", "<em>Zapisano</em>", notPlural,
                 "warning: HTML tags differ from the English: adds "
                 "<em>, </em>"},
        PairCase{"tag_left_open", "<b>x</b>", "<b>x<b>", notPlural,
                 "warning: HTML tags differ from the English: lacks </b>; adds <b>"},
        PairCase{"tags_same_other_case", "a<br />b <A href=\"x\">c</A>", "a<BR>b <a href=\"y\">c</a>", notPlural, ""},
        PairCase{"less_than_is_text", "a < b", "a<3 b", notPlural, ""}),
    [](const testing::TestParamInfo<PairCase>& info) { return std::string(info.param.name); });

// Whole files, for the families Text::plural picks a form of: each case lists
// the keys of the translation with an error, and no other key may have one.
struct FamilyCase {
    const char* name;
    // Both texts are whole files, one KEY="value" per line, not single strings as in PairCase.
    const char* english;
    const char* translation;
    // Compared as a list, so the order of the findings and any repeats count too.
    std::vector<std::string> keysWithErrors;
};

void PrintTo(const FamilyCase& c, std::ostream* out) {
    *out << c.name;
}

class PluralFamilies : public testing::TestWithParam<FamilyCase> {};

// Warnings and other lesser findings are dropped, so a case may add or lack keys freely: N is
// absent from the translation in suffix_that_is_no_plural_form, yet only N_TITLE is expected.
TEST_P(PluralFamilies, ErrorsOfTheTranslation) {
    const FamilyCase& c = GetParam();
    std::vector<std::string> keys;
    for (const ini::Finding& finding : ini::checkFileAgainst(c.english, c.translation).findings)
        if (finding.severity == ini::Severity::Error)
            keys.push_back(finding.key);
    EXPECT_EQ(keys, c.keysWithErrors);
}

// Every form of a family may use as many values as the neediest English form. In
// forms_only_the_translation_has the English needs 2, so N_FEW and N_2 with 3 placeholders are
// errors and N_MANY with 2 is not. In every_member_gets_the_most_any_english_form_needs the "%2$s"
// of N_1 raises the count to 2 for N as well, although the English N uses 1. Outside a family a
// key is held to its own English string: N_TITLE="Items" passes 0 values, so "%d pozycji" is an
// error.
INSTANTIATE_TEST_SUITE_P(
    Files, PluralFamilies,
    testing::Values(FamilyCase{"stem_with_one_form",
                               "N=\"%d banners archived.\"\nN_1=\"Banner archived.\"\n",
                               "N=\"%d Banner archiviert.\"\nN_1=\"%d Banner wurde archiviert.\"\n",
                               {}},
                    FamilyCase{"forms_only_the_translation_has",
                               "N=\"%d articles %s\"\nN_1=\"One article %2$s\"\nN_MORE=\"%d articles %s\"\n",
                               "N_FEW=\"%d artykuły %s %s\"\nN_2=\"%d články %s %s\"\nN_MANY=\"%d artykułów %s\"\n",
                               {"N_FEW", "N_2"}},
                    FamilyCase{"stem_only_the_translation_has",
                               "N_1=\"One item\"\nN_MORE=\"%d items\"\n",
                               "N=\"%d pozycji %s\"\n",
                               {"N"}},
                    FamilyCase{"stem_without_argument_and_one_form_is_no_family",
                               "N=\"Items\"\nN_1=\"One item\"\n",
                               "N_1=\"%d pozycja\"\nN_FEW=\"%d pozycje %s\"\n",
                               {"N_1"}},
                    FamilyCase{"family_whose_one_form_takes_no_argument",
                               "N_0=\"No items\"\nN_1=\"One item\"\nN_MORE=\"%d items\"\n",
                               "N_0=\"Brak\"\nN_1=\"%d pozycja\"\nN_MORE=\"%d %d\"\n",
                               {"N_MORE"}},
                    FamilyCase{"every_member_gets_the_most_any_english_form_needs",
                               "N=\"%d items\"\nN_1=\"One item in %2$s\"\n",
                               "N=\"%d pozycji w %s\"\nN_ONE=\"%2$s: %1$d\"\n",
                               {}},
                    FamilyCase{"suffix_that_is_no_plural_form",
                               "N=\"%d items\"\nN_TITLE=\"Items\"\n",
                               "N_TITLE=\"%d pozycji\"\n",
                               {"N_TITLE"}}),
    [](const testing::TestParamInfo<FamilyCase>& info) { return std::string(info.param.name); });

TEST(FileChecks, RefusedFileHasOneErrorOnly) {
    // A would ask for 2 values where 1 is passed, but a file that does not load gets no findings
    // for its strings. The break inside B is a real newline in the file.
    const ini::FileVerdict verdict = ini::checkFileAgainst("A=\"%s\"\n", "A=\"%s %s\"\nB=\"one\ntwo\"\n");
    EXPECT_FALSE(verdict.loads);
    // The size is asserted because the lines below index the vector.
    ASSERT_EQ(verdict.findings.size(), 1u);
    EXPECT_EQ(verdict.findings[0].line, 3u);
    // The error belongs to the file as a whole, so it has no key.
    EXPECT_EQ(verdict.findings[0].key, "");
    EXPECT_NE(verdict.findings[0].message.find("value of B (line 2) runs over two lines"), std::string::npos);
}

// The English order is A, B, C, but the findings follow the lines of the translation, where B
// comes first. D exists only in the translation and stays unreported because the obsolete check is
// not selected.
TEST(FileChecks, FindingsInLineOrderAndTheLastOfEqualKeysChecked) {
    const ini::FileVerdict verdict = ini::checkFileAgainst(
        "A=\"%s\"\nB=\"<b>x</b>\"\nC=\"plain\"\n", "B=\"x\"\nA=\"%s %s\"\nA=\"%s\"\nC=\"ok\"\nD=\"%s\"\n",
        ini::CheckSelection::only({ini::Check::Duplicate, ini::Check::Placeholders, ini::Check::Tags}));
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

// Without an English file there is nothing to compare with, but repeats can still be found. The
// finding sits on the repeating line, 2, not on the first one.
TEST(FileChecks, AloneReportsRepeatedKeys) {
    const ini::FileVerdict verdict = ini::checkFileAlone("A=\"1\"\nA=\"2\"\n");
    ASSERT_EQ(verdict.findings.size(), 1u);
    EXPECT_EQ(verdict.findings[0].severity, ini::Severity::Warning);
    EXPECT_EQ(verdict.findings[0].line, 2u);
}

// "KEY [check] line" for each finding, the line marked "en" when it is the English file's.
std::vector<std::string> named(const ini::FileVerdict& verdict) {
    // The order of the findings is kept, so comparing the result also checks their order.
    std::vector<std::string> lines;
    for (const ini::Finding& finding : verdict.findings)
        lines.push_back(finding.key + " [" + std::string(ini::checkName(finding.check)) + "] " +
                        (finding.inEnglish ? "en " : "") + std::to_string(finding.line));
    return lines;
}

TEST(FileChecks, WhatTheTranslationLacksNoLongerNeedsOrLeavesUnchanged) {
    // N and N_1 are not missing, because N_ONE stands in for their family, and ROWS likewise
    // covers ROWS_1 and ROWS_MORE. OK and FORMAT equal the English just as SAVE does, yet only
    // SAVE is expected as unchanged.
    const char* const english = "SAVE=\"Save item\"\n"
                                "OK=\"OK\"\n"
                                "FORMAT=\"%s: %s\"\n"
                                "N=\"%d items\"\n"
                                "N_1=\"One item\"\n"
                                "ROWS_1=\"One row\"\n"
                                "ROWS_MORE=\"%d rows\"\n"
                                "DELETE=\"Delete item\"\n"
                                "TITLE=\"Title\"\n";
    // TITLE_2 is not reported as obsolete, but it does not stand in for TITLE either, which
    // remains missing. GONE has no English relative at all.
    const char* const translated = "SAVE=\"Save item\"\n"
                                   "OK=\"OK\"\n"
                                   "FORMAT=\"%s: %s\"\n"
                                   "N_ONE=\"Jedna pozycja\"\n"
                                   "GONE=\"Usunięte\"\n"
                                   "TITLE_2=\"Tytuły\"\n"
                                   "ROWS=\"%d wierszy\"\n";
    // Missing keys have no line in the translation, so they carry the line of the English file and
    // follow the findings of the translation.
    EXPECT_EQ(named(ini::checkFileAgainst(english, translated)),
              (std::vector<std::string>{"SAVE [unchanged] 1", "GONE [obsolete] 5", "DELETE [missing] en 8",
                                        "TITLE [missing] en 9"}));
}

TEST(FileChecks, OnlyTheSelectedChecks) {
    const char* const english = "A=\"%s\"\nB=\"<b>x</b>\"\nC=\"Two words\"\n";
    const char* const translated = "A=\"%s %s\"\nA=\"%s %s\"\nB=\"x\"\nD=\"x\"\n";
    // A default selection has the checks switched on: duplicate, placeholders and obsolete report
    // below without being set. With tags and missing off, B and C give nothing.
    ini::CheckSelection checks;
    checks.set(ini::Check::Tags, false);
    checks.set(ini::Check::Missing, false);
    EXPECT_EQ(named(ini::checkFileAgainst(english, translated, checks)),
              (std::vector<std::string>{"A [duplicate] 2", "A [placeholders] 2", "D [obsolete] 4"}));
    EXPECT_EQ(named(ini::checkFileAgainst(english, translated, ini::CheckSelection::only({ini::Check::Tags}))),
              (std::vector<std::string>{"B [tags] 3"}));
    // The value runs over two lines, so the file is refused, but a selection of tags alone reports
    // nothing about that.
    EXPECT_TRUE(
        ini::checkFileAgainst(english, "A=\"x\ny\"\n", ini::CheckSelection::only({ini::Check::Tags})).findings.empty());
}

// The round trip also requires the names to be distinct: a shared name could lead back to only one
// of its checks.
TEST(CheckNames, EveryNameFindsItsCheck) {
    for (const ini::CheckInfo& info : ini::checkInfos()) {
        EXPECT_EQ(ini::checkNamed(info.name), info.check);
        EXPECT_EQ(ini::checkName(info.check), info.name);
    }
    // One letter short of "placeholders", so a near match must not be accepted.
    EXPECT_EQ(ini::checkNamed("placeholder"), std::nullopt);
}

// Binary mode keeps line ends and code-page bytes as they are on disk. A file that cannot be
// opened gives an empty string, not an exception.
std::string fileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The Polish and German files against their English: the errors are exactly
// the strings whose sprintf throws in PHP itself, called as Joomla calls it,
// and the refused files.
TEST(FileChecks, RealPackErrorsAreWhatPhpRejects) {
    if (!joomla::available())
        GTEST_SKIP() << "php is not installed; the comparison needs it";
    for (const char* language : {"pl-PL", "de-DE"}) {
        const std::optional<std::vector<std::string>> pairs = php::translationPairs(language);
        if (!pairs) {
            std::cout << "the " << language << " files are not under " << INI_TESTDATA_DIR << ", left out\n";
            continue;
        }
        // Each element is the translated path, a tab and the key, the form pageErrors has to
        // return for the sets to be comparable. A refused file has an empty key, so its element
        // ends with the tab. A set ignores the order in which either side finds the errors.
        std::set<std::string> ours;
        for (const std::string& pair : *pairs) {
            // A pair is the English path and the translated path with a tab between them.
            const std::string english = pair.substr(0, pair.find('\t'));
            const std::string translated = pair.substr(pair.find('\t') + 1);
            const ini::FileVerdict verdict = ini::checkFileAgainst(fileBytes(english), fileBytes(translated));
            for (const ini::Finding& finding : verdict.findings)
                if (finding.severity == ini::Severity::Error)
                    ours.insert(translated + "\t" + finding.key);
        }
        const std::set<std::string> theirs = php::pageErrors(*pairs);
        EXPECT_EQ(ours, theirs) << language;
        // Two empty sets would be equal as well, so this keeps the comparison above from passing
        // without any error to compare.
        EXPECT_FALSE(theirs.empty()) << language << " files are known to hold strings that stop a page";
    }
}

} // namespace
