// The command line's own rules: help, version, usage errors and the program
// started with no display.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/wait.h>

#include "command_run.h"

namespace {

// Feeds wrong and right command lines to the program's entry function and checks the status, the
// text and which stream it goes to. The wrong ones are rows of a table run by one parameterised
// test, which expects status 2 and a single line on standard error. The others go through runIn,
// except the last, which starts the built executable through a shell and is compiled only when its
// path is defined.
struct UsageCase {
    // Also becomes the test's name, so it may hold only letters and digits.
    const char* name;
    std::vector<std::string> args;
    const char* hint; // a part of the one line on standard error
};

// GoogleTest finds this by its name and argument type, and shows the case's name in a failure
// instead of the raw bytes of the struct.
void PrintTo(const UsageCase& c, std::ostream* os) {
    *os << c.name;
}

class UsageErrors : public testing::TestWithParam<UsageCase> {};

TEST_P(UsageErrors, ExitTwoWithOneLineOfHint) {
    TempDir program;
    // Put together by hand because runIn takes an initializer_list and the table holds vectors.
    // The program's own path comes first, as in argv.
    std::vector<std::string> args{program.file("ini-translator")};
    args.insert(args.end(), GetParam().args.begin(), GetParam().args.end());
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(ini::cli::runCommandLine(args, out, err), 2);
    EXPECT_EQ(out.str(), "");
    const std::string text = err.str();
    EXPECT_NE(text.find(GetParam().hint), std::string::npos) << text;
    EXPECT_TRUE(text.starts_with("ini-translator: ")) << text;
    // The first line break must be the last character. Empty text would pass here, as npos equals
    // 0 - 1, but the starts_with check above fails it.
    EXPECT_EQ(text.find('\n'), text.size() - 1) << "more than one line: " << text;
    EXPECT_NE(text.find("--help"), std::string::npos) << text;
}

// --replace is an option of learn: NoPath gets past it and fails on the missing path, while
// unknown rejects the same word.
INSTANTIATE_TEST_SUITE_P(
    CommandLine, UsageErrors,
    testing::Values(UsageCase{"UnknownCommand", {"frobnicate", "x.ini"}, "unknown command 'frobnicate'"},
                    UsageCase{"UnknownTopOption", {"--frobnicate"}, "unknown option '--frobnicate'"},
                    UsageCase{"UnknownCommandOption", {"unknown", "--fast", "x.ini"}, "unknown option '--fast'"},
                    UsageCase{"MissingValue", {"translate", "x.ini", "--out"}, "'--out' needs DIR"},
                    UsageCase{"ValueOnFlag", {"learn", "--replace=yes", "x.ini"}, "takes no value"},
                    UsageCase{"NoPath", {"learn", "--replace"}, "no PATH"},
                    UsageCase{
                        "OptionOfAnotherCommand", {"unknown", "--replace", "x.ini"}, "unknown option '--replace'"}),
    [](const testing::TestParamInfo<UsageCase>& info) { return std::string(info.param.name); });

TEST(CommandLine, HelpListsEveryCommandAndExitsZero) {
    TempDir program;
    const CommandRun run = runIn(program, {"--help"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    // Neighbouring literals without a comma join into one string, so this is a list of six
    // synopses, each to be found whole.
    for (const char* synopsis :
         {"ini-translator translate [--dictionary FILE] [--out DIR] [--unquoted] [--header FILE] [--layout "
          "english|sorted] [--recursive] PATH...",
          "ini-translator unknown [--dictionary FILE] [--recursive] [--review] [--suggest] [--memory DIR] [--source "
          "EN] PATH...",
          "ini-translator suggest [--dictionary FILE] [--recursive] [--memory DIR] [--source EN] [--apply] [--encoding "
          "ENC] PATH...",
          "ini-translator learn [--dictionary FILE] [--replace] [--source SRC] [--recursive] [--encoding ENC] PATH...",
          "ini-translator convert [--encoding ENC] PATH...", "ini-translator --help | --version"})
        EXPECT_NE(run.out.find(synopsis), std::string::npos) << synopsis << "\n" << run.out;
}

TEST(CommandLine, VersionPrintsNameAndNumber) {
    TempDir program;
    const CommandRun run = runIn(program, {"--version"});
    EXPECT_EQ(run.status, 0);
    // Only the major number is fixed, so a new minor version does not break the test.
    EXPECT_TRUE(run.out.starts_with("ini-translator 1.")) << run.out;
}

TEST(CommandLine, OptionValueMayFollowAnEqualsSignAndPathsMayFollowADoubleDash) {
    TempDir program;
    TempDir work;
    const std::string file = work.write("-dash.ini", "A=\"a\"\n");
    const std::string dictionary = work.write("dict.ini", "A=b\r\n");
    // Status 0 also shows that the dictionary was read: it translates A, and a key left
    // untranslated would give 1, as in the last test.
    const CommandRun run = runIn(program, {"unknown", "--dictionary=" + dictionary, "--", file});
    EXPECT_EQ(run.status, 0) << run.err;
}

#ifdef INI_PROGRAM_EXECUTABLE
// The built program, started with a command and no display, runs it and exits.
TEST(CommandLine, ProgramRunsACommandWithoutADisplay) {
    TempDir work;
    const std::string file = work.write("en-GB.com_demo.ini", "COM_DEMO_TITLE=\"Demo\"\nCOM_DEMO_SAVE=\"Save\"\n");
    const std::string dictionary = work.write("database.ini", "COM_DEMO_TITLE=Pokaz\r\n");
    // Both display variables are removed and Qt's platform choice is emptied, so the run cannot
    // lean on the desktop it is tested from. popen passes on standard output alone, hence 2>&1.
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM= '" +
                                std::string(INI_PROGRAM_EXECUTABLE) + "' unknown --dictionary '" + dictionary + "' '" +
                                file + "' 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    std::array<char, 256> buffer{};
    // Reads to the end before pclose, so the program is never left blocked on a full pipe.
    while (const std::size_t got = std::fread(buffer.data(), 1, buffer.size(), pipe))
        output.append(buffer.data(), got);
    // This is a wait status, not the exit code; it has to be unpacked with the macros below.
    const int status = ::pclose(pipe);
    ASSERT_TRUE(WIFEXITED(status)) << output;
    // 1 because one of the two strings has no translation in the dictionary.
    EXPECT_EQ(WEXITSTATUS(status), 1) << output;
    EXPECT_EQ(output, file + ":2: untranslated: COM_DEMO_SAVE=\"Save\"\n1 entry untranslated in 1 of 1 file\n");
}
#endif

} // namespace
