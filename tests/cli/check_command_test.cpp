// check through the command line's entry function: the lines it prints, the
// summary, the exit status, and on the real Polish and German files exactly
// the errors that PHP itself finds there and the counts of what they lack that
// Joomla's own reading gives.

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "command_run.h"
#include "joomla_reader.h"
#include "php_batch.h"

namespace {

namespace fs = std::filesystem;

// Builds a small English folder and a Polish one in a temporary place, runs check over them in
// process through runIn, and compares standard output, standard error and the exit status word for
// word. Tests change the pair by writing a file again under the same name, so the paths kept by
// the fixture stay valid. The second half runs check once per test over a whole real translation,
// parses the printed lines back into path, key and check name, and compares the resulting sets
// with what the PHP helpers return for the same pairs of files.
class CheckCommand : public testing::Test {
protected:
    CheckCommand() {
        fs::create_directories(work.file("en-GB"));
        fs::create_directories(work.file("pl-PL"));
        // COM_A_SAVED passes one value and COM_A_OF two; the Polish files below are measured
        // against these numbers.
        work.write("en-GB/com_a.ini", "COM_A_SAVED=\"%s saved\"\nCOM_A_OF=\"%s of %s\"\nCOM_A_N_1=\"One\"\n"
                                      "COM_A_N_MORE=\"%d items\"\n");
        work.write("en-GB/com_b.ini", "COM_B=\"B\"\n");
        // COM_A_SAVED asks for one value more than the English (2 against 1, an error) and
        // COM_A_OF for one fewer (1 against 2, a warning). The two COM_A_N_ lines also differ from
        // their English in %d, but the exact output expected below has no line for them.
        a = work.write("pl-PL/com_a.ini",
                       "COM_A_SAVED=\"Zapisano %s w %s\"\nCOM_A_OF=\"%s\"\nCOM_A_N_1=\"%d pozycja\"\n"
                       "COM_A_N_MORE=\"Pozycje\"\n");
        b = work.write("pl-PL/com_b.ini", "COM_B=\"B\"\n");
        // No English file has this name, so in a run over both folders it gives the obsolete-file
        // line.
        extra = work.write("pl-PL/com_x.ini", "COM_X=\"X\"\n");
    }

    // The folder the command takes for its own, kept apart from work so that the files being
    // checked never lie beside the program's dictionary.
    TempDir program;
    TempDir work;
    std::string a, b, extra;
};

TEST_F(CheckCommand, AgainstFoldersPairsFilesByName) {
    const std::string englishB = work.write("en-GB/com_b.ini", "COM_B=\"B\"\nCOM_B_TITLE=\"Banner title\"\n");
    const std::string englishC = work.write("en-GB/com_c.ini", "COM_C=\"C\"\n");
    const CommandRun run = runIn(program, {"check", "--against", work.file("en-GB"), work.file("pl-PL")});
    EXPECT_EQ(run.status, 1);
    // The order matters too: the translated files come by name with their findings, and the
    // English files that have no translation follow at the end.
    EXPECT_EQ(
        run.out,
        a + ":1: error: COM_A_SAVED: asks for 2 values, the page passes 1: PHP 8 stops the page [placeholders]\n" + a +
            ":2: warning: COM_A_OF: shows 1 of the 2 values the English shows: value 2 is lost [placeholders]\n" +
            englishB + ":2: warning: COM_B_TITLE: not translated: the site shows the English [missing]\n" + extra +
            ":1: warning: no English file com_x.ini in " + work.file("en-GB") + " [obsolete-file]\n" + englishC +
            ":1: warning: no translation in " + work.file("pl-PL") + ": the site shows the English [missing-file]\n");
    // The four files are com_a, com_b, com_x and com_c, each with a finding. com_c counts as a
    // missing file and its one key is not added to the missing strings, which leaves only
    // COM_B_TITLE there. COM_B reads "B" on both sides and still is not counted as unchanged.
    EXPECT_EQ(run.err, "1 error, 4 warnings in 4 of 4 files\n"
                       "against the English: 1 file and 1 string missing, 0 obsolete, 0 unchanged\n");
}

TEST_F(CheckCommand, CopiesBesideTheirSourcesPairWithThem) {
    // With the same folder on both sides, the prefix translated__ is what tells the copy from its
    // source com_a.ini.
    const std::string copy = work.write("en-GB/translated__com_a.ini", "COM_A_SAVED=\"%s %s\"\n");
    const CommandRun run =
        runIn(program, {"check", "--ignore", "missing", "--against", work.file("en-GB"), work.file("en-GB")});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(
        run.out,
        copy + ":1: error: COM_A_SAVED: asks for 2 values, the page passes 1: PHP 8 stops the page [placeholders]\n");
    // The copy lacks three of the four English keys, but an ignored check is left out of the
    // summary as well as the output, hence 0 strings missing. Only the copy is counted as a
    // checked file, not the sources around it.
    EXPECT_EQ(run.err, "1 error, 0 warnings in 1 of 1 file\n"
                       "against the English: 0 files and 0 strings missing, 0 obsolete, 0 unchanged\n");
    // Without --against nothing is paired, so com_a, com_b and the copy are three files read on
    // their own, and the summary has no line about the English.
    const CommandRun alone = runIn(program, {"check", work.file("en-GB")});
    EXPECT_EQ(alone.err, "0 errors, 0 warnings in 0 of 3 files\n");
}

TEST_F(CheckCommand, WarningsFailOnlyWhenStrictAndNotIgnored) {
    // Replaces the file that a names. Against the four English keys it lacks three, has one the
    // English does not know, and loses a value in COM_A_OF: 3 + 1 + 1 = 5 warnings.
    work.write("pl-PL/com_a.ini", "COM_A_OF=\"%s\"\nCOM_A_OLD=\"Stare\"\n");
    const std::string english = work.file("en-GB/com_a.ini");
    const CommandRun lenient = runIn(program, {"check", "--against", english, a});
    EXPECT_EQ(lenient.status, 0);
    EXPECT_EQ(lenient.err, "0 errors, 5 warnings in 1 of 1 file\n"
                           "against the English: 0 files and 3 strings missing, 1 obsolete, 0 unchanged\n");
    // The same five warnings now give status 1, since --strict makes a warning enough to fail.
    EXPECT_EQ(runIn(program, {"check", "--strict", "--against", english, a}).status, 1);
    // The obsolete key is still reported, and one warning left is enough. The two spellings,
    // --ignore NAME and --ignore=NAME, are mixed to show that both add to the same set.
    EXPECT_EQ(
        runIn(program, {"check", "--strict", "--ignore", "missing", "--ignore=placeholders", "--against", english, a})
            .status,
        1);
    // With the third name ignored too, no finding is left, so even a strict run passes and prints
    // nothing.
    const CommandRun ignored = runIn(program, {"check", "--strict", "--ignore", "missing", "--ignore=placeholders",
                                               "--ignore", "obsolete", "--against", english, a});
    EXPECT_EQ(ignored.status, 0);
    EXPECT_EQ(ignored.out, "");
}

TEST_F(CheckCommand, WithTheDictionaryCountsTheTranslationsToReview) {
    // The sources file written next beside the dictionary holds the English each translation was
    // made from. COM_B was made from "Old B" while the English now says "B", so it is due for
    // review. COM_A_OF is not in the one file checked and gives no line.
    const std::string dictionary = program.write("database.ini", "COM_B=B\r\nCOM_A_OF=%s z %s\r\n");
    program.write("database.sources.ini", "COM_B=\"Old B\"\nCOM_A_OF=\"%s of %s\"\n");
    const std::string english = work.file("en-GB/com_b.ini");
    const CommandRun run = runIn(program, {"check", "--dictionary", dictionary, "--against", english, b});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, english + ":1: warning: COM_B: the dictionary's translation was made from \"Old B\" [review]\n");
    // The review finding counts as a warning but does not mark the file as one with findings,
    // hence 1 warning in 0 of 1 file. The count "to review" is added to the summary when a
    // dictionary is given.
    EXPECT_EQ(run.err, "0 errors, 1 warning in 0 of 1 file\n"
                       "against the English: 0 files and 0 strings missing, 0 obsolete, 0 unchanged, 1 to review\n");
    EXPECT_EQ(runIn(program, {"check", "--dictionary", dictionary, "--ignore", "review", "--against", english, b}).out,
              "");
    // A review compares the dictionary's sources with the current English, so --dictionary without
    // --against is a usage error.
    EXPECT_EQ(runIn(program, {"check", "--dictionary", dictionary, b}).status, 2);
}

TEST_F(CheckCommand, ConsistencyOnlyWhenAskedFor) {
    // The space before Save in COM_B_STORE does not make it another English text: the key is still
    // expected to be compared with COM_B_SAVE.
    work.write("en-GB/com_b.ini", "COM_B=\"B\"\nCOM_B_SAVE=\"Save\"\nCOM_B_STORE=\" Save\"\n");
    work.write("pl-PL/com_b.ini", "COM_B=\"B\"\nCOM_B_SAVE=\"Zapisz\"\nCOM_B_STORE=\"Zachowaj\"\n");
    work.write("en-GB/com_c.ini", "COM_C_SAVE=\"Save\"\nCOM_C_B=\"B\"\n");
    // "Zapisz " differs from "Zapisz" only by the space at its end and must not be reported, while
    // "Be" against "B" must, although the two keys are in different files.
    const std::string c = work.write("pl-PL/com_c.ini", "COM_C_SAVE=\"Zapisz \"\nCOM_C_B=\"Be\"\n");
    const std::string english = work.file("en-GB");
    const std::string translated = work.file("pl-PL");
    // The same files without --with give no output. The two ignored names silence what the
    // fixture's com_a and com_x would print in any case.
    EXPECT_EQ(runIn(program, {"check", "--ignore", "placeholders", "--ignore", "obsolete-file", "--against", english,
                              translated})
                  .out,
              "");
    const CommandRun run = runIn(program, {"check", "--with", "consistency", "--ignore", "placeholders", "--ignore",
                                           "obsolete-file", "--against", english, translated});
    EXPECT_EQ(run.status, 0);
    // The first key met with an English text sets the translation, and later ones are measured
    // against it. That is why com_c's line points back into com_b.
    EXPECT_EQ(run.out, b + ":3: warning: COM_B_STORE: the same English as COM_B_SAVE (" + b +
                           ":2) is translated there as \"Zapisz\" [consistency]\n" + c +
                           ":2: warning: COM_C_B: the same English as COM_B (" + b +
                           ":1) is translated there as \"B\" [consistency]\n");
    // An unknown name is a usage error, and so is consistency without --against, as there is then
    // no English to group the keys by.
    EXPECT_EQ(runIn(program, {"check", "--with", "grammar", a}).status, 2);
    EXPECT_EQ(runIn(program, {"check", "--with", "consistency", a}).status, 2);
}

TEST_F(CheckCommand, HelpNamesEveryCheck) {
    const CommandRun run = runIn(program, {"check", "--help"});
    EXPECT_EQ(run.status, 0);
    // Each name is looked for with two spaces before it and one after, so "missing" is not
    // satisfied by the entry for "missing-file".
    for (const char* name : {"refused", "duplicate", "placeholders", "tags", "missing", "obsolete", "unchanged",
                             "missing-file", "obsolete-file", "review", "consistency", "--ignore NAME", "--with NAME"})
        EXPECT_NE(run.out.find(std::string("  ") + name + " "), std::string::npos) << name << " in\n" << run.out;
}

TEST_F(CheckCommand, AloneGivesTheLoadVerdictAndRepeatedKeys) {
    const std::string refused = work.write("bad.ini", "A=\"%s\"\nYES=\"Tak\"\n");
    const std::string repeated = work.write("twice.ini", "A=\"1\"\nA=\"2\"\n");
    const std::string missing = work.file("nowhere.ini");
    const CommandRun run = runIn(program, {"check", refused, repeated, missing});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out,
              refused +
                  ":2: error: Joomla 5 refuses the whole file, so the site shows none of its strings: the key "
                  "\"YES\" is one of the words PHP reserves (YES, NO, TRUE, FALSE, ON, OFF, NONE, NULL) [refused]\n" +
                  repeated + ":2: warning: A: given again (first on line 1): the last one wins [duplicate]\n");
    // The file that cannot be opened is named on standard error ahead of the summary and is not
    // counted, so three paths give 2 of 2 files.
    EXPECT_EQ(run.err, "ini-translator: " + missing + ": File not found\n1 error, 1 warning in 2 of 2 files\n");

    const CommandRun clean = runIn(program, {"check", b});
    EXPECT_EQ(clean.status, 0);
    EXPECT_EQ(clean.out, "");
}

// A file that cannot be read fails the check even when nothing else was found.
TEST_F(CheckCommand, AMissingFileAloneFails) {
    const std::string missing = work.file("nowhere.ini");
    const CommandRun run = runIn(program, {"check", missing});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "ini-translator: " + missing + ": File not found\n0 errors, 0 warnings in 0 of 0 files\n");
}

// "-" names a file of that name, as any other path does.
TEST_F(CheckCommand, ADashIsAFileOfThatName) {
    // The working folder belongs to the whole process, and "-" is resolved against it. It is set
    // back before the results are checked, or later tests in this process would start from the
    // wrong place.
    const fs::path before = fs::current_path();
    fs::current_path(work.path());
    // Run before the file exists: reading standard input instead would not give File not found.
    const CommandRun missing = runIn(program, {"check", "-"});
    work.write("-", "A=\"1\"\nA=\"2\"\n");
    const CommandRun found = runIn(program, {"check", "-"});
    fs::current_path(before);
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err, "ini-translator: -: File not found\n0 errors, 0 warnings in 0 of 0 files\n");
    EXPECT_EQ(found.status, 0);
    EXPECT_EQ(found.out, "-:2: warning: A: given again (first on line 1): the last one wins [duplicate]\n");
}

TEST_F(CheckCommand, UsageErrors) {
    // An English folder goes with one translated folder and an English file with one file; the
    // first two calls mix them. The next two leave out the value of --against and use an option
    // check does not have.
    EXPECT_EQ(runIn(program, {"check", "--against", work.file("en-GB"), a, b}).status, 2);
    EXPECT_EQ(runIn(program, {"check", "--against", work.file("en-GB/com_a.ini"), work.file("pl-PL")}).status, 2);
    EXPECT_EQ(runIn(program, {"check", "--against"}).status, 2);
    EXPECT_EQ(runIn(program, {"check", "--loose", a}).status, 2);
    const CommandRun unknown = runIn(program, {"check", "--ignore", "spelling", a});
    EXPECT_EQ(unknown.status, 2);
    EXPECT_NE(unknown.err.find("no check is named 'spelling'"), std::string::npos) << unknown.err;
}

// check --against the real English, run over a whole translation of Joomla.
class CheckRealPack : public testing::TestWithParam<const char*> {
protected:
    // The skips have to be here and not in a helper: GTEST_SKIP returns from the function it
    // stands in, and a skip in SetUp keeps the test body from running. The bodies may therefore
    // use *pairs without testing it.
    void SetUp() override {
        if (!joomla::available())
            GTEST_SKIP() << "php is not installed; the comparison needs it";
        pairs = php::translationPairs(GetParam());
        if (!pairs)
            GTEST_SKIP() << "the " << GetParam() << " files are not under " << INI_TESTDATA_DIR;
        run = runIn(program,
                    {"check", "--recursive", "--against", (joomla / "en-GB").string(), (joomla / GetParam()).string()});
    }

    // Each line of the run's output as its path, its key and its check's name.
    struct Line {
        std::string path;
        std::string key;
        std::string check;
    };
    // Takes a line apart by its separators. In "p/a.ini:12: error: COM_A: asks [placeholders]" the
    // marker starts at 10, the key runs from 19 to 24, and the last colon before the marker, at 7,
    // ends the path.
    std::vector<Line> lines() const {
        std::vector<Line> parsed;
        std::istringstream out(run.out);
        for (std::string line; std::getline(out, line);) {
            const std::size_t kind =
                line.find(line.find(": error: ") != std::string::npos ? ": error: " : ": warning: ");
            // Starting two past the marker skips its own leading ": ", so the search finds the one
            // after the word error or warning.
            const std::size_t key = line.find(": ", kind + 2) + 2;
            const std::size_t keyEnd = line.find(": ", key);
            // The name keeps its closing bracket until it is stored, which is why the comparisons
            // below have one too.
            const std::string check = line.substr(line.rfind(" [") + 2);
            // These three speak of a whole file. Their message stands where the key would be, so
            // the key is left empty.
            const bool keyed = check != "refused]" && check != "missing-file]" && check != "obsolete-file]";
            parsed.push_back({line.substr(0, line.rfind(':', kind - 1)), keyed ? line.substr(key, keyEnd - key) : "",
                              check.substr(0, check.size() - 1)});
        }
        return parsed;
    }

    const fs::path joomla = fs::path(INI_TESTDATA_DIR) / "joomla";
    std::optional<std::vector<std::string>> pairs;
    TempDir program;
    CommandRun run;
};

TEST_P(CheckRealPack, ReportsExactlyWhatPhpRejects) {
    // A refused file goes in as its path, a tab and nothing, since its lines carry no key.
    std::set<std::string> reported;
    for (const Line& line : lines())
        if (line.check == "refused" || line.check == "placeholders")
            reported.insert(line.path + "\t" + line.key);
    std::set<std::string> rejected = php::pageErrors(*pairs);
    // Only errors: the lost values are warnings of the placeholders too.
    std::erase_if(reported, [&](const std::string& item) { return !rejected.contains(item); });
    EXPECT_EQ(reported, rejected);
    EXPECT_EQ(run.status, rejected.empty() ? 0 : 1);
}

// Per file, what the translation lacks, no longer needs and leaves as the
// English: the lines on the English file count for its translation.
TEST_P(CheckRealPack, CountsWhatTheTranslationLacksAsJoomlasReadingDoes) {
    const std::string english = (joomla / "en-GB").string();
    const std::string translated = (joomla / GetParam()).string();
    // Missing, obsolete and unchanged, in that order. Every pair is entered beforehand, so a
    // translation without findings still gives three zeros, and at() below throws on a path that
    // belongs to no pair.
    std::map<std::string, std::array<std::size_t, 3>> counts;
    std::set<std::string> refused, missingFiles;
    for (const std::string& pair : *pairs)
        counts[pair.substr(pair.find('\t') + 1)] = {};
    for (const Line& line : lines()) {
        // Moves a line on the English file to its translation, as en-GB/x.ini to pl-PL/x.ini. This
        // works only while both trees use the same names below the language folder.
        const std::string path =
            line.path.rfind(english, 0) == 0 ? translated + line.path.substr(english.size()) : line.path;
        if (line.check == "missing")
            ++counts.at(path)[0];
        else if (line.check == "obsolete")
            ++counts.at(path)[1];
        else if (line.check == "unchanged")
            ++counts.at(path)[2];
        else if (line.check == "refused")
            refused.insert(path);
        else if (line.check == "missing-file")
            missingFiles.insert(line.path);
    }
    // Put in the form completeness uses: path, tab, then three numbers, or the one word refused,
    // which replaces the counts for a file that does not load.
    std::set<std::string> ours;
    for (const auto& [path, count] : counts)
        ours.insert(path + "\t" +
                    (refused.contains(path) ? "refused"
                                            : std::to_string(count[0]) + "\t" + std::to_string(count[1]) + "\t" +
                                                  std::to_string(count[2])));
    EXPECT_EQ(ours, php::completeness(*pairs));

    // The expected list comes from walking the English tree here, independent of the program's own
    // pairing.
    std::set<std::string> untranslated;
    for (const auto& item : fs::recursive_directory_iterator(joomla / "en-GB"))
        if (item.path().extension() == ".ini" &&
            !fs::exists(joomla / GetParam() / fs::relative(item.path(), joomla / "en-GB")))
            untranslated.insert(item.path().string());
    EXPECT_EQ(missingFiles, untranslated);
}

INSTANTIATE_TEST_SUITE_P(Languages, CheckRealPack, testing::Values("pl-PL", "de-DE"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             // A test name may not contain a hyphen, so pl-PL becomes pl. Two
                             // languages with the same first two letters would clash.
                             return std::string(info.param).substr(0, 2);
                         });

} // namespace
