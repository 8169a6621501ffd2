// Undo and redo over the dictionary: the history of a list on its own, then
// the window's commands through the state.

#include "history/edit_history.h"
#include "io/text_lines.h"
#include "list_lines.h"
#include "pack/language_pack.h"
#include "pack/learned_sources.h"
#include "scripted_dialogs.h"
#include "state/app_state.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// The sorted flag belongs to the state: two lists with equal lines still behave differently on the
// next append, so undo has to restore both.
struct Snapshot {
    Lines lines;
    bool sorted;
    bool operator==(const Snapshot&) const = default;
};

void PrintTo(const Snapshot& snapshot, std::ostream* out) {
    *out << (snapshot.sorted ? "sorted" : "unsorted") << " {";
    for (const auto& line : snapshot.lines)
        *out << " " << line;
    *out << " }";
}

// Copies the lines, so later edits of the list do not reach a stored snapshot.
Snapshot snapshot(const ini::EntryList& list) {
    return {list.lines(), list.isSorted()};
}

// A random edit of the list of every kind the commands make, in any mode.
void randomEdit(ini::EntryList& list, std::mt19937& random) {
    // Gives an index from 0 to n - 1. n must not be 0, as n - 1 would wrap around to the largest
    // value; the edits that pick a line therefore check for an empty list first.
    const auto pick = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random); };
    const auto line = [&] {
        // Few keys, letters of both cases: lines that sort equal and repeated keys.
        static const char* const keys[] = {"A", "a", "B", "C", "c", "D"};
        return std::string(keys[pick(6)]) + "=" + std::to_string(pick(1000));
    };
    // An unsorted list draws from seven numbers, a sorted one from six, which leaves out the
    // switch to sorted. Append has two of the numbers and so comes up twice as often as the
    // others.
    switch (pick(list.isSorted() ? 6 : 7)) {
    case 0:
    case 1:
        list.append(line());
        break;
    case 2: {
        // Zero to four lines, so adding nothing is tried as well.
        Lines lines(pick(5));
        for (auto& added : lines)
            added = line();
        list.appendAll(std::move(lines));
        break;
    }
    case 3:
        if (!list.empty())
            list.replace(pick(list.size()), line());
        break;
    case 4:
        if (!list.empty())
            list.remove(pick(list.size()));
        break;
    case 5:
        // Clears only one time in four, or the list would be empty too often for the other edits
        // to do anything.
        if (pick(4) == 0)
            list.clear();
        break;
    case 6:
        list.setSorted();
        break;
    }
}

TEST(EditHistory, RandomStepsUndoAndRedoToTheListAsItWasAtEveryStep) {
    for (unsigned seed = 1; seed <= 40; ++seed) {
        std::mt19937 random(seed);
        ini::EntryList list(Lines{"D=1", "b=2", "A=3", "B=4", "a=5"});
        ini::EditHistory history(list);
        // Kept in step with the history: states[i] is the list after i recorded steps, starting
        // with the untouched list at 0.
        std::vector<Snapshot> states{snapshot(list)};
        for (int step = 0; step < 30; ++step) {
            history.begin("step", {});
            const int edits = 1 + static_cast<int>(random() % 4);
            for (int i = 0; i < edits; ++i)
                randomEdit(list, random);
            history.end({});
            // A step may end with the list it began with and still be recorded, for instance when
            // a line is added and removed again. The history then already counts as many steps as
            // there are states, so the equal state has to be added to keep the indices matching.
            if (snapshot(list) != states.back() || history.undoSteps() == states.size())
                states.push_back(snapshot(list));
        }
        // There is one state more than there are steps. At most 30 steps are made, well under the
        // limit of 100 tested below, so none has been dropped.
        ASSERT_EQ(history.undoSteps() + 1, states.size()) << "seed " << seed;
        // Back to the start, forward to the end, and back half way.
        for (std::size_t i = states.size() - 1; i > 0; --i) {
            history.undo();
            ASSERT_EQ(snapshot(list), states[i - 1]) << "seed " << seed << ", undo to " << i - 1;
        }
        ASSERT_FALSE(history.canUndo());
        for (std::size_t i = 1; i < states.size(); ++i) {
            history.redo();
            ASSERT_EQ(snapshot(list), states[i]) << "seed " << seed << ", redo to " << i;
        }
        ASSERT_FALSE(history.canRedo());
        // Stops half way so that there are both steps to undo and steps to redo when the new one
        // is recorded.
        for (std::size_t i = states.size() - 1; i > states.size() / 2; --i) {
            history.undo();
            ASSERT_EQ(snapshot(list), states[i - 1]) << "seed " << seed;
        }
        // A new step there ends the steps that were undone: nothing to redo,
        // and its undo comes back to where it started.
        const Snapshot halfWay = snapshot(list);
        history.begin("new", {});
        list.append("NEW=" + std::to_string(seed));
        history.end({});
        ASSERT_FALSE(history.canRedo()) << "seed " << seed;
        // Undoing the new step must lead back to the state half way, not to one of the steps it
        // displaced.
        history.undo();
        ASSERT_EQ(snapshot(list), halfWay) << "seed " << seed;
        ASSERT_TRUE(history.canRedo()) << "seed " << seed;
    }
}

TEST(EditHistory, KeepsTheLastHundredStepsAndDropsStepsThatChangedNothing) {
    ini::EntryList list;
    ini::EditHistory history(list);
    for (int i = 0; i < 150; ++i) {
        history.begin("add", {});
        list.append("K" + std::to_string(i) + "=v");
        history.end({});
    }
    // Of 150 steps the first 50, K0 to K49, can no longer be undone.
    EXPECT_EQ(history.undoSteps(), 100u);
    history.undo();
    history.begin("nothing", {}); // a keep that kept: nothing to undo, and redo stays
    history.end({});
    EXPECT_TRUE(history.canRedo());
    while (history.canUndo())
        history.undo();
    // Undoing the remaining hundred takes away K50 to K149, so 50 lines stay and K49 is the last.
    EXPECT_EQ(list.size(), 50u);
    EXPECT_EQ(list.lines().back(), "K49=v");
}

TEST(EditHistory, NestedStepsAreOneAndMarksComeBack) {
    ini::EntryList list;
    ini::EditHistory history(list);
    // The marks are the selection, the key and the value as they were when the step began.
    history.begin("outer", {3, "K", "typed"});
    list.append("A=1");
    history.begin("inner", {});
    list.append("B=2");
    // Ends just the inner step; the outer one is still open, and the replacement below belongs to
    // it.
    history.end({});
    list.replace(0, "A=9");
    history.end({5, "L", "next"});
    // Two lines added, one replaced, none removed, counted over both levels.
    EXPECT_EQ(history.lastCounts(), (ini::StepCounts{2, 1, 0}));
    EXPECT_EQ(history.undoSteps(), 1u);
    EXPECT_EQ(history.undoName(), "outer");

    // Undo returns the marks given to the outer begin, redo those given to the outer end, so the
    // window can restore its fields along with the list.
    const ini::EditMarks before = history.undo();
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(before.selection, 3);
    EXPECT_EQ(before.value, "typed");
    const ini::EditMarks after = history.redo();
    EXPECT_EQ(list.lines(), Lines({"A=9", "B=2"}));
    EXPECT_EQ(after.key, "L");
}

TEST(EditHistory, AChangeOutsideAStepLeavesNothingToUndo) {
    ini::EntryList list(Lines{"B=1", "A=2"});
    ini::EditHistory history(list);
    list.setSorted(); // the first sort of a loaded list, with nothing recorded: no loss
    history.begin("add", {});
    list.append("C=3");
    history.end({});
    // The recorded steps describe a list without this line, so applying them backwards would no
    // longer be right; the history gives them up.
    list.append("D=4"); // not through a command
    EXPECT_FALSE(history.canUndo());
}

class AppStateHistory : public ::testing::Test {
protected:
    TempDir dir;
    ScriptedDialogs dialogs;
    // Built from dir and dialogs, so it has to be declared below them.
    ini::AppState state{dir.path(), dialogs};

    // What the user can see of the state: the dictionary, the missing entries, the counters, the
    // selection and both edit fields. Undo is compared on all of it, not on the dictionary alone.
    struct Seen {
        Lines dictionary;
        Lines missing;
        std::string counters;
        long selection;
        std::string key;
        std::string value;
        bool operator==(const Seen&) const = default;
        // A friend defined in the class is found by argument-dependent lookup, which is how
        // GoogleTest comes to print a readable state when a comparison fails.
        friend void PrintTo(const Seen& seen, std::ostream* out) {
            *out << "dictionary {";
            for (const auto& line : seen.dictionary)
                *out << " " << line;
            *out << " } missing {";
            for (const auto& line : seen.missing)
                *out << " " << line;
            *out << " } " << seen.counters << " selection " << seen.selection << " fields " << seen.key << "="
                 << seen.value;
        }
    };
    Seen seen() const {
        return {state.listBox3().lines(),
                linesOf(state.listBox2()),
                state.licznik1() + "/" + state.licznik2() + "/" + state.licznik3(),
                state.listBox3Selection(),
                state.edit1(),
                state.edit2()};
    }
};

TEST_F(AppStateHistory, EveryCommandThatChangesTheDictionaryIsOneStepBackAndForth) {
    // Deliberately out of order, so that undoing the first sort is visible.
    dir.write("database.ini", ini::joinCrLf({"Z=zet", "B=old b", "C=old c"}));
    state.loadDictionary();
    const std::string file = dir.write("en-GB.test.ini", "A=\"a\"\nB=\"b\"\nC=\"c\"\nD=\"d\"\nE=\"e\"\n");

    // What the user saw just before and just after each command.
    std::vector<std::pair<Seen, Seen>> steps;
    // Runs one command and records what was seen on either side of it; the pairs are the expected
    // results for undo and redo further down.
    const auto command = [&](auto run) {
        const Seen before = seen();
        run();
        steps.emplace_back(before, seen());
    };
    // Delete Selected on the dictionary as loaded: the step also holds its first sort.
    state.setListBox3Selection(0);
    command([&] { state.deleteSelected(); });
    state.openFile(file); // opening keeps the history
    // Opening a file is no step but changes the missing entries and the counters, so the state
    // expected after redoing the first step is taken again here.
    steps.back().second = seen();
    state.selectUnknownEntry(0);
    state.setEdit2("translated a");
    command([&] { state.addOneWord(); });
    state.saveDictionary(); // saving keeps it too
    state.setCheckBox1(true);
    state.setCheckBox2(true);
    // One answer for each of the three questions addAllWords is expected to ask; the middle one is
    // a no.
    dialogs.answers = {true, false, true};
    command([&] { state.addAllWords(); }); // one step with all its answers
    EXPECT_EQ(dialogs.questions.size(), 3u);
    state.setListBox3Selection(1);
    command([&] { state.deleteSelected(); });
    command([&] { state.addUnknownWords(); });
    command([&] { state.deleteAll(); });
    // Six commands, six steps: opening the file and saving in between added none.
    ASSERT_EQ(state.history().undoSteps(), steps.size());

    // Runs from the last step down to step 1 and leaves out step 0. Its recorded state dates from
    // before the file was opened, so it cannot match and is spelled out below instead.
    for (std::size_t i = steps.size(); i-- > 1;) {
        state.undo();
        ASSERT_EQ(seen(), steps[i].first) << "undo of step " << i;
    }
    // Undoing the first step gives back the dictionary in its order from the
    // file; the file opened since stays open.
    state.undo();
    // The counters read five entries in the file, three of them missing and three lines in the
    // dictionary. B and C are known, which leaves A, D and E.
    const Seen first{{"Z=zet", "B=old b", "C=old c"}, {"A=a", "D=d", "E=e"}, "5/3/3", 0, "", ""};
    EXPECT_EQ(seen(), first);
    state.undo(); // nothing left: no change
    EXPECT_EQ(seen(), first);
    for (std::size_t i = 0; i < steps.size(); ++i) {
        state.redo();
        ASSERT_EQ(seen(), steps[i].second) << "redo of step " << i;
    }
    EXPECT_EQ(dialogs.questions.size(), 3u); // redo asks nothing
}

TEST_F(AppStateHistory, LearningAFolderIsOneStep) {
    dir.write("database.ini", ini::joinCrLf({"B=stare", "A=a"}));
    state.loadDictionary();
    const Lines before = state.listBox3().lines();
    state.setCheckBox1(true); // replace
    std::filesystem::create_directories(dir.file("pl-PL"));
    dir.write("pl-PL/com_a.ini", "C=\"nowe\"\nB=\"nowsze\"\nD=\"inne\"\n");
    state.learnPack(ini::LanguagePack::read(ini::listPack(dir.file("pl-PL"), false), state.symbolTable()),
                    ini::LearnedSources());
    const Lines learned = state.listBox3().lines();
    // The list is sorted now, B has its new value because replacing is switched on, and C and D
    // are new.
    ASSERT_EQ(learned, Lines({"A=a", "B=nowsze", "C=nowe", "D=inne"}));
    EXPECT_EQ(state.history().undoName(), "Learn from folder");
    state.undo();
    // One undo takes back the additions, the replacement and the sorting together, down to the
    // original order with B before A.
    EXPECT_EQ(state.listBox3().lines(), before);
    state.redo();
    EXPECT_EQ(state.listBox3().lines(), learned);
}

TEST_F(AppStateHistory, UnsavedFollowsSaveUndoAndRedo) {
    state.loadDictionary();
    state.openFile(dir.write("en-GB.test.ini", "A=\"a\"\n"));
    // Loading and opening a file change nothing in the dictionary, so there is nothing to save.
    EXPECT_FALSE(state.dictionaryUnsaved());
    state.addUnknownWords();
    EXPECT_TRUE(state.dictionaryUnsaved());
    state.saveDictionary();
    EXPECT_FALSE(state.dictionaryUnsaved());
    state.undo();
    // The file on disk holds the added entry and the list no longer does, so undoing past a save
    // counts as an unsaved change.
    EXPECT_TRUE(state.dictionaryUnsaved());
    EXPECT_EQ(state.licznik3(), "0");
    // The entry that undo took out of the dictionary is missing from it again.
    EXPECT_EQ(state.licznik2(), "1");
}

} // namespace
