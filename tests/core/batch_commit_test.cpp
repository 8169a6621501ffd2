// A batch save puts every file in place or reports it, never a file it did
// not put there, and shares its folders with other runs going on at once.

#include "io/batch_commit.h"
#include "io/file_system.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <mutex>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using ini::FileOperation;
using Lines = std::vector<std::string>;

struct Recorded {
    FileOperation op;
    std::string path;
};

class Batch : public testing::Test {
protected:
    ~Batch() override { ini::setFileFaultHook({}); }

    // Targets a.ini, b.ini, ... under folder, with contents naming them.
    static Lines targetsIn(const std::string& folder, int count) {
        Lines targets;
        for (int i = 0; i < count; ++i)
            targets.push_back(folder + "/" + (i % 2 ? "site/" : "") + std::string(1, char('a' + i)) + ".ini");
        return targets;
    }
    static std::string contentOf(const std::string& target, const std::string& word) {
        return "; " + word + "\r\nKEY=\"" + target + "\"\r\n";
    }
    // Saves every target; the targets that failed.
    static Lines save(const Lines& targets, const std::string& word, bool newFolder = false) {
        ini::BatchCommit batch;
        if (newFolder)
            batch.stageNewFolder(fs::path(targets.front()).parent_path().string());
        Lines failed;
        for (const std::string& target : targets) {
            try {
                batch.add(target, contentOf(target, word));
            } catch (const ini::FileError&) {
                failed.push_back(target);
            }
        }
        for (const auto& failure : batch.commit())
            failed.push_back(failure.target);
        return failed;
    }
    // Every name under folder, the hidden ones included.
    static Lines everythingIn(const std::string& folder) {
        Lines names;
        for (const auto& entry : fs::recursive_directory_iterator(folder))
            names.push_back(fs::relative(entry.path(), folder).string());
        std::sort(names.begin(), names.end());
        return names;
    }

    TempDir dir;
};

TEST_F(Batch, NewFolderAppearsOnlyWhenWholeAndIsSyncedInPlace) {
    const std::string folder = dir.file("pl-PL");
    const Lines targets = targetsIn(folder, 4);
    std::vector<Recorded> calls;
    std::mutex callsMutex; // the files are written on several threads
    ini::setFileFaultHook([&](FileOperation op, const std::string& path) {
        if (op == FileOperation::Write)
            EXPECT_FALSE(fs::exists(folder)) << "the folder is in place before its files are written";
        const std::lock_guard lock(callsMutex);
        calls.push_back({op, path});
        return 0;
    });
    EXPECT_EQ(save(targets, "new", true), Lines{});
    ini::setFileFaultHook({});
    for (const std::string& target : targets)
        EXPECT_EQ(readBytes(target), contentOf(target, "new"));
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[calls.size() - 2].op, FileOperation::Rename);
    EXPECT_EQ(calls[calls.size() - 2].path, folder);
    EXPECT_EQ(calls.back().op, FileOperation::SyncFolder);
    EXPECT_EQ(calls.back().path, dir.path());
    EXPECT_EQ(dir.names(), Lines{"pl-PL"});
}

TEST_F(Batch, ANewFolderGivenUpIsNeitherMadeNorReported) {
    const Lines targets = targetsIn(dir.file("pl-PL"), 3);
    ini::BatchCommit batch;
    batch.stageNewFolder(dir.file("pl-PL"));
    for (const std::string& target : targets)
        batch.add(target, contentOf(target, "new"));
    batch.dropNewFolder();
    EXPECT_TRUE(batch.commit().empty());
    EXPECT_EQ(dir.names(), Lines{});
}

TEST_F(Batch, ExistingFoldersAreSyncedAfterTheirRenames) {
    const Lines targets = targetsIn(dir.file("out"), 4);
    EXPECT_EQ(save(targets, "old"), Lines{});
    std::vector<Recorded> calls;
    std::mutex callsMutex; // the files are written on several threads
    ini::setFileFaultHook([&](FileOperation op, const std::string& path) {
        const std::lock_guard lock(callsMutex);
        calls.push_back({op, path});
        return 0;
    });
    EXPECT_EQ(save(targets, "new"), Lines{});
    ini::setFileFaultHook({});
    std::size_t lastRename = 0;
    std::vector<std::string> synced;
    for (std::size_t i = 0; i < calls.size(); ++i) {
        if (calls[i].op == FileOperation::Rename)
            lastRename = i;
        if (calls[i].op == FileOperation::SyncFolder) {
            EXPECT_GT(i, lastRename) << "a folder synced before a rename into it";
            synced.push_back(calls[i].path);
        }
    }
    std::sort(synced.begin(), synced.end());
    EXPECT_EQ(synced, (Lines{dir.file("out/"), dir.file("out/site/")}));
}

// A failure anywhere before the renames leaves every target as it was and no
// temporary behind; a folder that is new stays absent.
struct CommitFault {
    const char* name;
    bool newFolder;
    FileOperation op;
    const char* onPath; // a part of the failing path; empty: any
};

void PrintTo(const CommitFault& c, std::ostream* os) {
    *os << c.name;
}

class FailingBatch : public Batch, public testing::WithParamInterface<CommitFault> {};

TEST_P(FailingBatch, LeavesEveryTargetAsItWasAndNoTemporary) {
    const CommitFault& fault = GetParam();
    const std::string folder = dir.file("pl-PL");
    const Lines targets = targetsIn(folder, 6);
    if (!fault.newFolder)
        EXPECT_EQ(save(targets, "old"), Lines{});
    const Lines before = everythingIn(dir.path());
    ini::setFileFaultHook([&](FileOperation op, const std::string& path) {
        return op == fault.op && path.find(fault.onPath) != std::string::npos ? ENOSPC : 0;
    });
    const Lines failed = save(targets, "new", fault.newFolder);
    ini::setFileFaultHook({});
    EXPECT_EQ(failed.size(), targets.size()) << "a file was reported saved";
    EXPECT_EQ(everythingIn(dir.path()), before);
    for (const std::string& target : targets)
        if (!fault.newFolder)
            EXPECT_EQ(readBytes(target), contentOf(target, "old"));
}

INSTANTIATE_TEST_SUITE_P(
    Batch, FailingBatch,
    testing::Values(CommitFault{"sync_of_the_disk", false, FileOperation::SyncFileSystem, ""},
                    CommitFault{"sync_of_the_disk_new_folder", true, FileOperation::SyncFileSystem, ""},
                    CommitFault{"disk_full_on_one_file_of_a_new_folder", true, FileOperation::Write, "/c.ini"},
                    CommitFault{"rename_of_the_new_folder", true, FileOperation::Rename, "pl-PL"}),
    [](const auto& info) { return std::string(info.param.name); });

// A run killed mid-batch leaves temporaries that the next batch in the folder
// clears; a batch going on beside it keeps its own, and both end whole.
TEST_F(Batch, ClearsWhatAKilledBatchLeftButNotWhatARunningOneHolds) {
    const Lines targets = targetsIn(dir.file("out"), 4);
    EXPECT_EQ(save(targets, "old"), Lines{});
    const Lines before = everythingIn(dir.path());
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ini::BatchCommit batch;
        for (const std::string& target : targets)
            batch.add(target, "cut");
        _exit(0); // killed before its commit: no destructor runs
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_NE(everythingIn(dir.path()), before) << "the killed batch left nothing";

    ini::BatchCommit running;
    running.add(targets[0], contentOf(targets[0], "running"));
    EXPECT_EQ(save(targets, "new"), Lines{});
    EXPECT_TRUE(running.commit().empty()) << "a batch lost its temporary to another";
    EXPECT_EQ(everythingIn(dir.path()), before);
    EXPECT_EQ(readBytes(targets[0]), contentOf(targets[0], "running"));
    EXPECT_EQ(readBytes(targets[1]), contentOf(targets[1], "new"));
}

// Two processes saving batches at once, into sibling new folders and into one
// existing folder, many times: each run's files are all in place, or the run
// reports them failed.
TEST_F(Batch, TwoProcessesAtOnceEachFindTheirWorkInPlace) {
    const auto run = [&](const std::string& folder, const std::string& word, bool newFolder) {
        const pid_t child = fork();
        if (child == 0) {
            // The child never goes back into the test: it would end it, and remove its folder, a second time.
            try {
                const Lines targets = targetsIn(folder, 26);
                for (int round = 0; round < 30; ++round) {
                    if (newFolder)
                        fs::remove_all(folder);
                    if (!save(targets, word, newFolder).empty())
                        _exit(2);
                    for (const std::string& target : targets) {
                        const std::string bytes = readBytes(target);
                        if (newFolder ? bytes != contentOf(target, word)
                                      : bytes != contentOf(target, "first") && bytes != contentOf(target, "second"))
                            _exit(3);
                    }
                }
            } catch (...) {
                _exit(4);
            }
            _exit(0);
        }
        return child;
    };
    for (const bool newFolders : {true, false}) {
        const std::string first = dir.file(newFolders ? "first" : "shared");
        const std::string second = dir.file(newFolders ? "second" : "shared");
        const pid_t children[] = {run(first, "first", newFolders), run(second, "second", newFolders)};
        for (const pid_t child : children) {
            ASSERT_GT(child, 0);
            int status = 0;
            ASSERT_EQ(waitpid(child, &status, 0), child);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
                << (newFolders ? "sibling new folders" : "one folder")
                << ": a file failed (2), was not the one saved (3) or a save threw (4): " << status;
        }
        for (const std::string& name : dir.names())
            EXPECT_FALSE(name.starts_with(".")) << "left behind: " << name;
    }
}

} // namespace
