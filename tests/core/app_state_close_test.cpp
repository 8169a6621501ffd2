// Closing the program with changes not saved: what is unsaved, the question,
// and what each answer does.

#include "io/file_error.h"
#include "io/file_system.h"
#include "io/text_lines.h"
#include "scripted_dialogs.h"
#include "state/app_state.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

namespace {

using Answer = ini::UserDialogs::Answer;

class AppStateClose : public ::testing::Test {
protected:
    void SetUp() override {
        // B stands before A on purpose: a saved dictionary comes out sorted, so the order in the
        // file tells whether it was written.
        dir.write("database.ini", "B=b\r\nA=a\r\n");
        dir.write("translation.ini", "x=y\r\n");
        state.loadDictionary();
        state.reloadChangedSymbolTable();
    }
    // The hook is set through a free function and does not go away with state, so a test that ends
    // early would leave its faults on for the next one.
    void TearDown() override { ini::setFileFaultHook({}); }

    // Opens a language file with one entry the dictionary lacks and adds it.
    void addUnknownWord() {
        state.openFile(dir.write("en-GB.test.ini", "C=\"c\"\n"));
        state.addUnknownWords();
    }

    TempDir dir;
    ScriptedDialogs dialogs;
    ini::AppState state{dir.path(), dialogs};
};

TEST_F(AppStateClose, NothingChangedClosesWithoutAQuestion) {
    // Opening a file sorts the dictionary; a search selects; neither is a change to save.
    state.openFile(dir.write("en-GB.test.ini", "A=\"a\"\n"));
    state.setEdit3("a");
    state.searchNext();
    state.setListBox3Selection(-1);
    // The lines were loaded as B, A, so sorting does move them, and still the dictionary does not
    // count as changed.
    state.deleteSelected(); // nothing selected: sorts only
    EXPECT_FALSE(state.dictionaryUnsaved());
    EXPECT_FALSE(state.symbolTableUnsaved());
    EXPECT_TRUE(state.mayClose());
    EXPECT_TRUE(dialogs.choiceQuestions.empty());
}

TEST_F(AppStateClose, QuestionNamesWhatIsUnsaved) {
    const struct {
        const char* name;
        bool dictionary;
        bool symbols;
        const char* text;
    } cases[] = {
        {"dictionary", true, false, "The Database list has changes that are not saved. Save them before closing?"},
        {"symbol table", false, true, "The symbol table has changes that are not saved. Save them before closing?"},
        {"both", true, true,
         "The Database list and the symbol table have changes that are not saved. Save them before closing?"},
    };
    for (const auto& c : cases) {
        TempDir caseDir;
        ScriptedDialogs caseDialogs;
        // Each case has its own directory, dialogs and state, so a change made for one row cannot
        // show up in the next question.
        ini::AppState s(caseDir.path(), caseDialogs);
        s.loadDictionary();
        if (c.dictionary) {
            s.openFile(caseDir.write("en-GB.test.ini", "C=\"c\"\n"));
            s.addUnknownWords();
        }
        if (c.symbols)
            s.symbolTable().removeAt(0);
        // The answer is queued before the call, because mayClose asks within it. Cancel makes it
        // return false.
        caseDialogs.choices = {Answer::Cancel};
        EXPECT_FALSE(s.mayClose()) << c.name;
        ASSERT_EQ(caseDialogs.choiceQuestions.size(), 1u) << c.name;
        EXPECT_EQ(caseDialogs.choiceQuestions[0].title, "Close Program") << c.name;
        EXPECT_EQ(caseDialogs.choiceQuestions[0].text, c.text) << c.name;
    }
}

// Both the dictionary and the symbol table are changed in each case. Yes writes the dictionary
// sorted with C added and leaves translation.ini empty, since the table was cleared; No and Cancel
// leave the bytes of both files as they were.
TEST_F(AppStateClose, EachAnswer) {
    const struct {
        const char* name;
        Answer answer;
        bool closes;
        std::string database;
        std::string translation;
    } cases[] = {
        {"yes saves both", Answer::Yes, true, "A=a\r\nB=b\r\nC=c\r\n", ""},
        {"no closes without saving", Answer::No, true, "B=b\r\nA=a\r\n", "x=y\r\n"},
        {"cancel keeps working", Answer::Cancel, false, "B=b\r\nA=a\r\n", "x=y\r\n"},
    };
    for (const auto& c : cases) {
        TempDir caseDir;
        ScriptedDialogs caseDialogs;
        ini::AppState s(caseDir.path(), caseDialogs);
        caseDir.write("database.ini", "B=b\r\nA=a\r\n");
        caseDir.write("translation.ini", "x=y\r\n");
        s.loadDictionary();
        s.reloadChangedSymbolTable();
        s.openFile(caseDir.write("en-GB.test.ini", "C=\"c\"\n"));
        s.addUnknownWords();
        s.symbolTable().clear();
        caseDialogs.choices = {c.answer};
        EXPECT_EQ(s.mayClose(), c.closes) << c.name;
        EXPECT_EQ(readBytes(caseDir.file("database.ini")), c.database) << c.name;
        EXPECT_EQ(readBytes(caseDir.file("translation.ini")), c.translation) << c.name;
        // Only a save ends the unsaved state: after No the program may close, yet both changes
        // still count as unsaved.
        EXPECT_EQ(s.dictionaryUnsaved(), c.answer != Answer::Yes) << c.name;
        EXPECT_EQ(s.symbolTableUnsaved(), c.answer != Answer::Yes) << c.name;
    }
}

TEST_F(AppStateClose, FailedSaveKeepsTheProgramOpen) {
    addUnknownWord();
    dialogs.choices = {Answer::Yes};
    // Creating a file fails as on a full disk, while the other operations get 0 and go on as
    // usual.
    ini::setFileFaultHook(
        [](ini::FileOperation op, const std::string&) { return op == ini::FileOperation::Create ? ENOSPC : 0; });
    // The failure leaves mayClose as an exception, so the caller gets no result that it could take
    // for leave to close. The change stays marked as unsaved and database.ini keeps its old bytes.
    EXPECT_THROW(state.mayClose(), ini::FileError);
    // The hook has to go before saveDictionary below, which would otherwise meet the same fault.
    ini::setFileFaultHook({});
    EXPECT_TRUE(state.dictionaryUnsaved());
    EXPECT_EQ(readBytes(dir.file("database.ini")), "B=b\r\nA=a\r\n");

    // Saved with "Save database", nothing is left to ask about.
    state.saveDictionary();
    EXPECT_TRUE(state.mayClose());
    // The one question is that of the failed attempt; the second mayClose asked nothing.
    EXPECT_EQ(dialogs.choiceQuestions.size(), 1u);
}

TEST_F(AppStateClose, EveryDictionaryEditCounts) {
    const struct {
        const char* name;
        // A plain function pointer is enough, since the lambdas capture nothing and get the state
        // as their argument.
        void (*edit)(ini::AppState&);
    } edits[] = {
        {"add one",
         [](ini::AppState& s) {
             // Row 0 is A=a, the file's only entry. The dictionary holds just B=b, so adding it is
             // a real change.
             s.selectEntry(0);
             s.addOneWord();
         }},
        {"add all", [](ini::AppState& s) { s.addAllWords(); }},
        {"delete selected",
         [](ini::AppState& s) {
             s.setListBox3Selection(0);
             s.deleteSelected();
         }},
        {"delete all", [](ini::AppState& s) { s.deleteAll(); }},
    };
    for (const auto& e : edits) {
        TempDir caseDir;
        ScriptedDialogs caseDialogs;
        ini::AppState s(caseDir.path(), caseDialogs);
        caseDir.write("database.ini", "B=b\r\n");
        s.loadDictionary();
        s.openFile(caseDir.write("en-GB.test.ini", "A=\"a\"\n"));
        // Opening the file must leave the dictionary unchanged, or the check after the edit would
        // pass whatever the edit did.
        ASSERT_FALSE(s.dictionaryUnsaved()) << e.name;
        e.edit(s);
        EXPECT_TRUE(s.dictionaryUnsaved()) << e.name;
    }
}

} // namespace
