#include "io/file_error.h"
#include "io/file_system.h"
#include "state/app_state.h"

#include "file_faults.h"
#include "scripted_dialogs.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

class DictionaryStore : public testing::Test {
protected:
    void TearDown() override { ini::setFileFaultHook({}); }

    TempDir dir;
    ScriptedDialogs dialogs;
};

TEST_F(DictionaryStore, WithoutDatabaseIniTheDictionaryStartsEmpty) {
    ini::AppState state(dir.path(), dialogs);
    state.FormCreate();
    EXPECT_TRUE(state.listBox3().empty());
    EXPECT_EQ(state.licznik1(), "0");
    EXPECT_EQ(state.licznik2(), "0");
    EXPECT_EQ(state.licznik3(), "0");
    EXPECT_TRUE(dir.names().empty());
}

TEST_F(DictionaryStore, LoadShowsTheLinesInFileOrder) {
    // Every line break of a list file, an empty and a malformed line, and a
    // byte-order mark that stays part of the first line.
    dir.write("database.ini", "\xEF\xBB\xBF"
                              "b=2\r\n\r\nA=1\nmalformed\rC=3\r\n\na=0");
    ini::AppState state(dir.path(), dialogs);
    state.FormCreate();
    EXPECT_EQ(state.listBox3().lines(), (Lines{"\xEF\xBB\xBF"
                                               "b=2",
                                               "", "A=1", "malformed", "C=3", "", "a=0"}));
    EXPECT_FALSE(state.listBox3().isSorted());
    EXPECT_EQ(state.licznik3(), "7");
}

TEST_F(DictionaryStore, SaveAndRestartReproduceTheLines) {
    const std::string database = dir.write("database.ini", "b=2\n\nA=1\rc=3");
    ini::AppState first(dir.path(), dialogs);
    first.FormCreate();
    first.Button12Click();
    EXPECT_EQ(readBytes(database), "b=2\r\n\r\nA=1\r\nc=3\r\n");

    ini::AppState second(dir.path(), dialogs);
    second.FormCreate();
    EXPECT_EQ(second.listBox3().lines(), (Lines{"b=2", "", "A=1", "c=3"}));

    // Saved in the order the list has when saving: sorted after a comparison.
    second.porownajzbaza();
    second.Button12Click();
    ini::AppState third(dir.path(), dialogs);
    third.FormCreate();
    EXPECT_EQ(third.listBox3().lines(), (Lines{"", "A=1", "b=2", "c=3"}));
    EXPECT_EQ(dir.names(), Lines{"database.ini"});
}

TEST_F(DictionaryStore, SaveRefreshesTheCounters) {
    dir.write("database.ini", "a=1\r\nb=2\r\n");
    ini::AppState state(dir.path(), dialogs);
    state.LoadDictionary();
    EXPECT_EQ(state.licznik3(), "0");
    state.Button12Click();
    EXPECT_EQ(state.licznik3(), "2");
}

TEST_F(DictionaryStore, EmptyDictionarySavesAnEmptyFile) {
    ini::AppState state(dir.path(), dialogs);
    state.FormCreate();
    state.Button12Click();
    EXPECT_EQ(readBytes(dir.file("database.ini")), "");
}

TEST_F(DictionaryStore, DatabaseIniThatCannotBeReadGivesTheOpenMessage) {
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
        failEvery(c.failing, c.err);
        ini::AppState state(programDir.path(), dialogs);
        try {
            state.FormCreate();
            ADD_FAILURE() << "no error";
        } catch (const ini::FileError& error) {
            EXPECT_EQ(error.what(), "Cannot open file \"" + database + "\". " + c.reason);
        }
        EXPECT_TRUE(state.listBox3().empty());
        EXPECT_EQ(state.licznik3(), "0");
    }
}

TEST_F(DictionaryStore, SavingAfterAFailedLoadKeepsTheUnreadFileAside) {
    dir.write("database.ini", "old=1\r\n");
    failEvery(ini::FileOperation::Open, EACCES);
    ini::AppState state(dir.path(), dialogs);
    EXPECT_THROW(state.FormCreate(), ini::FileError);
    ini::setFileFaultHook({});

    state.Button12Click();
    EXPECT_EQ(readBytes(dir.file("database.ini")), "");
    EXPECT_EQ(readBytes(state.unreadableDictionaryPath()), "old=1\r\n");
    // Only the first save moves it: the next one must not overwrite it.
    state.Button12Click();
    EXPECT_EQ(readBytes(state.unreadableDictionaryPath()), "old=1\r\n");
}

TEST_F(DictionaryStore, FailedSaveKeepsTheOldFileAndTheCounters) {
    const std::string database = dir.write("database.ini", "a=1\r\n\r\nb=2\r\n");
    ini::AppState state(dir.path(), dialogs);
    state.LoadDictionary();
    failEvery(ini::FileOperation::Rename, EACCES);
    try {
        state.Button12Click();
        ADD_FAILURE() << "no error";
    } catch (const ini::FileError& error) {
        EXPECT_STREQ(error.what(), "File access denied");
    }
    EXPECT_EQ(readBytes(database), "a=1\r\n\r\nb=2\r\n");
    EXPECT_EQ(dir.names(), Lines{"database.ini"});
    EXPECT_EQ(state.licznik3(), "0");
    EXPECT_EQ(state.listBox3().size(), 3u);
}

} // namespace
