// The format of the dictionary on the command line: learn --encoding for a
// new one, convert for one that exists.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "command_run.h"
#include "dictionary/dictionary_file.h"

namespace {

// Runs learn, suggest --apply and convert in process and compares the dictionary they leave, byte
// for byte, with what each format should hold. No test starts with a dictionary: the first command
// that saves one fixes its format, and the later steps of the same test build on that file, so
// their order matters. The format shows in the file's first line, which this constant holds for
// UTF-8 with its line ending.
const std::string utf8Header = std::string(ini::utf8FormatLine) + "\r\n";

class DictionaryFormatCommands : public testing::Test {
protected:
    // Windows-1250 has no Greek letters but does have ż, so the two strings show both ways a
    // character can be stored there.
    DictionaryFormatCommands() { greek = work.write("el-GR.com_a.ini", "COM_A_SAVE=\"Αποθήκευση\"\nCOM_A_Z=\"ż\"\n"); }
    // No command here names a dictionary for saving, so this is the one they use by default, in
    // the program's folder.
    std::string dictionary() const { return program.file("database.ini"); }

    TempDir program;
    TempDir work;
    std::string greek;
};

TEST_F(DictionaryFormatCommands, LearnCreatesADictionaryInTheFormatAskedAndThenKeepsIt) {
    const CommandRun run = runIn(program, {"learn", "--encoding", "utf-8", greek});
    EXPECT_EQ(run.status, 0) << run.err;
    const std::string utf8 = utf8Header + "COM_A_SAVE=Αποθήκευση\r\nCOM_A_Z=ż\r\n";
    EXPECT_EQ(readBytes(dictionary()), utf8);

    // Without --encoding it stays UTF-8; asked for the other format, it is left alone.
    work.write("el-GR.com_b.ini", "COM_B=\"Β\"\n");
    EXPECT_EQ(runIn(program, {"learn", work.file("el-GR.com_b.ini")}).status, 0);
    EXPECT_EQ(readBytes(dictionary()), utf8Header + "COM_A_SAVE=Αποθήκευση\r\nCOM_A_Z=ż\r\nCOM_B=Β\r\n");
    // The file's format wins over the option: the command fails, points to convert, and the bytes
    // checked below are the same as before it.
    const CommandRun refused = runIn(program, {"learn", "--encoding", "windows-1250", greek});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err, "ini-translator: " + dictionary() +
                               ": is a utf-8 dictionary; 'convert --encoding windows-1250' changes it\n");
    EXPECT_EQ(readBytes(dictionary()), utf8Header + "COM_A_SAVE=Αποθήκευση\r\nCOM_A_Z=ż\r\nCOM_B=Β\r\n");
}

TEST_F(DictionaryFormatCommands, WithoutEncodingANewDictionaryTakesTheWindowsSetting) {
    // The setting is read from the program's own folder and applies here because no dictionary
    // exists yet.
    program.write("ini-translator.conf", "[output]\nlayout=sorted\n\n[dictionary]\nencoding=utf-8\n");
    ASSERT_EQ(runIn(program, {"learn", greek}).status, 0);
    EXPECT_EQ(readBytes(dictionary()), utf8Header + "COM_A_SAVE=Αποθήκευση\r\nCOM_A_Z=ż\r\n");
    // --encoding wins over it.
    std::filesystem::remove(dictionary());
    // Works only because the dictionary was removed first; an existing UTF-8 one would make learn
    // fail, as in the test above.
    ASSERT_EQ(runIn(program, {"learn", "--encoding", "windows-1250", greek}).status, 0);
    EXPECT_TRUE(readBytes(dictionary()).starts_with(std::string(ini::dictionaryFormatLine) + "\r\n"));
}

TEST_F(DictionaryFormatCommands, SuggestApplyCreatesADictionaryInTheFormatAsked) {
    std::filesystem::create_directories(work.file("en-GB"));
    std::filesystem::create_directories(work.file("el-GR"));
    work.write("en-GB/com_a.ini", "COM_A_SAVE=\"Save\"\n");
    work.write("el-GR/com_a.ini", "COM_A_SAVE=\"Αποθήκευση\"\n");
    // The suggestion comes by way of the English: COM_B_SAVE says "Save", the source folder has
    // the same text under COM_A_SAVE, and the memory folder holds the Greek for that key.
    const std::string english = work.write("com_b.ini", "COM_B_SAVE=\"Save\"\n");
    const CommandRun run = runIn(program, {"suggest", "--apply", "--encoding", "utf-8", "--memory", work.file("el-GR"),
                                           "--source", work.file("en-GB"), english});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(readBytes(dictionary()), utf8Header + "COM_B_SAVE=Αποθήκευση\r\n");
    // The dictionary is UTF-8 by now, so asking for the other format fails here as it does for
    // learn.
    EXPECT_EQ(runIn(program, {"suggest", "--apply", "--encoding", "windows-1250", "--memory", work.file("el-GR"),
                              "--source", work.file("en-GB"), english})
                  .status,
              1);
}

TEST_F(DictionaryFormatCommands, ConvertThereAndBack) {
    // With neither option nor setting a new dictionary is windows-1250.
    ASSERT_EQ(runIn(program, {"learn", greek}).status, 0);
    const std::string windows1250 = readBytes(dictionary());
    EXPECT_EQ(windows1250, std::string(ini::dictionaryFormatLine) +
                               "\r\nCOM_A_SAVE=\\u{0391}\\u{03C0}\\u{03BF}\\u{03B8}\\u{03AE}\\u{03BA}\\u{03B5}"
                               "\\u{03C5}\\u{03C3}\\u{03B7}\r\nCOM_A_Z=\xBF\r\n");

    const CommandRun there = runIn(program, {"convert", "--encoding=utf-8", dictionary()});
    EXPECT_EQ(there.status, 0) << there.err;
    EXPECT_EQ(there.err,
              dictionary() + ": now utf-8, the windows-1250 file kept as " + dictionary() + ".windows-1250\n");
    EXPECT_EQ(readBytes(dictionary()), utf8Header + "COM_A_SAVE=Αποθήκευση\r\nCOM_A_Z=ż\r\n");
    // The copy kept aside is the old file unchanged, not a second conversion.
    EXPECT_EQ(readBytes(dictionary() + ".windows-1250"), windows1250);

    // Asking for the format the file already has is no error: the status is 0 and the message says
    // that nothing was done.
    const CommandRun again = runIn(program, {"convert", "--encoding", "utf-8", dictionary()});
    EXPECT_EQ(again.status, 0);
    EXPECT_EQ(again.err, dictionary() + ": utf-8 already, left as it is\n");

    // The commands read it as they read the other format.
    const CommandRun unknown = runIn(program, {"unknown", greek});
    EXPECT_EQ(unknown.status, 0) << unknown.out;

    EXPECT_EQ(runIn(program, {"convert", "--encoding", "windows-1250", dictionary()}).status, 0);
    // The way back gives the very same bytes, so the escapes survive both conversions without
    // loss.
    EXPECT_EQ(readBytes(dictionary()), windows1250);
}

TEST_F(DictionaryFormatCommands, UsageAndFileErrors) {
    struct Case {
        // An initializer_list does not own its strings. They live as long as cases does, so a Case
        // must not be kept beyond this function.
        std::initializer_list<std::string> arguments;
        int status;
        std::string err;
    };
    // Never created. The usage errors, status 2, are reported ahead of any complaint about the
    // file; only the last case gets as far as opening it and gives 1.
    const std::string missing = program.file("none.ini");
    const Case cases[] = {
        {{"convert", missing},
         2,
         "ini-translator: convert: --encoding utf-8 or --encoding windows-1250 is needed (try 'ini-translator "
         "convert --help')\n"},
        {{"convert", "--encoding", "utf8", missing},
         2,
         "ini-translator: convert: --encoding takes utf-8 or windows-1250, not 'utf8' (try 'ini-translator "
         "convert --help')\n"},
        {{"convert", "--encoding", "utf-8", missing, missing},
         2,
         "ini-translator: convert: one DICTIONARY at a time (try 'ini-translator convert --help')\n"},
        {{"learn", "--encoding", "latin-2", greek},
         2,
         "ini-translator: learn: --encoding takes utf-8 or windows-1250, not 'latin-2' (try 'ini-translator "
         "learn --help')\n"},
        {{"convert", "--encoding", "utf-8", missing},
         1,
         "ini-translator: " + missing + ": Cannot open file \"" + missing + "\". No such file or directory\n"},
    };
    for (const Case& c : cases) {
        const CommandRun run = runIn(program, c.arguments);
        EXPECT_EQ(run.status, c.status) << run.err;
        EXPECT_EQ(run.err, c.err);
    }
    // None of the failed commands, learn included, may leave a file in the program's folder.
    EXPECT_TRUE(program.names().empty());
}

} // namespace
