// The built program as a translator meets it on the command line: each
// command's help, option values, paths that are missing or of the wrong kind,
// what a run says it did, names that would break a PATH:LINE line, and
// running out of memory.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "joomla_reader.h"
#include "program_run.h"

#ifdef INI_PROGRAM_EXECUTABLE

namespace {

namespace fs = std::filesystem;

// Every test gets two fresh folders: program holds the executable with its dictionary, work holds
// the language files and is the current folder of run(). The dictionary translates COM_A_SAVE and
// lacks COM_A_CLOSE, so source always offers one entry of each kind; the counts and messages
// expected below rest on that.
class Program : public testing::Test {
protected:
    Program() {
        // The program keeps its dictionary beside itself: a copy in its own folder.
        fs::copy_file(INI_PROGRAM_EXECUTABLE, executable);
        fs::create_directories(work.file("en-GB"));
        source = work.write("en-GB/com_a.ini", "COM_A_SAVE=\"Save\"\nCOM_A_CLOSE=\"Close\"\n");
        // Tests compare these exact bytes, CRLF included, to show that a run left the dictionary
        // alone.
        dictionary = program.write("database.ini", "COM_A_SAVE=Zapisz\r\n");
    }
    // A run in the folder of the files, where a path taken wrongly as the
    // current folder shows.
    ProgramRun run(const std::vector<std::string>& arguments, long addressSpace = 0) const {
        return runProgram(executable, arguments, {work.path(), addressSpace});
    }

    TempDir program;
    TempDir work;
    // Built from program, so it must stay declared after it: members are initialised in the order
    // of declaration, and the constructor's body then copies the executable to this path.
    const std::string executable = program.file("ini-translator");
    std::string source;
    std::string dictionary;
};

TEST_F(Program, EachCommandsHelpPrintsItsOwnUsage) {
    // Help is asked for alone, after a path and after another option; in each place it must win
    // over the command's work.
    for (const std::string command : {"translate", "unknown", "learn", "check"})
        for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
                 {command, "--help"}, {command, source, "-h"}, {command, "--recursive", "--help"}}) {
            const ProgramRun help = run(args);
            EXPECT_EQ(help.status, 0) << command << "\n" << help.err;
            EXPECT_EQ(help.err, "");
            EXPECT_TRUE(help.out.starts_with("Usage: ini-translator " + command + " [")) << help.out;
            EXPECT_NE(help.out.find("  --recursive "), std::string::npos) << help.out;
            // For translate the text must stand at position 0, as its own usage; for the other
            // three it must not occur at all.
            EXPECT_EQ(help.out.find("Usage: ini-translator translate"), command == "translate" ? 0 : std::string::npos)
                << "another command's usage in\n"
                << help.out;
        }
    // A path after "--" is a path, even when it is named "--help".
    EXPECT_EQ(run({"unknown", "--", "--help"}).err, "ini-translator: --help: File not found\n"
                                                    "0 entries untranslated in 0 of 0 files\n");
}

TEST_F(Program, StartedForTheWindowWithNoDisplaySaysHowToRunCommands) {
    const ProgramRun started = run({});
    EXPECT_EQ(started.status, 2) << started.err;
    EXPECT_EQ(started.out, "");
    EXPECT_TRUE(started.err.starts_with("ini-translator: ")) << started.err;
    EXPECT_NE(started.err.find("needs a display"), std::string::npos) << started.err;
    EXPECT_NE(started.err.find("ini-translator --help"), std::string::npos) << started.err;
    // The first line break must also be the last character, so the message is exactly one line.
    // The checks above rule out an empty text, for which both sides would be npos.
    EXPECT_EQ(started.err.find('\n'), started.err.size() - 1) << "more than one line: " << started.err;
}

TEST_F(Program, StartedForTheWindowOnADisplayThatCannotBeOpenedSaysSo) {
    // The windows' module beside the program, and no X server on display 97.
    fs::copy_file(INI_WINDOW_MODULE, program.file(fs::path(INI_WINDOW_MODULE).filename().string()));
    // The platform is forced to xcb so that Qt must try the X display named here and cannot pick
    // another platform. The call goes to runProgram directly because run() passes on no
    // environment.
    const ProgramRun started =
        runProgram(executable, {}, {work.path(), 0, false, {"DISPLAY=:97", "QT_QPA_PLATFORM=xcb"}});
    EXPECT_EQ(started.status, 2) << started.err;
    EXPECT_EQ(started.out, "");
    EXPECT_NE(started.err.find("ini-translator: the window cannot open the display (DISPLAY=:97, QT_QPA_PLATFORM=xcb)"),
              std::string::npos)
        << started.err;
    // The line break in the text looked for means that the hint has to end its line.
    EXPECT_NE(started.err.find("ini-translator --help\n"), std::string::npos) << started.err;
}

TEST_F(Program, AnEmptyOrMissingOptionValueIsAUsageError) {
    // Three ways to lack a value: an empty word, nothing after "=", and another option where the
    // value should be. In the last case "--recursive" must not be taken as the name of the output
    // folder.
    const std::vector<std::vector<std::string>> cases = {
        {"translate", "--out", "", source},
        {"translate", "--out=", source},
        {"translate", "--dictionary=", source},
        {"unknown", "--dictionary", "", source},
        {"learn", "--source", "", source},
        {"check", "--against=", source},
        {"translate", "--out", "--recursive", work.file("en-GB")},
    };
    for (const std::vector<std::string>& args : cases) {
        const ProgramRun wrong = run(args);
        EXPECT_EQ(wrong.status, 2) << args[1] << "\n" << wrong.err;
        // The quote before "needs" closes the option's name, so the message has to quote the
        // option it complains about.
        EXPECT_NE(wrong.err.find("' needs "), std::string::npos) << wrong.err;
        EXPECT_TRUE(wrong.err.ends_with("(try 'ini-translator " + args[0] + " --help')\n")) << wrong.err;
    }
    // names() gives the top level alone: en-GB holds com_a.ini, yet only en-GB is expected. A
    // translated copy beside the source therefore needs the separate check that follows.
    EXPECT_EQ(work.names(), std::vector<std::string>{"en-GB"});
    EXPECT_FALSE(fs::exists(work.file("en-GB/translated__com_a.ini")));
    EXPECT_EQ(readBytes(dictionary), "COM_A_SAVE=Zapisz\r\n");
}

TEST_F(Program, ADictionaryNamedThatDoesNotExistIsAnErrorUnlessLearnCreatesIt) {
    // The folder is missing too, so a run that created the dictionary on the way would have to
    // create both.
    const std::string absent = work.file("nowhere/dict.ini");
    for (const std::string command : {"translate", "unknown"}) {
        // Status 1 marks a run that failed on its files, unlike the 2 of a usage error: the
        // command line itself is well formed.
        const ProgramRun reading = run({command, "--dictionary", absent, source});
        EXPECT_EQ(reading.status, 1) << command;
        EXPECT_EQ(reading.out, "");
        EXPECT_EQ(reading.err, "ini-translator: " + absent + ": File not found\n") << command;
    }
    EXPECT_FALSE(fs::exists(work.file("en-GB/translated__com_a.ini")));

    const std::string fresh = work.file("dict.ini");
    const ProgramRun learning = run({"learn", "--dictionary", fresh, source});
    EXPECT_EQ(learning.status, 0) << learning.err;
    EXPECT_EQ(learning.err, "created the dictionary " + fresh + "\n2 added, 0 kept, 0 replaced\n");
    // The dictionary is written in key order, without quotes and with CRLF: COM_A_CLOSE comes
    // first here although the source gives COM_A_SAVE first.
    EXPECT_EQ(readBytes(fresh), "COM_A_CLOSE=Close\r\nCOM_A_SAVE=Save\r\n");
    // Learning the same file again finds both keys, so they count as kept, and the line about
    // creating the dictionary must not come back.
    EXPECT_EQ(run({"learn", "--dictionary", fresh, source}).err, "0 added, 2 kept, 0 replaced\n");
}

TEST_F(Program, TranslateSaysWhatItWrote) {
    const std::string second = work.write("en-GB/com_b.ini", "COM_A_SAVE=\"Save\"\n");
    const ProgramRun one = run({"translate", source});
    EXPECT_EQ(one.status, 0) << one.err;
    EXPECT_EQ(one.out, "");
    // Standard error is no terminal here: the summary alone, no progress.
    EXPECT_EQ(one.err, "1 file written, 1 entry translated, 1 left in English\n");
    // com_a.ini gives one translated entry and one left, com_b.ini one translated: 2 and 1. The
    // run before left translated__com_a.ini in the same folder; taken as a source it would make
    // the count 3 files.
    const ProgramRun both = run({"translate", "--out", work.file("out"), work.file("en-GB")});
    EXPECT_EQ(both.err, "2 files written, 2 entries translated, 1 left in English\n");
    EXPECT_TRUE(fs::is_regular_file(work.file("out/com_b.ini")));
    // An empty dictionary is no error: the file is still written, with its entry in English.
    program.write("database.ini", "");
    EXPECT_EQ(run({"translate", second}).err, "1 file written, 0 entries translated, 1 left in English\n");
}

// The translator's own header: each line a comment Joomla ignores, the
// entries as without it; a header file that is not there is an error.
TEST_F(Program, TranslateWritesTheHeaderGiven) {
    // The sample mixes what a header may hold: CRLF and LF ends, a blank line, a line that is a
    // comment already and one that looks like an entry. Plain text and the entry gain "; ", the
    // comment and blank lines do not, and all ends become CRLF.
    const std::string header =
        work.write("header.txt", "Polski zespół\r\n\n; already a comment\nCOM_X=\"not an entry\"\n\n");
    const ProgramRun given = run({"translate", "--header", header, "--out", work.file("own"), source});
    ASSERT_EQ(given.status, 0) << given.err;
    const std::string own = readBytes(work.file("own/com_a.ini"));
    // What precedes COM_A_CLOSE is the header alone, because the written file puts that key before
    // COM_A_SAVE, the reverse of the source.
    EXPECT_EQ(own.substr(0, own.find("COM_A_CLOSE")),
              "; Polski zespół\r\n\r\n; already a comment\r\n; COM_X=\"not an entry\"\r\n\r\n");
    // The same source without --header serves as the measure: it carries the default header, and
    // its entries must load the same as those of the first run.
    EXPECT_EQ(run({"translate", "--out", work.file("default"), source}).status, 0);
    EXPECT_NE(readBytes(work.file("default/com_a.ini")).find("; License GNU General Public License"),
              std::string::npos);
    if (joomla::available())
        EXPECT_EQ(joomla::load(work.file("own/com_a.ini")), joomla::load(work.file("default/com_a.ini")));

    const ProgramRun missing = run({"translate", "--header", work.file("nope.txt"), source});
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find(work.file("nope.txt")), std::string::npos) << missing.err;
}

TEST_F(Program, CheckAgainstAMissingSourceIsNotFound) {
    const std::string absent = work.file("nope");
    // A folder and a single file are both tried, since the missing source must be the first thing
    // reported for either.
    for (const std::string& translated : {work.file("en-GB"), source}) {
        const ProgramRun check = run({"check", "--against", absent, translated});
        EXPECT_EQ(check.status, 1) << check.err;
        EXPECT_TRUE(check.err.starts_with("ini-translator: " + absent + ": File not found\n")) << check.err;
    }
}

TEST_F(Program, AnOutThatIsNoFolderIsOneError) {
    // With two files to translate, an error raised once per file would show twice and fail the
    // comparison of the whole text.
    work.write("en-GB/com_b.ini", "COM_B=\"B\"\n");
    const std::string file = work.write("file.txt", "kept");
    const std::string dangling = work.file("dangling");
    // exists() follows a link and answers false for this one, so a program that asked only that
    // would go on to create the folder. The last check of the test shows that nothing was made at
    // the link's target.
    fs::create_symlink(work.file("gone"), dangling);
    for (const std::string& out : {file, std::string("/dev/null"), dangling}) {
        const ProgramRun translate = run({"translate", "--out", out, work.file("en-GB")});
        EXPECT_EQ(translate.status, 1);
        EXPECT_EQ(translate.err, "ini-translator: " + out + ": is not a folder\n");
    }
    EXPECT_EQ(readBytes(file), "kept");
    EXPECT_FALSE(fs::exists(work.file("gone")));
}

TEST_F(Program, NothingFoundSaysSoAndHowToTakeSubFolders) {
    fs::create_directories(work.file("empty"));
    fs::create_directories(work.file("pack/site"));
    work.write("pack/site/com_a.ini", "COM_A_SAVE=\"Save\"\n");
    for (const std::string command : {"translate", "unknown", "learn", "check"}) {
        const ProgramRun empty = run({command, work.file("empty")});
        EXPECT_EQ(empty.status, 1) << command;
        // The line break right after "(*.ini)" matters: a folder without sub-folders must not get
        // the advice about --recursive.
        EXPECT_TRUE(empty.err.starts_with("ini-translator: " + work.file("empty") + ": no language files (*.ini)\n"))
            << command << "\n"
            << empty.err;
        const ProgramRun nested = run({command, work.file("pack")});
        EXPECT_EQ(nested.status, 1) << command;
        EXPECT_TRUE(nested.err.starts_with("ini-translator: " + work.file("pack") +
                                           ": no language files (*.ini); add --recursive to take its sub-folders\n"))
            << command << "\n"
            << nested.err;
        // Only the absence of the message is checked, not the status, which depends on what each
        // command finds in the file.
        EXPECT_EQ(run({command, "--recursive", work.file("pack")}).err.find("no language files"), std::string::npos);
    }
    // The recursive learn did read COM_A_SAVE="Save" from the pack, yet Zapisz stays: a key
    // already in the dictionary is kept.
    EXPECT_EQ(readBytes(dictionary), "COM_A_SAVE=Zapisz\r\n");
}

TEST_F(Program, AFolderThatCannotBeReadIsNamed) {
    fs::create_directories(work.file("en-GB/locked"));
    // Every other folder on the way is open to the unprivileged run.
    for (const std::string& open : {program.path(), work.path(), work.file("en-GB")})
        fs::permissions(open, fs::perms::all, fs::perm_options::add);
    fs::permissions(source, fs::perms::all, fs::perm_options::add);
    // The run has to be unprivileged because root reads a folder whatever its permission bits say.
    // The source was opened to everyone above, so that the locked folder is the one thing to
    // complain about.
    fs::permissions(work.file("en-GB/locked"), fs::perms::none);
    const ProgramRun unknown =
        runProgram(executable, {"unknown", "--recursive", work.file("en-GB")}, {.unprivileged = true});
    EXPECT_EQ(unknown.status, 1);
    EXPECT_TRUE(unknown.err.starts_with("ini-translator: " + work.file("en-GB/locked") + ": File access denied\n"))
        << unknown.err;
}

TEST_F(Program, ANameThatWouldBreakItsLineIsQuoted) {
    fs::create_directories(work.file("odd"));
    const std::string odd = work.write("odd/a\nb \"c\".ini", "COM_A_CLOSE=\"Close\"\nCOM_A_CLOSE=\"Shut\"\n");
    // The expected form puts the whole path in quotes and writes the break as backslash and n,
    // each inner quote with a backslash before it. The line number follows the closing quote.
    const std::string quoted = "\"" + work.file("odd/a\\nb \\\"c\\\".ini") + "\"";
    EXPECT_EQ(run({"unknown", work.file("odd")}).out, quoted + ":1: untranslated: COM_A_CLOSE=\"Close\"\n" + quoted +
                                                          ":2: untranslated: COM_A_CLOSE=\"Shut\"\n");
    EXPECT_EQ(run({"check", odd}).out, quoted + ":2: warning: COM_A_CLOSE: given again (first on line 1): the last "
                                                "one wins [duplicate]\n");
    // The name now goes on after ".ini", so the closing quote is cut from the expected text and
    // set again after ".gone".
    EXPECT_TRUE(
        run({"unknown", odd + ".gone"})
            .err.starts_with("ini-translator: " + quoted.substr(0, quoted.size() - 1) + ".gone\": File not found\n"));
    // A plain name stays as it is.
    EXPECT_EQ(run({"unknown", source}).out, source + ":2: untranslated: COM_A_CLOSE=\"Close\"\n");
}

TEST_F(Program, UnknownKeepsTheKeyOfAnEntryWithAnEmptyValue) {
    const std::string file = work.write("empty.ini", "COM_A_EMPTY=\"\"\nCOM_A_SAVE=\"Save\"\n");
    const ProgramRun unknown = run({"unknown", file});
    EXPECT_EQ(unknown.status, 1);
    // COM_A_SAVE is in the dictionary and so not listed; the empty entry is, with its key and an
    // empty pair of quotes.
    EXPECT_EQ(unknown.out, file + ":1: untranslated: COM_A_EMPTY=\"\"\n");
}

TEST_F(Program, AnUnreadableRecordIsNamedWhereItWasKept) {
    // A folder where the record's file should be cannot be read as a file, whoever runs the test.
    fs::create_directory(program.file("database.sources.ini"));
    // The first name for keeping a record is taken, so the program has to move on to ".1" and
    // leave this one as it is.
    program.write("database.sources.ini.unreadable", "kept before");
    const ProgramRun learn = run({"learn", source});
    EXPECT_EQ(learn.status, 0) << learn.err;
    EXPECT_NE(learn.err.find("kept as " + program.file("database.sources.ini.unreadable.1") + "\n"), std::string::npos)
        << learn.err;
    EXPECT_TRUE(fs::is_directory(program.file("database.sources.ini.unreadable.1")));
    EXPECT_EQ(readBytes(program.file("database.sources.ini.unreadable")), "kept before");
}

// A file far larger than the memory the program may take: reading it runs out
// of memory before anything is written.
TEST_F(Program, RunningOutOfMemorySaysSoAndLeavesEveryFileWhole) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer's shadow memory needs more address space than the limit leaves";
#endif
    const std::string huge = work.file("en-GB/huge.ini");
    { std::ofstream(huge, std::ios::binary) << "COM_HUGE=\""; }
    // The stream is closed by now, so its text is in the file before it grows. The added part
    // reads as zero bytes: a value that is opened and never closed.
    fs::resize_file(huge, 8L << 30); // sparse: no disk is taken
    // 1 GiB of address space against a file of 8 GiB, so not even one whole copy of it fits.
    constexpr long limit = 1L << 30;
    for (const std::string command : {"translate", "unknown", "learn", "check"}) {
        const ProgramRun exhausted = run({command, huge, source}, limit);
        EXPECT_EQ(exhausted.status, 1) << command << "\n" << exhausted.err;
        EXPECT_NE(exhausted.err.find("ini-translator: " + command + ": out of memory"), std::string::npos)
            << exhausted.err;
    }
    EXPECT_EQ(readBytes(dictionary), "COM_A_SAVE=Zapisz\r\n");
    EXPECT_EQ(work.names(), std::vector<std::string>{"en-GB"});
    EXPECT_FALSE(fs::exists(work.file("en-GB/translated__com_a.ini")));
}

} // namespace

#endif
