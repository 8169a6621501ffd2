/*
 * Checks how a loaded language file is written out as a translated copy and how that copy then
 * takes the place of its source. The fixture drives one AppState over a temporary folder: a
 * scripted dialog answer loads src/pl-PL.ini, saveTranslation writes translated__pl-PL.ini beside
 * it, and replaceSource puts that content over the source and deletes the copy. The steps need
 * this order, and a replacement asked for too early ends in a FileError. A fixed clock and time
 * separator make the header predictable, so whole files can be compared byte for byte.
 */
#include "build_settings.h"
#include "io/file_error.h"
#include "io/file_system.h"
#include "state/app_state.h"

#include "fixed_clock.h"
#include "list_lines.h"
#include "scripted_dialogs.h"
#include "temp_dir.h"
#include "unprivileged.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// The header of a translated file under the fixed clock and the separator ".".
std::string headerOf(const std::string& sourceName) {
    // Takes the file name without its folder. The time is written with the separator the fixture
    // sets, as in 14.07.09, and the last line is followed by an empty one, so the entries can be
    // appended directly.
    return "; $Id: " + sourceName + " 05.03.2011 14.07.09 Tamberlot ~0 $\r\n; Author " + ini::build::headerAuthor +
           "\r\n; " + ini::build::headerRights +
           "\r\n; License GNU General Public License version 2 or later; see LICENSE.txt\r\n\r\n"
           "; Note : All ini files need to be saved as UTF-8\r\n"
           "; Transmuted or Translated in Varnel by " +
           ini::build::authorName + " (" + ini::build::authorEmail + ").\r\n\r\n";
}

// Holds the folder, the scripted dialogs and the program under test; app uses the other two and is
// therefore declared last.
class SaveAs : public testing::Test {
protected:
    SaveAs() {
        std::filesystem::create_directory(dir.file("src"));
        // Without a fixed time the header would differ from run to run and no comparison with
        // headerOf could hold.
        app.setClock(march5th2011);
        app.setTimeSeparator(".");
    }
    // Some tests leave a failing hook in place when they end; clearing it here keeps it from the
    // next test.
    void TearDown() override { ini::setFileFaultHook({}); }

    // Picks the file in the open dialog.
    void choose(const std::string& path) {
        dialogs.fileNames.push_back(path);
        app.openWithDialog();
    }
    // Opens src/pl-PL.ini holding these bytes.
    void open(const std::string& bytes) { choose(dir.write("src/pl-PL.ini", bytes)); }
    // The copy lies in the folder of the chosen path, with translated__ put before the file name.
    std::string target() const { return dir.file("src/translated__pl-PL.ini"); }

    TempDir dir;
    ScriptedDialogs dialogs;
    ini::AppState app{dir.path(), dialogs};
};

TEST_F(SaveAs, WorkedExampleWithAndWithoutQuotes) {
    dir.write("database.ini", "COM_A=Alfa\r\n");
    app.loadDictionary();
    // COM_A is in the dictionary, so its value Alpha goes out as Alfa, while COM_B and COM_C keep
    // their own values. The copy is sorted by key and leaves out the comment of the source.
    open("; comment\nCOM_B=\"Beta\"\nCOM_A=\"Alpha\"\nCOM_C=\"Gamma\"\n");
    ASSERT_EQ(app.label8(), target());

    // The box is ticked from the start, and ticked means that values are written in quotes.
    ASSERT_TRUE(app.checkBox3());
    EXPECT_TRUE(app.saveTranslation());
    EXPECT_EQ(readBytes(target()), headerOf("pl-PL.ini") + "COM_A=\"Alfa\"\r\nCOM_B=\"Beta\"\r\nCOM_C=\"Gamma\"\r\n");

    app.setCheckBox3(false);
    app.saveTranslation();
    EXPECT_EQ(readBytes(target()), headerOf("pl-PL.ini") + "COM_A=Alfa\r\nCOM_B=Beta\r\nCOM_C=Gamma\r\n");
    // No file with this extra letter may stay beside the finished copy.
    EXPECT_FALSE(std::filesystem::exists(target() + "x"));
    EXPECT_EQ(readBytes(dir.file("src/pl-PL.ini")), "; comment\nCOM_B=\"Beta\"\nCOM_A=\"Alpha\"\nCOM_C=\"Gamma\"\n");
}

TEST_F(SaveAs, DoesNothingBeforeAFileWasChosen) {
    EXPECT_FALSE(app.saveTranslation());
    EXPECT_TRUE(std::filesystem::is_empty(dir.file("src")));
    EXPECT_EQ(app.label8(), "");
}

// A load that fails after a good one leaves no target behind: neither the
// header-only copy of nothing nor that copy put over the real source.
TEST_F(SaveAs, AfterAFailedOpenNeitherSaveNorReplaceTouchesTheEarlierFiles) {
    const std::string source = dir.write("src/pl-PL.ini", "A=\"1\"\nB=\"2\"\n");
    choose(source);
    app.saveTranslation();
    const std::string earlier = readBytes(target());
    const std::string fifo = dir.file("src/pipe.ini");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    // Both kinds of failing path are tried in turn, a fifo and a folder. The second round also
    // shows that the first left the state fit for another attempt.
    for (const std::string& failing : {fifo, dir.file("src")}) {
        SCOPED_TRACE(failing);
        dialogs.fileNames.push_back(failing);
        EXPECT_THROW(app.openWithDialog(), ini::FileError);
        EXPECT_FALSE(app.saveTranslation());
        // The failed load has also dropped the link to the earlier source, so there is nothing
        // that may be replaced.
        EXPECT_THROW(app.replaceSource(), ini::FileError);
        EXPECT_EQ(readBytes(target()), earlier);
        EXPECT_EQ(readBytes(source), "A=\"1\"\nB=\"2\"\n");
        EXPECT_EQ(dir.names(), Lines{"src"});
    }
}

TEST_F(SaveAs, LettersComeBackAsTheyWereRead) {
    // "ł" is held as its code-page byte B3, an en dash as 96; both go out as UTF-8 again.
    open("K1=\"\xC5\x82\xC3\xB3"
         "d\xC5\xBA\"\nK2=\"a \xE2\x80\x93 b\"\n");
    // The pairs C3 B3 and C5 BA become F3 and 9F. The literal is split before the d because a hex
    // escape takes in all hex digits that follow it, and d is one.
    ASSERT_EQ(app.listBox1().lines(), (Lines{"K1=\xB3\xF3"
                                             "d\x9F",
                                             "K2=a \x96 b"}));
    app.saveTranslation();
    EXPECT_EQ(readBytes(target()), headerOf("pl-PL.ini") + "K1=\"\xC5\x82\xC3\xB3"
                                                           "d\xC5\xBA\"\r\nK2=\"a \xE2\x80\x93 b\"\r\n");
}

// A character the code page lacks goes out as it came in; what a dictionary
// of the earlier format holds (raw UTF-8 an earlier reading left, the
// escape's spelling as plain text) goes out as it always did.
TEST_F(SaveAs, CharactersOutsideTheCodePageComeBackAsTheyWere) {
    // OLD holds the three raw bytes E2 86 92, and SPELLED holds the escape as ordinary characters.
    // Neither was produced by reading a language file in this run.
    dir.write("database.ini", "OLD=\xE2\x86\x92\r\nSPELLED=\\u{2192}\r\n");
    app.loadDictionary();
    open("NEW=\"a\xE2\x86\x92"
         "b \xEF\xAC\x81\xE2\x80\x8B\"\nSPELLED=\"x\"\nOLD=\"y\"\nLIT=\"\\u{2192}\"\n");
    app.saveTranslation();
    // The arrow read from the source in NEW comes back as the same three bytes. In OLD each
    // dictionary byte is taken as a code-page character of its own, so E2, 86 and 92 go out as C3
    // A2, E2 80 A0 and E2 80 99. LIT and SPELLED stay plain text and do not turn into an arrow.
    EXPECT_EQ(readBytes(target()), headerOf("pl-PL.ini") + "LIT=\"\\u{2192}\"\r\n"
                                                           "NEW=\"a\xE2\x86\x92"
                                                           "b \xEF\xAC\x81\xE2\x80\x8B\"\r\n"
                                                           "OLD=\"\xC3\xA2\xE2\x80\xA0\xE2\x80\x99\"\r\n"
                                                           "SPELLED=\"\\u{2192}\"\r\n");
}

// An empty value has nothing to translate: the entry is listed, never
// unknown, and written with the dictionary's line when there is one.
TEST_F(SaveAs, EntryWithAnEmptyValueIsWritten) {
    // C has a translation and A has an empty one, so the two empty source values cover both
    // outcomes.
    dir.write("database.ini", "C=przet\xB3umaczone\r\nA=\r\n");
    app.loadDictionary();
    open("A=\"\"\nB=\"beta\"\nC=\n");
    EXPECT_EQ(app.listBox1().lines(), (Lines{"A=", "B=beta", "C="}));
    // A and C are left out although they are listed; B is the one entry with a value and without a
    // dictionary line.
    EXPECT_EQ(linesOf(app.listBox2()), Lines{"B=beta"});
    EXPECT_EQ(app.licznik2(), "1");

    app.selectEntry(0);
    EXPECT_EQ(app.edit1(), "A");
    EXPECT_EQ(app.edit2(), "");

    app.saveTranslation();
    // A stays empty on both sides, B keeps its own value, and C takes the dictionary's value,
    // whose byte B3 goes out as C5 82.
    EXPECT_EQ(readBytes(target()), headerOf("pl-PL.ini") + "A=\"\"\r\nB=\"beta\"\r\nC=\"przet\xC5\x82umaczone\"\r\n");
    app.setCheckBox3(false);
    app.saveTranslation();
    EXPECT_EQ(readBytes(target()), headerOf("pl-PL.ini") + "A=\r\nB=beta\r\nC=przet\xC5\x82umaczone\r\n");

    // Adding every word copies no empty value into the dictionary.
    app.deleteAll();
    app.addAllWords();
    // The dictionary was emptied first, so B is the one line that came from the file; A and C were
    // passed over.
    EXPECT_EQ(app.listBox3().lines(), Lines{"B=beta"});
}

TEST_F(SaveAs, EntryWithABlankValueKeepsItsKey) {
    dir.write("database.ini", "KEY=Other\r\n\r\n");
    app.loadDictionary();
    // The value is a single space. It goes out as it was read, not as the dictionary's Other,
    // although the key matches.
    open("KEY=\" \"\n");
    app.saveTranslation();
    EXPECT_EQ(readBytes(target()), headerOf("pl-PL.ini") + "KEY=\" \"\r\n");
    // Without quotes Joomla would read it empty.
    app.setCheckBox3(false);
    // The unticked box does not apply to this value: the quotes stay and the bytes equal those of
    // the first save.
    app.saveTranslation();
    EXPECT_EQ(readBytes(target()), headerOf("pl-PL.ini") + "KEY=\" \"\r\n");
}

TEST_F(SaveAs, FailedWriteKeepsTheEarlierTranslation) {
    open("A=\"1\"\n");
    app.saveTranslation();
    const std::string earlier = readBytes(target());
    // The failure comes at the sync step, and the copy written before must survive it.
    ini::setFileFaultHook(
        [](ini::FileOperation op, const std::string&) { return op == ini::FileOperation::Sync ? EIO : 0; });
    // Changes what would be written, from quoted to unquoted. With the same bytes, an overwritten
    // copy would look the same as a kept one.
    app.setCheckBox3(false);
    EXPECT_THROW(app.saveTranslation(), ini::FileError);
    EXPECT_EQ(readBytes(target()), earlier);
    EXPECT_FALSE(std::filesystem::exists(target() + "x"));
}

// Adds the step after "save as:" to the fixture: replaceSource, with its refusals turned into
// text.
class ChangeToOriginalName : public SaveAs {
protected:
    // Opens src/pl-PL.ini and saves its translation.
    std::string openAndSave() {
        open("A=\"1\"\n");
        app.saveTranslation();
        return readBytes(target());
    }
    std::string source() const { return dir.file("src/pl-PL.ini"); }
    // Returns the message of the FileError. It really calls replaceSource, so when nothing is
    // refused the source has been replaced by the time it returns.
    std::string refusal() {
        try {
            app.replaceSource();
        } catch (const ini::FileError& error) {
            return error.what();
        }
        // This text contains none of the expected reasons, so a missing refusal fails the
        // comparison in the tests that look for one.
        return "no refusal";
    }
};

TEST_F(ChangeToOriginalName, CopiesTheTranslationSavedFromTheSourceOverIt) {
    // The refusal changes with the stage: first no file is loaded, then a file is loaded but no
    // copy has been saved from it.
    EXPECT_EQ(refusal(), "No file is loaded, so there is no source to replace");
    open("A=\"1\"\n");
    EXPECT_NE(refusal().find("no translated copy was saved from it"), std::string::npos);
    EXPECT_EQ(readBytes(source()), "A=\"1\"\n");

    app.saveTranslation();
    const std::string written = readBytes(target());
    app.replaceSource();
    EXPECT_EQ(readBytes(source()), written);
    EXPECT_FALSE(std::filesystem::exists(target())) << "the copy is deleted once it is in place";
    EXPECT_EQ(dir.names(), Lines{"src"});

    // A second press finds no copy, as one before any "save as:" does.
    EXPECT_NE(refusal().find("no translated copy was saved from it"), std::string::npos);
    EXPECT_EQ(readBytes(source()), written);

    // "save as:" writes the copy again, and it may go in place again.
    app.setCheckBox3(false);
    // Saves the loaded entries again without opening the file anew. Without quotes the bytes
    // differ from the first copy, which the next check confirms, so the second replacement can be
    // told from the first.
    app.saveTranslation();
    const std::string again = readBytes(target());
    ASSERT_NE(again, written);
    app.replaceSource();
    EXPECT_EQ(readBytes(source()), again);
    EXPECT_FALSE(std::filesystem::exists(target()));
}

mode_t modeOf(const std::string& path) {
    // Zeroed, so a failed stat yields mode 0 and the comparison fails instead of reading leftover
    // memory.
    struct stat st {};
    ::stat(path.c_str(), &st);
    // Drops the file type bits and keeps the permission bits with setuid, setgid and sticky.
    return st.st_mode & 07777;
}

TEST_F(ChangeToOriginalName, ReplacesTheFileALinkLeadsToAndKeepsItsModeAndOwner) {
    std::filesystem::create_directory(dir.file("real"));
    const std::string real = dir.write("real/pl-PL.ini", "A=\"1\"\n");
    ::chmod(real.c_str(), 0600);
    // Only root may give a file away; for anyone else the owner is theirs already.
    const bool root = ::geteuid() == 0;
    // As root the test picks an owner other than itself, so a replacement file simply created by
    // root would show the wrong owner.
    const uid_t owner = root ? 65534 : ::geteuid();
    const gid_t group = root ? 65534 : ::getegid();
    ASSERT_EQ(::chown(real.c_str(), owner, group), 0);
    // The chosen path is the link in src, so the copy is saved beside the link while the content
    // to replace lies in real.
    std::filesystem::create_symlink(real, source());
    choose(source());
    app.saveTranslation();
    const std::string written = readBytes(target());

    app.replaceSource();
    // A rename onto the chosen path would have put a regular file where the link was and left the
    // real file unchanged.
    EXPECT_TRUE(std::filesystem::is_symlink(source()));
    EXPECT_EQ(readBytes(real), written);
    EXPECT_EQ(modeOf(real), mode_t{0600});
    struct stat st {};
    ::stat(real.c_str(), &st);
    EXPECT_EQ(st.st_uid, owner);
    EXPECT_EQ(st.st_gid, group);
    // Neither the replacement nor the save leaves an extra entry at the top of the folder.
    EXPECT_EQ(dir.names(), (Lines{"real", "src"}));
}

struct Refusal {
    const char* name;
    // Changes the files after "save as:"; gets the fixture's folder.
    std::function<void(const TempDir&)> spoil;
    // A part of the expected message, looked up with find, so the file names around it do not
    // matter.
    std::string reason;
};

void PrintTo(const Refusal& c, std::ostream* os) {
    *os << c.name;
}

class ChangeToOriginalNameRefuses : public ChangeToOriginalName, public testing::WithParamInterface<Refusal> {};

TEST_P(ChangeToOriginalNameRefuses, AndLeavesEveryFileAsItWas) {
    const Refusal& c = GetParam();
    openAndSave();
    c.spoil(dir);
    // The state is recorded after spoil and not before it, since the refusal has to keep what is
    // on disk at that moment, which in some cases is a missing file.
    const bool sourceThere = ini::fileExists(source());
    const std::string sourceBefore = sourceThere ? readBytes(source()) : "";
    const std::string targetBefore = ini::fileExists(target()) ? readBytes(target()) : "";
    const std::string message = refusal();
    EXPECT_NE(message.find(c.reason), std::string::npos) << message;
    EXPECT_EQ(ini::fileExists(source()), sourceThere);
    if (sourceThere)
        EXPECT_EQ(readBytes(source()), sourceBefore);
    // A missing copy is compared as empty text, so a removed translation must not come back with
    // content either.
    EXPECT_EQ(ini::fileExists(target()) ? readBytes(target()) : "", targetBefore);
    EXPECT_FALSE(std::filesystem::exists(source() + ".tmp"));
}

// The first three cases change the source and the last two the copy, because both are compared
// with what the program read or wrote itself.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChangeToOriginalNameRefuses,
    testing::Values(Refusal{"source_edited", [](const TempDir& d) { d.write("src/pl-PL.ini", "A=\"edited\"\n"); },
                            "changed on disk since it was read"},
                    Refusal{"source_removed",
                            [](const TempDir& d) { std::filesystem::remove(d.file("src/pl-PL.ini")); },
                            "changed on disk since it was read"},
                    Refusal{"source_replaced_by_a_fifo",
                            [](const TempDir& d) {
                                // The name has to be free first, as mkfifo fails on a path that
                                // exists.
                                std::filesystem::remove(d.file("src/pl-PL.ini"));
                                ::mkfifo(d.file("src/pl-PL.ini").c_str(), 0644);
                            },
                            "changed on disk since it was read"},
                    Refusal{"translation_edited",
                            [](const TempDir& d) { d.write("src/translated__pl-PL.ini", "A=\"by hand\"\r\n"); },
                            "is no longer the translated copy saved from it"},
                    Refusal{"translation_removed",
                            [](const TempDir& d) { std::filesystem::remove(d.file("src/translated__pl-PL.ini")); },
                            "is no longer the translated copy saved from it"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChangeToOriginalName, RefusesASourceWithOtherHardLinks) {
    const std::string other = dir.file("other-name.ini");
    dir.write("src/pl-PL.ini", "A=\"1\"\n");
    // The second name is made before the file is loaded, so the link count is what leads to the
    // refusal, not a change since the load. A rename would leave the other name on the old
    // content.
    std::filesystem::create_hard_link(source(), other);
    choose(source());
    app.saveTranslation();
    EXPECT_NE(refusal().find("other hard links"), std::string::npos);
    EXPECT_EQ(readBytes(source()), "A=\"1\"\n");
    EXPECT_EQ(std::filesystem::hard_link_count(source()), 2u);
}

TEST_F(ChangeToOriginalName, RefusesASourceTheUserMayNotWrite) {
    // The folder is the user's, the source is write-protected: a rename would
    // replace it all the same.
    ::chmod(dir.path().c_str(), 0777);
    ::chmod(dir.file("src").c_str(), 0777);
    dir.write("src/pl-PL.ini", "A=\"1\"\n");
    ::chmod(source().c_str(), 0444);
    // The checks inside report by number: 2 means no copy was saved, 3 that the message was
    // another one, 4 that the source changed, and 0 that all held.
    const int status = exitStatusAsUser([&] {
        choose(source());
        app.saveTranslation();
        if (!ini::fileExists(target()))
            return 2;
        const std::string message = refusal();
        if (message != "File access denied")
            return 3;
        return readBytes(source()) == "A=\"1\"\n" ? 0 : 4;
    });
    EXPECT_EQ(status, 0);
}

TEST_F(ChangeToOriginalName, FailureLeavesBothFilesAndIsReported) {
    const std::string written = openAndSave();
    // The copy is saved before the first hook is set. Each failing step must leave both files as
    // they were, so each round starts from the same state without saving again.
    for (const ini::FileOperation failing : {ini::FileOperation::Create, ini::FileOperation::Write,
                                             ini::FileOperation::Sync, ini::FileOperation::Rename}) {
        ini::setFileFaultHook(
            [failing](ini::FileOperation op, const std::string&) { return op == failing ? EBUSY : 0; });
        // The message names the source first and the copy second and ends with the system's text
        // for EBUSY, whichever step failed.
        EXPECT_EQ(refusal(),
                  "Cannot replace file \"" + source() + "\" with \"" + target() + "\". Device or resource busy");
        EXPECT_EQ(readBytes(source()), "A=\"1\"\n");
        EXPECT_EQ(readBytes(target()), written);
        EXPECT_EQ(dir.names(), Lines{"src"});
        EXPECT_FALSE(std::filesystem::exists(source() + ".tmp"));
    }
}

} // namespace
