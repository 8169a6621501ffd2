// A batch save killed at any moment leaves every file of the batch whole: its
// old content or its new one. The next batch clears what the killed one left.

#include "io/batch_commit.h"
#include "io/file_system.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <random>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

constexpr std::size_t packFiles = 509;

std::vector<std::string> contents(const std::string& word) {
    std::vector<std::string> files;
    for (std::size_t i = 0; i < packFiles; ++i) {
        std::string text = "; " + word + " " + std::to_string(i) + "\r\n";
        // Sizes like a real pack's: from a few lines to a few hundred.
        for (std::size_t line = 0; line < 5 + (i * 37) % 300; ++line)
            text += "COM_FILE_" + std::to_string(i) + "_KEY_" + std::to_string(line) + "=\"" + word +
                    " t\xC5\x82umaczenie\"\r\n";
        files.push_back(text);
    }
    return files;
}

void saveBatch(const std::vector<std::string>& targets, const std::vector<std::string>& texts) {
    ini::BatchCommit batch;
    for (std::size_t i = 0; i < targets.size(); ++i)
        batch.add(targets[i], texts[i]);
    if (!batch.commit().empty())
        throw std::runtime_error("a file of the batch failed");
}

[[noreturn]] void saveForever(const std::vector<std::string>& targets, const std::vector<std::string>& first,
                              const std::vector<std::string>& second) {
    try {
        for (bool useFirst = true;; useFirst = !useFirst)
            saveBatch(targets, useFirst ? first : second);
    } catch (...) {
        _exit(2);
    }
}

std::size_t leftovers(const TempDir& dir) {
    std::size_t count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        if (entry.path().filename().string().starts_with("."))
            ++count;
    return count;
}

TEST(BatchCrashSafety, KilledAtRandomMomentsEveryFileIsOldOrNew) {
    TempDir dir;
    std::vector<std::string> targets;
    for (std::size_t i = 0; i < packFiles; ++i)
        targets.push_back(dir.file("en-GB.com_" + std::to_string(i) + ".ini"));
    const std::vector<std::string> oldTexts = contents("Stare");
    const std::vector<std::string> newTexts = contents("Nowe");

    const auto start = std::chrono::steady_clock::now();
    saveBatch(targets, oldTexts);
    const auto batchTime = std::chrono::steady_clock::now() - start;

    std::mt19937 random(5090);
    std::uniform_int_distribution<long long> delay(
        0, std::chrono::duration_cast<std::chrono::microseconds>(batchTime).count() * 3);
    int killedWithTemporaries = 0;
    // On a busy machine every kill may miss the moment that matters: go on until one has hit it.
    for (int kill = 0; kill < 60 || (killedWithTemporaries == 0 && kill < 600); ++kill) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0)
            saveForever(targets, newTexts, oldTexts);
        std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the saving child stopped by itself";

        for (std::size_t i = 0; i < packFiles; ++i) {
            const std::string bytes = ini::readFileBytes(targets[i]);
            ASSERT_TRUE(bytes == oldTexts[i] || bytes == newTexts[i])
                << "kill " << kill << " left " << bytes.size() << " bytes in " << targets[i];
        }
        if (leftovers(dir) > 0)
            ++killedWithTemporaries;
    }
    // The kills did land inside batches, with temporaries written.
    EXPECT_GT(killedWithTemporaries, 0);

    saveBatch(targets, newTexts);
    EXPECT_EQ(leftovers(dir), 0u);
    EXPECT_EQ(dir.names().size(), packFiles);
}

// Into a folder that does not exist yet: a kill leaves the folder absent or
// with every file whole, and the next batch clears the hidden folder.
TEST(BatchCrashSafety, KilledWhileFillingANewFolderLeavesItAbsentOrWhole) {
    TempDir dir;
    const std::string folder = dir.file("pl-PL");
    std::vector<std::string> targets;
    for (std::size_t i = 0; i < packFiles; ++i)
        targets.push_back(folder + "/" + (i % 2 ? "site/" : "admin/") + "f" + std::to_string(i) + ".ini");
    const std::vector<std::string> texts = contents("Nowe");
    const auto fill = [&] {
        ini::BatchCommit batch;
        batch.stageNewFolder(folder);
        for (std::size_t i = 0; i < targets.size(); ++i)
            batch.add(targets[i], texts[i]);
        if (!batch.commit().empty())
            throw std::runtime_error("a file of the batch failed");
    };
    const auto start = std::chrono::steady_clock::now();
    fill();
    const auto batchTime = std::chrono::steady_clock::now() - start;

    std::mt19937 random(509);
    std::uniform_int_distribution<long long> delay(
        0, std::chrono::duration_cast<std::chrono::microseconds>(batchTime).count() * 2);
    int killedWhileStaging = 0;
    // On a busy machine every kill may miss the moment that matters: go on until one has hit it.
    for (int kill = 0; kill < 30 || (killedWhileStaging == 0 && kill < 300); ++kill) {
        std::filesystem::remove_all(folder);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            try {
                fill();
            } catch (...) {
                _exit(2);
            }
            _exit(0);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_FALSE(WIFEXITED(status) && WEXITSTATUS(status) != 0) << "the batch failed by itself";
        if (!std::filesystem::exists(folder)) {
            killedWhileStaging += leftovers(dir) > 0;
            continue;
        }
        for (std::size_t i = 0; i < packFiles; ++i)
            ASSERT_EQ(ini::readFileBytes(targets[i]), texts[i]) << "kill " << kill << ": " << targets[i];
    }
    EXPECT_GT(killedWhileStaging, 0);

    std::filesystem::remove_all(folder);
    fill();
    EXPECT_EQ(leftovers(dir), 0u);
}

} // namespace
