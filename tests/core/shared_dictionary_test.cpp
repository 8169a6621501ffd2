// Two runs on one dictionary: the lock beside it, the window's save over a
// file another run wrote, and a save that fails half-way.

#include "dictionary/dictionary.h"
#include "io/file_error.h"
#include "io/file_lock.h"
#include "io/file_system.h"
#include "state/app_state.h"

#include "scripted_dialogs.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using namespace std::chrono_literals;
using Lines = std::vector<std::string>;

TEST(FileLockTest, AHeldLockNamesItsHolderAndAnAbandonedOneIsTakenOver) {
    TempDir dir;
    const std::string database = dir.file("database.ini");
    {
        const ini::FileLock held(database, 0ms);
        EXPECT_EQ(readBytes(database + ".lock"), std::to_string(getpid()) + "\n");
        try {
            const ini::FileLock second(database, 60ms);
            FAIL() << "a second hold was given";
        } catch (const ini::FileError& error) {
            EXPECT_EQ(std::string(error.what()), "In use by process " + std::to_string(getpid()) + ", which holds \"" +
                                                     database + ".lock\"; try again when it has finished");
        }
    }
    EXPECT_EQ(dir.names(), Lines{});
    // The file of a process that died holds no lock of the system's.
    dir.write("database.ini.lock", "999999\n");
    { const ini::FileLock taken(database, 0ms); }
    EXPECT_EQ(dir.names(), Lines{});
}

// The window read the dictionary; another run wrote it since.
class WindowOverAnotherRun : public testing::Test {
protected:
    WindowOverAnotherRun() {
        dir.write("database.ini", "A=Jeden\r\nB=Dwa\r\nC=Trzy\r\nD=Cztery\r\n");
        dir.write("database.sources.ini", "A=\"One\"\nB=\"Two\"\nC=\"Three\"\nD=\"Four\"\n");
        app.loadDictionary();
        // The window changes A, deletes B and adds E with its English.
        app.openFile(dir.write("en.ini", "A=\"One!\"\nB=\"Two\"\nE=\"Five\"\n"));
        app.setCheckBox1(true);
        app.addAllWords();
        app.setListBox3Selection(1); // B
        app.deleteSelected();
        // The other run changes C, deletes D, adds F, and changes A and B its own way.
        ini::Dictionary other(dir.file("database.ini"));
        other.load();
        other.lines().assign({"A=Raz", "B=Dwa!", "C=Trzy!", "F=Sze\x9C\xE6"});
        other.sources().set("C", "Three!");
        other.sources().set("F", "Six");
        other.save();
    }
    TempDir dir;
    ScriptedDialogs dialogs;
    ini::AppState app{dir.path(), dialogs};
};

TEST_F(WindowOverAnotherRun, MergeKeepsTheWindowsChangesAndTakesTheOthers) {
    dialogs.choices = {ini::UserDialogs::Answer::Yes};
    ASSERT_TRUE(app.saveDictionary());
    ASSERT_EQ(dialogs.choiceQuestions.size(), 1u);
    EXPECT_TRUE(dialogs.choiceQuestions[0].text.starts_with("\"" + dir.file("database.ini") + "\" was changed"));
    EXPECT_EQ(readBytes(dir.file("database.ini")), "A=One!\r\nC=Trzy!\r\nE=Five\r\nF=Sze\x9C\xE6\r\n");
    // The record the same way: the window erased B's with its line; D's the other run left.
    const ini::SourceRecord record = ini::SourceRecord::load(dir.file("database.sources.ini"));
    EXPECT_EQ(record.size(), 5u);
    for (const auto& [key, english] :
         {std::pair{"A", "One!"}, {"C", "Three!"}, {"D", "Four"}, {"E", "Five"}, {"F", "Six"}})
        EXPECT_EQ(record.find(key), english) << key;
    // What is saved is what the window shows, and a second save asks nothing.
    EXPECT_EQ(app.listBox3().lines(), (Lines{"A=One!", "C=Trzy!", "E=Five", "F=Sze\x9C\xE6"}));
    ASSERT_TRUE(app.saveDictionary());
    EXPECT_EQ(dialogs.choiceQuestions.size(), 1u);
}

TEST(SharedDictionary, MergeKeepsTheFilesOwnTranslationsOfBothRuns) {
    TempDir dir;
    ScriptedDialogs dialogs;
    dir.write("database.ini", "A=Jeden\r\n");
    ini::AppState app{dir.path(), dialogs};
    app.loadDictionary();
    app.dictionary().fileTranslations().set("com_a.ini", "A", "A=Jedynka");
    ini::Dictionary other(dir.file("database.ini"));
    other.load();
    other.lines().assign({"A=Jeden", "B=Dwa"});
    other.fileTranslations().set("com_b.ini", "A", "A=Pierwszy");
    other.fileTranslations().set("com_a.ini", "A", "A=Raz");
    other.save();
    dialogs.choices = {ini::UserDialogs::Answer::Yes};
    ASSERT_TRUE(app.saveDictionary());
    ini::Dictionary saved(dir.file("database.ini"));
    saved.load();
    // The window's own line wins where both kept one; the other run's stays beside it.
    ASSERT_NE(saved.fileTranslations().find("com_a.ini", "A"), nullptr);
    EXPECT_EQ(*saved.fileTranslations().find("com_a.ini", "A"), "A=Jedynka");
    ASSERT_NE(saved.fileTranslations().find("com_b.ini", "A"), nullptr);
    EXPECT_EQ(*saved.fileTranslations().find("com_b.ini", "A"), "A=Pierwszy");
}

// The window's steps outlive the merge: undone and redone on the merged
// record, they take back and do again the window's records alone.
TEST_F(WindowOverAnotherRun, StepsBeforeTheMergeAreUndoneOnTheMergedRecord) {
    dialogs.choices = {ini::UserDialogs::Answer::Yes};
    ASSERT_TRUE(app.saveDictionary());
    const ini::SourceRecord& record = app.dictionary().sources();
    const std::string merged = record.text();
    for (const char* step : {"Merge Database", "Delete Selected", "Add All Words To Database As New Dictionary"}) {
        ASSERT_EQ(app.dictionary().history().undoName(), step);
        app.undo();
    }
    for (const auto& [key, english] : {std::pair{"A", "One"}, {"B", "Two"}, {"C", "Three!"}, {"F", "Six"}})
        EXPECT_EQ(record.find(key), english) << key;
    EXPECT_FALSE(record.find("E"));
    for (int step = 0; step < 3; ++step)
        app.redo();
    EXPECT_EQ(record.text(), merged);
}

TEST_F(WindowOverAnotherRun, OverwriteAndCancel) {
    dialogs.choices = {ini::UserDialogs::Answer::Cancel};
    const std::string other = readBytes(dir.file("database.ini"));
    EXPECT_FALSE(app.saveDictionary());
    EXPECT_EQ(readBytes(dir.file("database.ini")), other);
    dialogs.choices = {ini::UserDialogs::Answer::No};
    ASSERT_TRUE(app.saveDictionary());
    EXPECT_EQ(readBytes(dir.file("database.ini")), "A=One!\r\nC=Trzy\r\nD=Cztery\r\nE=Five\r\n");
}

// A failed save of any of the files leaves them all as they were: the record
// never speaks of a translation the dictionary does not hold. Every file is
// written before any is put in place, so a write that fails touches none.
struct HalfSave {
    const char* name;
    const char* failing;
    ini::FileOperation op;
};

void PrintTo(const HalfSave& c, std::ostream* os) {
    *os << c.name;
}

class HalfSaved : public testing::TestWithParam<HalfSave> {};

TEST_P(HalfSaved, AFailedSaveLeavesThePairAsItWas) {
    TempDir dir;
    const std::string database = dir.write("database.ini", "A=Stary\r\n");
    const std::string sources = dir.write("database.sources.ini", "A=\"Old\"\n");
    const std::string files = dir.write("database.files.ini", "[site/a.ini]\r\nA=Dawny\r\n");
    ini::Dictionary dictionary(database);
    dictionary.load();
    dictionary.lines().assign({"A=Nowy", "B=Drugi"});
    dictionary.sources().set("A", "New");
    dictionary.sources().set("B", "Second");
    dictionary.fileTranslations().set("site/a.ini", "A", "A=W\xB3asny");
    const std::string failing = dir.file(GetParam().failing);
    ini::setFileFaultHook([&](ini::FileOperation op, const std::string& path) {
        const bool temporaryOfFailing = path.find("/." + std::string(GetParam().failing) + ".") != std::string::npos;
        return op == GetParam().op && (ini::followLinks(path) == failing || temporaryOfFailing) ? ENOSPC : 0;
    });
    EXPECT_THROW(dictionary.save(), ini::FileError);
    ini::setFileFaultHook({});
    EXPECT_EQ(dictionary.savingPath(), failing);
    EXPECT_EQ(readBytes(database), "A=Stary\r\n");
    EXPECT_EQ(readBytes(sources), "A=\"Old\"\n");
    EXPECT_EQ(readBytes(files), "[site/a.ini]\r\nA=Dawny\r\n");
    EXPECT_TRUE(dictionary.unsaved());
    EXPECT_EQ(dir.names(), (std::vector<std::string>{"database.files.ini", "database.ini", "database.sources.ini"}));
    // Saved again once the disk has room.
    dictionary.save();
    EXPECT_EQ(readBytes(database), "A=Nowy\r\nB=Drugi\r\n");
    EXPECT_EQ(readBytes(sources), "A=\"New\"\nB=\"Second\"\n");
    EXPECT_EQ(readBytes(files), "[site/a.ini]\r\nA=W\xB3asny\r\n");
}

INSTANTIATE_TEST_SUITE_P(
    SharedDictionary, HalfSaved,
    testing::Values(HalfSave{"Dictionary", "database.ini", ini::FileOperation::Rename},
                    HalfSave{"Record", "database.sources.ini", ini::FileOperation::Rename},
                    HalfSave{"FilesOwnTranslations", "database.files.ini", ini::FileOperation::Rename},
                    HalfSave{"DictionaryWrite", "database.ini", ini::FileOperation::Write},
                    HalfSave{"RecordWrite", "database.sources.ini", ini::FileOperation::Write},
                    HalfSave{"FilesOwnTranslationsWrite", "database.files.ini", ini::FileOperation::Write}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SharedDictionary, ADictionaryEditedByHandKeepsTheRecordOfItsKeys) {
    TempDir dir;
    dir.write("database.ini", "A=Jeden\r\nC=Trzy\r\n"); // B taken out, C changed by hand
    dir.write("database.sources.ini", "A=\"One\"\nB=\"Two\"\nC=\"Three\"\n");
    ini::Dictionary dictionary(dir.file("database.ini"));
    dictionary.load();
    dictionary.lines().append("D=Cztery");
    dictionary.sources().set("D", "Four");
    dictionary.save();
    const ini::SourceRecord record = ini::SourceRecord::load(dir.file("database.sources.ini"));
    EXPECT_EQ(record.find("A"), "One");
    EXPECT_EQ(record.find("C"), "Three");
    EXPECT_EQ(record.find("D"), "Four");
}

} // namespace
