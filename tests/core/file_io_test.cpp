/*
 * Exercises loading, saving and batch replacement of files in a real temporary folder, together
 * with the codes and messages that errno values turn into. Failures are forced through hooks that
 * the file code consults at its steps: a hook returns the errno to fail with, or 0 to let the step
 * go on. The hooks belong to the whole process, so the FileIo fixture takes the fault hook away
 * after each test. Tests of failed saves compare the error, the bytes of the old file and the
 * names in the folder, since a forgotten temporary shows up only in that listing.
 */
#include "entry/entry_rules.h"
#include "io/batch_commit.h"
#include "io/file_error.h"
#include "io/file_system.h"
#include "io/list_file.h"
#include "io/run_temporaries.h"
#include "io/text_lines.h"

#include "file_faults.h"
#include "temp_dir.h"
#include "unprivileged.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <new>
#include <ostream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// The message is a std::string so that EXPECT_EQ compares the text and not two addresses.
struct ErrnoCase {
    const char* name;
    int err;
    int code;
    std::string message;
};

void PrintTo(const ErrnoCase& c, std::ostream* os) {
    *os << c.name;
}

class SystemError : public testing::TestWithParam<ErrnoCase> {};

// The errno is kept beside the code because the mapping loses it: EACCES, EPERM, EISDIR and EROFS
// all turn into code 5.
TEST_P(SystemError, MapsOntoTheProgramsCode) {
    const ErrnoCase& c = GetParam();
    const ini::FileError error = ini::FileError::fromErrno(c.err);
    EXPECT_EQ(error.code(), c.code);
    EXPECT_EQ(error.what(), c.message);
    EXPECT_EQ(error.systemError(), c.err);
}

// An errno without a code of its own passes through as its number, so EPIPE gives 32 and "I/O
// error 32". The expected 32 and 18 rest on the errno numbers of Linux.
INSTANTIATE_TEST_SUITE_P(
    FileError, SystemError,
    testing::Values(
        ErrnoCase{"ENOENT", ENOENT, 2, "File not found"}, ErrnoCase{"ENOTDIR", ENOTDIR, 3, "Invalid filename"},
        ErrnoCase{"ENAMETOOLONG", ENAMETOOLONG, 3, "Invalid filename"},
        ErrnoCase{"EMFILE", EMFILE, 4, "Too many open files"}, ErrnoCase{"ENFILE", ENFILE, 4, "Too many open files"},
        ErrnoCase{"EACCES", EACCES, 5, "File access denied"}, ErrnoCase{"EPERM", EPERM, 5, "File access denied"},
        ErrnoCase{"EISDIR", EISDIR, 5, "File access denied"}, ErrnoCase{"EROFS", EROFS, 5, "File access denied"},
        ErrnoCase{"ENOSPC", ENOSPC, 101, "Disk full"}, ErrnoCase{"EDQUOT", EDQUOT, 101, "Disk full"},
        ErrnoCase{"EPIPE", EPIPE, 32, "I/O error 32"}, ErrnoCase{"EXDEV", EXDEV, 18, "I/O error 18"}),
    [](const auto& info) { return std::string(info.param.name); });

// Codes 100 and 106 are not reached from any errno in the table above, so their texts are checked
// directly. A code without a text, such as 1, falls back to its number.
TEST(FileError, MessagesOfTheCodes) {
    const std::pair<int, const char*> table[] = {
        {2, "File not found"},
        {3, "Invalid filename"},
        {4, "Too many open files"},
        {5, "File access denied"},
        {100, "Read beyond end of file"},
        {101, "Disk full"},
        {106, "Invalid numeric input"},
        {32, "I/O error 32"},
        {1, "I/O error 1"},
    };
    for (const auto& [code, message] : table)
        EXPECT_EQ(ini::fileErrorMessage(code), message) << code;
}

// These messages give the system's own reason, while the code stays the program's: ENOENT reads
// "No such file or directory" here and still has code 2.
TEST(FileError, ListFileMessagesNameTheExpandedPathAndTheReason) {
    const std::string here = std::filesystem::current_path().string();
    // The relative path is completed from the current folder, and "sub/.." is folded away although
    // the test makes no folder of that name.
    const ini::FileError open = ini::FileError::cannotOpen("sub/../database.ini", ENOENT);
    EXPECT_EQ(open.what(), "Cannot open file \"" + here + "/database.ini\". No such file or directory");
    EXPECT_EQ(open.code(), 2);

    const ini::FileError create = ini::FileError::cannotCreate("/srv/x/translation.ini", EACCES);
    EXPECT_EQ(create.what(), std::string("Cannot create file \"/srv/x/translation.ini\". Permission denied"));
    EXPECT_EQ(create.code(), 5);
}

class FileIo : public testing::Test {
protected:
    // GoogleTest calls this even when a failed assertion has ended the test early. A hook left
    // behind would break the next test and could refer to variables that are gone.
    void TearDown() override { ini::setFileFaultHook({}); }

    TempDir dir;
};

// The last line gets its CR LF too, and the empty line in the middle survives the round trip as a
// bare CR LF.
TEST_F(FileIo, ListFileLoadsWhatSavingWrote) {
    const std::string path = dir.file("list.ini");
    ini::saveListFile(path, {"a=1", "", "b=2"});
    EXPECT_EQ(readBytes(path), "a=1\r\n\r\nb=2\r\n");
    EXPECT_EQ(ini::loadListFile(path), (Lines{"a=1", "", "b=2"}));

    // This overwrites the list saved above. No lines must leave zero bytes, and zero bytes must
    // load as no lines, not as one empty line.
    ini::saveTextFile(path, {});
    EXPECT_EQ(readBytes(path), "");
    EXPECT_EQ(ini::loadListFile(path), Lines{});
}

TEST_F(FileIo, ListFileThatCannotBeReadGivesTheOpenMessage) {
    const std::string missing = dir.file("missing.ini");
    const std::string folder = dir.file("folder.ini");
    std::filesystem::create_directory(folder);
    // The file itself stays readable. The table injects EACCES instead of changing the mode,
    // because mode bits would not stop a test run as root.
    const std::string locked = dir.write("locked.ini", "a=1\r\n");

    struct Case {
        const char* name;
        std::string path;
        ini::FileOperation failing;
        int err; // 0: the file system's own failure
        int code;
        std::string reason;
    };
    // A failure while reading is reported with the same "Cannot open file" text as a failed open.
    // EIO has no code of its own, so the errno itself is expected as the code.
    const Case cases[] = {
        {"missing", missing, ini::FileOperation::Open, 0, 2, "No such file or directory"},
        {"folder", folder, ini::FileOperation::Open, 0, 5, "Is a directory"},
        {"unreadable", locked, ini::FileOperation::Open, EACCES, 5, "Permission denied"},
        {"read fails", locked, ini::FileOperation::Read, EIO, EIO, "Input/output error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        failEvery(c.failing, c.err);
        try {
            ini::loadListFile(c.path);
            // Reached only when nothing was thrown. Without it a load that succeeds would pass the
            // test in silence.
            ADD_FAILURE() << "no error";
        } catch (const ini::FileError& error) {
            EXPECT_EQ(error.what(), "Cannot open file \"" + c.path + "\". " + c.reason);
            EXPECT_EQ(error.code(), c.code);
        }
    }
}

// With both flags false the target is an ordinary old file. The reason is used for saveListFile
// only; the message expected from saveTextFile follows from the code.
struct FailedSave {
    const char* name;
    ini::FileOperation failing;
    int err;       // 0: no injected failure, the target itself is at fault
    bool isFolder; // the target is a folder
    bool inMissingFolder;
    int code;
    std::string reason;
};

void PrintTo(const FailedSave& c, std::ostream* os) {
    *os << c.name;
}

// FileIo already derives from testing::Test, so only the parameter interface is added.
// TestWithParam would bring in a second Test base.
class FailedSaveTest : public FileIo, public testing::WithParamInterface<FailedSave> {};

// Both savers go through the same atomic replacement; each failure leaves the
// old file as it was and no temporary file behind.
TEST_P(FailedSaveTest, KeepsTheOldFile) {
    const FailedSave& c = GetParam();
    std::string path = dir.file("database.ini");
    if (c.isFolder)
        std::filesystem::create_directory(path);
    else if (c.inMissingFolder)
        path = dir.file("missing/database.ini");
    else
        dir.write("database.ini", "old=1\r\nold=2\r\n");
    // Taken once the target stands and before any save, so a temporary left by either saver, or a
    // missing folder created on the way, shows as a difference at the end.
    const std::vector<std::string> before = dir.names();
    failEvery(c.failing, c.err);

    try {
        ini::saveTextFile(path, {"new=1"});
        ADD_FAILURE() << "no error from saveTextFile";
    } catch (const ini::FileError& error) {
        EXPECT_EQ(error.code(), c.code);
        EXPECT_EQ(error.what(), ini::fileErrorMessage(c.code));
    }
    // The second saver meets the same target after the first has failed. Its message differs: for
    // ENOSPC saveTextFile says "Disk full", while this one names the path and "No space left on
    // device".
    try {
        ini::saveListFile(path, {"new=1"});
        ADD_FAILURE() << "no error from saveListFile";
    } catch (const ini::FileError& error) {
        EXPECT_EQ(error.code(), c.code);
        EXPECT_EQ(error.what(), "Cannot create file \"" + path + "\". " + c.reason);
    }

    EXPECT_EQ(dir.names(), before);
    if (c.isFolder) {
        EXPECT_TRUE(std::filesystem::is_directory(path));
    } else if (!c.inMissingFolder) {
        EXPECT_EQ(readBytes(path), "old=1\r\nold=2\r\n");
    }
}

// Some file systems report a full disk or quota only at sync or close, so a failure there has to
// count as a failed save as well. In the last two rows err is 0, and the failure comes from the
// target itself.
INSTANTIATE_TEST_SUITE_P(
    FileIo, FailedSaveTest,
    testing::Values(
        FailedSave{"create_fails", ini::FileOperation::Create, EACCES, false, false, 5, "Permission denied"},
        FailedSave{"write_fails", ini::FileOperation::Write, ENOSPC, false, false, 101, "No space left on device"},
        FailedSave{"sync_fails", ini::FileOperation::Sync, EDQUOT, false, false, 101, "Disk quota exceeded"},
        FailedSave{"close_fails", ini::FileOperation::Close, EDQUOT, false, false, 101, "Disk quota exceeded"},
        FailedSave{"rename_fails", ini::FileOperation::Rename, EACCES, false, false, 5, "Permission denied"},
        FailedSave{"target_is_a_folder", ini::FileOperation::Open, 0, true, false, 5, "Is a directory"},
        FailedSave{"missing_folder", ini::FileOperation::Open, 0, false, true, 2, "No such file or directory"}),
    [](const auto& info) { return std::string(info.param.name); });

// The mask drops the file type and keeps the permission bits together with set-uid, set-gid and
// sticky.
mode_t modeOf(const std::string& path) {
    struct stat st {};
    ::stat(path.c_str(), &st);
    return st.st_mode & 07777;
}

TEST_F(FileIo, ReplacementKeepsTheModeOfTheOldFile) {
    // A fixed umask makes the results independent of the environment. It would cut 0666 down to
    // 0644, so a replacement that still has 0666 shows that the old mode was applied on purpose.
    // The umask holds for the whole process and is put back at the end.
    const mode_t oldMask = ::umask(022);
    for (const mode_t mode : {mode_t{0600}, mode_t{0666}, mode_t{0640}}) {
        const std::string path = dir.write("kept.ini", "old\r\n");
        ::chmod(path.c_str(), mode);
        ini::saveTextFile(path, {"new"});
        EXPECT_EQ(modeOf(path), mode) << std::oct << mode;
        EXPECT_EQ(readBytes(path), "new\r\n");
    }
    // A new file gets what the umask leaves.
    const std::string fresh = dir.file("fresh.ini");
    ini::saveTextFile(fresh, {"new"});
    EXPECT_EQ(modeOf(fresh), mode_t{0644});
    ::umask(oldMask);
}

// A save clears beside its file what saves and batches that were killed left
// there, and nothing of a run still going on, nor anything not provably left
// by a run of this program.
TEST_F(FileIo, SaveClearsOnlyTheTemporariesOfRunsThatEnded) {
    const std::string path = dir.write("database.ini", "old\r\n");
    // Four runs, told apart by their tokens: two that ended and two still going on. Only a lock
    // that is held marks a run as alive; the lock file of killedAfterLock exists, but nobody holds
    // it.
    const std::string killed = "0123456789abcdef";
    const std::string killedAfterLock = "00000000000000aa";
    const std::string running = "fedcba9876543210";
    const std::string runningBatch = "ffffffffffffff00";
    // The functions that build these names return full paths, while dir.write takes a name inside
    // the folder.
    const auto name = [](const std::string& fullPath) { return ini::ostatniczlon(fullPath); };
    dir.write(name(ini::saveTemporaryOf(path, killed)), "cut mid-li");
    dir.write(name(ini::batchTemporaryOf(dir.file("a.ini"), killed)), "cut");
    dir.write(name(ini::batchLockIn(dir.path(), killedAfterLock)), "");
    dir.write(name(ini::batchTemporaryOf(dir.file("b.ini"), killedAfterLock)), "cut");
    // A temporary of a batch can also be a folder, so clearing has to remove one that still has a
    // file in it.
    std::filesystem::create_directory(ini::batchTemporaryOf(dir.file("pl-PL"), killedAfterLock));
    dir.write(name(ini::batchTemporaryOf(dir.file("pl-PL"), killedAfterLock)) + "/c.ini", "whole");

    // The lock must last in the caller's HeldLock after the descriptor is closed. ASSERT_EQ leaves
    // only this lambda, not the test.
    const auto hold = [](const std::string& file, ini::HeldLock& lock) {
        int fd = -1;
        ASSERT_EQ(ini::createLocked(file, fd, lock), 0);
        ::close(fd);
    };
    // A save locks its own temporary file. A batch holds one separate lock file, which also
    // protects its a.ini temporary, written below without any lock of its own.
    ini::HeldLock saveGoingOn;
    ini::HeldLock batchGoingOn;
    hold(ini::saveTemporaryOf(path, running), saveGoingOn);
    hold(ini::batchLockIn(dir.path(), runningBatch), batchGoingOn);
    dir.write(name(ini::batchTemporaryOf(dir.file("a.ini"), runningBatch)), "being written");
    dir.write("database.ini.tmp", "not named by this program");
    dir.write(".notes.ini-translator-save", "no token");

    // What should remain is the listing without the names that carry a dead run's token. The
    // comparison at the end therefore also catches a temporary left by the new save itself.
    std::vector<std::string> kept = dir.names();
    std::erase_if(kept, [&](const std::string& n) {
        return n.find(killed) != std::string::npos || n.find(killedAfterLock) != std::string::npos;
    });
    ini::saveTextFile(path, {"new"});
    EXPECT_EQ(readBytes(path), "new\r\n");
    EXPECT_EQ(dir.names(), kept);
}

// Two runs never make the same names, even where one was forked from the
// other after it had made some.
TEST(RunToken, AForkedProcessMakesTokensOfItsOwn) {
    // Made before the fork so that whatever state the generator keeps is already set up and gets
    // copied. Tokens drawn from that copied state alone would come out equal in both processes.
    const std::string before = ini::newRunToken();
    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const std::string token = ini::newRunToken();
        // _exit skips the exit handlers and the buffered output inherited from the test program,
        // which the child must not run or print a second time.
        _exit(::write(pipeEnds[1], token.data(), token.size()) == static_cast<ssize_t>(token.size()) ? 0 : 1);
    }
    const std::string mine = ini::newRunToken();
    std::string theirs(mine.size(), '\0');
    const ssize_t got = ::read(pipeEnds[0], theirs.data(), theirs.size());
    ::close(pipeEnds[0]);
    ::close(pipeEnds[1]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // A short read would leave NUL bytes in the buffer, and the tokens would then differ for the
    // wrong reason.
    ASSERT_EQ(got, static_cast<ssize_t>(mine.size()));
    EXPECT_NE(theirs, mine);
    EXPECT_NE(mine, before);
}

// A rename onto the link's own name would replace the link and leave the real file old, so the
// save has to work on the path the link leads to.
TEST_F(FileIo, SaveThroughALinkReplacesTheFileItPointsTo) {
    std::filesystem::create_directory(dir.file("real"));
    const std::string real = dir.write("real/database.ini", "old\r\n");
    std::filesystem::create_symlink(real, dir.file("database.ini"));
    ini::saveTextFile(dir.file("database.ini"), {"new"});
    EXPECT_TRUE(std::filesystem::is_symlink(dir.file("database.ini")));
    EXPECT_EQ(readBytes(real), "new\r\n");
    EXPECT_EQ(dir.names(), (std::vector<std::string>{"database.ini", "real"}));
}

TEST_F(FileIo, WriteProtectedFileIsNotReplaced) {
    // The folder may be written: only the file's own protection stops the save.
    ::chmod(dir.path().c_str(), 0777);
    const std::string path = dir.write("database.ini", "old\r\n");
    ::chmod(path.c_str(), 0444);
    // Renaming over a file needs write permission on the folder only, so the system would allow
    // this replacement and the save has to look at the file's own mode. The lambda's number is the
    // result that comes back: 0 for a refusal with code 5, 1 for a replaced file, 2 for another
    // error.
    const int status = exitStatusAsUser([&] {
        try {
            ini::saveTextFile(path, {"new"});
            return 1; // a write-protected file was replaced
        } catch (const ini::FileError& e) {
            return e.code() == 5 ? 0 : 2;
        }
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(readBytes(path), "old\r\n");
    EXPECT_EQ(dir.names(), std::vector<std::string>{"database.ini"});
}

using ini::FileOperation;

// The defaulted comparison lets EXPECT_EQ compare the whole recorded sequence at once, order and
// paths included.
struct Call {
    FileOperation op;
    std::string path;
    bool operator==(const Call&) const = default;
};

void PrintTo(const Call& c, std::ostream* os) {
    *os << static_cast<int>(c.op) << " " << c.path;
}

TEST_F(FileIo, SaveRunsItsStepsInTheOrderThatKeepsTheOldFileUntilTheNewOneIsOnDisk) {
    const std::string path = dir.write("database.ini", "old\r\n");
    std::vector<Call> calls;
    // Returning 0 lets each step really happen, so the hook only records.
    ini::setFileFaultHook([&](FileOperation op, const std::string& p) {
        calls.push_back({op, p});
        return 0;
    });
    ini::saveTextFile(path, {"new"});
    ASSERT_FALSE(calls.empty());
    // The temporary's name is not known beforehand, so it is taken from the first call and then
    // required in the steps up to the close.
    const std::string temp = calls.front().path;
    EXPECT_TRUE(temp.starts_with(dir.file(".database.ini."))) << temp;
    // The data is synced before the rename, as otherwise a crash could leave the final name on a
    // file whose content never reached the disk. Syncing the folder last makes the rename itself
    // durable.
    EXPECT_EQ(calls, (std::vector<Call>{{FileOperation::Create, temp},
                                        {FileOperation::Write, temp},
                                        {FileOperation::Sync, temp},
                                        {FileOperation::Close, temp},
                                        {FileOperation::Rename, path},
                                        {FileOperation::SyncFolder, dir.path()}}));
}

TEST_F(FileIo, ShortWritesAndInterruptedCallsStillSaveAndReadEveryByte) {
    std::vector<std::string> lines;
    for (int i = 0; i < 3000; ++i)
        lines.push_back("KEY_" + std::to_string(i) + "=warto\xB6\xE6 " + std::to_string(i * 7919));
    const std::string path = dir.write("database.ini", "old\r\n");
    int call = 0;
    // Every other write, sync and read is interrupted, and each write passes on a few bytes only.
    ini::setFileFaultHook([&](FileOperation op, const std::string&) {
        // The counter moves only for these three operations, because && stops before ++call for
        // the others. Every second counted call fails, so a retry right after an interruption goes
        // through. Close is left out, since it must not be repeated.
        const bool interruptible = op == FileOperation::Write || op == FileOperation::Sync || op == FileOperation::Read;
        return interruptible && ++call % 2 == 0 ? EINTR : 0;
    });
    std::size_t writes = 0;
    ini::setWriteSizeHook([&](std::size_t asked) {
        ++writes;
        // The first write passes 2 bytes, the second 3, and so on. The result is at least 1 for a
        // write that asks for something, so the save always moves forward, and min keeps it within
        // what was asked.
        return std::min<std::size_t>(asked, 1 + writes % 4093);
    });
    ini::saveTextFile(path, lines);
    // TearDown clears the fault hook only, so this one has to be removed here.
    ini::setWriteSizeHook({});
    // Makes sure that the save really went out in many parts and the hook was not passed by.
    EXPECT_GT(writes, 10u);
    EXPECT_EQ(ini::loadListFile(path), lines);
    // The hook stayed on through the load above so that reads were interrupted too.
    ini::setFileFaultHook({});
    EXPECT_EQ(readBytes(path), ini::joinCrLf(lines));
    EXPECT_EQ(dir.names(), std::vector<std::string>{"database.ini"});
}

// Pieces of every size give the file's bytes end to end, each but the last
// ending with a line end and no CR LF cut in two.
TEST_F(FileIo, ReadInPiecesCutsOnlyAfterWholeLineEnds) {
    // The texts mix CR LF, lone CR and lone LF, also doubled and at the very end, where a cut is
    // easiest to get wrong.
    const std::string texts[] = {"",           "A=1",        "A=1\n", "A=1\r\nB=2\r\n", "A\rB\r\n\r\nC\n\nD",
                                 "\r\r\n\n\r", "long line\r"};
    for (const std::string& text : texts) {
        const std::string path = dir.write("pieces.ini", text);
        // Sizes run from a single byte to one more than the text, so the limit falls at every
        // position once and also beyond the end.
        for (std::size_t size = 1; size <= text.size() + 1; ++size) {
            SCOPED_TRACE(testing::PrintToString(text) + " in pieces of " + std::to_string(size));
            std::vector<std::string> pieces;
            ini::readFilePieces(
                path, [&](std::string_view piece) { pieces.emplace_back(piece); }, size);
            std::string joined;
            for (std::size_t i = 0; i < pieces.size(); ++i) {
                // No piece may be empty, so an empty file must give no piece at all.
                EXPECT_FALSE(pieces[i].empty());
                if (i + 1 < pieces.size()) {
                    const char last = pieces[i].back();
                    // A piece may end in CR only if the next does not start with LF. With
                    // "A=1\r\nB=2\r\n" and size 4 the limit falls between the two, and the pair
                    // must still stay together.
                    EXPECT_TRUE(last == '\n' || (last == '\r' && pieces[i + 1].front() != '\n')) << i;
                }
                joined += pieces[i];
            }
            EXPECT_EQ(joined, text);
        }
    }
}

// By the time of the sync the temporary exists and is written. The exception is not a FileError,
// so the clean-up has to work for whatever passes through, not just for reported file errors.
TEST_F(FileIo, SaveThatThrowsHalfWayLeavesTheOldFileAndNoTemporary) {
    const std::string path = dir.write("database.ini", "old\r\n");
    ini::setFileFaultHook([](FileOperation op, const std::string&) -> int {
        if (op == FileOperation::Sync)
            throw std::bad_alloc();
        return 0;
    });
    EXPECT_THROW(ini::saveTextFile(path, {"new"}), std::bad_alloc);
    EXPECT_EQ(readBytes(path), "old\r\n");
    EXPECT_EQ(dir.names(), std::vector<std::string>{"database.ini"});
}

// On Linux the descriptor is released even when close reports EINTR. Closing again could hit a
// descriptor opened meanwhile, and treating it as a failure would throw away a finished save.
TEST_F(FileIo, InterruptedCloseCountsAsDone) {
    const std::string path = dir.file("database.ini");
    failEvery(FileOperation::Close, EINTR);
    ini::saveTextFile(path, {"new"});
    EXPECT_EQ(readBytes(path), "new\r\n");
}

// What stands at a path: a FIFO, a socket-like node or a folder, reached
// directly or through a link.
struct NodeCase {
    const char* name;
    bool throughLink;
    mode_t kind; // S_IFIFO or S_IFDIR
};

void PrintTo(const NodeCase& c, std::ostream* os) {
    *os << c.name;
}

class NotARegularFile : public FileIo, public testing::WithParamInterface<NodeCase> {
protected:
    // Makes the node and returns the path the program is given.
    std::string prepare() {
        const NodeCase& c = GetParam();
        const std::string node = dir.file("node");
        if (c.kind == S_IFDIR)
            std::filesystem::create_directory(node);
        else
            EXPECT_EQ(::mkfifo(node.c_str(), 0644), 0);
        if (!c.throughLink)
            return node;
        std::filesystem::create_symlink(node, dir.file("database.ini"));
        return dir.file("database.ini");
    }
    // lstat looks at the node itself. Had a save renamed its file over it, the type would now be
    // that of a regular file.
    void expectNodeUntouched() {
        struct stat st {};
        ASSERT_EQ(::lstat(dir.file("node").c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & S_IFMT, GetParam().kind);
        if (GetParam().throughLink)
            EXPECT_TRUE(std::filesystem::is_symlink(dir.file("database.ini")));
        EXPECT_FALSE(std::filesystem::exists(dir.file("node.tmp")));
    }
};

// A plain open of a FIFO waits until the other end is opened, so code that does not check the type
// first would hang here instead of failing.
TEST_P(NotARegularFile, IsNeitherWaitedOnNorReplaced) {
    const std::string path = prepare();
    const bool fifo = GetParam().kind == S_IFIFO;
    const std::string refused = fifo ? "\"" + path + "\" is not a regular file" : "File access denied";
    try {
        ini::readFileBytes(path);
        ADD_FAILURE() << "read";
    } catch (const ini::FileError& error) {
        EXPECT_EQ(error.what(), fifo ? refused : "File access denied");
    }
    try {
        ini::readFilePieces(path, [](std::string_view) {});
        ADD_FAILURE() << "read in pieces";
    } catch (const ini::FileError& error) {
        EXPECT_EQ(error.what(), fifo ? refused : "File access denied");
    }
    for (const bool list : {false, true}) {
        try {
            (list ? ini::saveListFile : ini::saveTextFile)(path, {"new"});
            ADD_FAILURE() << "saved";
        } catch (const ini::FileError& error) {
            // The two savers name different paths when a link leads to the FIFO: saveListFile the
            // path it was given, saveTextFile the node behind the link. For a folder only the code
            // is compared.
            EXPECT_EQ(error.code(), 5);
            if (fifo && list)
                EXPECT_EQ(std::string(error.what()), "Cannot create file \"" + path + "\". Not a regular file");
            else if (fifo)
                EXPECT_EQ(std::string(error.what()), "\"" + dir.file("node") + "\" is not a regular file");
        }
    }
    expectNodeUntouched();
}

// A folder reached directly is covered by the target_is_a_folder row of FailedSaveTest.
INSTANTIATE_TEST_SUITE_P(FileIo, NotARegularFile,
                         testing::Values(NodeCase{"fifo", false, S_IFIFO}, NodeCase{"link_to_fifo", true, S_IFIFO},
                                         NodeCase{"link_to_folder", true, S_IFDIR}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FileIo, SaveThroughADanglingLinkCreatesTheFileItPointsTo) {
    std::filesystem::create_directory(dir.file("real"));
    // The link's text is relative, so it counts from the folder of the link and not from the
    // current one. Its target does not exist yet and must be worked out without being opened.
    std::filesystem::create_symlink("real/database.ini", dir.file("database.ini"));
    ini::saveTextFile(dir.file("database.ini"), {"new"});
    EXPECT_TRUE(std::filesystem::is_symlink(dir.file("database.ini")));
    EXPECT_EQ(readBytes(dir.file("real/database.ini")), "new\r\n");
}

TEST_F(FileIo, MovingAsideNeverReplacesAFileKeptAsideBefore) {
    const std::string aside = dir.write("database.ini.unreadable", "first");
    dir.write("database.ini.unreadable.1", "second");
    dir.write("database.ini", "third");
    // The wanted name and ".1" are taken, so the file goes to ".2". The returned path is the only
    // way for the caller to learn which name was used.
    EXPECT_EQ(ini::moveAside(dir.file("database.ini"), aside), aside + ".2");
    EXPECT_EQ(readBytes(aside), "first");
    EXPECT_EQ(readBytes(aside + ".1"), "second");
    EXPECT_EQ(readBytes(aside + ".2"), "third");
    EXPECT_FALSE(std::filesystem::exists(dir.file("database.ini")));
}

TEST_F(FileIo, BatchSavesThroughLinksAndRefusesWhatIsNoRegularFile) {
    std::filesystem::create_directory(dir.file("real"));
    const std::string real = dir.write("real/a.ini", "old a");
    std::filesystem::create_symlink(real, dir.file("a.ini"));
    const std::string fifo = dir.file("b.ini");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    ini::BatchCommit batch;
    batch.add(dir.file("a.ini"), "new a");
    try {
        // The refusal comes from add, before anything is written, and must leave the batch usable:
        // a.ini, added earlier, is still committed below.
        batch.add(fifo, "new b");
        ADD_FAILURE() << "a FIFO was taken for a file";
    } catch (const ini::FileError& error) {
        EXPECT_EQ(std::string(error.what()), "\"" + fifo + "\" is not a regular file");
    }
    EXPECT_TRUE(batch.commit().empty());
    EXPECT_TRUE(std::filesystem::is_symlink(dir.file("a.ini")));
    EXPECT_EQ(readBytes(real), "new a");
    EXPECT_TRUE(std::filesystem::is_fifo(fifo));
    // The listing also shows that the batch left neither its lock file nor a temporary in this
    // folder.
    EXPECT_EQ(dir.names(), (std::vector<std::string>{"a.ini", "b.ini", "real"}));
}

} // namespace
