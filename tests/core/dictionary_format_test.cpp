// database.ini in either format: what each writes, that each reads back what
// was saved, and converting a dictionary from one to the other and back.

#include "dictionary/dictionary.h"
#include "dictionary/dictionary_file.h"
#include "dictionary/format_conversion.h"
#include "encoding/list_text.h"
#include "io/file_error.h"
#include "io/file_system.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace {

using ini::DictionaryFormat;
using Lines = std::vector<std::string>;

// One parameter of the round-trip suite. The name serves only for display, while utf8 becomes the
// value of the COM_SAVE line that the tests save and read back.
struct Script {
    const char* name;
    std::string utf8;
};

// GoogleTest finds this overload by argument-dependent lookup and shows the script's name in the
// test's parameter; without it a failure would show the raw bytes of the struct.
void PrintTo(const Script& script, std::ostream* os) {
    *os << script.name;
}

const std::vector<Script> scripts = {
    {"Polish", "Zażółć gęślą jaźń"},
    {"Czech", "Příliš žluťoučký kůň úpěl ďábelské ódy"},
    {"Hungarian", "Árvíztűrő tükörfúrógép"},
    {"French", "L'œuvre « déjà vue » coûte 5 €"},
    {"Greek", "Αποθήκευση και κλείσιμο"},
    {"Cyrillic", "Сохранить и закрыть"},
    {"Japanese", "保存して閉じる"},
    {"emoji beyond the Basic Multilingual Plane", "Done 😀 \xF0\x9F\x98\x80"},
    {"spelled-out escapes and backslashes", "C:\\u{2192} \\u{005C} \\"},
};

// Builds the bytes expected of a UTF-8 dictionary: the format line first, then the lines, with CR
// LF after the format line and after the last line too. For {"A=ł"} that is the format line, CR
// LF, A=ł, CR LF.
std::string utf8File(const Lines& utf8Lines) {
    std::string bytes = std::string(ini::utf8FormatLine) + "\r\n";
    for (const std::string& line : utf8Lines)
        bytes += line + "\r\n";
    return bytes;
}

class ScriptRoundTrip : public testing::TestWithParam<Script> {
protected:
    // Members are initialised in the order they are declared, so dir has to stay above path, and
    // utf8Line above lines.
    TempDir dir;
    const std::string path = dir.file("database.ini");
    const std::string utf8Line = "COM_SAVE=" + GetParam().utf8;
    // The same entry exists in two spellings: utf8Line is what a UTF-8 file should hold, and its
    // list form is what the save takes and the read returns. The second line is plain ASCII, alike
    // in both.
    const Lines lines = {ini::utf8ToListText(utf8Line), "A=plain"};
};

TEST_P(ScriptRoundTrip, Utf8HoldsTheCharactersThemselves) {
    ini::saveDictionaryFile(path, lines, DictionaryFormat::Utf8);
    const std::string bytes = readBytes(path);
    EXPECT_EQ(bytes, utf8File({utf8Line, "A=plain"}));
    const ini::DictionaryRead read = ini::readDictionaryFile(path);
    EXPECT_EQ(read.format, DictionaryFormat::Utf8);
    EXPECT_EQ(read.lines, lines);
    // Saving under the format the read reported must reproduce the file. An escape added or
    // dropped on the way would show here as a byte difference.
    ini::saveDictionaryFile(path, read.lines, read.format);
    EXPECT_EQ(readBytes(path), bytes);
}

// The expected bytes are not spelled out, since they depend on which characters the code page has;
// the test compares the lines, the characters and a second save instead.
TEST_P(ScriptRoundTrip, Windows1250ReadsBackWhatWasSaved) {
    ini::saveDictionaryFile(path, lines, DictionaryFormat::Windows1250);
    const std::string bytes = readBytes(path);
    const ini::DictionaryRead read = ini::readDictionaryFile(path);
    EXPECT_EQ(read.format, DictionaryFormat::Windows1250);
    EXPECT_EQ(read.lines, lines);
    // Comparing list forms alone would not notice a character already lost when the list form was
    // made, so the line is also taken back to UTF-8 and held against the original text.
    EXPECT_EQ(ini::listTextToUtf8(read.lines.front()), utf8Line);
    ini::saveDictionaryFile(path, read.lines, read.format);
    EXPECT_EQ(readBytes(path), bytes);
}

TEST_P(ScriptRoundTrip, ConvertingThereAndBackGivesTheSameBytes) {
    for (const DictionaryFormat start : {DictionaryFormat::Windows1250, DictionaryFormat::Utf8}) {
        // There are two formats, so the target is whichever one the file does not start in, and
        // the loop covers both directions.
        const DictionaryFormat other =
            start == DictionaryFormat::Utf8 ? DictionaryFormat::Windows1250 : DictionaryFormat::Utf8;
        ini::saveDictionaryFile(path, lines, start);
        const std::string before = readBytes(path);

        const ini::DictionaryConversion there = ini::convertDictionaryFile(path, other);
        EXPECT_EQ(there.from, start);
        EXPECT_EQ(there.keptAs, ini::convertedFromPath(path, start));
        // The file set aside must hold the old bytes exactly, not a fresh save of the lines that
        // were read.
        EXPECT_EQ(readBytes(*there.keptAs), before);
        EXPECT_EQ(ini::readDictionaryFile(path).lines, lines);
        EXPECT_EQ(ini::readDictionaryFile(path).format, other);

        // The way back starts from the converted file, not from the copy set aside, so equal bytes
        // show that the conversion itself lost nothing.
        ini::convertDictionaryFile(path, start);
        EXPECT_EQ(readBytes(path), before);
    }
}

// Runs the three tests above for each of the nine scripts, 27 tests in total.
INSTANTIATE_TEST_SUITE_P(Scripts, ScriptRoundTrip, testing::ValuesIn(scripts));

TEST(DictionaryFormat, Windows1250WritesTheCodePageAndEscapesTheRest) {
    TempDir dir;
    const std::string path = dir.file("database.ini");
    const Lines lines = {ini::utf8ToListText("A=żółw"), ini::utf8ToListText("B=Ωμέγα")};
    ini::saveDictionaryFile(path, lines);
    EXPECT_EQ(readBytes(path), std::string(ini::dictionaryFormatLine) +
                                   "\r\nA=\xBF\xF3\xB3w\r\nB=\\u{03A9}\\u{03BC}\\u{03AD}\\u{03B3}\\u{03B1}\r\n");
}

TEST(DictionaryFormat, Utf8FileReadsEveryByteAsText) {
    TempDir dir;
    // A byte that is no UTF-8 stands for its Windows-1250 character, as in
    // every file the program reads; a format line further down (files joined)
    // is no line.
    const std::string path = dir.write("database.ini", std::string(ini::utf8FormatLine) + "\nA=\\u{2192}\nB=\xB3\n" +
                                                           std::string(ini::utf8FormatLine) + "\nC=Ω\n");
    const ini::DictionaryRead read = ini::readDictionaryFile(path);
    EXPECT_EQ(read.format, DictionaryFormat::Utf8);
    EXPECT_EQ(read.lines, (Lines{"A=\\u{005C}u{2192}", "B=\xB3", "C=\\u{03A9}"}));
    // Line numbers start at 1 and include the format line at the top: format line, A, B, then the
    // second format line as number 4.
    EXPECT_EQ(read.laterFormatLines, std::vector<std::size_t>{4});

    // As an editor may save it.
    dir.write("database.ini", "\xEF\xBB\xBF" + std::string(ini::utf8FormatLine) + " \t\r\nA=Ω\r\n");
    // Neither the byte-order mark before the format line nor the space and tab behind it hinder
    // its recognition, and nothing of them turns up in the lines.
    EXPECT_EQ(ini::readDictionaryFile(path).format, DictionaryFormat::Utf8);
    EXPECT_EQ(ini::readDictionaryFile(path).lines, Lines{"A=\\u{03A9}"});

    // An empty dictionary keeps its format too.
    ini::saveDictionaryFile(path, {}, DictionaryFormat::Utf8);
    // The read is given just the path, and there are no entries, so the format has to come from
    // what the empty save left in the file.
    EXPECT_EQ(ini::readDictionaryFile(path).format, DictionaryFormat::Utf8);
    EXPECT_TRUE(ini::readDictionaryFile(path).lines.empty());
}

// Behind the escape format line, a line in list form is taken as it stands
// and any other is put in it: either way the line is the list form of the
// characters the file spells.
TEST(DictionaryFormat, EveryLineBehindTheEscapeFormatLineReadsInListForm) {
    // The fixed seed makes the sequence of lines repeat from run to run, so a failing line can be
    // reproduced.
    std::mt19937 random(2192);
    const std::vector<std::string> pieces = {"\\",        "u",    "{",     "}",      "2192", "005C",
                                             "0142",      "0391", "1F600", "01F600", "\\u{", "\\u{005C}",
                                             "\\u{2192}", "=",    "\xB3",  "\x81"};
    for (int round = 0; round < 5000; ++round) {
        std::string line = "K=";
        // Both bounds of uniform_int_distribution are inclusive, hence 1 to 8 pieces a line here
        // and size() - 1 as the last index below.
        for (int n = std::uniform_int_distribution<int>(1, 8)(random); n > 0; --n)
            line += pieces[std::uniform_int_distribution<std::size_t>(0, pieces.size() - 1)(random)];
        const Lines read = ini::dictionaryFromFile({ini::dictionaryFormatLine, line}).copied();
        // The expected line is computed by decoding to UTF-8 and encoding again, which gives the
        // list form of whatever characters the line spells. The assertion ends the test at the
        // first mismatch and prints the line that caused it.
        ASSERT_EQ(read, Lines{ini::utf8ToListText(ini::listTextToUtf8(line))}) << testing::PrintToString(line);
    }
}

TEST(DictionaryFormat, NamesBothWays) {
    for (const DictionaryFormat format : {DictionaryFormat::Windows1250, DictionaryFormat::Utf8})
        EXPECT_EQ(ini::formatNamed(ini::formatName(format)), format);
    EXPECT_EQ(ini::formatName(DictionaryFormat::Utf8), "utf-8");
    EXPECT_EQ(ini::formatName(DictionaryFormat::Windows1250), "windows-1250");
    // The lookup by name gives no format for a name it does not know instead of falling back to a
    // default; the fallback belongs to formatOfSetting, tested next.
    EXPECT_EQ(ini::formatNamed("UTF8"), std::nullopt);
}

// A setting is typed by hand, so blanks around it and letter case do not matter. Anything that is
// still no known name, be it empty, utf8 without the hyphen or utf-16, means Windows-1250.
TEST(DictionaryFormat, SettingNamesTheFormatOfANewDictionary) {
    const std::pair<std::string_view, DictionaryFormat> cases[] = {
        {"utf-8", DictionaryFormat::Utf8},
        {" UTF-8\t", DictionaryFormat::Utf8},
        {"windows-1250", DictionaryFormat::Windows1250},
        {"", DictionaryFormat::Windows1250},
        {"utf8", DictionaryFormat::Windows1250},
        {"utf-16", DictionaryFormat::Windows1250},
    };
    for (const auto& [value, format] : cases)
        EXPECT_EQ(ini::formatOfSetting(value), format) << value;
}

TEST(DictionaryFormat, SettingsFileChoosesTheFormatOfANewDictionary) {
    TempDir dir;
    const std::string path = dir.file("ini-translator.conf");
    EXPECT_EQ(ini::newFormatOfSettingsFile(path), DictionaryFormat::Windows1250); // none
    // Beyond the value itself the rows pin down how the file is read: blanks and quotes around the
    // value are dropped, the later of two encoding lines wins, and the key counts neither in
    // another section nor behind a semicolon.
    const std::pair<std::string, DictionaryFormat> cases[] = {
        {"[dictionary]\nencoding=utf-8\n", DictionaryFormat::Utf8},
        {"[window]\ngeometry=@ByteArray(x)\r\n\r\n[dictionary]\r\n encoding = \"UTF-8\" \r\n", DictionaryFormat::Utf8},
        {"[dictionary]\nencoding=utf-8\nencoding=windows-1250\n", DictionaryFormat::Windows1250},
        {"[output]\nencoding=utf-8\n", DictionaryFormat::Windows1250},
        {"[dictionary]\n;encoding=utf-8\n", DictionaryFormat::Windows1250},
        {"[dictionary]\nencoding=utf8\n", DictionaryFormat::Windows1250},
    };
    for (const auto& [text, format] : cases) {
        dir.write("ini-translator.conf", text);
        EXPECT_EQ(ini::newFormatOfSettingsFile(path), format) << text;
    }
    // The file of the last row has to go first, or no folder of the same name could be created.
    std::filesystem::remove(path);
    std::filesystem::create_directory(path); // no regular file: not read
    EXPECT_EQ(ini::newFormatOfSettingsFile(path), DictionaryFormat::Windows1250);
}

// The first argument is the format of the existing database.ini, with nullopt standing for no such
// file; the second is the format chosen. When they differ, the note names the present format and
// puts the chosen one in the command to run.
TEST(DictionaryFormat, NoteSaysWhatTheChoiceMeansForTheDictionary) {
    EXPECT_EQ(ini::newFormatNote(std::nullopt, DictionaryFormat::Utf8),
              "There is no database.ini yet: the next save creates it in UTF-8.");
    EXPECT_EQ(ini::newFormatNote(DictionaryFormat::Utf8, DictionaryFormat::Utf8), "database.ini is in UTF-8 already.");
    EXPECT_EQ(ini::newFormatNote(DictionaryFormat::Utf8, DictionaryFormat::Windows1250),
              "database.ini stays in UTF-8, the format it has; to change it: ini-translator convert --encoding "
              "windows-1250 database.ini");
}

TEST(DictionaryConversion, KeepsOnlyTheLatestOldFileAndLeavesTheSameFormatAlone) {
    TempDir dir;
    const std::string path = dir.write("database.ini", "A=\xB3\r\n");
    const std::string aside = dir.file("database.ini.windows-1250");
    dir.write("database.ini.windows-1250", "an older copy");

    // Converting to the format the file already has reports no kept file and must leave an earlier
    // copy alone, as the next check shows.
    EXPECT_EQ(ini::convertDictionaryFile(path, DictionaryFormat::Windows1250).keptAs, std::nullopt);
    EXPECT_EQ(readBytes(aside), "an older copy");

    // A real conversion replaces the older copy under the same name, without numbering it.
    ini::convertDictionaryFile(path, DictionaryFormat::Utf8);
    EXPECT_EQ(readBytes(path), utf8File({"A=ł"}));
    EXPECT_EQ(readBytes(aside), "A=\xB3\r\n");
    // The way back keeps the UTF-8 bytes under the name of that format, so the Windows-1250 copy
    // from the step before survives beside it.
    ini::convertDictionaryFile(path, DictionaryFormat::Windows1250);
    EXPECT_EQ(readBytes(dir.file("database.ini.utf-8")), utf8File({"A=ł"}));
    EXPECT_EQ(dir.names(), (Lines{"database.ini", "database.ini.utf-8", "database.ini.windows-1250"}));
}

TEST(DictionaryConversion, ASaveMeanwhileIsNotLost) {
    TempDir dir;
    const std::string path = dir.write("database.ini", "A=a\r\n");
    // Another program saves the dictionary while the old bytes are being kept.
    ini::setFileFaultHook([&](ini::FileOperation op, const std::string&) {
        // Create comes up when the conversion starts writing, after it has read the dictionary.
        // The stream writes straight to the disk, past the hook, and returning 0 lets the
        // conversion's own operation go on.
        if (op == ini::FileOperation::Create)
            std::ofstream(path, std::ios::binary) << "A=a\r\nB=b\r\n";
        return 0;
    });
    EXPECT_THROW(ini::convertDictionaryFile(path, DictionaryFormat::Utf8), ini::FileError);
    // The hook refers to the local path, so it has to be gone before the test ends.
    ini::setFileFaultHook({});
    EXPECT_EQ(readBytes(path), "A=a\r\nB=b\r\n");
}

// A failure at any step of either save leaves the dictionary as it was.
TEST(DictionaryConversion, AFailedStepLeavesTheDictionaryAsItWas) {
    // Four operations times two saves make eight cases, each in a fresh folder so that no copy
    // from an earlier case can satisfy the checks.
    for (const ini::FileOperation failing :
         {ini::FileOperation::Create, ini::FileOperation::Write, ini::FileOperation::Sync, ini::FileOperation::Rename})
        for (const bool inTheDictionarysSave : {false, true}) {
            TempDir dir;
            const std::string before = "A=\xB3\r\n";
            const std::string path = dir.write("database.ini", before);
            ini::setFileFaultHook([&](ini::FileOperation op, const std::string& target) {
                // A conversion saves twice, first the copy set aside and then the dictionary. The
                // target's name tells them apart: a path with .windows-1250 in it belongs to the
                // copy. A nonzero return makes the operation fail with that errno.
                const bool dictionarys = target.find(".windows-1250") == std::string::npos;
                return op == failing && dictionarys == inTheDictionarysSave ? EIO : 0;
            });
            EXPECT_THROW(ini::convertDictionaryFile(path, DictionaryFormat::Utf8), ini::FileError);
            ini::setFileFaultHook({});
            EXPECT_EQ(readBytes(path), before);
            // By the time the dictionary's own save fails, the copy is already complete. When the
            // copy's save is the one that fails, nothing is claimed about it.
            if (inTheDictionarysSave)
                EXPECT_EQ(readBytes(dir.file("database.ini.windows-1250")), before);
        }
}

// A NUL byte ends what can be read: the lines below it would be lost.
TEST(DictionaryConversion, ADictionaryThatCannotBeReadWholeIsLeftAsItIs) {
    TempDir dir;
    // The length is passed because a string built from the literal alone would end at the NUL.
    const std::string before = std::string("A=a\r\n\0B=b\r\n", 10);
    const std::string path = dir.write("database.ini", before);
    EXPECT_THROW(ini::convertDictionaryFile(path, DictionaryFormat::Utf8), ini::FileError);
    EXPECT_EQ(readBytes(path), before);
    // The refusal comes before anything is set aside, so no copy appears in the folder.
    EXPECT_EQ(dir.names(), Lines{"database.ini"});
}

TEST(DictionaryConversion, AMissingDictionaryIsReported) {
    TempDir dir;
    try {
        ini::convertDictionaryFile(dir.file("database.ini"), DictionaryFormat::Utf8);
        // Reached only if the conversion returns without throwing, which would otherwise pass
        // unnoticed.
        FAIL() << "converted nothing";
    } catch (const ini::FileError& error) {
        EXPECT_EQ(error.code(), 2);
    }
    EXPECT_TRUE(dir.names().empty());
}

// The dictionary saves database.ini in the format it was loaded in, and a new
// one in the format chosen for new files.
TEST(DictionaryFormatOfTheDictionary, KeptFromSaveToSaveAndChosenForANewFile) {
    struct Case {
        const char* stored; // nothing for no database.ini
        DictionaryFormat chosenForNew;
        DictionaryFormat saved;
    };
    // Has to outlive cases, since one row keeps a pointer into this string.
    const std::string utf8Stored = utf8File({"A=Ω"});
    // The chosen format decides in the first two rows, where no file exists. In the last two the
    // stored file decides, against the choice: A=a without a format line counts as Windows-1250
    // although UTF-8 was chosen.
    const Case cases[] = {
        {nullptr, DictionaryFormat::Windows1250, DictionaryFormat::Windows1250},
        {nullptr, DictionaryFormat::Utf8, DictionaryFormat::Utf8},
        {utf8Stored.c_str(), DictionaryFormat::Windows1250, DictionaryFormat::Utf8},
        {"A=a\r\n", DictionaryFormat::Utf8, DictionaryFormat::Windows1250},
    };
    for (const Case& c : cases) {
        TempDir dir;
        if (c.stored)
            dir.write("database.ini", c.stored);
        ini::Dictionary dictionary(dir.file("database.ini"));
        dictionary.load();
        dictionary.setNewFileFormat(c.chosenForNew);
        EXPECT_EQ(dictionary.format(), c.saved);
        dictionary.save();
        EXPECT_EQ(ini::readDictionaryFile(dir.file("database.ini")).format, c.saved);
        // Once saved, the file's own.
        dictionary.setNewFileFormat(DictionaryFormat::Windows1250);
        // The second row shows the point: saved as UTF-8, the dictionary stays UTF-8 although
        // Windows-1250 is now chosen for new files.
        EXPECT_EQ(dictionary.format(), c.saved);
    }
}

// A dictionary converted while another run holds it: that run's save, merged
// with the file, keeps the file's new format.
TEST(DictionaryFormatOfTheDictionary, AMergedSaveKeepsTheFormatTheFileHasNow) {
    TempDir dir;
    const std::string path = dir.write("database.ini", "A=a\r\n");
    ini::Dictionary dictionary(path);
    dictionary.load();
    // Rewrites the file behind the loaded dictionary, which still remembers Windows-1250.
    ini::convertDictionaryFile(path, DictionaryFormat::Utf8);
    dictionary.lines().append(ini::utf8ToListText("B=Ω"));
    // The merge is what a run does after noticing a change, so the test stops here if the
    // conversion went unnoticed.
    ASSERT_TRUE(dictionary.changedOnDisk());
    dictionary.mergeWithDisk();
    dictionary.save();
    // A=a is in both the file and the list yet appears once, B=Ω comes from the list alone, and
    // the format is the one the conversion gave the file.
    EXPECT_EQ(readBytes(path), utf8File({"A=a", "B=Ω"}));
}

} // namespace
