// check through the command line's entry function: the lines it prints, the
// summary, the exit status, and on the Polish site files exactly the errors
// that PHP itself finds there.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "command_run.h"
#include "joomla_reader.h"
#include "php_batch.h"

namespace {

namespace fs = std::filesystem;

class CheckCommand : public testing::Test {
protected:
    CheckCommand() {
        fs::create_directories(work.file("en-GB"));
        fs::create_directories(work.file("pl-PL"));
        work.write("en-GB/com_a.ini", "COM_A_SAVED=\"%s saved\"\nCOM_A_OF=\"%s of %s\"\nCOM_A_N_1=\"One\"\n"
                                      "COM_A_N_MORE=\"%d items\"\n");
        work.write("en-GB/com_b.ini", "COM_B=\"B\"\n");
        a = work.write("pl-PL/com_a.ini",
                       "COM_A_SAVED=\"Zapisano %s w %s\"\nCOM_A_OF=\"%s\"\nCOM_A_N_1=\"%d pozycja\"\n"
                       "COM_A_N_MORE=\"Pozycje\"\n");
        b = work.write("pl-PL/com_b.ini", "COM_B=\"B\"\n");
        extra = work.write("pl-PL/com_x.ini", "COM_X=\"X\"\n");
    }

    TempDir program;
    TempDir work;
    std::string a, b, extra;
};

TEST_F(CheckCommand, AgainstFoldersPairsFilesByName) {
    const CommandRun run = runIn(program, {"check", "--against", work.file("en-GB"), work.file("pl-PL")});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, a + ":1: error: COM_A_SAVED: asks for 2 values, the page passes 1: PHP 8 stops the page\n" + a +
                           ":2: warning: COM_A_OF: shows 1 of the 2 values the English shows: value 2 is lost\n" +
                           extra + ":1: warning: no English file com_x.ini in " + work.file("en-GB") + "\n");
    EXPECT_EQ(run.err, "1 error, 2 warnings in 2 of 3 files\n");
}

TEST_F(CheckCommand, CopiesBesideTheirSourcesPairWithThem) {
    const std::string copy = work.write("en-GB/translated__com_a.ini", "COM_A_SAVED=\"%s %s\"\n");
    const CommandRun run = runIn(program, {"check", "--against", work.file("en-GB"), work.file("en-GB")});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, copy + ":1: error: COM_A_SAVED: asks for 2 values, the page passes 1: PHP 8 stops the page\n");
    EXPECT_EQ(run.err, "1 error, 0 warnings in 1 of 1 file\n");
    const CommandRun alone = runIn(program, {"check", work.file("en-GB")});
    EXPECT_EQ(alone.err, "0 errors, 0 warnings in 0 of 3 files\n");
}

TEST_F(CheckCommand, WarningsFailOnlyWhenStrict) {
    work.write("pl-PL/com_a.ini", "COM_A_OF=\"%s\"\n");
    const CommandRun lenient = runIn(program, {"check", "--against", work.file("en-GB/com_a.ini"), a});
    EXPECT_EQ(lenient.status, 0);
    EXPECT_EQ(lenient.err, "0 errors, 1 warning in 1 of 1 file\n");
    const CommandRun strict = runIn(program, {"check", "--strict", "--against", work.file("en-GB/com_a.ini"), a});
    EXPECT_EQ(strict.status, 1);
}

TEST_F(CheckCommand, AloneGivesTheLoadVerdictAndRepeatedKeys) {
    const std::string refused = work.write("bad.ini", "A=\"%s\"\nYES=\"Tak\"\n");
    const std::string repeated = work.write("twice.ini", "A=\"1\"\nA=\"2\"\n");
    const std::string missing = work.file("nowhere.ini");
    const CommandRun run = runIn(program, {"check", refused, repeated, missing});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, refused +
                           ":2: error: Joomla 5 refuses the whole file, so the site shows none of its strings: the key "
                           "\"YES\" is one of the words PHP reserves (YES, NO, TRUE, FALSE, ON, OFF, NONE, NULL)\n" +
                           repeated + ":2: warning: A: given again (first on line 1): the last one wins\n");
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
    const fs::path before = fs::current_path();
    fs::current_path(work.path());
    const CommandRun missing = runIn(program, {"check", "-"});
    work.write("-", "A=\"1\"\nA=\"2\"\n");
    const CommandRun found = runIn(program, {"check", "-"});
    fs::current_path(before);
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err, "ini-translator: -: File not found\n0 errors, 0 warnings in 0 of 0 files\n");
    EXPECT_EQ(found.status, 0);
    EXPECT_EQ(found.out, "-:2: warning: A: given again (first on line 1): the last one wins\n");
}

TEST_F(CheckCommand, UsageErrors) {
    EXPECT_EQ(runIn(program, {"check", "--against", work.file("en-GB"), a, b}).status, 2);
    EXPECT_EQ(runIn(program, {"check", "--against", work.file("en-GB/com_a.ini"), work.file("pl-PL")}).status, 2);
    EXPECT_EQ(runIn(program, {"check", "--against"}).status, 2);
    EXPECT_EQ(runIn(program, {"check", "--loose", a}).status, 2);
}

TEST(CheckPolishSite, ReportsExactlyWhatPhpRejects) {
    if (!joomla::available())
        GTEST_SKIP() << "php is not installed; the comparison needs it";
    const std::optional<std::vector<std::string>> pairs = php::polishSitePairs();
    if (!pairs)
        GTEST_SKIP() << "the Polish site files are not under " << INI_TESTDATA_DIR;
    const fs::path site = fs::path(INI_TESTDATA_DIR) / "joomla";
    TempDir program;
    const CommandRun run =
        runIn(program, {"check", "--against", (site / "en-GB/site").string(), (site / "pl-PL/site").string()});
    std::set<std::string> reported;
    std::istringstream lines(run.out);
    for (std::string line; std::getline(lines, line);) {
        const std::size_t error = line.find(": error: ");
        if (error == std::string::npos)
            continue;
        const std::string path = line.substr(0, line.rfind(':', error - 1));
        // A refused file's one line names no key.
        const std::size_t key = error + 9;
        const bool refused = line.compare(key, 16, "Joomla 5 refuses") == 0;
        reported.insert(path + "\t" + (refused ? "" : line.substr(key, line.find(':', key) - key)));
    }
    EXPECT_EQ(reported, php::pageErrors(*pairs));
    EXPECT_EQ(run.status, reported.empty() ? 0 : 1);
}

} // namespace
