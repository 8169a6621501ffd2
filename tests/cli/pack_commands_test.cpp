// translate, unknown and learn through the command line's entry function.

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "command_run.h"
#include "io/file_system.h"

namespace {

namespace fs = std::filesystem;

// Google Test builds this fixture anew for each test, so every test has its own two folders.
// program is where the command runs and keeps its dictionary; work holds the language packs. No
// dictionary exists until a test writes or learns one.
class PackCommands : public testing::Test {
protected:
    PackCommands() {
        fs::create_directories(work.file("en-GB/sub"));
        first = work.write("en-GB/en-GB.com_a.ini", "; A\nCOM_A_SAVE=\"Save\"\nCOM_A_CLOSE=\"Close\"\n");
        // COM_A_SAVE stands here a second time, so one dictionary entry serves two files and is
        // counted once for each.
        second = work.write("en-GB/en-GB.com_b.ini", "COM_B_NEW=\"New\"\n\nCOM_A_SAVE=\"Save\"\n");
        // The one file in a sub folder: only runs with --recursive reach it. Its value is not
        // ASCII, which tests the way between UTF-8 and Windows-1250.
        nested = work.write("en-GB/sub/en-GB.com_c.ini", "COM_C_ZOLW=\"\xC5\xBB\xC3\xB3\xC5\x82w\"\n");
    }
    std::string dictionary() const { return program.file("database.ini"); }

    TempDir program;
    TempDir work;
    std::string first, second, nested;
};

TEST_F(PackCommands, UnknownListsEachMissingEntryWithItsLineAndExitsOne) {
    program.write("database.ini", "COM_A_SAVE=Zapisz\r\n");
    const CommandRun run = runIn(program, {"unknown", "--recursive", work.file("en-GB")});
    EXPECT_EQ(run.status, 1);
    // COM_A_SAVE is known, so neither file that has it lists it. The three entries left come in
    // the order of the files, each with its path as found below the given folder.
    EXPECT_EQ(run.out, first + ":3: untranslated: COM_A_CLOSE=\"Close\"\n" + second +
                           ":1: untranslated: COM_B_NEW=\"New\"\n" + nested +
                           ":1: untranslated: COM_C_ZOLW=\"\xC5\xBB\xC3\xB3\xC5\x82w\"\n");
    EXPECT_EQ(run.err, "3 entries untranslated in 3 of 3 files\n");

    program.write("database.ini", "COM_A_SAVE=Zapisz\r\nCOM_A_CLOSE=Zamknij\r\nCOM_B_NEW=Nowy\r\n");
    // Without --recursive the sub folder is left out: COM_C_ZOLW still has no translation, yet the
    // run counts 2 files and ends with 0.
    const CommandRun done = runIn(program, {"unknown", work.file("en-GB")});
    EXPECT_EQ(done.status, 0) << done.out;
    EXPECT_EQ(done.out, "");
    EXPECT_EQ(done.err, "0 entries untranslated in 0 of 2 files\n");
}

TEST_F(PackCommands, APathThatFailsDoesNotStopTheOthers) {
    program.write("database.ini", "COM_A_SAVE=Zapisz\r\nCOM_A_CLOSE=Zamknij\r\n");
    const std::string missing = work.file("nowhere.ini");
    const CommandRun run = runIn(program, {"unknown", missing, first});
    // Nothing is untranslated, so the 1 comes from the missing path alone. That path is not
    // counted among the files of the summary either.
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "ini-translator: " + missing + ": File not found\n0 entries untranslated in 0 of 1 file\n");

    // Here the path that fails comes last, where above it came first; in both orders the good file
    // must be handled.
    const CommandRun translate = runIn(program, {"translate", first, missing});
    EXPECT_EQ(translate.status, 1);
    EXPECT_EQ(translate.err, "ini-translator: " + missing +
                                 ": File not found\n1 file written, 2 entries translated, 0 left in English\n");
    EXPECT_TRUE(fs::exists(work.file("en-GB/translated__en-GB.com_a.ini")));
}

TEST_F(PackCommands, LearnCreatesTheDictionaryAndKeepsOrReplaces) {
    fs::create_directories(work.file("pl-PL"));
    // b.ini is created before a.ini, yet a.ini's wording is expected in the dictionary: the files
    // are taken by name, not by age.
    work.write("pl-PL/b.ini", "COM_A_SAVE=\"Zapisz b\"\nCOM_Z=\"\xC5\xBC\"\n");
    work.write("pl-PL/a.ini", "COM_A_SAVE=\"Zapisz a\"\nCOM_A_CLOSE=\"Zamknij\"\n");
    const CommandRun run = runIn(program, {"learn", work.file("pl-PL")});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "");
    // Three keys are new: COM_A_SAVE, COM_A_CLOSE and COM_Z. The fourth entry, b.ini's COM_A_SAVE,
    // differs from a.ini's and is set down under its file's name instead of being dropped.
    EXPECT_EQ(run.err, "3 added, 0 kept, 0 replaced, 1 kept as their file's own\n");
    // Sorted, Windows-1250, as "Save database" writes it; b.ini's own wording beside it.
    EXPECT_EQ(readBytes(dictionary()), "COM_A_CLOSE=Zamknij\r\nCOM_A_SAVE=Zapisz a\r\nCOM_Z=\xBF\r\n");
    EXPECT_EQ(readBytes(program.file("database.files.ini")), "[b.ini]\r\nCOM_A_SAVE=Zapisz b\r\n");

    work.write("pl-PL/a.ini", "COM_A_SAVE=\"Zapisz\"\nCOM_A_CLOSE=\"Zamknij\"\n");
    const CommandRun keep = runIn(program, {"learn", work.file("pl-PL/a.ini")});
    // Without --replace the dictionary wins: COM_A_SAVE stays "Zapisz a" although the file now
    // says "Zapisz".
    EXPECT_EQ(keep.err, "0 added, 2 kept, 0 replaced\n");
    const CommandRun replace = runIn(program, {"learn", "--replace", work.file("pl-PL/a.ini")});
    // COM_A_CLOSE has the same value in both places, so it counts as kept even with --replace.
    EXPECT_EQ(replace.err, "0 added, 1 kept, 1 replaced\n");
    // COM_Z is not in the file learned last and must still be there: learning adds to the
    // dictionary and does not rebuild it.
    EXPECT_EQ(readBytes(dictionary()), "COM_A_CLOSE=Zamknij\r\nCOM_A_SAVE=Zapisz\r\nCOM_Z=\xBF\r\n");
    // The exact list of names also shows that saving left no temporary file behind.
    EXPECT_EQ(program.names(), (std::vector<std::string>{"database.files.ini", "database.ini"}));
}

// A character Windows-1250 lacks is kept in database.ini as the window keeps
// it, read back as itself, and shown in UTF-8.
TEST_F(PackCommands, CharactersOutsideTheCodePageGoThroughTheDictionary) {
    fs::create_directories(work.file("pl-PL"));
    work.write("pl-PL/a.ini", "COM_ARROW=\"dalej \xE2\x86\x92\"\n");
    EXPECT_EQ(runIn(program, {"learn", work.file("pl-PL")}).status, 0);
    const std::string saved = "=ini-translator: \\u{hex} in the lines below is the character U+hex, which "
                              "Windows-1250 lacks\r\nCOM_ARROW=dalej \\u{2192}\r\n";
    EXPECT_EQ(readBytes(dictionary()), saved);
    // The new wording is not taken over without --replace. The second run still has to read the
    // escaped value and the explaining line, and identical bytes show that neither is doubled or
    // escaped again.
    work.write("pl-PL/a.ini", "COM_ARROW=\"inne\"\n");
    EXPECT_EQ(runIn(program, {"learn", work.file("pl-PL")}).status, 0);
    EXPECT_EQ(readBytes(dictionary()), saved);

    const std::string english = work.write("en-GB/arrow.ini", "COM_NEXT=\"next \xE2\x86\x92\"\n");
    const CommandRun run = runIn(program, {"unknown", english});
    // The output is UTF-8, so the arrow must appear as its own bytes here and not as the
    // dictionary's escape.
    EXPECT_EQ(run.out, english + ":1: untranslated: COM_NEXT=\"next \xE2\x86\x92\"\n");
}

TEST_F(PackCommands, LearnLeavesADictionaryItCannotReadAlone) {
    fs::create_directories(dictionary()); // a folder where the file should be
    const CommandRun run = runIn(program, {"learn", first});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.err.starts_with("ini-translator: " + dictionary() + ": ")) << run.err;
    // The folder must not be removed or replaced to make room for a new dictionary.
    EXPECT_TRUE(fs::is_directory(dictionary()));
}

TEST_F(PackCommands, LearnLeavesADictionaryItCannotReadWholeAlone) {
    // The length is given because the text holds a NUL: built from the literal alone, the string
    // would end after 25 characters. The three lines have 19, 9 and 13 bytes, together 41; the
    // count must be changed with the text.
    const std::string saved("COM_A_SAVE=Zapisz\r\nCOM_X=\0\r\nCOM_Y=Dalej\r\n", 41);
    program.write("database.ini", saved);
    const CommandRun run = runIn(program, {"learn", first});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "ini-translator: " + dictionary() +
                           ": A NUL byte on line 2 ends what can be read of the file; it was left as it is\n");
    // Saving only what was read before the NUL would lose COM_Y, so the file has to stay the same
    // byte for byte.
    EXPECT_EQ(readBytes(dictionary()), saved);
}

TEST_F(PackCommands, ADictionaryThatCannotBeLookedAtIsAFailureNotAnEmptyDictionary) {
    // The target is relative to the link's own folder, so it names the link itself. Looking it up
    // fails with an error other than "not found", which must not be taken for a missing
    // dictionary.
    fs::create_symlink("database.ini", dictionary()); // a link to itself
    for (const std::string& command : {"translate", "learn"}) {
        const CommandRun run = runIn(program, {command, first});
        EXPECT_EQ(run.status, 1) << command;
        EXPECT_TRUE(run.err.starts_with("ini-translator: " + dictionary() + ": ")) << command << ": " << run.err;
    }
    // translate must give up before it writes; otherwise it would leave a copy entirely in
    // English.
    EXPECT_FALSE(fs::exists(work.file("en-GB/translated__en-GB.com_a.ini")));
    EXPECT_TRUE(fs::is_symlink(dictionary()));
}

TEST_F(PackCommands, TranslateBesideSourcesLeavesTheDictionaryAlone) {
    const std::string before = program.write("database.ini", "COM_A_SAVE=Zapisz\r\n");
    const CommandRun run = runIn(program, {"translate", "--recursive", work.file("en-GB")});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "");
    // The sources hold five entries. COM_A_SAVE is translated in two files; COM_A_CLOSE, COM_B_NEW
    // and COM_C_ZOLW stay English, which is no failure: the exit status is 0.
    EXPECT_EQ(run.err, "3 files written, 2 entries translated, 3 left in English\n");
    const std::string text = readBytes(work.file("en-GB/translated__en-GB.com_a.ini"));
    // The header names the source file, without the translated__ prefix of the copy.
    EXPECT_TRUE(text.starts_with("; $Id: en-GB.com_a.ini ")) << text;
    EXPECT_TRUE(text.ends_with("\r\n\r\nCOM_A_CLOSE=\"Close\"\r\nCOM_A_SAVE=\"Zapisz\"\r\n")) << text;
    EXPECT_TRUE(fs::exists(work.file("en-GB/sub/translated__en-GB.com_c.ini")));
    EXPECT_EQ(readBytes(program.file("database.ini")), "COM_A_SAVE=Zapisz\r\n");

    // A second run takes the sources again, not their copies.
    const CommandRun again = runIn(program, {"translate", work.file("en-GB")});
    EXPECT_EQ(again.status, 0) << again.err;
    EXPECT_FALSE(fs::exists(work.file("en-GB/translated__translated__en-GB.com_a.ini")));
}

TEST_F(PackCommands, TranslateOutMirrorsSubFoldersAndCanLeaveQuotesOut) {
    // The same word as in the English file, here in Windows-1250 bytes; the output must have it in
    // UTF-8 again.
    program.write("database.ini", "COM_C_ZOLW=\xAF\xF3\xB3w\r\n");
    // Neither out nor pl-PL exists yet, so the command has to make both levels.
    const std::string out = work.file("out/pl-PL");
    const CommandRun run = runIn(program, {"translate", "--unquoted", "--recursive", "--out", out, work.file("en-GB")});
    EXPECT_EQ(run.status, 0) << run.err;
    const std::string text = readBytes(out + "/sub/en-GB.com_c.ini");
    EXPECT_TRUE(text.ends_with("\r\n\r\nCOM_C_ZOLW=\xC5\xBB\xC3\xB3\xC5\x82w\r\n")) << text;
    // Under --out the copies keep the names of their sources; the prefix is used only beside them.
    EXPECT_TRUE(fs::exists(out + "/en-GB.com_a.ini"));
    EXPECT_FALSE(fs::exists(work.file("en-GB/translated__en-GB.com_a.ini")));
}

TEST_F(PackCommands, TranslateNeverWritesOverASource) {
    const std::string source = readBytes(first);
    // Copies under --out have no prefix, so with the source folder as --out each copy's path is
    // that of its source. Both files are refused one by one, and the run ends with 1.
    const CommandRun run = runIn(program, {"translate", "--out", work.file("en-GB"), work.file("en-GB")});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "ini-translator: " + first + ": The translated copy would replace a source file\n" +
                           "ini-translator: " + second + ": The translated copy would replace a source file\n" +
                           "0 files written, 0 entries translated, 0 left in English\n");
    EXPECT_EQ(readBytes(first), source);
}

// Two sources of one name given to one --out: the first is saved, the second
// reported, not written over it.
TEST_F(PackCommands, TranslateOutSavesOneFileOfANameAndReportsTheOther) {
    fs::create_directories(work.file("fr-FR"));
    const std::string other = work.write("fr-FR/en-GB.com_a.ini", "COM_A_OTHER=\"Other\"\n");
    const std::string out = work.file("out");
    // Files given by themselves have no sub folder to keep them apart, so both lead to
    // out/en-GB.com_a.ini. The order of the arguments decides which one is saved.
    const CommandRun run = runIn(program, {"translate", "--out", out, first, other});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.err.starts_with("ini-translator: " + out +
                                    "/en-GB.com_a.ini: Another file of the pack has its translated copy here\n"))
        << run.err;
    const std::string text = readBytes(out + "/en-GB.com_a.ini");
    EXPECT_NE(text.find("COM_A_SAVE"), std::string::npos) << text;
    EXPECT_EQ(text.find("COM_A_OTHER"), std::string::npos) << text;
}

// A new --out folder on a full disk is not made at all: no folder with only
// some of the files.
TEST_F(PackCommands, TranslateIntoANewFolderOnAFullDiskLeavesNoFolder) {
    const std::string out = work.file("out");
    // The hook returns an errno value to make an operation fail, or 0 to let it through. Only the
    // write of com_b fails. The path is matched by its end, so it does not matter under which
    // folder the file is first written.
    ini::setFileFaultHook([](ini::FileOperation op, const std::string& path) {
        return op == ini::FileOperation::Write && path.ends_with("/en-GB.com_b.ini") ? ENOSPC : 0;
    });
    const CommandRun run = runIn(program, {"translate", "--recursive", "--out", out, work.file("en-GB")});
    // The hook outlives the run, so it is cleared at once, before a failed check or a later test
    // can meet it.
    ini::setFileFaultHook({});
    EXPECT_EQ(run.status, 1);
    EXPECT_FALSE(fs::exists(out));
    // en-GB alone may be left: a half-filled folder under a temporary name would show up here.
    EXPECT_EQ(work.names(), std::vector<std::string>{"en-GB"});
    EXPECT_NE(run.err.find(out + "/en-GB.com_b.ini: Disk full"), std::string::npos) << run.err;
    // com_a and com_c could be written themselves, but they are lost with the folder, so each must
    // be reported too.
    EXPECT_NE(run.err.find(out + "/en-GB.com_a.ini: "), std::string::npos) << run.err;
    EXPECT_NE(run.err.find(out + "/sub/en-GB.com_c.ini: "), std::string::npos) << run.err;
}

} // namespace
