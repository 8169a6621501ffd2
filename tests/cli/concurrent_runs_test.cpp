// Two runs of the built program at once, writing into sibling new folders or
// into one folder: every run finds its work in place, or says what failed.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "temp_dir.h"

#ifdef INI_PROGRAM_EXECUTABLE

namespace {

namespace fs = std::filesystem;

// Starts the program with arguments, its output and errors into log.
pid_t start(const std::vector<std::string>& arguments, const std::string& log) {
    // The parent returns at once with the child's id, which lets two runs overlap. The id has to
    // go to exitStatus afterwards, or the ended child is never collected.
    const pid_t child = fork();
    if (child != 0)
        return child;
    const int fd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::dup2(fd, 1);
    ::dup2(fd, 2);
    ::unsetenv("DISPLAY");
    ::unsetenv("WAYLAND_DISPLAY");
    // execv wants pointers to non-const characters but does not change them. They point into
    // arguments, which lives until the call.
    std::vector<char*> argv{const_cast<char*>(INI_PROGRAM_EXECUTABLE)};
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    // execv finds the end of the list by this null pointer.
    argv.push_back(nullptr);
    ::execv(INI_PROGRAM_EXECUTABLE, argv.data());
    // Reached only if execv failed. _exit leaves out the exit handlers and buffered output copied
    // from the test process, and 127 makes the caller's status check fail.
    _exit(127);
}

int exitStatus(pid_t child) {
    // Blocks until the child ends. A child killed by a signal gives -1, which no test here
    // accepts.
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

// A file's lines after its first, which holds the time of the save.
std::string withoutDate(const std::string& text) {
    // Without a line break find gives npos, npos + 1 is 0, and the text comes back whole.
    return text.substr(text.find('\n') + 1);
}

class ConcurrentRuns : public testing::Test {
protected:
    ConcurrentRuns() {
        fs::create_directories(work.file("en-GB/site"));
        std::string dictionary;
        // 60 files of 40 keys, 2400 dictionary entries in all. The odd numbers go into the site
        // subfolder, so each run has to create a nested folder too.
        for (int i = 0; i < 60; ++i) {
            const std::string name =
                std::string(i % 2 ? "en-GB/site/" : "en-GB/") + "en-GB.com_" + std::to_string(i) + ".ini";
            std::string text;
            for (int line = 0; line < 40; ++line) {
                const std::string key = "COM_" + std::to_string(i) + "_KEY_" + std::to_string(line);
                text += key + "=\"English " + std::to_string(line) + "\"\n";
                dictionary += key + "=Polski " + std::to_string(line) + "\r\n";
            }
            // Drops the leading "en-GB/", leaving the path as it appears under the output folder:
            // "site/en-GB.com_1.ini" for number 1.
            names.push_back(name.substr(6));
            work.write(name, text);
        }
        work.write("database.ini", dictionary);
        // What one run alone writes.
        const std::string alone = work.file("alone");
        // EXPECT, since the ASSERT macros return from the function and cannot be used in a
        // constructor.
        EXPECT_EQ(exitStatus(start(translate(alone), work.file("alone.log"))), 0);
        for (const std::string& name : names)
            expected.push_back(withoutDate(readBytes(alone + "/" + name)));
    }
    std::vector<std::string> translate(const std::string& out) const {
        return {"translate", "--dictionary",    work.file("database.ini"), "--recursive", "--out",
                out,         work.file("en-GB")};
    }
    // Whether out holds every file as a run alone writes it.
    testing::AssertionResult whole(const std::string& out) const {
        // names and expected share their index, so both must be filled in the same order.
        for (std::size_t i = 0; i < names.size(); ++i) {
            const std::string path = out + "/" + names[i];
            if (!fs::is_regular_file(path) || withoutDate(readBytes(path)) != expected[i])
                return testing::AssertionFailure() << path << " missing or not what was saved";
        }
        return testing::AssertionSuccess();
    }

    TempDir work;
    std::vector<std::string> names;
    std::vector<std::string> expected;
};

TEST_F(ConcurrentRuns, TranslateIntoSiblingNewFoldersLeavesBothWhole) {
    // Whether two runs collide depends on timing; the rounds give them many chances.
    for (int round = 0; round < 30; ++round) {
        const std::string first = work.file("out/first");
        const std::string second = work.file("out/second");
        // Removes the parent folder as well, so in every round both runs find out missing and need
        // to create it.
        fs::remove_all(work.file("out"));
        // Both are started before either is waited for; waiting in between would run them one
        // after the other.
        const pid_t a = start(translate(first), work.file("first.log"));
        const pid_t b = start(translate(second), work.file("second.log"));
        ASSERT_EQ(exitStatus(a), 0) << readBytes(work.file("first.log"));
        ASSERT_EQ(exitStatus(b), 0) << readBytes(work.file("second.log"));
        ASSERT_TRUE(whole(first)) << "round " << round;
        ASSERT_TRUE(whole(second)) << "round " << round;
        std::vector<std::string> left;
        for (const auto& entry : fs::directory_iterator(work.file("out")))
            left.push_back(entry.path().filename().string());
        // A directory is listed in no fixed order. Anything besides the two folders would be
        // something a run left behind.
        std::sort(left.begin(), left.end());
        ASSERT_EQ(left, (std::vector<std::string>{"first", "second"})) << "round " << round;
    }
}

TEST_F(ConcurrentRuns, TranslateIntoOneFolderLeavesEveryFileWhole) {
    const std::string out = work.file("shared");
    // Here the folder exists beforehand and is kept between rounds, so from the second round on
    // the runs write over files already there.
    fs::create_directories(out);
    for (int round = 0; round < 30; ++round) {
        const pid_t a = start(translate(out), work.file("first.log"));
        const pid_t b = start(translate(out), work.file("second.log"));
        ASSERT_EQ(exitStatus(a), 0) << readBytes(work.file("first.log"));
        ASSERT_EQ(exitStatus(b), 0) << readBytes(work.file("second.log"));
        ASSERT_TRUE(whole(out)) << "round " << round;
    }
    // The saved names begin with en-GB or site, so a leading dot marks a file that does not
    // belong. whole() looks only for the expected files and would not notice it.
    for (const auto& entry : fs::recursive_directory_iterator(out))
        EXPECT_FALSE(entry.path().filename().string().starts_with(".")) << "left behind: " << entry.path();
}

} // namespace

#endif
