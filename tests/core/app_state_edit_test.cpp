// The dictionary commands of the main window: selecting an entry, the add
// commands under the merge policy, the deletes, and the search under the
// Database list.

#include "io/text_lines.h"
#include "scripted_dialogs.h"
#include "state/app_state.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

class AppStateEdit : public ::testing::Test {
protected:
    TempDir dir;
    ScriptedDialogs dialogs;
    ini::AppState state{dir.path(), dialogs};

    // Starts the program on this database.ini.
    void startWith(const Lines& dictionary) {
        dir.write("database.ini", ini::joinCrLf(dictionary));
        state.FormCreate();
    }
    // Opens a language file of these UTF-8 lines.
    void open(const Lines& lines) { state.openFile(dir.write("en-GB.mod_test.ini", ini::joinCrLf(lines))); }
    void askPolicy() {
        state.CheckBox1Click(true);
        state.setCheckBox2(true);
    }
    // Selects the dictionary line and deletes it.
    void deleteLine(const std::string& line) {
        const auto& lines = state.listBox3().lines();
        const auto it = std::find(lines.begin(), lines.end(), line);
        ASSERT_NE(it, lines.end()) << line;
        state.setListBox3Selection(it - lines.begin());
        state.Button13Click();
    }
};

TEST_F(AppStateEdit, SelectingAnEntryFillsKeyAndValue) {
    startWith({"B=beta"});
    open({"A=\"alpha\"", "B=\"beta\"", "C=\"gamma\""});
    ASSERT_EQ(state.listBox2().lines(), Lines({"A=alpha", "C=gamma"}));

    state.ListBox1Click(1);
    EXPECT_EQ(state.edit1(), "B");
    EXPECT_EQ(state.edit2(), "beta");
    state.ListBox2Click(1);
    EXPECT_EQ(state.edit1(), "C");
    EXPECT_EQ(state.edit2(), "gamma");
    for (const long row : {-1L, 3L}) {
        state.ListBox1Click(row);
        EXPECT_EQ(state.edit1(), "") << row;
        EXPECT_EQ(state.edit2(), "") << row;
    }
}

TEST_F(AppStateEdit, AskIfChangeIsShownOnlyWithChangeIfExists) {
    startWith({"A=stare"});
    open({"A=\"nowe\""});
    EXPECT_FALSE(state.checkBox2Visible());
    state.CheckBox1Click(true);
    EXPECT_TRUE(state.checkBox2Visible());
    state.setCheckBox2(true);
    state.CheckBox1Click(false);
    EXPECT_FALSE(state.checkBox2Visible());
    EXPECT_TRUE(state.checkBox2());

    // Hidden, it does not count: the old line is kept and nothing is asked.
    state.ListBox1Click(0);
    state.Button10Click();
    EXPECT_EQ(state.listBox3().lines(), Lines({"A=stare"}));
    EXPECT_TRUE(dialogs.questions.empty());
}

TEST_F(AppStateEdit, AddOneWordUpdatesTheComparison) {
    open({"A=\"alpha\"", "B=\"beta\""});
    state.ListBox2Click(1);
    state.setEdit2("b\xC4\x99"
                   "ta"); // "bęta"
    state.Button10Click();
    EXPECT_EQ(state.listBox3().lines(), Lines({"B=b\xEAta"}));
    EXPECT_EQ(state.listBox2().lines(), Lines({"A=alpha"}));
    EXPECT_EQ(state.licznik2(), "1");
    EXPECT_EQ(state.licznik3(), "1");
    // The fields keep their text.
    EXPECT_EQ(state.edit1(), "B");
    EXPECT_EQ(state.edit2(), "b\xEAta");

    // An emptied value adds a line without a key: the entry stays unknown.
    state.ListBox2Click(0);
    state.setEdit2("");
    state.Button10Click();
    EXPECT_EQ(state.listBox3().lines(), Lines({"A=", "B=b\xEAta"}));
    EXPECT_EQ(state.listBox2().lines(), Lines({"A=alpha"}));
}

TEST_F(AppStateEdit, NothingSelectedAddsNothing) {
    open({"A=\"alpha\""});
    state.ListBox1Click(-1);
    state.Button10Click();
    EXPECT_TRUE(state.listBox3().empty());
}

TEST_F(AppStateEdit, ValueOutsideTheCodePageIsRefused) {
    open({"A=\"alpha\""});
    state.ListBox1Click(0);
    state.setEdit2("al\xE2\x80\x8B"
                   "pha"); // a zero-width space inside
    state.Button10Click();
    EXPECT_TRUE(state.listBox3().empty());
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_NE(dialogs.messages[0].text.find("U+200B"), std::string::npos) << dialogs.messages[0].text;
    EXPECT_NE(dialogs.messages[0].text.find("Windows-1250"), std::string::npos) << dialogs.messages[0].text;

    // Selecting an entry again gives a value that can be added.
    state.ListBox1Click(0);
    state.Button10Click();
    EXPECT_EQ(state.listBox3().lines(), Lines({"A=alpha"}));
    EXPECT_EQ(dialogs.messages.size(), 1u);
}

// The question is shown in UTF-8, and every closing of the dialog reloads
// translation.ini, the answer No too.
TEST_F(AppStateEdit, AskDialogReloadsTheSymbolTable) {
    startWith({"A=stare \xB9"});
    open({"A=\"nowe \xC5\x82\""});
    askPolicy();
    dir.write("translation.ini", "x=y\r\n");

    dialogs.answers = {false};
    state.ListBox1Click(0);
    state.Button10Click();
    ASSERT_EQ(dialogs.questions.size(), 1u);
    EXPECT_EQ(dialogs.questions[0],
              "\"A\" is existing in database. Would You change \"stare \xC4\x85\" to: \"nowe \xC5\x82\" ??");
    EXPECT_EQ(state.listBox3().lines(), Lines({"A=stare \xB9"}));
    EXPECT_EQ(state.symbolTable().lines().lines(), Lines({"x=y"}));

    dir.write("translation.ini", "p=q\r\n");
    dialogs.answers = {true};
    state.Button10Click();
    EXPECT_EQ(state.listBox3().lines(), Lines({"A=nowe \xB3"}));
    EXPECT_EQ(state.symbolTable().lines().lines(), Lines({"p=q"}));
}

TEST_F(AppStateEdit, AddAllWordsCopiesWellFormedEntries) {
    startWith({"Z=zet"});
    open({"B=\"beta\"", "A=\"second\"", "E=\" \"", "A=\"first\""});
    state.Button9Click();
    // The blank value does not split; under keep the second A is skipped.
    EXPECT_EQ(state.listBox3().lines(), Lines({"A=first", "B=beta", "Z=zet"}));
    EXPECT_EQ(state.listBox2().lines(), Lines({"E= "}));
    EXPECT_EQ(state.licznik3(), "3");
}

TEST_F(AppStateEdit, AddAllUnknownWordsAsksForKeysAddedOnTheWay) {
    startWith({"K=known"});
    open({"K=\"other\"", "N=\"first\"", "N=\"second\""});
    askPolicy();
    dialogs.answers = {true};
    state.Button11Click();
    EXPECT_EQ(dialogs.questions,
              Lines({"\"N\" is existing in database. Would You change \"first\" to: \"second\" ??"}));
    EXPECT_EQ(state.listBox3().lines(), Lines({"K=known", "N=second"}));
    EXPECT_TRUE(state.listBox2().empty());
}

TEST_F(AppStateEdit, ReplaceOverwritesWithTheLoadedValues) {
    startWith({"A=stare", "B=stare"});
    open({"A=\"alpha\"", "C=\"gamma\""});
    state.CheckBox1Click(true);
    state.Button9Click();
    EXPECT_EQ(state.listBox3().lines(), Lines({"A=alpha", "B=stare", "C=gamma"}));
    EXPECT_TRUE(dialogs.questions.empty());
}

TEST_F(AppStateEdit, DeletesSortAndCompare) {
    startWith({"C=3", "A=1", "B=2"});
    ASSERT_EQ(state.listBox3().lines(), Lines({"C=3", "A=1", "B=2"}));

    // Nothing selected: nothing goes, but the dictionary is sorted.
    state.Button13Click();
    EXPECT_EQ(state.listBox3().lines(), Lines({"A=1", "B=2", "C=3"}));

    open({"A=\"alpha\"", "B=\"beta\"", "D=\"delta\""});
    ASSERT_EQ(state.listBox2().lines(), Lines({"D=delta"}));
    deleteLine("A=1");
    EXPECT_EQ(state.listBox3().lines(), Lines({"B=2", "C=3"}));
    EXPECT_EQ(state.listBox3Selection(), -1);
    EXPECT_EQ(state.listBox2().lines(), Lines({"A=alpha", "D=delta"}));
    EXPECT_EQ(state.licznik2(), "2");
    EXPECT_EQ(state.licznik3(), "2");

    state.Button3Click();
    EXPECT_TRUE(state.listBox3().empty());
    EXPECT_EQ(state.listBox2().lines(), state.listBox1().lines());
    EXPECT_EQ(state.licznik3(), "0");
}

TEST_F(AppStateEdit, SearchStepsThroughTheHits) {
    startWith({"A=ok", "B=no", "C=ok", "D=no", "OK=ok"});
    state.Edit3Change("ok");
    EXPECT_EQ(state.l3(), std::vector<std::size_t>({0, 2, 4}));
    EXPECT_TRUE(state.button1Enabled());
    EXPECT_FALSE(state.panel1Visible());

    const struct {
        long selection;
        const char* caption;
    } steps[] = {{0, "1 z 3"}, {2, "2 z 3"}, {4, "3 z 3"}, {0, "1 z 3"}};
    for (const auto& step : steps) {
        state.Button1Click();
        EXPECT_TRUE(state.panel1Visible());
        EXPECT_EQ(state.listBox3Selection(), step.selection);
        EXPECT_EQ(state.panel1Caption(), step.caption);
    }

    // A new text hides the panel and starts again from the first hit.
    state.Edit3Change("OK");
    EXPECT_FALSE(state.panel1Visible());
    EXPECT_EQ(state.searchPos(), -1);
    state.Button1Click();
    EXPECT_EQ(state.listBox3Selection(), 4);
    EXPECT_EQ(state.panel1Caption(), "1 z 1");
}

TEST_F(AppStateEdit, SearchTexts) {
    startWith({"MOD_LOGIN=Zaloguj",
               "MOD_SEARCH=Szukaj w \xB3\xB9"
               "kach",
               "COM=z\xB3ota"});
    const struct {
        std::string_view utf8;
        std::vector<std::size_t> hits;
    } cases[] = {
        {"   ", {}},               // blank
        {"Szukaj", {1}},           // only in a value
        {"\xC5\x82\xC4\x85", {1}}, // typed Polish letters
        {"z\xC5\x82", {2}},
        {"Zaloguj\xE2\x80\x8B", {}}, // a character the code page lacks
        {"\xE2\x80\x8B", {}},
    };
    for (const auto& c : cases) {
        state.Edit3Change(c.utf8);
        EXPECT_EQ(state.l3(), c.hits) << c.utf8;
        EXPECT_EQ(state.button1Enabled(), !c.hits.empty()) << c.utf8;
    }
}

TEST_F(AppStateEdit, StepWithoutHitsSelectsNothing) {
    startWith({"A=ok"});
    state.Edit3Change(" ");
    state.Button1Click();
    EXPECT_EQ(state.listBox3Selection(), -1);
    EXPECT_TRUE(state.panel1Visible());
}

TEST_F(AppStateEdit, HitsFollowTheDictionary) {
    startWith({"A=ok", "B=ok", "C=no"});
    open({"AA=\"ok too\"", "X=\"x\""});
    state.Edit3Change("ok");
    state.Button1Click();
    ASSERT_EQ(state.listBox3Selection(), 0);

    deleteLine("A=ok");
    EXPECT_EQ(state.l3(), std::vector<std::size_t>({0}));
    EXPECT_FALSE(state.panel1Visible());
    EXPECT_EQ(state.searchPos(), -1);
    state.Button1Click();
    EXPECT_EQ(state.listBox3()[static_cast<std::size_t>(state.listBox3Selection())], "B=ok");

    // The new line sorts in front of the old hit.
    state.ListBox2Click(0);
    state.Button10Click();
    ASSERT_EQ(state.listBox3().lines(), Lines({"AA=ok too", "B=ok", "C=no"}));
    EXPECT_EQ(state.l3(), std::vector<std::size_t>({0, 1}));

    state.Button3Click();
    EXPECT_TRUE(state.l3().empty());
    state.Button1Click();
    EXPECT_EQ(state.listBox3Selection(), -1);
}

} // namespace
