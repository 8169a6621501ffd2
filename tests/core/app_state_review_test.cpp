// What the program remembers of the English behind each translation: which
// commands record it, what a save writes, and the states of a loaded file
// when its English has changed since.

#include "entry/entry_rules.h"
#include "io/file_error.h"
#include "io/file_system.h"
#include "io/text_lines.h"
#include "pack/language_pack.h"
#include "pack/pack_learning.h"
#include "review/entry_states.h"
#include "scripted_dialogs.h"
#include "state/app_state.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using ini::EntryState;
using Lines = std::vector<std::string>;
using States = std::map<std::string, EntryState>;

constexpr EntryState untranslated = EntryState::Untranslated;
constexpr EntryState review = EntryState::NeedsReview;
constexpr EntryState translated = EntryState::Translated;

class AppStateReview : public ::testing::Test {
protected:
    TempDir dir;
    ScriptedDialogs dialogs;
    std::unique_ptr<ini::AppState> state;

    void SetUp() override { restart(); }
    void TearDown() override { ini::setFileFaultHook({}); }

    // A new run of the program on the files in the folder.
    void restart() {
        state.reset();
        state = std::make_unique<ini::AppState>(dir.path(), dialogs);
        state->loadDictionary();
    }
    void open(const Lines& lines) { state->openFile(dir.write("en-GB.com_test.ini", ini::joinCrLf(lines))); }
    void replacePolicy() {
        state->setCheckBox1(true);
        state->setCheckBox2(false);
    }
    void askPolicy() {
        state->setCheckBox1(true);
        state->setCheckBox2(true);
    }
    long rowOf(const std::string& key) const {
        const auto& lines = state->listBox1().lines();
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (lines[i].starts_with(key + "="))
                return static_cast<long>(i);
        ADD_FAILURE() << key;
        return -1;
    }
    // Types a translation for the entry of the key and adds it.
    void translate(const std::string& key, const std::string& text) {
        state->selectEntry(rowOf(key));
        state->setEdit2(text);
        state->addOneWord();
    }
    void deleteLineOf(const std::string& key) {
        const auto& lines = state->listBox3().lines();
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (lines[i].starts_with(key + "="))
                state->setListBox3Selection(static_cast<long>(i));
        state->deleteSelected();
    }
    States states() {
        States byKey;
        const auto& found = state->entryStates();
        for (std::size_t i = 0; i < found.size(); ++i)
            byKey[ini::lewyprawy('l', state->listBox1()[i])] = found[i];
        return byKey;
    }
    std::string record() const { return readBytes(dir.file("database.sources.ini")); }
};

const Lines release1 = {"A=\"Save\"", "B=\"Save & Close\"", "C=\"Cancel\"", "D=\"%s items\""};
// B and D have new English; C keeps its English (its translation changes); E is new.
const Lines release2 = {"A=\"Save\"", "B=\"Save &amp; Close\"", "C=\"Cancel\"", "D=\"%1$s items in %2$s\"",
                        "E=\"New\""};

TEST_F(AppStateReview, ANewReleaseMarksExactlyTheEntriesWhoseEnglishChanged) {
    open(release1);
    translate("A", "Zapisz");
    translate("B", "Zapisz i zamknij");
    translate("C", "Anuluj");
    translate("D", "%s pozycji");
    state->saveDictionary();
    EXPECT_EQ(readBytes(dir.file("database.ini")),
              "A=Zapisz\r\nB=Zapisz i zamknij\r\nC=Anuluj\r\nD=%s pozycji\r\n"); // as it always was
    EXPECT_EQ(record(), "A=\"Save\"\nB=\"Save & Close\"\nC=\"Cancel\"\nD=\"%s items\"\n");

    restart();
    open(release2);
    EXPECT_EQ(states(),
              (States{{"A", translated}, {"B", review}, {"C", translated}, {"D", review}, {"E", untranslated}}));
    const auto counts = state->stateCounts();
    EXPECT_EQ(counts.needsReview, 2u);
    EXPECT_EQ(counts.untranslated, 1u);
    EXPECT_EQ(state->recordedEnglish(static_cast<std::size_t>(rowOf("D"))), "%s items");

    // A better translation of unchanged English keeps the entry translated.
    replacePolicy();
    translate("C", "Anuluj zmiany");
    EXPECT_EQ(states()["C"], translated);
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(AppStateReview, SaveAsWritesTheSameWithOrWithoutARecord) {
    open(release1);
    translate("B", "Zapisz i zamknij");
    state->saveDictionary();
    restart();
    open(release2);
    ASSERT_EQ(states()["B"], review);
    state->saveTranslation();
    const std::string withRecord = readBytes(dir.file("translated__en-GB.com_test.ini"));
    std::filesystem::remove(dir.file("database.sources.ini"));
    restart();
    open(release2);
    EXPECT_EQ(states()["B"], translated);
    state->saveTranslation();
    // The header's date may have moved on by a second; the entries are what matters.
    const auto body = [](const std::string& text) { return text.substr(text.find("A=")); };
    EXPECT_EQ(body(readBytes(dir.file("translated__en-GB.com_test.ini"))), body(withRecord));
}

TEST_F(AppStateReview, OnlyLinesThatGoInRecordTheirEnglish) {
    open(release1);
    state->addAllWords(); // every entry, with its English as the translation
    state->saveDictionary();
    restart();
    open(release2);
    ASSERT_EQ(states()["B"], review);

    // Keep: the lines stay, and so do their records.
    state->addAllWords();
    EXPECT_EQ(states(),
              (States{{"A", translated}, {"B", review}, {"C", translated}, {"D", review}, {"E", translated}}));
    // Ask: No leaves B for review, Yes takes D's English of now.
    askPolicy();
    dialogs.answers = {true /* A */, false /* B */, true /* C */, true /* D */, true /* E */};
    state->addAllWords();
    EXPECT_EQ(states()["B"], review);
    EXPECT_EQ(states()["D"], translated);
    // Replace: everything goes in with the English of now.
    replacePolicy();
    state->addAllWords();
    EXPECT_EQ(state->stateCounts().needsReview, 0u);
    state->saveDictionary();
    EXPECT_EQ(record(), "A=\"Save\"\nB=\"Save &amp; Close\"\nC=\"Cancel\"\nD=\"%1$s items in %2$s\"\nE=\"New\"\n");
}

// A file whose English differs from the record keeps its own; reviewing the
// entry there takes the English of now for it, which the record then holds.
TEST_F(AppStateReview, ReviewingAnEntryWithTheFilesOwnEnglishEndsItsReview) {
    dir.write("database.ini", "B=Zapisz i zamknij\r\n");
    dir.write("database.sources.ini", "B=\"Save and close\"\n");
    dir.write("database.files.ini", "{}\r\nB=Save &amp; Close\r\n");
    restart();
    open(release1);
    ASSERT_EQ(states()["B"], review);

    state->selectNextToReview(rowOf("A")); // A is untranslated
    ASSERT_EQ(state->edit1(), "B");
    state->addOneWord();
    EXPECT_EQ(states()["B"], translated);
    ASSERT_TRUE(state->saveDictionary());
    EXPECT_EQ(record(), "B=\"Save & Close\"\n");
    EXPECT_EQ(readBytes(dir.file("database.files.ini")).find("B="), std::string::npos);

    state->undo();
    EXPECT_EQ(states()["B"], review);
}

TEST_F(AppStateReview, AddingTheUnknownWordsRecordsTheirEnglish) {
    open(release1);
    translate("A", "Zapisz");
    state->addUnknownWords();
    state->saveDictionary();
    EXPECT_EQ(record(), "A=\"Save\"\nB=\"Save & Close\"\nC=\"Cancel\"\nD=\"%s items\"\n");
}

TEST_F(AppStateReview, DeletingALineDeletesItsRecord) {
    open(release1);
    state->addAllWords();
    state->saveDictionary();
    restart();
    open(release2);
    deleteLineOf("B");
    EXPECT_EQ(states()["B"], untranslated);
    state->saveDictionary();
    EXPECT_EQ(record(), "A=\"Save\"\nC=\"Cancel\"\nD=\"%s items\"\n");
    // Translated again, B takes the English of now.
    translate("B", "Zapisz i zamknij");
    EXPECT_EQ(states()["B"], translated);

    state->deleteAll();
    state->saveDictionary();
    EXPECT_EQ(record(), "");
    EXPECT_EQ(readBytes(dir.file("database.ini")), "");
}

TEST_F(AppStateReview, NextToReviewWalksTheUntranslatedAndTheChangedAndWraps) {
    open(release1);
    state->addAllWords();
    state->saveDictionary();
    restart();
    open(release2); // sorted: A B C D E
    const auto walk = [&](long from) {
        state->selectNextToReview(from);
        return state->reviewRow();
    };
    EXPECT_EQ(walk(-1), rowOf("B"));
    EXPECT_TRUE(state->reviewing());
    EXPECT_EQ(state->edit1(), "B");
    EXPECT_EQ(state->edit2(), "Save & Close"); // the translation, for review
    EXPECT_EQ(walk(rowOf("B")), rowOf("D"));
    EXPECT_EQ(walk(rowOf("D")), rowOf("E"));
    EXPECT_FALSE(state->reviewing());
    EXPECT_EQ(state->edit2(), "New"); // an untranslated entry offers its English
    EXPECT_EQ(walk(rowOf("E")), rowOf("B"));

    // The reviewed translation goes in under the keep policy, made from the English of now.
    state->setEdit2("Zapisz i zamknij");
    state->addOneWord();
    EXPECT_EQ(states()["B"], translated);
    EXPECT_EQ(state->listBox3()[1], "B=Zapisz i zamknij");
    // Selecting an entry by hand ends the review: keep applies again.
    state->selectEntry(rowOf("D"));
    state->setEdit2("%1$s pozycji w %2$s");
    state->addOneWord();
    EXPECT_EQ(states()["D"], review);

    state->addAllWords();
    replacePolicy();
    state->addAllWords();
    state->selectEntry(rowOf("C"));
    state->selectNextToReview(rowOf("C"));
    EXPECT_EQ(state->edit1(), "C"); // nothing left: the selection stays
    EXPECT_EQ(state->reviewRow(), -1);
}

TEST_F(AppStateReview, WithoutARecordNothingNeedsReview) {
    dir.write("database.ini", "A=Zapisz\r\nB=Zapisz i zamknij\r\n");
    restart();
    open(release2);
    EXPECT_EQ(state->stateCounts().needsReview, 0u);
    EXPECT_TRUE(dialogs.messages.empty());
    // A run that changes nothing of the record leaves no file behind.
    state->saveDictionary();
    EXPECT_FALSE(std::filesystem::exists(dir.file("database.sources.ini")));
}

TEST_F(AppStateReview, AnUnreadableRecordIsReportedAndKeptAside) {
    dir.write("database.ini", "A=Zapisz\r\nB=Zapisz i zamknij\r\n");
    std::filesystem::create_directory(dir.file("database.sources.ini"));
    dir.write("database.sources.ini/inside", "kept");
    restart();
    EXPECT_EQ(state->listBox3().size(), 2u);
    open(release2);
    EXPECT_TRUE(dialogs.messages.empty()); // told when the states need the record, not by opening
    EXPECT_EQ(states()["B"], translated);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_NE(dialogs.messages[0].text.find("database.sources.ini"), std::string::npos);
    state->stateCounts();
    EXPECT_EQ(dialogs.messages.size(), 1u); // said once

    translate("C", "Anuluj");
    state->saveDictionary();
    EXPECT_EQ(readBytes(dir.file("database.sources.ini.unreadable/inside")), "kept");
    EXPECT_EQ(record(), "C=\"Cancel\"\n");
    EXPECT_EQ(readBytes(dir.file("database.ini")), "A=Zapisz\r\nB=Zapisz i zamknij\r\nC=Anuluj\r\n");
}

// A record that could not be read and is gone by the save: the file saved in
// its place is this run's, which the next save keeps nothing of aside.
TEST_F(AppStateReview, TheRecordSavedWhereAnUnreadableOneWasIsNotKeptAside) {
    dir.write("database.ini", "A=Zapisz\r\n");
    std::filesystem::create_directory(dir.file("database.sources.ini"));
    restart();
    open(release2);
    state->stateCounts();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    std::filesystem::remove(dir.file("database.sources.ini"));
    translate("C", "Anuluj");
    state->saveDictionary();
    translate("B", "Zapisz i zamknij");
    state->saveDictionary();
    EXPECT_FALSE(std::filesystem::exists(dir.file("database.sources.ini.unreadable")));
    EXPECT_EQ(record(), "C=\"Cancel\"\nB=\"Save &amp; Close\"\n");
}

// Opening reads the record ahead of the states; the states take the record
// as its file stands when they first need it, also when another run wrote it
// or it became unreadable in between.
TEST_F(AppStateReview, TheStatesTakeTheRecordAsItIsWhenFirstNeeded) {
    struct Case {
        const char* recordAfterOpen; // "": left as it was; nullptr: a folder in its place
        EntryState b;
        std::size_t messages;
    };
    const Case cases[] = {
        {"", review, 0},
        {"B=\"Save &amp; Close\"\n", translated, 0},
        {"A=\"Save\"\n", translated, 0},
        {nullptr, translated, 1},
    };
    for (const Case& c : cases) {
        std::filesystem::remove_all(dir.file("database.sources.ini"));
        dir.write("database.ini", "A=Zapisz\r\nB=Zapisz i zamknij\r\n");
        dir.write("database.sources.ini", "A=\"Save\"\nB=\"Old\"\n");
        dialogs.messages.clear();
        restart();
        open(release2);
        if (c.recordAfterOpen == nullptr) {
            std::filesystem::remove(dir.file("database.sources.ini"));
            std::filesystem::create_directory(dir.file("database.sources.ini"));
        } else if (*c.recordAfterOpen != '\0') {
            std::filesystem::remove(dir.file("database.sources.ini"));
            dir.write("database.sources.ini", c.recordAfterOpen);
        }
        EXPECT_EQ(states()["B"], c.b) << (c.recordAfterOpen ? c.recordAfterOpen : "a folder");
        EXPECT_EQ(states()["A"], translated);
        EXPECT_EQ(dialogs.messages.size(), c.messages);
    }
}

TEST_F(AppStateReview, ARecordThatCannotBeSavedKeepsTheDictionaryFileAsItWas) {
    dir.write("database.ini", "A=Zapisz\r\n");
    restart();
    open(release1);
    translate("B", "Zapisz i zamknij");
    ini::setFileFaultHook([](ini::FileOperation op, const std::string& path) {
        return op == ini::FileOperation::Write && path.find("sources") != std::string::npos ? ENOSPC : 0;
    });
    EXPECT_THROW(state->saveDictionary(), ini::FileError);
    EXPECT_EQ(readBytes(dir.file("database.ini")), "A=Zapisz\r\n");
    EXPECT_FALSE(std::filesystem::exists(dir.file("database.sources.ini")));
    ini::setFileFaultHook({});
    state->saveDictionary();
    EXPECT_EQ(record(), "B=\"Save & Close\"\n");
}

} // namespace

namespace {

// The pack window's counts: what needs review in each file; and learning a
// folder of translations, which tells nothing of their English, forgets the
// record of every line it puts in.
TEST_F(AppStateReview, PackCountsWhatNeedsReviewAndLearningAFolderForgetsSources) {
    open(release1);
    state->addAllWords();
    state->saveDictionary();
    restart();
    std::filesystem::create_directories(dir.file("en-GB"));
    dir.write("en-GB/com_a.ini", ini::joinCrLf(release2));
    dir.write("en-GB/com_b.ini", ini::joinCrLf(release1));
    const ini::LanguagePack pack =
        ini::LanguagePack::read(ini::listPack(dir.file("en-GB"), false), state->symbolTable());
    const auto counts = state->countPack(pack);
    ASSERT_EQ(counts.size(), 2u);
    EXPECT_EQ(counts[0].needReview, 2u); // B and D
    EXPECT_EQ(counts[1].needReview, 0u);
    // What needs review is still known: only E lacks a translation.
    EXPECT_EQ(counts[0].entries, 5u);
    EXPECT_EQ(counts[0].known, 4u);
    EXPECT_EQ(counts[1].known, 4u);

    std::filesystem::create_directories(dir.file("pl-PL"));
    dir.write("pl-PL/com_a.ini", "B=\"Zapisz i zamknij\"\n");
    replacePolicy();
    const ini::LanguagePack translations =
        ini::LanguagePack::read(ini::listPack(dir.file("pl-PL"), false), state->symbolTable());
    state->learnPack(translations, ini::LearnedSources(translations, "", state->symbolTable()));
    EXPECT_EQ(state->countPack(pack)[0].needReview, 1u); // D; B has no record now
    state->saveDictionary();
    EXPECT_EQ(record(), "A=\"Save\"\nC=\"Cancel\"\nD=\"%s items\"\n");
}

} // namespace

namespace {

// The record's part of a step lasts as long as the step: steps dropped from
// the redo list do not push out older ones that can still be undone.
TEST_F(AppStateReview, UndoingAFullHistoryTakesBackEveryReviewedRecord) {
    Lines before, after;
    for (int i = 0; i < 150; ++i) {
        const std::string key = "K" + std::to_string(1000 + i);
        before.push_back(key + "=\"Old " + std::to_string(i) + "\"");
        after.push_back(key + "=\"New " + std::to_string(i) + "\"");
    }
    open(before);
    state->addAllWords();
    state->saveDictionary();
    restart();
    open(after);
    replacePolicy();
    const auto reviewKeys = [&](int from, int to) {
        for (int i = from; i < to; ++i)
            translate("K" + std::to_string(1000 + i), "Nowe " + std::to_string(i));
    };
    reviewKeys(0, 100);
    for (int i = 0; i < 50; ++i)
        state->undo();
    reviewKeys(100, 150);
    while (state->history().canUndo())
        state->undo();
    EXPECT_EQ(state->stateCounts().needsReview, 150u);
}

// Undo and redo take the record back and forth with the dictionary: a
// reviewed translation undone needs review again.
TEST_F(AppStateReview, UndoAndRedoTakeTheRecordWithTheDictionary) {
    open(release1);
    state->addAllWords();
    state->saveDictionary();
    restart();
    open(release2);
    state->selectNextToReview(rowOf("A")); // A is untranslated
    ASSERT_EQ(state->edit1(), "B");
    state->setEdit2("Zapisz i zamknij");
    state->addOneWord();
    ASSERT_EQ(states()["B"], translated);
    state->undo();
    EXPECT_EQ(states()["B"], review);
    state->redo();
    EXPECT_EQ(states()["B"], translated);

    const States before = states();
    state->deleteAll();
    EXPECT_EQ(state->stateCounts().untranslated, 5u);
    state->undo();
    EXPECT_EQ(states(), before);
    state->redo();
    EXPECT_EQ(state->stateCounts().untranslated, 5u);
    state->undo();
    state->saveDictionary();
    EXPECT_EQ(record(), "A=\"Save\"\nC=\"Cancel\"\nD=\"%s items\"\nB=\"Save &amp; Close\"\n");
}

} // namespace
