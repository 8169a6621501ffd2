// The pack window's state over the main window's: counts that follow the
// dictionary, learning under the window's policy, saving every file.

#include "state/app_state.h"
#include "state/pack_state.h"

#include "scripted_dialogs.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

// Holds a temporary folder with two English files, an empty pl-PL folder and a dictionary that
// knows COM_SAVE only. Tests write their own Polish files and then drive the main window's state
// and the pack's state together.
class PackWindowState : public testing::Test {
protected:
    PackWindowState() {
        fs::create_directories(dir.file("en-GB/site"));
        fs::create_directories(dir.file("pl-PL"));
        dir.write("en-GB/a.ini", "COM_SAVE=\"Save\"\nCOM_CLOSE=\"Close\"\n");
        dir.write("en-GB/site/b.ini", "COM_SAVE=\"Save\"\n");
        dir.write("database.ini", "COM_SAVE=Zapisz\r\n");
        // The members are built before this body runs, so app was made while database.ini did not
        // exist yet. The dictionary has to be loaded by hand, and a test that rewrites
        // database.ini must load it again.
        app.loadDictionary();
    }
    // The Polish files: COM_SAVE differs from the dictionary, COM_CLOSE is new.
    void writePolish() {
        dir.write("pl-PL/a.ini", "COM_SAVE=\"Zachowaj\"\nCOM_CLOSE=\"Zamknij\"\n");
        dir.write("pl-PL/b.ini", "COM_SAVE=\"Zachowaj\"\n");
    }

    // The order of these members matters: app takes the folder's path and the dialogs, and pack
    // takes app, so each is declared after what it is built from.
    TempDir dir;
    ScriptedDialogs dialogs;
    ini::AppState app{dir.path(), dialogs};
    ini::PackState pack{app};
};

TEST_F(PackWindowState, CountsFollowTheDictionary) {
    ASSERT_TRUE(pack.openFolder(dir.file("en-GB")));
    ASSERT_EQ(pack.pack().size(), 2u);
    EXPECT_EQ(pack.pack().members()[1].file.relativeName, "site/b.ini");
    // a.ini has COM_SAVE and COM_CLOSE, and the dictionary holds only the first, so one of its two
    // entries is known.
    EXPECT_EQ(pack.counts()[0].known, 1u);
    EXPECT_EQ(pack.counts()[1].known, 1u);

    // The word is added through the main window, while the pack is neither reopened nor told. Its
    // counts must still go from 1 of 2 to 2 of 2.
    app.openFile(dir.file("en-GB/a.ini"));
    app.selectUnknownEntry(0); // COM_CLOSE
    app.setEdit2("Zamknij");
    app.addOneWord();
    EXPECT_EQ(pack.counts()[0].known, 2u);
    EXPECT_EQ(pack.counts()[0].percent(), 100);
}

TEST_F(PackWindowState, AStoppedOpenKeepsThePackShown) {
    ASSERT_TRUE(pack.openFolder(dir.file("en-GB")));
    writePolish();
    // A progress callback that returns false stops the reading. openFolder then returns false, and
    // the folder and members from the earlier open stay in place.
    EXPECT_FALSE(pack.openFolder(dir.file("pl-PL"), [](std::size_t, std::size_t) { return false; }));
    EXPECT_EQ(pack.folder(), dir.file("en-GB"));
    EXPECT_EQ(pack.pack().size(), 2u);
}

// One setting of the two check boxes with what learning must do under it. The answers are handed
// to the scripted dialogs, and questions is how many times the user is asked.
struct AskCase {
    const char* name;
    bool changeIfExists;
    bool askIfChange;
    std::deque<bool> answers;
    std::size_t questions;
    const char* saveValue; // COM_SAVE afterwards
};

// GoogleTest finds this overload by the argument's type and prints the case's name in a failure
// instead of the raw bytes of the struct.
void PrintTo(const AskCase& c, std::ostream* os) {
    *os << c.name;
}

class LearnPolicy : public PackWindowState, public testing::WithParamInterface<AskCase> {};

TEST_P(LearnPolicy, OneQuestionForTheWholeFolder) {
    writePolish();
    app.setCheckBox1(GetParam().changeIfExists);
    app.setCheckBox2(GetParam().askIfChange);
    dialogs.answers = GetParam().answers;
    const auto summary = pack.learnFolder(dir.file("pl-PL"));
    ASSERT_TRUE(summary);
    // COM_CLOSE is new and gets added in all four cases, since the boxes only decide about keys
    // the dictionary already holds.
    EXPECT_EQ(summary->added, 1u);
    ASSERT_EQ(dialogs.questions.size(), GetParam().questions);
    if (GetParam().questions > 0) {
        // Both Polish files carry COM_SAVE, yet the question counts one key, because it counts
        // keys and not lines.
        EXPECT_EQ(dialogs.questions[0], "1 key already in the dictionary has another translation. Replace them?");
        EXPECT_EQ(dialogs.details, std::vector<std::string>{"COM_SAVE: \"Zapisz\" \u2192 \"Zachowaj\"\n"});
    }
    // The list is sorted, so COM_CLOSE comes first although it was learned later.
    EXPECT_EQ(app.listBox3().lines(), (Lines{"COM_CLOSE=Zamknij", std::string("COM_SAVE=") + GetParam().saveValue}));
    EXPECT_EQ(app.licznik3(), "2");
}

// With changeIfExists off nothing is replaced and nothing asked. With it on, askIfChange decides
// whether the replacement waits for an answer, and a "no" leaves the same dictionary as Keep.
INSTANTIATE_TEST_SUITE_P(PackWindowState, LearnPolicy,
                         testing::Values(AskCase{"Keep", false, false, {}, 0, "Zapisz"},
                                         AskCase{"Replace", true, false, {}, 0, "Zachowaj"},
                                         AskCase{"AskYes", true, true, {true}, 1, "Zachowaj"},
                                         AskCase{"AskNo", true, true, {false}, 1, "Zapisz"}),
                         [](const testing::TestParamInfo<AskCase>& info) { return std::string(info.param.name); });

// The details list every key the answer decides, in the dictionary's order,
// with the translation held and the one learned, as the user reads them.
TEST_F(PackWindowState, TheQuestionListsTheKeysWithBothTranslations) {
    // The keys are written out of order on purpose: the details below must list COM_A before
    // COM_B.
    dir.write("database.ini", "COM_B=B\r\nCOM_A=Zapisz\r\nCOM_C=Bez zmian\r\n");
    app.loadDictionary();
    // COM_A comes twice, and the details show the later text, "Zapisz to", as the one that would
    // be learned. COM_C repeats what is held, so it is not counted and the question speaks of two
    // keys.
    dir.write("pl-PL/a.ini", "COM_B=\"B\xC3\xB3\"\nCOM_C=\"Bez zmian\"\nCOM_A=\"Zachowaj\"\nCOM_A=\"Zapisz to\"\n");
    app.setCheckBox1(true);
    app.setCheckBox2(true);
    dialogs.answers = {false};
    // Answering "no" is not a cancelled learn: a summary still comes back.
    ASSERT_TRUE(pack.learnFolder(dir.file("pl-PL")));
    ASSERT_EQ(dialogs.questions,
              std::vector<std::string>{"2 keys already in the dictionary have another translation. Replace them?"});
    EXPECT_EQ(dialogs.details, std::vector<std::string>{"COM_A: \"Zapisz\" \u2192 \"Zapisz to\"\n"
                                                        "COM_B: \"B\" \u2192 \"B\xC3\xB3\"\n"});
}

TEST_F(PackWindowState, NoQuestionWhenNoTranslationWouldChange) {
    // COM_SAVE has the text already held and COM_NEW is not in the dictionary, so the answer would
    // decide nothing and no question appears even with both boxes ticked.
    dir.write("pl-PL/a.ini", "COM_SAVE=\"Zapisz\"\nCOM_NEW=\"Nowy\"\n");
    app.setCheckBox1(true);
    app.setCheckBox2(true);
    ASSERT_TRUE(pack.learnFolder(dir.file("pl-PL")));
    EXPECT_TRUE(dialogs.questions.empty());
    EXPECT_EQ(app.listBox3().size(), 2u);
}

// "Change if exists" takes a folder's translations without their English:
// only a line whose text changes loses the record of what it was made from.
TEST_F(PackWindowState, LearningUnderChangeIfExistsKeepsTheRecordOfUnchangedLines) {
    // Both lines start with a recorded English text. No English folder is opened, so learning has
    // no new source to put in place of a record.
    dir.write("database.ini", "COM_SAVE=Zapisz\r\nCOM_CLOSE=Zamknij\r\n");
    dir.write("database.sources.ini", "COM_SAVE=\"Save\"\nCOM_CLOSE=\"Close\"\n");
    app.loadDictionary();
    dir.write("pl-PL/a.ini", "COM_SAVE=\"Zapisz\"\nCOM_CLOSE=\"Zamknij okno\"\n");
    app.setCheckBox1(true);
    ASSERT_TRUE(pack.learnFolder(dir.file("pl-PL")));
    ASSERT_TRUE(app.saveDictionary());
    // COM_CLOSE went from "Zamknij" to "Zamknij okno", so its record is gone; COM_SAVE was learned
    // with the same text and keeps its own.
    EXPECT_EQ(readBytes(dir.file("database.sources.ini")), "COM_SAVE=\"Save\"\n");
}

// As "learn --source" does with the folder open as the English.
TEST_F(PackWindowState, LearningRecordsTheEnglishOfTheFolderOpenAndSkipsRefusedFiles) {
    ASSERT_TRUE(pack.openFolder(dir.file("en-GB")));
    dir.write("pl-PL/a.ini", "COM_SAVE=\"Zachowaj\"\nCOM_CLOSE=\"Zamknij\"\n");
    dir.write("pl-PL/b.ini", "COM_NEW=\"Nowy\"\n");
    // The value of COM_HALF contains a line break, so the whole file is skipped and the key must
    // not show up in the dictionary.
    dir.write("pl-PL/c.ini", "COM_HALF=\"P\xC3\xB3\nl\"\n");
    const auto learnt = pack.learnFolder(dir.file("pl-PL"));
    ASSERT_TRUE(learnt);
    EXPECT_EQ(app.listBox3().lines(), (Lines{"COM_CLOSE=Zamknij", "COM_NEW=Nowy", "COM_SAVE=Zapisz"}));
    // b.ini is learned but has no English: the open folder has site/b.ini, and the sub-folder is
    // part of the name that pairs. The note gives the path where the English was looked for.
    EXPECT_EQ(learnt->notes, "1 file Joomla 5 would not load (not learned):\nc.ini: line 2: the value of COM_HALF "
                             "(line 1) runs over two lines\n\n1 file without English (learned without a source):\n" +
                                 dir.file("en-GB/b.ini"));
    app.saveDictionary();
    // Only COM_CLOSE gets a source. COM_SAVE kept its old line, "Zapisz", so the English beside
    // "Zachowaj" is not recorded for it, and COM_NEW came from the file without English.
    EXPECT_EQ(readBytes(dir.file("database.sources.ini")), "COM_CLOSE=\"Close\"\n");
}

// A file that words a key otherwise than the dictionary keeps its wording of
// its own; undo of the learn takes that back with the lines, redo brings it.
TEST_F(PackWindowState, UndoAndDeleteAllTakeTheFilesOwnTranslationsWithTheLines) {
    writePolish();
    // The boxes are left as they start, so the dictionary keeps COM_SAVE=Zapisz and the files'
    // "Zachowaj" goes to database.files.ini.
    ASSERT_TRUE(pack.learnFolder(dir.file("pl-PL")));
    ASSERT_TRUE(app.saveDictionary());
    const std::string learned = readBytes(dir.file("database.files.ini"));
    ASSERT_NE(learned.find("COM_SAVE=Zachowaj"), std::string::npos) << learned;

    app.undo();
    // The learn was already saved, so undoing it leaves the dictionary different from the disk and
    // it must count as unsaved again. Otherwise the next save could leave the learned lines in the
    // files.
    EXPECT_TRUE(app.dictionary().unsaved());
    ASSERT_TRUE(app.saveDictionary());
    EXPECT_EQ(readBytes(dir.file("database.ini")), "COM_SAVE=Zapisz\r\n");
    EXPECT_EQ(readBytes(dir.file("database.files.ini")).find("Zachowaj"), std::string::npos);

    app.redo();
    ASSERT_TRUE(app.saveDictionary());
    // Compared byte for byte with the file saved after the learn, so redo must restore the files'
    // own wordings in full and in the same order.
    EXPECT_EQ(readBytes(dir.file("database.files.ini")), learned);

    // "Delete All" empties them with the lines, and its undo gives them back.
    app.deleteAll();
    ASSERT_TRUE(app.saveDictionary());
    EXPECT_EQ(readBytes(dir.file("database.files.ini")).find("Zachowaj"), std::string::npos);
    app.undo();
    ASSERT_TRUE(app.saveDictionary());
    EXPECT_EQ(readBytes(dir.file("database.files.ini")), learned);
}

// What a file keeps of its own is what its copy is written with, and checked with.
TEST_F(PackWindowState, ChecksTakeTheFilesOwnTranslations) {
    dir.write("en-GB/a.ini", "COM_SAVE=\"Save %s\"\n");
    dir.write("database.ini", "COM_SAVE=Zapisz %s\r\n");
    app.loadDictionary();
    ASSERT_TRUE(pack.openFolder(dir.file("en-GB")));
    ASSERT_EQ(pack.checkCounts()[0].errors(), 0u);

    // The dictionary's "Zapisz %s" fits the English with its one %s. This file's own wording has
    // two, and it pairs with en-GB/a.ini, so the error must show up on that member.
    dir.write("pl-PL/a.ini", "COM_SAVE=\"Zapisz %s %s\"\n");
    ASSERT_TRUE(pack.learnFolder(dir.file("pl-PL")));
    ASSERT_EQ(app.listBox3().lines(), (Lines{"COM_SAVE=Zapisz %s"})) << "the dictionary keeps its line";
    EXPECT_EQ(pack.checkCounts()[0].errors(), 1u);
    app.undo();
    // Undo removes the file's own wording, and the check is made with the dictionary's line again.
    EXPECT_EQ(pack.checkCounts()[0].errors(), 0u);
}

// One English worded two ways across the written copies, a file's own wording included.
TEST_F(PackWindowState, ConsistencyTakesTheFilesOwnTranslations) {
    // Now the two English files hold different keys, COM_SAVE and JSAVE, with the same English
    // "Save". Both are translated "Zapisz", so at first there is nothing inconsistent.
    dir.write("en-GB/site/b.ini", "JSAVE=\"Save\"\n");
    dir.write("database.ini", "COM_SAVE=Zapisz\r\nJSAVE=Zapisz\r\n");
    app.loadDictionary();
    ASSERT_TRUE(pack.openFolder(dir.file("en-GB")));
    // Adds the consistency warnings of all members, so the test does not depend on which of the
    // two files the warning is put on.
    const auto consistencyWarnings = [&] {
        std::size_t sum = 0;
        for (const ini::PackCheckCounts& counts : pack.checkCounts())
            sum += counts.warningsOf[static_cast<std::size_t>(ini::Check::Consistency)];
        return sum;
    };
    ASSERT_EQ(consistencyWarnings(), 0u);

    // Only a.ini's own wording changes. Its copy would now say "Zachowaj" where the copy of
    // site/b.ini says "Zapisz" for the same English, which gives one warning.
    dir.write("pl-PL/a.ini", "COM_SAVE=\"Zachowaj\"\n");
    ASSERT_TRUE(pack.learnFolder(dir.file("pl-PL")));
    ASSERT_EQ(app.listBox3().lines(), (Lines{"COM_SAVE=Zapisz", "JSAVE=Zapisz"})) << "the dictionary keeps its lines";
    EXPECT_EQ(consistencyWarnings(), 1u);
    app.undo();
    EXPECT_EQ(consistencyWarnings(), 0u);
}

TEST_F(PackWindowState, SaveAllTakesTheQuotesOfTheWindow) {
    ASSERT_TRUE(pack.openFolder(dir.file("en-GB")));
    // The same box that rules the main window's saving is used by saveAll: with it off the line is
    // written as COM_SAVE=Zapisz, without quotes around the value.
    app.setCheckBox3(false);
    const auto result = pack.saveAll(dir.file("out"));
    EXPECT_TRUE(result.failures.empty());
    EXPECT_TRUE(readBytes(dir.file("out/site/b.ini")).ends_with("\r\n\r\nCOM_SAVE=Zapisz\r\n"));
    // Without a folder each copy goes next to its source under the translated__ prefix, in the
    // source's own sub-folder.
    const auto beside = pack.saveAll(std::nullopt);
    EXPECT_EQ(beside.saved, (Lines{dir.file("en-GB/translated__a.ini"), dir.file("en-GB/site/translated__b.ini")}));
    EXPECT_EQ(ini::saveFailuresText(beside), "");
}

} // namespace
