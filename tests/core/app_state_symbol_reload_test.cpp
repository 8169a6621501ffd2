// translation.ini read again on activation: only when it changed on disk,
// a failure reported without ending the command that activated the window,
// pairs that would grow on their own output, and files over the bound.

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

using Lines = std::vector<std::string>;

class AppStateSymbolReload : public ::testing::Test {
protected:
    void TearDown() override { ini::setFileFaultHook({}); }
    Lines table() const { return state.symbolTable().lines().lines().copied(); }

    TempDir dir;
    ScriptedDialogs dialogs;
    ini::AppState state{dir.path(), dialogs};
};

TEST_F(AppStateSymbolReload, ActivationReadsTheFileOnlyWhenItChanged) {
    dir.write("translation.ini", "a=b\r\n");
    state.reloadChangedSymbolTable();
    ASSERT_EQ(table(), Lines({"a=b"}));

    state.symbolTable().addPair("c", "d"); // an edit in the symbol window, not saved
    state.reloadChangedSymbolTable();
    EXPECT_EQ(table(), Lines({"a=b", "c=d"}));
    EXPECT_TRUE(state.symbolTableUnsaved());

    state.saveSymbolTable(); // what the program wrote itself is not read again
    state.symbolTable().clear();
    state.reloadChangedSymbolTable();
    EXPECT_TRUE(table().empty());

    dir.write("translation.ini", "e=f\r\ng=h\r\n"); // changed outside the program
    state.reloadChangedSymbolTable();
    EXPECT_EQ(table(), Lines({"e=f", "g=h"}));
    EXPECT_FALSE(state.symbolTableUnsaved());
}

// A reload that fails while the ask policy asks is reported once, and every
// answer still counts.
TEST_F(AppStateSymbolReload, FailedReloadInsideAnAddIsReportedAndTheAddGoesOn) {
    dir.write("database.ini", "A=old a\r\nB=old b\r\n");
    state.loadDictionary();
    state.openFile(dir.write("en-GB.test.ini", "A=\"new a\"\nB=\"new b\"\nC=\"c\"\n"));
    state.setCheckBox1(true);
    state.setCheckBox2(true);
    const std::string translation = dir.write("translation.ini", "x=y\r\n");
    ini::setFileFaultHook([translation](ini::FileOperation op, const std::string& path) {
        return op == ini::FileOperation::Read && path == translation ? EIO : 0;
    });
    dialogs.answers = {true, true};
    state.addAllWords();

    EXPECT_EQ(dialogs.questions.size(), 2u);
    ASSERT_EQ(dialogs.errors.size(), 1u);
    EXPECT_NE(dialogs.errors[0].find("translation.ini"), std::string::npos) << dialogs.errors[0];
    EXPECT_EQ(state.listBox3().lines(), Lines({"A=new a", "B=new b", "C=c"}));
    EXPECT_TRUE(state.listBox2().empty());
    EXPECT_EQ(state.licznik3(), "3");
    EXPECT_EQ(table(), ini::SymbolTable::defaultLines());
}

TEST_F(AppStateSymbolReload, PairsThatGrowOnTheirOwnOutputAreNamedAndLeftOut) {
    dir.write("translation.ini", "a=aa\r\n\xC4\x85=\xB9\r\nb=xby\r\n");
    state.reloadChangedSymbolTable();
    EXPECT_EQ(table(), Lines({"a=aa", "\xC4\x85=\xB9", "b=xby"}));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_NE(dialogs.messages[0].text.find("\"a=aa\", \"b=xby\""), std::string::npos) << dialogs.messages[0].text;

    state.openFile(dir.write("en-GB.test.ini", "K=\"ab\xC4\x85\"\n"));
    EXPECT_EQ(state.listBox1().lines(), Lines({"K=ab\xB9"}));
}

TEST_F(AppStateSymbolReload, FileOverTheBoundIsRefusedAndTheTableKept) {
    std::string huge;
    for (std::size_t i = 0; i <= ini::SymbolTable::maxFileLines; ++i)
        huge += "a" + std::to_string(i) + "=b\r\n";
    dir.write("translation.ini", huge);
    EXPECT_THROW(state.reloadChangedSymbolTable(), ini::FileError);
    EXPECT_EQ(table(), ini::SymbolTable::defaultLines());
    // Not read again until it changes.
    EXPECT_NO_THROW(state.reloadChangedSymbolTable());
}

} // namespace
