// The dictionary commands of the main window: selecting an entry, the add
// commands under the merge policy, the deletes, and the search under the
// Database list.

#include "io/file_error.h"
#include "io/file_system.h"
#include "io/text_lines.h"
#include "list_lines.h"
#include "scripted_dialogs.h"
#include "state/app_state.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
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
        state.loadDictionary();
    }
    // Opens a language file of these UTF-8 lines.
    void open(const Lines& lines) { state.openFile(dir.write("en-GB.mod_test.ini", ini::joinCrLf(lines))); }
    void askPolicy() {
        state.setCheckBox1(true);
        state.setCheckBox2(true);
    }
    // Selects the dictionary line and deletes it.
    void deleteLine(const std::string& line) {
        const auto& lines = state.listBox3().lines();
        const auto it = std::find(lines.begin(), lines.end(), line);
        ASSERT_NE(it, lines.end()) << line;
        state.setListBox3Selection(it - lines.begin());
        state.deleteSelected();
    }
};

TEST_F(AppStateEdit, SelectingAnEntryFillsKeyAndValue) {
    startWith({"B=beta"});
    open({"A=\"alpha\"", "B=\"beta\"", "C=\"gamma\""});
    ASSERT_EQ(linesOf(state.listBox2()), Lines({"A=alpha", "C=gamma"}));

    state.selectEntry(1);
    EXPECT_EQ(state.edit1(), "B");
    EXPECT_EQ(state.edit2(), "beta");
    state.selectUnknownEntry(1);
    EXPECT_EQ(state.edit1(), "C");
    EXPECT_EQ(state.edit2(), "gamma");
    for (const long row : {-1L, 3L}) {
        state.selectEntry(row);
        EXPECT_EQ(state.edit1(), "") << row;
        EXPECT_EQ(state.edit2(), "") << row;
    }
}

TEST_F(AppStateEdit, AskIfChangeIsShownOnlyWithChangeIfExists) {
    startWith({"A=stare"});
    open({"A=\"nowe\""});
    EXPECT_FALSE(state.checkBox2Visible());
    state.setCheckBox1(true);
    EXPECT_TRUE(state.checkBox2Visible());
    state.setCheckBox2(true);
    state.setCheckBox1(false);
    EXPECT_FALSE(state.checkBox2Visible());
    EXPECT_TRUE(state.checkBox2());

    // Hidden, it does not count: the old line is kept and nothing is asked.
    state.selectEntry(0);
    state.addOneWord();
    EXPECT_EQ(state.listBox3().lines(), Lines({"A=stare"}));
    EXPECT_TRUE(dialogs.questions.empty());
}

TEST_F(AppStateEdit, AddOneWordUpdatesTheComparison) {
    open({"A=\"alpha\"", "B=\"beta\""});
    state.selectUnknownEntry(1);
    state.setEdit2("b\xC4\x99"
                   "ta"); // "bęta"
    state.addOneWord();
    EXPECT_EQ(state.listBox3().lines(), Lines({"B=b\xEAta"}));
    EXPECT_EQ(linesOf(state.listBox2()), Lines({"A=alpha"}));
    EXPECT_EQ(state.licznik2(), "1");
    EXPECT_EQ(state.licznik3(), "1");
    // The fields keep their text.
    EXPECT_EQ(state.edit1(), "B");
    EXPECT_EQ(state.edit2(), "b\xEAta");

    // An emptied value adds a line without a key: the entry stays unknown.
    state.selectUnknownEntry(0);
    state.setEdit2("");
    state.addOneWord();
    EXPECT_EQ(state.listBox3().lines(), Lines({"A=", "B=b\xEAta"}));
    EXPECT_EQ(linesOf(state.listBox2()), Lines({"A=alpha"}));
}

TEST_F(AppStateEdit, NothingSelectedAddsNothing) {
    open({"A=\"alpha\""});
    state.selectEntry(-1);
    state.addOneWord();
    EXPECT_TRUE(state.listBox3().empty());

    // A blank key does nothing, whatever the value field holds.
    state.setEdit2("\xE2\x86\x92"); // "→"
    state.addOneWord();
    EXPECT_TRUE(state.listBox3().empty());
    EXPECT_TRUE(dialogs.messages.empty());
}

// A typed character the code page lacks goes in like any other, and
// database.ini keeps it across a restart.
TEST_F(AppStateEdit, ValueOutsideTheCodePageIsAddedAndSaved) {
    open({"A=\"alpha\""});
    state.selectEntry(0);
    state.setEdit2("al\xE2\x80\x8B"
                   "pha \xE2\x86\x92 \xC5\x82"); // a zero-width space, an arrow and "ł"
    EXPECT_EQ(state.edit2(), "al\\u{200B}pha \\u{2192} \xB3");
    state.addOneWord();
    EXPECT_EQ(state.listBox3().lines(), Lines({"A=al\\u{200B}pha \\u{2192} \xB3"}));
    EXPECT_TRUE(state.listBox2().empty());
    EXPECT_TRUE(dialogs.messages.empty());

    state.saveDictionary();
    ini::AppState restarted(dir.path(), dialogs);
    restarted.loadDictionary();
    EXPECT_EQ(restarted.listBox3().lines(), state.listBox3().lines());
}

// The question is shown in UTF-8, and every closing of the dialog reloads
// translation.ini when it changed, the answer No too.
TEST_F(AppStateEdit, AskDialogReloadsTheSymbolTable) {
    startWith({"A=stare \xB9"});
    open({"A=\"nowe \xC5\x82\""});
    askPolicy();
    dir.write("translation.ini", "x=y\r\n");

    dialogs.answers = {false};
    state.selectEntry(0);
    state.addOneWord();
    ASSERT_EQ(dialogs.questions.size(), 1u);
    EXPECT_EQ(dialogs.questions[0],
              "\"A\" is existing in database. Would You change \"stare \xC4\x85\" to: \"nowe \xC5\x82\" ??");
    EXPECT_EQ(state.listBox3().lines(), Lines({"A=stare \xB9"}));
    EXPECT_EQ(state.symbolTable().lines().lines(), Lines({"x=y"}));

    dir.write("translation.ini", "p=qq\r\n");
    dialogs.answers = {true};
    state.addOneWord();
    EXPECT_EQ(state.listBox3().lines(), Lines({"A=nowe \xB3"}));
    EXPECT_EQ(state.symbolTable().lines().lines(), Lines({"p=qq"}));
}

TEST_F(AppStateEdit, AddAllWordsCopiesWellFormedEntries) {
    startWith({"Z=zet"});
    open({"B=\"beta\"", "A=\"second\"", "E=\" \"", "A=\"first\""});
    state.addAllWords();
    // The blank value does not split; under keep the second A is skipped.
    EXPECT_EQ(state.listBox3().lines(), Lines({"A=first", "B=beta", "Z=zet"}));
    EXPECT_EQ(linesOf(state.listBox2()), Lines({"E= "}));
    EXPECT_EQ(state.licznik3(), "3");
}

TEST_F(AppStateEdit, AddAllUnknownWordsAsksForKeysAddedOnTheWay) {
    startWith({"K=known"});
    open({"K=\"other\"", "N=\"first\"", "N=\"second\""});
    askPolicy();
    dialogs.answers = {true};
    state.addUnknownWords();
    EXPECT_EQ(dialogs.questions,
              Lines({"\"N\" is existing in database. Would You change \"first\" to: \"second\" ??"}));
    EXPECT_EQ(state.listBox3().lines(), Lines({"K=known", "N=second"}));
    EXPECT_TRUE(state.listBox2().empty());
}

TEST_F(AppStateEdit, ReplaceOverwritesWithTheLoadedValues) {
    startWith({"A=stare", "B=stare"});
    open({"A=\"alpha\"", "C=\"gamma\""});
    state.setCheckBox1(true);
    state.addAllWords();
    EXPECT_EQ(state.listBox3().lines(), Lines({"A=alpha", "B=stare", "C=gamma"}));
    EXPECT_TRUE(dialogs.questions.empty());
}

TEST_F(AppStateEdit, DeletesSortAndCompare) {
    startWith({"C=3", "A=1", "B=2"});
    ASSERT_EQ(state.listBox3().lines(), Lines({"C=3", "A=1", "B=2"}));

    // Nothing selected: nothing goes, but the dictionary is sorted.
    state.deleteSelected();
    EXPECT_EQ(state.listBox3().lines(), Lines({"A=1", "B=2", "C=3"}));

    open({"A=\"alpha\"", "B=\"beta\"", "D=\"delta\""});
    ASSERT_EQ(linesOf(state.listBox2()), Lines({"D=delta"}));
    deleteLine("A=1");
    EXPECT_EQ(state.listBox3().lines(), Lines({"B=2", "C=3"}));
    EXPECT_EQ(state.listBox3Selection(), -1);
    EXPECT_EQ(linesOf(state.listBox2()), Lines({"A=alpha", "D=delta"}));
    EXPECT_EQ(state.licznik2(), "2");
    EXPECT_EQ(state.licznik3(), "2");

    state.deleteAll();
    EXPECT_TRUE(state.listBox3().empty());
    EXPECT_EQ(linesOf(state.listBox2()), state.listBox1().lines());
    EXPECT_EQ(state.licznik3(), "0");
}

TEST_F(AppStateEdit, SearchStepsThroughTheHits) {
    startWith({"A=ok", "B=no", "C=ok", "D=no", "OK=ok"});
    state.setEdit3("ok");
    EXPECT_EQ(state.l3(), std::vector<std::size_t>({0, 2, 4}));
    EXPECT_TRUE(state.button1Enabled());
    EXPECT_FALSE(state.panel1Visible());

    const struct {
        long selection;
        const char* caption;
    } steps[] = {{0, "1 z 3"}, {2, "2 z 3"}, {4, "3 z 3"}, {0, "1 z 3"}};
    for (const auto& step : steps) {
        state.searchNext();
        EXPECT_TRUE(state.panel1Visible());
        EXPECT_EQ(state.listBox3Selection(), step.selection);
        EXPECT_EQ(state.panel1Caption(), step.caption);
    }

    // A new text hides the panel and starts again from the first hit.
    state.setEdit3("OK");
    EXPECT_FALSE(state.panel1Visible());
    EXPECT_EQ(state.searchPos(), -1);
    state.searchNext();
    EXPECT_EQ(state.listBox3Selection(), 4);
    EXPECT_EQ(state.panel1Caption(), "1 z 1");
}

TEST_F(AppStateEdit, SearchTexts) {
    startWith({"=ini-translator: \\u{hex} in the lines below is the character U+hex, which Windows-1250 lacks",
               "MOD_LOGIN=Zaloguj",
               "MOD_SEARCH=Szukaj w \xB3\xB9"
               "kach",
               "COM=z\xB3ota", "NEXT=dalej \\u{2192}"});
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
        {"\xE2\x86\x92", {3}},
    };
    for (const auto& c : cases) {
        state.setEdit3(c.utf8);
        EXPECT_EQ(state.l3(), c.hits) << c.utf8;
        EXPECT_EQ(state.button1Enabled(), !c.hits.empty()) << c.utf8;
    }
}

TEST_F(AppStateEdit, StepWithoutHitsSelectsNothing) {
    startWith({"A=ok"});
    state.setEdit3(" ");
    state.searchNext();
    EXPECT_EQ(state.listBox3Selection(), -1);
    EXPECT_TRUE(state.panel1Visible());
}

TEST_F(AppStateEdit, HitsFollowTheDictionary) {
    startWith({"A=ok", "B=ok", "C=no"});
    open({"AA=\"ok too\"", "X=\"x\""});
    state.setEdit3("ok");
    state.searchNext();
    ASSERT_EQ(state.listBox3Selection(), 0);

    deleteLine("A=ok");
    EXPECT_EQ(state.l3(), std::vector<std::size_t>({0}));
    EXPECT_TRUE(state.panel1Visible());
    EXPECT_EQ(state.searchPos(), -1); // its line is gone: the next step goes to the hit after it
    state.searchNext();
    EXPECT_EQ(state.listBox3()[static_cast<std::size_t>(state.listBox3Selection())], "B=ok");

    // The new line sorts in front of the old hit.
    state.selectUnknownEntry(0);
    state.addOneWord();
    ASSERT_EQ(state.listBox3().lines(), Lines({"AA=ok too", "B=ok", "C=no"}));
    EXPECT_EQ(state.l3(), std::vector<std::size_t>({0, 1}));

    state.deleteAll();
    EXPECT_TRUE(state.l3().empty());
    state.searchNext();
    EXPECT_EQ(state.listBox3Selection(), -1);
}

// The selected dictionary line stays selected through the commands that put
// lines in above it or sort the list, so "Delete Selected" removes the line
// the user picked.
TEST_F(AppStateEdit, SelectionFollowsItsLine) {
    const struct {
        const char* name;
        Lines dictionary;
        std::string selected;
        Lines languageFile;
        void (*command)(ini::AppState&);
        std::string stillSelected;
        Lines afterDelete;
    } cases[] = {
        {"one line added above",
         {"B=b", "D=d"},
         "D=d",
         {"A=\"a\""},
         [](ini::AppState& s) {
             s.selectUnknownEntry(0);
             s.addOneWord();
         },
         "D=d",
         {"A=a", "B=b"}},
        {"selected in file order, then sorted by the open, then a bulk add",
         {"D=d", "B=b"},
         "B=b",
         {"A=\"a\""},
         [](ini::AppState& s) { s.addUnknownWords(); },
         "B=b",
         {"A=a", "D=d"}},
        {"value replaced in place under lines added above",
         {"B=old", "D=d"},
         "B=old",
         {"A=\"a\"", "B=\"new\""},
         [](ini::AppState& s) {
             s.setCheckBox1(true);
             s.addAllWords();
         },
         "B=new",
         {"A=a", "D=d"}},
        {"equal lines keep their order",
         {"B=b", "B=b", "C=c"},
         "C=c",
         {"A=\"a\""},
         [](ini::AppState& s) { s.addUnknownWords(); },
         "C=c",
         {"A=a", "B=b", "B=b"}},
    };
    for (const auto& c : cases) {
        TempDir caseDir;
        ScriptedDialogs caseDialogs;
        ini::AppState s(caseDir.path(), caseDialogs);
        caseDir.write("database.ini", ini::joinCrLf(c.dictionary));
        s.loadDictionary();
        const auto& lines = s.listBox3().lines();
        s.setListBox3Selection(std::find(lines.begin(), lines.end(), c.selected) - lines.begin());
        s.openFile(caseDir.write("en-GB.mod_test.ini", ini::joinCrLf(c.languageFile)));
        c.command(s);
        ASSERT_GE(s.listBox3Selection(), 0) << c.name;
        EXPECT_EQ(s.listBox3()[static_cast<std::size_t>(s.listBox3Selection())], c.stillSelected) << c.name;
        s.deleteSelected();
        EXPECT_EQ(s.listBox3().lines(), c.afterDelete) << c.name;
        EXPECT_EQ(s.listBox3Selection(), -1) << c.name;
    }
}

TEST_F(AppStateEdit, SelectionOutsideTheListSelectsNothing) {
    startWith({"A=1", "B=2"});
    for (const long row : {2L, 3L, -1L}) {
        state.setListBox3Selection(row);
        EXPECT_EQ(state.listBox3Selection(), -1) << row;
        state.deleteSelected();
        EXPECT_EQ(state.listBox3().lines(), Lines({"A=1", "B=2"})) << row;
    }
}

// After the hits are refreshed by a change of the dictionary, the search
// position stays on its line while that is a hit; the panel stays as it was.
TEST_F(AppStateEdit, SearchPositionStaysOnItsLine) {
    startWith({"E=ok", "A=ok", "C=ok", "X=no"});
    state.setEdit3("ok");
    state.searchNext();
    state.searchNext(); // A=ok, the second hit in file order
    ASSERT_EQ(state.panel1Caption(), "2 z 3");

    open({"B=\"ok too\"", "C=\"no more\""}); // sorts: A, C, E, X
    EXPECT_TRUE(state.panel1Visible());
    EXPECT_EQ(state.searchPos(), 0);
    EXPECT_EQ(state.panel1Caption(), "2 z 3");

    state.selectUnknownEntry(0);
    state.addOneWord(); // B=ok too, a new hit after A
    EXPECT_EQ(state.searchPos(), 0);
    state.searchNext();
    EXPECT_EQ(state.listBox3()[static_cast<std::size_t>(state.listBox3Selection())], "B=ok too");
    EXPECT_EQ(state.panel1Caption(), "2 z 4");
    state.searchNext(); // C=ok

    // C is no hit once its value is replaced: the next step goes to the hit after it.
    state.setCheckBox1(true);
    state.addAllWords();
    ASSERT_EQ(state.listBox3().lines(), Lines({"A=ok", "B=ok too", "C=no more", "E=ok", "X=no"}));
    state.searchNext();
    EXPECT_EQ(state.listBox3()[static_cast<std::size_t>(state.listBox3Selection())], "E=ok");
    EXPECT_EQ(state.panel1Caption(), "3 z 3");

    // The same text again changes nothing; a new one starts over.
    state.setEdit3("ok");
    EXPECT_EQ(state.searchPos(), 2);
    EXPECT_TRUE(state.panel1Visible());
    state.setEdit3("o");
    EXPECT_EQ(state.searchPos(), -1);
    EXPECT_FALSE(state.panel1Visible());
}

// After a bulk add the loaded file takes what it found before along the
// new lines' insertion and looks up only the rest: the states and the
// translated copy are those of a session that starts on the saved dictionary.
// Known keys stand among the new ones, in both letter cases, one twice in the
// dictionary and one twice in the file.
TEST_F(AppStateEdit, AfterABulkAddTheFileIsTranslatedAsAfterAStart) {
    const Lines dictionary = {"C=ce", "E=e", "K=first", "b=small", "K=last", "Z=zet"};
    const Lines file = {"A=\"alpha\"",       "B=\"beta\"",    "b=\"small\"", "C=\"gamma\"", "D=\"delta\"",
                        "D=\"delta again\"", "E=\"epsilon\"", "K=\"kappa\"", "M=\"mu\"",    "Z=\"zeta\""};
    startWith(dictionary);
    open(file);
    state.addUnknownWords();
    const ini::StateCounts counts = state.stateCounts();
    ASSERT_TRUE(state.saveTranslation());
    const std::string translated = ini::readFileBytes(state.label8());
    state.saveDictionary();

    ScriptedDialogs freshDialogs;
    ini::AppState fresh(dir.path(), freshDialogs);
    fresh.loadDictionary();
    fresh.openFile(dir.path() + "en-GB.mod_test.ini");
    EXPECT_EQ(linesOf(fresh.listBox2()), linesOf(state.listBox2()));
    const ini::StateCounts freshCounts = fresh.stateCounts();
    EXPECT_EQ(counts.untranslated, freshCounts.untranslated);
    EXPECT_EQ(counts.needsReview, freshCounts.needsReview);
    EXPECT_EQ(counts.translated, freshCounts.translated);
    ASSERT_TRUE(fresh.saveTranslation());
    EXPECT_EQ(translated, ini::readFileBytes(fresh.label8()));
    EXPECT_NE(translated.find("K=\"last\""), std::string::npos) << translated;
}

// "Unknown words:" reads its lines from "All words:": after every command it
// shows the entries the dictionary lacks, and its revision moves whenever what
// it shows does, also when a file of the same shape replaces the loaded one
// and the same rows stand for other lines.
TEST_F(AppStateEdit, UnknownWordsFollowEveryCommand) {
    startWith({"B=beta"});
    const Lines first = {"A=\"alpha\"", "B=\"beta\"", "C=\"gamma\""};
    struct Step {
        const char* name;
        std::function<void()> run;
        Lines unknown;
    };
    const std::vector<Step> steps = {
        {"open", [&] { open(first); }, {"A=alpha", "C=gamma"}},
        {"Add of a selected unknown word",
         [&] {
             state.selectUnknownEntry(1);
             state.addOneWord();
         },
         {"A=alpha"}},
        {"undo", [&] { state.undo(); }, {"A=alpha", "C=gamma"}},
        {"redo", [&] { state.redo(); }, {"A=alpha"}},
        {"Add All Unknown Words To Database", [&] { state.addUnknownWords(); }, {}},
        {"Delete Selected", [&] { deleteLine("B=beta"); }, {"B=beta"}},
        {"Delete All", [&] { state.deleteAll(); }, {"A=alpha", "B=beta", "C=gamma"}},
        {"undo of Delete All", [&] { state.undo(); }, {"B=beta"}},
        {"open of a file of the same shape",
         [&] {
             open({"A=\"one\"", "B=\"two\"", "C=\"three\""});
         },
         {"B=two"}},
        {"open of a file that cannot be read",
         [&] { EXPECT_THROW(state.openFile(dir.path() + "missing.ini"), ini::FileError); },
         {}},
        {"open again", [&] { open(first); }, {"B=beta"}},
    };
    for (const Step& step : steps) {
        const Lines before = linesOf(state.listBox2());
        const std::uint64_t revision = state.listBox2().revision();
        step.run();
        EXPECT_EQ(linesOf(state.listBox2()), step.unknown) << step.name;
        EXPECT_EQ(state.licznik2(), std::to_string(step.unknown.size())) << step.name;
        if (step.unknown != before)
            EXPECT_NE(state.listBox2().revision(), revision) << step.name << ": a view would not redraw";
        // The selection of a row fills the fields from that row's own entry.
        for (std::size_t row = 0; row < step.unknown.size(); ++row) {
            state.selectUnknownEntry(static_cast<long>(row));
            EXPECT_EQ(state.edit1() + "=" + state.edit2(), step.unknown[row]) << step.name << ", row " << row;
        }
    }
}

} // namespace
