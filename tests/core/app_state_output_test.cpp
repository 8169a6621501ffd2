#include "build_settings.h"
#include "io/file_error.h"
#include "io/file_system.h"
#include "state/app_state.h"

#include "fixed_clock.h"
#include "scripted_dialogs.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// The header of a translated file under the fixed clock and the separator ".".
std::string headerOf(const std::string& sourceName) {
    return "; $Id: " + sourceName + " 05.03.2011 14.07.09 Tamberlot ~0 $\r\n; Author " + ini::build::headerAuthor +
           "\r\n; " + ini::build::headerRights +
           "\r\n; License GNU General Public License version 2 or later; see LICENSE.txt\r\n\r\n"
           "; Note : All ini files need to be saved as UTF-8\r\n"
           "; Transmuted or Translated in Varnel by " +
           ini::build::authorName + " (" + ini::build::authorEmail + ").\r\n\r\n";
}

class SaveAs : public testing::Test {
protected:
    SaveAs() {
        std::filesystem::create_directory(dir.file("src"));
        app.setClock(march5th2011);
        app.setTimeSeparator(".");
    }
    void TearDown() override { ini::setFileFaultHook({}); }

    // Picks the file in the open dialog.
    void choose(const std::string& path) {
        dialogs.fileNames.push_back(path);
        app.Button6Click();
    }
    // Opens src/pl-PL.ini holding these bytes.
    void open(const std::string& bytes) { choose(dir.write("src/pl-PL.ini", bytes)); }
    std::string target() const { return dir.file("src/translated__pl-PL.ini"); }

    TempDir dir;
    ScriptedDialogs dialogs;
    ini::AppState app{dir.path(), dialogs};
};

TEST_F(SaveAs, WorkedExampleWithAndWithoutQuotes) {
    dir.write("database.ini", "COM_A=Alfa\r\n");
    app.FormCreate();
    open("; comment\nCOM_B=\"Beta\"\nCOM_A=\"Alpha\"\nCOM_C=\"Gamma\"\n");
    ASSERT_EQ(app.label8(), target());

    ASSERT_TRUE(app.checkBox3());
    app.Button7Click();
    EXPECT_EQ(readBytes(target()), headerOf("pl-PL.ini") + "COM_A=\"Alfa\"\r\nCOM_B=\"Beta\"\r\nCOM_C=\"Gamma\"\r\n");

    app.setCheckBox3(false);
    app.Button7Click();
    EXPECT_EQ(readBytes(target()), headerOf("pl-PL.ini") + "COM_A=Alfa\r\nCOM_B=Beta\r\nCOM_C=Gamma\r\n");
    EXPECT_FALSE(std::filesystem::exists(target() + "x"));
    EXPECT_EQ(readBytes(dir.file("src/pl-PL.ini")), "; comment\nCOM_B=\"Beta\"\nCOM_A=\"Alpha\"\nCOM_C=\"Gamma\"\n");
}

TEST_F(SaveAs, DoesNothingBeforeAFileWasChosen) {
    app.Button7Click();
    EXPECT_TRUE(std::filesystem::is_empty(dir.file("src")));
    EXPECT_EQ(app.label8(), "");
}

TEST_F(SaveAs, AfterClosingTheDialogOnAFolderWritesTheHeaderAloneToTheEarlierTarget) {
    open("A=\"1\"\n");
    choose(dir.file("src"));
    ASSERT_TRUE(app.listBox1().empty());
    ASSERT_EQ(app.label8(), target());
    app.Button7Click();
    EXPECT_EQ(readBytes(target()), headerOf("src"));
}

TEST_F(SaveAs, LettersComeBackAsTheyWereRead) {
    // "ł" is held as its code-page byte B3, an en dash as 96; both go out as UTF-8 again.
    open("K1=\"\xC5\x82\xC3\xB3"
         "d\xC5\xBA\"\nK2=\"a \xE2\x80\x93 b\"\n");
    ASSERT_EQ(app.listBox1().lines(), (Lines{"K1=\xB3\xF3"
                                             "d\x9F",
                                             "K2=a \x96 b"}));
    app.Button7Click();
    EXPECT_EQ(readBytes(target()), headerOf("pl-PL.ini") + "K1=\"\xC5\x82\xC3\xB3"
                                                           "d\xC5\xBA\"\r\nK2=\"a \xE2\x80\x93 b\"\r\n");
}

TEST_F(SaveAs, EntryWithABlankValueKeepsItsKey) {
    dir.write("database.ini", "KEY=Other\r\n\r\n");
    app.FormCreate();
    open("KEY=\" \"\n");
    app.Button7Click();
    EXPECT_EQ(readBytes(target()), headerOf("pl-PL.ini") + "KEY=\" \"\r\n");
    app.setCheckBox3(false);
    app.Button7Click();
    EXPECT_EQ(readBytes(target()), headerOf("pl-PL.ini") + "KEY= \r\n");
}

TEST_F(SaveAs, FailedWriteKeepsTheEarlierTranslation) {
    open("A=\"1\"\n");
    app.Button7Click();
    const std::string earlier = readBytes(target());
    ini::setFileFaultHook(
        [](ini::FileOperation op, const std::string&) { return op == ini::FileOperation::Sync ? EIO : 0; });
    app.setCheckBox3(false);
    EXPECT_THROW(app.Button7Click(), ini::FileError);
    EXPECT_EQ(readBytes(target()), earlier);
    EXPECT_FALSE(std::filesystem::exists(target() + "x"));
}

class ChangeToOriginalName : public SaveAs {};

TEST_F(ChangeToOriginalName, PutsTheTranslationInPlaceOfTheSourceOnce) {
    std::filesystem::create_directory(dir.file("src/translated__old"));
    const std::string source = dir.write("src/translated__old/pl-PL.ini", "A=\"1\"\n");
    const std::string translated = dir.file("src/translated__old/translated__pl-PL.ini");
    choose(source);
    ASSERT_EQ(app.label8(), translated);

    app.Button2Click(); // nothing saved yet
    EXPECT_EQ(readBytes(source), "A=\"1\"\n");

    app.Button7Click();
    const std::string written = readBytes(translated);
    app.Button2Click();
    EXPECT_EQ(readBytes(source), written);
    EXPECT_FALSE(std::filesystem::exists(translated));
    EXPECT_EQ(app.label8(), translated);

    app.Button2Click(); // the translation is gone: nothing to move
    EXPECT_EQ(readBytes(source), written);

    app.Button7Click(); // the target is still known, so it can be written again
    EXPECT_TRUE(ini::fileExists(translated));
}

TEST_F(ChangeToOriginalName, FailureLeavesBothFiles) {
    open("A=\"1\"\n");
    app.Button7Click();
    const std::string written = readBytes(target());
    ini::setFileFaultHook(
        [](ini::FileOperation op, const std::string&) { return op == ini::FileOperation::Rename ? EACCES : 0; });
    EXPECT_THROW(app.Button2Click(), ini::FileError);
    EXPECT_EQ(readBytes(dir.file("src/pl-PL.ini")), "A=\"1\"\n");
    EXPECT_EQ(readBytes(target()), written);
}

} // namespace
