// A save killed at any moment leaves database.ini whole: the old dictionary or
// the new one, never an empty or cut file.

#include "io/file_system.h"
#include "io/list_file.h"
#include "io/text_lines.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <random>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

std::vector<std::string> dictionaryLines(std::size_t count, const std::string& word) {
    std::vector<std::string> lines;
    lines.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
        lines.push_back("COM_CONTENT_FIELD_" + std::to_string(i) + "_LABEL=" + word + " \xB3\xB9" + "ka numer " +
                        std::to_string(i) + " z opisem pola formularza");
    return lines;
}

// What "Save database" does, over and over, switching between two dictionaries.
[[noreturn]] void saveForever(const std::string& path, const std::vector<std::string>& first,
                              const std::vector<std::string>& second) {
    try {
        for (bool useFirst = true;; useFirst = !useFirst)
            ini::saveTextFile(path, useFirst ? first : second);
    } catch (...) {
        _exit(2);
    }
}

} // namespace

TEST(CrashSafety, SaveKilledAtRandomMomentsLeavesOldOrNewDictionary) {
    TempDir dir;
    const std::string database = dir.file("database.ini");
    const std::vector<std::string> oldLines = dictionaryLines(20000, "Stara");
    const std::vector<std::string> newLines = dictionaryLines(20000, "Nowa");
    const std::string oldBytes = ini::joinCrLf(oldLines);
    const std::string newBytes = ini::joinCrLf(newLines);

    // One save, timed, so that the kills spread over whole saves.
    const auto start = std::chrono::steady_clock::now();
    ini::saveTextFile(database, oldLines);
    const auto saveTime = std::chrono::steady_clock::now() - start;
    ASSERT_EQ(ini::readFileBytes(database), oldBytes);

    std::mt19937 random(20111);
    std::uniform_int_distribution<long long> delay(
        0, std::chrono::duration_cast<std::chrono::microseconds>(saveTime).count() * 3);
    int killedBeforeRename = 0;
    for (int kill = 0; kill < 60; ++kill) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0)
            saveForever(database, newLines, oldLines);
        std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the saving child stopped by itself";

        const std::string bytes = ini::readFileBytes(database);
        ASSERT_TRUE(bytes == oldBytes || bytes == newBytes)
            << "kill " << kill << " left " << bytes.size() << " bytes, neither dictionary";
        // The next save clears what the killed ones left: never more than one temporary.
        const std::vector<std::string> names = dir.names();
        ASSERT_LE(names.size(), 2u) << "kill " << kill << " found temporaries of earlier kills";
        if (names.size() == 2)
            ++killedBeforeRename;
    }
    // The kills did land inside saves, with a half-written temporary file.
    EXPECT_GT(killedBeforeRename, 0);
    ini::saveTextFile(database, oldLines);
    EXPECT_EQ(dir.names(), std::vector<std::string>{"database.ini"});
}

// Two processes saving one dictionary at once: each save succeeds and moves
// its own file into place, so the dictionary is always one of them whole, and
// neither removes or renames the other's temporary.
TEST(CrashSafety, TwoProcessesSavingOneFileAtOnceEachSaveWhole) {
    TempDir dir;
    const std::string database = dir.file("database.ini");
    const std::vector<std::string> first = dictionaryLines(3000, "Pierwsza");
    const std::vector<std::string> second = dictionaryLines(3000, "Druga");
    const auto saveMany = [&](const std::vector<std::string>& lines) {
        const pid_t child = fork();
        if (child == 0) {
            try {
                for (int save = 0; save < 200; ++save) {
                    ini::saveTextFile(database, lines);
                    const std::string bytes = ini::readFileBytes(database);
                    if (bytes != ini::joinCrLf(first) && bytes != ini::joinCrLf(second))
                        _exit(3);
                }
            } catch (...) {
                _exit(2);
            }
            _exit(0);
        }
        return child;
    };
    const pid_t children[] = {saveMany(first), saveMany(second)};
    for (const pid_t child : children) {
        ASSERT_GE(child, 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << "a save failed (2) or left a cut dictionary (3): " << status;
    }
    const std::string bytes = ini::readFileBytes(database);
    EXPECT_TRUE(bytes == ini::joinCrLf(first) || bytes == ini::joinCrLf(second));
    EXPECT_EQ(dir.names(), std::vector<std::string>{"database.ini"});
}
