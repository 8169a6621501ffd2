// The built program run twice at once on one dictionary, and killed in the
// middle of learning: every run's work is in place or it failed saying so,
// and the dictionary and its record never part ways.

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <memory>
#include <random>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "command_run.h"
#include "dictionary/dictionary_file.h"
#include "dictionary/source_record.h"
#include "io/file_lock.h"
#include "temp_dir.h"

#ifdef INI_PROGRAM_EXECUTABLE

namespace {

// Starts the program with arguments, its standard error into errPath.
pid_t startProgram(const std::vector<std::string>& arguments, const std::string& errPath) {
    const pid_t child = fork();
    // The parent leaves here with the child's id. Everything below runs in the child, which never
    // returns to the test: it becomes the program or exits.
    if (child != 0)
        return child;
    // Truncating lets one path serve run after run, but two runs alive at once need a path each,
    // or one would wipe the other's messages.
    const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::dup2(err, STDERR_FILENO);
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, STDOUT_FILENO);
    // execv takes pointers to non-const char, hence the casts. The strings stay owned by
    // arguments, which outlives the call.
    std::vector<char*> argv{const_cast<char*>(INI_PROGRAM_EXECUTABLE)};
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    // execv finds the end of the list by this null pointer.
    argv.push_back(nullptr);
    ::execv(argv[0], argv.data());
    // Reached only when execv fails. _exit skips the exit handlers and buffered output copied from
    // the test process, and 127 is neither the 0 nor the 1 the tests accept.
    _exit(127);
}

int exitStatusOf(pid_t child) {
    int status = 0;
    // Blocks until the child ends and reaps it, so call it once for each child.
    waitpid(child, &status, 0);
    // A child ended by a signal has no exit code; -1 lies outside the 0 to 255 a real one can
    // have.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A language file of count keys named prefix_i, with text i as values.
std::string languageFile(const std::string& prefix, std::size_t count, const std::string& text) {
    std::string bytes;
    // With "KEY_A", 300 and "Polski" the lines run from KEY_A_0="Polski 0" to KEY_A_299="Polski
    // 299".
    for (std::size_t i = 0; i < count; ++i)
        bytes += prefix + "_" + std::to_string(i) + "=\"" + text + " " + std::to_string(i) + "\"\n";
    return bytes;
}

TEST(SharedRuns, TwoLearnRunsAtOnceKeepBothRunsWork) {
    // How the two runs overlap depends on timing, so the race is repeated, each round in a fresh
    // folder.
    for (int round = 0; round < 12; ++round) {
        TempDir dir;
        const std::string dictionary = dir.file("database.ini");
        std::vector<pid_t> runs;
        // Both runs start before either is waited for. Their keys differ, so neither has a reason
        // to drop or replace a line of the other.
        for (const std::string run : {"A", "B"}) {
            dir.write("en-" + run + ".ini", languageFile("KEY_" + run, 300, "English"));
            dir.write("pl-" + run + ".ini", languageFile("KEY_" + run, 300, "Polski"));
            runs.push_back(startProgram({"learn", "--dictionary", dictionary, "--source",
                                         dir.file("en-" + run + ".ini"), dir.file("pl-" + run + ".ini")},
                                        dir.file("err-" + run)));
        }
        // Waiting in starting order keeps statuses[i] the result of runs[i], whichever ends first.
        std::vector<int> statuses;
        for (const pid_t run : runs)
            statuses.push_back(exitStatusOf(run));
        const std::vector<std::string> lines = ini::loadDictionaryFile(dictionary).copied();
        const ini::SourceRecord record = ini::SourceRecord::load(dir.file("database.sources.ini"));
        for (std::size_t i = 0; i < runs.size(); ++i) {
            const std::string run = i == 0 ? "A" : "B";
            const int status = statuses[i];
            const std::string err = readBytes(dir.file("err-" + run));
            // A run may give up only with status 1 and a message naming the holder of the lock;
            // its keys are then not looked for.
            if (status != 0) {
                EXPECT_EQ(status, 1) << err;
                EXPECT_NE(err.find("In use by process"), std::string::npos) << err;
                continue;
            }
            // A sample of nine keys, 0, 37, 74 and so on up to 296, spread over the whole file.
            for (std::size_t key = 0; key < 300; key += 37) {
                const std::string name = "KEY_" + run + "_" + std::to_string(key);
                EXPECT_NE(std::find(lines.begin(), lines.end(), name + "=Polski " + std::to_string(key)), lines.end())
                    << "round " << round << " lost " << name;
                EXPECT_EQ(record.find(name), "English " + std::to_string(key)) << "round " << round;
            }
        }
    }
}

// learn waits for a run that holds the dictionary, and fails naming it when
// it holds on past the wait.
TEST(SharedRuns, LearnWaitsForTheHolderThenNamesIt) {
    TempDir program;
    const std::string file = program.write("pl.ini", "COM_SAVE=\"Zapisz\"\n");
    const std::string dictionary = program.file("database.ini");
    // Held through a pointer so that the thread below can release it while runIn keeps this thread
    // busy.
    auto holder = std::make_unique<ini::FileLock>(dictionary, std::chrono::milliseconds(0));
    std::thread release([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        holder.reset();
    });
    const CommandRun waited = runIn(program, {"learn", file});
    // The thread uses holder by reference, and the lock must be free before it is taken again
    // below.
    release.join();
    EXPECT_EQ(waited.status, 0) << waited.err;
    EXPECT_EQ(readBytes(dictionary), "COM_SAVE=Zapisz\r\n");

    const ini::FileLock held(dictionary, std::chrono::milliseconds(0));
    const auto start = std::chrono::steady_clock::now();
    const CommandRun failed =
        runIn(program, {"learn", "--replace", program.write("pl2.ini", "COM_SAVE=\"Zachowaj\"\n")});
    // Writing pl2.ini falls inside the measured time too, which can only lengthen it.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    EXPECT_EQ(failed.status, 1);
    // The lock belongs to the test itself, so the process named is this one.
    EXPECT_EQ(failed.err, "ini-translator: " + dictionary + ": In use by process " + std::to_string(getpid()) +
                              ", which holds \"" + dictionary + ".lock\"; try again when it has finished\n");
    EXPECT_EQ(readBytes(dictionary), "COM_SAVE=Zapisz\r\n");
}

// Learning killed at any moment leaves the dictionary and its record each
// old or new, and never the old translations with the new English, which
// would clear the marks of the entries to review.
TEST(SharedRuns, LearnKilledAtRandomMomentsLeavesThePairInStep) {
    TempDir dir;
    const std::string dictionary = dir.file("database.ini");
    const std::string sources = dir.file("database.sources.ini");
    constexpr std::size_t keys = 20000;
    dir.write("en-1.ini", languageFile("KEY", keys, "Old English"));
    dir.write("pl-1.ini", languageFile("KEY", keys, "Stary polski"));
    dir.write("en-2.ini", languageFile("KEY", keys, "New English"));
    dir.write("pl-2.ini", languageFile("KEY", keys, "Nowy polski"));
    // No --replace is needed here, as the dictionary does not exist yet; learnNew needs it to
    // change the same keys.
    const std::vector<std::string> learnOld{"learn",    "--dictionary",       dictionary,
                                            "--source", dir.file("en-1.ini"), dir.file("pl-1.ini")};
    const std::vector<std::string> learnNew{"learn",    "--replace",          "--dictionary",      dictionary,
                                            "--source", dir.file("en-2.ini"), dir.file("pl-2.ini")};
    ASSERT_EQ(exitStatusOf(startProgram(learnOld, dir.file("err"))), 0) << readBytes(dir.file("err"));
    const std::string oldLines = readBytes(dictionary);
    const std::string oldRecord = readBytes(sources);
    // One undisturbed run gives both the finished files to compare with and the time over which to
    // spread the kills.
    const auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(exitStatusOf(startProgram(learnNew, dir.file("err"))), 0) << readBytes(dir.file("err"));
    const auto runTime = std::chrono::steady_clock::now() - start;
    const std::string newLines = readBytes(dictionary);
    const std::string newRecord = readBytes(sources);
    // Were old and new alike, the checks after each kill could not tell them apart.
    ASSERT_NE(oldLines, newLines);
    ASSERT_NE(oldRecord, newRecord);

    std::mt19937 random(4711);
    // Up to one and a half times the measured run: for 200 ms, delays from 0 to 300 ms, so some
    // kills may come after the work is done.
    std::uniform_int_distribution<long long> delay(
        0, std::chrono::duration_cast<std::chrono::microseconds>(runTime).count() * 3 / 2);
    for (int kill = 0; kill < 40; ++kill) {
        // Both files go back to the old pair, so that each kill is judged from the same start.
        dir.write("database.ini", oldLines);
        dir.write("database.sources.ini", oldRecord);
        const pid_t child = startProgram(learnNew, dir.file("err"));
        std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
        ::kill(child, SIGKILL);
        // Only after this wait is the child surely gone and the files still. Its status is
        // ignored, since it may have finished before the signal.
        exitStatusOf(child);
        const std::string lines = readBytes(dictionary);
        const std::string record = readBytes(sources);
        // Whole contents are compared, so a partly written file matches neither side.
        ASSERT_TRUE(lines == oldLines || lines == newLines) << "kill " << kill << ": the dictionary is cut";
        ASSERT_TRUE(record == oldRecord || record == newRecord) << "kill " << kill << ": the record is cut";
        // New translations beside the old record are let through: a kill between the two saves may
        // leave that pair.
        ASSERT_FALSE(lines == oldLines && record == newRecord)
            << "kill " << kill << ": the record speaks of translations the dictionary does not hold";
    }
}

} // namespace

#endif
