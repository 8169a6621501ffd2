/*
 * Checks loading and saving of database.ini through the application state, with real files in a
 * temporary folder and scripted dialogs in place of the user's answers. Plain cases come first: a
 * missing file, the order of lines, line breaks, counters and an empty save. The rest make reading
 * or saving fail, mostly through a file fault hook whose return value is the errno to report, 0
 * meaning no failure. They then check that the list, the counters and the files on disk stayed as
 * they should. The hook outlasts the call that sets it, so a test that saves after a failed load
 * clears it in between.
 */
#include "io/file_error.h"
#include "io/file_system.h"
#include "state/app_state.h"

#include "file_faults.h"
#include "scripted_dialogs.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <new>
#include <ostream>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

class DictionaryStore : public testing::Test {
protected:
    // Clears the hook after the test, also when an assertion ended it early; otherwise the faults
    // would carry over into the next test.
    void TearDown() override { ini::setFileFaultHook({}); }

    TempDir dir;
    ScriptedDialogs dialogs;
};

TEST_F(DictionaryStore, WithoutDatabaseIniTheDictionaryStartsEmpty) {
    ini::AppState state(dir.path(), dialogs);
    state.loadDictionary();
    EXPECT_TRUE(state.listBox3().empty());
    EXPECT_EQ(state.licznik1(), "0");
    EXPECT_EQ(state.licznik2(), "0");
    EXPECT_EQ(state.licznik3(), "0");
    // A missing file is no error, and loading must not create one.
    EXPECT_TRUE(dir.names().empty());
}

TEST_F(DictionaryStore, LoadShowsTheLinesInFileOrder) {
    // Every line break of a list file, an empty and a malformed line, and a
    // byte-order mark that stays part of the first line.
    dir.write("database.ini", "\xEF\xBB\xBF"
                              "b=2\r\n\r\nA=1\nmalformed\rC=3\r\n\na=0");
    ini::AppState state(dir.path(), dialogs);
    state.loadDictionary();
    // CR LF counts as one break, lone CR and lone LF as one each. So C=3 followed by CR LF and LF
    // gives one empty line after it, and a=0 counts although no break ends it.
    EXPECT_EQ(state.listBox3().lines(), (Lines{"\xEF\xBB\xBF"
                                               "b=2",
                                               "", "A=1", "malformed", "C=3", "", "a=0"}));
    // Loading keeps the file's order; b=2 stands before A=1.
    EXPECT_FALSE(state.listBox3().isSorted());
    // Empty and malformed lines are counted too, which makes seven.
    EXPECT_EQ(state.licznik3(), "7");
}

TEST_F(DictionaryStore, SaveAndRestartReproduceTheLines) {
    const std::string database = dir.write("database.ini", "b=2\n\nA=1\rc=3");
    ini::AppState first(dir.path(), dialogs);
    first.loadDictionary();
    first.saveDictionary();
    // Whatever breaks the file had, the save writes CR LF, and the last line gains one as well.
    EXPECT_EQ(readBytes(database), "b=2\r\n\r\nA=1\r\nc=3\r\n");

    ini::AppState second(dir.path(), dialogs);
    second.loadDictionary();
    EXPECT_EQ(second.listBox3().lines(), (Lines{"b=2", "", "A=1", "c=3"}));

    // Saved in the order the list has when saving: sorted after a comparison.
    second.porownajzbaza();
    second.saveDictionary();
    ini::AppState third(dir.path(), dialogs);
    third.loadDictionary();
    EXPECT_EQ(third.listBox3().lines(), (Lines{"", "A=1", "b=2", "c=3"}));
    // No temporary file or copy may remain after the saves.
    EXPECT_EQ(dir.names(), Lines{"database.ini"});
}

TEST_F(DictionaryStore, TheCounterFollowsTheLoadedDictionary) {
    dir.write("database.ini", "a=1\r\nb=2\r\n");
    ini::AppState state(dir.path(), dialogs);
    // Creating the state does not read the file yet; the counter moves with the load.
    EXPECT_EQ(state.licznik3(), "0");
    state.loadDictionary();
    EXPECT_EQ(state.licznik3(), "2");
    state.saveDictionary();
    EXPECT_EQ(state.licznik3(), "2");
}

TEST_F(DictionaryStore, EmptyDictionarySavesAnEmptyFile) {
    ini::AppState state(dir.path(), dialogs);
    state.loadDictionary();
    state.saveDictionary();
    // With no lines the file holds no bytes at all, not even a line break.
    EXPECT_EQ(readBytes(dir.file("database.ini")), "");
}

TEST_F(DictionaryStore, DatabaseIniThatCannotBeReadGivesTheOpenMessage) {
    // A row either puts a folder where the file should be or makes one operation fail on an
    // ordinary file. The reason is the system's text expected at the end of the message.
    struct Case {
        const char* name;
        bool folder;
        ini::FileOperation failing;
        int err;
        std::string reason;
    };
    const Case cases[] = {
        {"folder", true, ini::FileOperation::Open, 0, "Is a directory"},
        {"unreadable", false, ini::FileOperation::Open, EACCES, "Permission denied"},
        {"read fails", false, ini::FileOperation::Read, EIO, "Input/output error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir programDir;
        const std::string database = programDir.file("database.ini");
        if (c.folder)
            std::filesystem::create_directory(database);
        else
            programDir.write("database.ini", "a=1\r\n");
        // The folder row passes 0, which injects nothing: its error comes from the folder itself.
        failEvery(c.failing, c.err);
        ini::AppState state(programDir.path(), dialogs);
        try {
            state.loadDictionary();
            // Records a failure without leaving the test, so the remaining rows still run.
            ADD_FAILURE() << "no error";
        } catch (const ini::FileError& error) {
            EXPECT_EQ(error.what(), "Cannot open file \"" + database + "\". " + c.reason);
        }
        EXPECT_TRUE(state.listBox3().empty());
        EXPECT_EQ(state.licznik3(), "0");
    }
}

// How reading database.ini may fail; each load fails and the file stays as it was.
struct FailedLoad {
    // Also becomes the suffix of the test's name, so it may hold only letters, digits and
    // underscores.
    const char* name;
    std::function<void()> inject; // sets the fault hook
};

void PrintTo(const FailedLoad& c, std::ostream* os) {
    *os << c.name;
}

// Joins the fixture's folder, dialogs and clean-up with a parameter, so each way of failing runs
// as a test of its own.
class AfterAFailedLoad : public DictionaryStore, public testing::WithParamInterface<FailedLoad> {};

// The unread dictionary is the user's work: the next save sets it aside, says
// where, and only then writes the list the window holds.
TEST_P(AfterAFailedLoad, TheNextSaveKeepsTheUnreadFileAsideAndSaysWhere) {
    std::string saved;
    // About 369,000 bytes, so that the file takes more than one read and the case that fails on
    // the second read has one to fail on.
    for (int i = 0; i < 20000; ++i)
        saved += "KEY_" + std::to_string(i) + "=warto\xB6\xE6\r\n";
    dir.write("database.ini", saved);
    // Occupies the first name for a file set aside; the save has to move on to the name ending in
    // .1 and leave this one untouched.
    dir.write("database.ini.unreadable", "kept by an earlier start");
    GetParam().inject();
    ini::AppState state(dir.path(), dialogs);
    // Any exception will do, since one case throws std::bad_alloc from the hook and the others
    // report an errno.
    EXPECT_ANY_THROW(state.loadDictionary());
    // The save below has to work, so the fault ends here.
    ini::setFileFaultHook({});
    EXPECT_TRUE(state.listBox3().empty());

    state.saveDictionary();
    const std::string aside = dir.file("database.ini.unreadable.1");
    EXPECT_EQ(readBytes(aside), saved);
    EXPECT_EQ(readBytes(dir.file("database.ini.unreadable")), "kept by an earlier start");
    // The failed load left the list empty, so the new database.ini is empty as well.
    EXPECT_EQ(readBytes(dir.file("database.ini")), "");
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_NE(dialogs.messages[0].text.find("\"" + aside + "\""), std::string::npos) << dialogs.messages[0].text;
    // Only the first save moves it: the next one writes database.ini alone.
    state.saveDictionary();
    EXPECT_EQ(readBytes(aside), saved);
    EXPECT_EQ(dialogs.messages.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    DictionaryStore, AfterAFailedLoad,
    testing::Values(FailedLoad{"unreadable", [] { failEvery(ini::FileOperation::Open, EACCES); }},
                    FailedLoad{"read_fails_part_way",
                               [] {
                                   int reads = 0;
                                   // The counter is captured by value and the lambda is mutable
                                   // because the hook runs after this function has returned, when
                                   // a reference to reads would dangle. The first read succeeds
                                   // and the second gives EIO.
                                   ini::setFileFaultHook([reads](ini::FileOperation op, const std::string&) mutable {
                                       return op == ini::FileOperation::Read && ++reads == 2 ? EIO : 0;
                                   });
                               }},
                    FailedLoad{"memory_exhausted",
                               [] {
                                   ini::setFileFaultHook([](ini::FileOperation op, const std::string&) -> int {
                                       // Throwing from within the read stands in for running out
                                       // of memory, a failure that carries no errno.
                                       if (op == ini::FileOperation::Read)
                                           throw std::bad_alloc();
                                       return 0;
                                   });
                               }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DictionaryStore, FailedLoadLeavesTheDictionaryAsItWas) {
    dir.write("database.ini", "a=1\r\nb=2\r\n");
    ini::AppState state(dir.path(), dialogs);
    state.loadDictionary();
    // 131,072 bytes, again too much for one read: the first succeeds and the second fails.
    dir.write("database.ini", std::string(1 << 17, 'x'));
    int reads = 0;
    ini::setFileFaultHook([&reads](ini::FileOperation op, const std::string&) {
        return op == ini::FileOperation::Read && ++reads == 2 ? EIO : 0;
    });
    EXPECT_THROW(state.loadDictionary(), ini::FileError);
    // What the first read delivered must not reach the list. A load may replace the lines only
    // once the file has been read whole.
    EXPECT_EQ(state.listBox3().lines(), (Lines{"a=1", "b=2"}));
}

// A FIFO (or a link to one) is never read, so start-up does not wait for a
// writer; the save that follows leaves it where it is and says why.
TEST_F(DictionaryStore, FifoDatabaseIniIsReportedAtStartUpAndNeverReplaced) {
    for (const bool throughLink : {false, true}) {
        SCOPED_TRACE(throughLink ? "link to a FIFO" : "FIFO");
        TempDir programDir;
        // With a link, the FIFO is called pipe and database.ini points to it; without one,
        // database.ini is the FIFO.
        const std::string fifo = programDir.file(throughLink ? "pipe" : "database.ini");
        ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
        if (throughLink)
            std::filesystem::create_symlink(fifo, programDir.file("database.ini"));
        // The save names the file the link leads to, while the load's message names database.ini
        // itself.
        const std::string refused = "\"" + fifo + "\" is not a regular file";
        ini::AppState state(programDir.path(), dialogs);
        try {
            state.loadDictionary();
            ADD_FAILURE() << "no error";
        } catch (const ini::FileError& error) {
            EXPECT_EQ(std::string(error.what()),
                      "Cannot open file \"" + programDir.file("database.ini") + "\". Not a regular file");
        }
        EXPECT_TRUE(state.listBox3().empty());

        try {
            state.saveDictionary();
            ADD_FAILURE() << "saved over a FIFO";
        } catch (const ini::FileError& error) {
            EXPECT_EQ(std::string(error.what()), refused);
        }
        struct stat st {};
        // stat follows the link, so one check covers both rounds: what database.ini leads to is
        // still a FIFO.
        ASSERT_EQ(::stat(programDir.file("database.ini").c_str(), &st), 0);
        EXPECT_TRUE(S_ISFIFO(st.st_mode));
        // No copy set aside and no temporary file: just the FIFO, plus the link if there is one.
        EXPECT_EQ(programDir.names().size(), throughLink ? 2u : 1u);
    }
}

TEST_F(DictionaryStore, FailedSaveKeepsTheOldFileAndTheCounters) {
    const std::string database = dir.write("database.ini", "a=1\r\n\r\nb=2\r\n");
    ini::AppState state(dir.path(), dialogs);
    state.loadDictionary();
    // Rename is the step that would put the new file in place, so failing there tests a save whose
    // contents are already written.
    failEvery(ini::FileOperation::Rename, EACCES);
    try {
        state.saveDictionary();
        ADD_FAILURE() << "no error";
    } catch (const ini::FileError& error) {
        EXPECT_STREQ(error.what(), "File access denied");
    }
    EXPECT_EQ(readBytes(database), "a=1\r\n\r\nb=2\r\n");
    // The temporary file of the failed save is removed too.
    EXPECT_EQ(dir.names(), Lines{"database.ini"});
    EXPECT_EQ(state.licznik3(), "3");
    EXPECT_EQ(state.listBox3().size(), 3u);
}

} // namespace
