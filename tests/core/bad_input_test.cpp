// Bad files and failing saves through the window's commands: each ends in a
// clean load or a clear message, never a crash or a hang, and what was saved
// before stays saved. Permissions cannot stop root, so unreadable files and a
// full disk are failures injected into the file layer.

#include "dictionary/dictionary_file.h"
#include "encoding/windows1250.h"
#include "entry/entry_rules.h"
#include "io/file_error.h"
#include "io/file_system.h"
#include "io/list_file.h"
#include "io/text_lines.h"
#include "list_lines.h"
#include "scripted_dialogs.h"
#include "state/app_shell.h"
#include "state/app_state.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

using ini::FileOperation;

// Gives the same bytes for the same seed on each run with the same library, so a failing case can
// be repeated. Callers pass different seeds to get unrelated inputs.
std::string randomBytes(std::size_t size, unsigned seed) {
    std::mt19937 random(seed);
    // The distribution is over int because the standard does not define it for char types; each
    // value is then cast down to one byte.
    std::uniform_int_distribution<int> byte(0, 255);
    std::string bytes(size, '\0');
    for (char& c : bytes)
        c = static_cast<char>(byte(random));
    return bytes;
}

// Every operation op on a path ending with suffix fails with err.
void failOn(FileOperation op, const std::string& suffix, int err) {
    // The lambda copies op, suffix and err, since the hook is called long after this function has
    // returned. It returns the errno to fail with, or 0 to let the operation run. An empty suffix
    // matches every path, which is how the full_disk case fails all writes.
    ini::setFileFaultHook(
        [=](FileOperation what, const std::string& path) { return what == op && path.ends_with(suffix) ? err : 0; });
}

bool isWellFormedLine(const std::string& entry) {
    // The set of forbidden characters is given its length of 3, because a plain C string would end
    // at the NUL and leave it out of the search.
    return ini::jedenznakrow(entry) && !ini::pusty(entry) &&
           entry.find_first_of(std::string_view("\r\n\0", 3)) == std::string::npos;
}

// Keeps one folder for the whole test while the program on it can be started again. Tests write
// their files first and then call state(), whose first call starts the program. Where starting is
// itself expected to throw, a test builds its own AppState instead, because restart() would let
// the exception out of state().
class BadInput : public testing::Test {
protected:
    // The hook is set through a free function and does not belong to the fixture, so one left in
    // place would go on failing file operations in the tests that follow.
    void TearDown() override { ini::setFileFaultHook({}); }

    // A fresh start of the program on the same folder.
    void restart() {
        // emplace destroys the earlier AppState before it builds the new one, so nothing held in
        // memory carries over and the new run knows only what is in the files.
        state_.emplace(dir.path(), dialogs);
        state_->loadDictionary();
        state_->reloadChangedSymbolTable();
    }
    // Starts the program on first use. A file that the start should read, such as database.ini or
    // translation.ini, must be on disk before the first call.
    ini::AppState& state() {
        if (!state_)
            restart();
        return *state_;
    }

    TempDir dir;
    // Shared by every restart, so messages of earlier runs stay in it until a test clears them. It
    // is declared before state_, which uses it, and is therefore destroyed after it.
    ScriptedDialogs dialogs;

private:
    std::optional<ini::AppState> state_;
};

// One input file as raw bytes. The strings carry their own length, so they can hold NUL bytes.
struct BinaryCase {
    const char* name;
    std::string bytes;
    std::vector<std::string> entries; // what "All words:" must hold; empty: only its shape is checked
};

// GoogleTest prints a parameter through this function; giving just the name keeps the 65536 random
// bytes of the first case out of the output.
void PrintTo(const BinaryCase& c, std::ostream* out) {
    *out << c.name;
}

class BinaryLanguageFile : public BadInput, public testing::WithParamInterface<BinaryCase> {};

// Follows one damaged file through open, save and open again: the entries must be well formed, the
// saved translation must be valid UTF-8, and reading it back must give the same entries.
TEST_P(BinaryLanguageFile, LoadsOnlyWellFormedEntriesAndWritesThemBack) {
    const BinaryCase& c = GetParam();
    const std::string source = dir.write("binary.ini", c.bytes);
    state().openFile(source);

    const ini::EntryList& words = state().listBox1();
    for (const std::string& entry : words)
        EXPECT_TRUE(isWellFormedLine(entry)) << "entry of " << entry.size() << " bytes";
    // An empty list means that the result is not written down, as for random bytes; it does not
    // mean that no entries are expected.
    if (!c.entries.empty()) {
        EXPECT_EQ(words.lines(), c.entries);
    }
    EXPECT_EQ(linesOf(state().listBox2()), words.lines()); // the dictionary is empty
    EXPECT_EQ(state().licznik1(), std::to_string(words.size()));
    EXPECT_TRUE(dialogs.errors.empty());

    state().saveTranslation();
    ASSERT_TRUE(ini::fileExists(state().label8()));
    const std::string translated = ini::readFileBytes(state().label8());
    // Steps by the length of each decoded sequence, so there is no increment in the loop header.
    // The ASSERT leaves the test at the first bad byte, which also keeps the loop from standing
    // still there.
    for (std::size_t pos = 0; pos < translated.size();) {
        const auto sequence = ini::decodeUtf8(translated, pos);
        ASSERT_TRUE(sequence) << "the translation is no UTF-8 at byte " << pos;
        pos += sequence->length;
    }
    if (c.entries.empty())
        return;
    // Read back, the translated file gives the same entries.
    const std::vector<std::string> loaded = words.lines();
    // The entries were copied into loaded beforehand, because words refers to the very list that
    // this call fills again.
    state().openFile(state().label8());
    EXPECT_EQ(state().listBox1().lines(), loaded);
}

// In nul_bytes the lengths 12 and 6 count the embedded NULs, which a plain literal would stop at.
// The NUL inside B cuts its value to 2, the line of 64 NULs and the key with a NUL give no entry,
// and D counts though no line end follows it. In invalid_utf8 bytes that form no valid sequence
// are held as they are, while valid ones are converted: in E the pair C5 82 becomes B3 and the
// lone C5 after it stays.
INSTANTIATE_TEST_SUITE_P(
    BadInput, BinaryLanguageFile,
    testing::Values(BinaryCase{"random_bytes", randomBytes(1 << 16, 1), {}},
                    BinaryCase{"nul_bytes",
                               std::string("A=\"1\"\r\n") + std::string("B=\"2\0tail\"\r\n", 12) +
                                   std::string(64, '\0') + "\r\n" + std::string("C\0=3\r\n", 6) + "D=4",
                               {"A=1", "B=2", "D=4"}},
                    BinaryCase{"invalid_utf8",
                               "A=\"\x80\xBF\"\nB=\"\xC0\xAF\"\nC=\"\xED\xA0\x80\"\nD=\"ab\xC5\"\nE=\"\xC5\x82\xC5\"\n"
                               "F=\"\xF8\x88\x80\x80\x80\"\n",
                               {"A=\x80\xBF", "B=\xC0\xAF", "C=\xED\xA0\x80", "D=ab\xC5", "E=\xB3\xC5",
                                "F=\xF8\x88\x80\x80\x80"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Checks size rather than content: all entries must arrive, and with an empty dictionary every one
// must also be listed as unknown.
TEST_F(BadInput, FiftyMegabyteLanguageFileLoadsEveryEntry) {
    // English help texts of about a kilobyte, as a source file holds them.
    std::string help;
    while (help.size() < 1000)
        help += " Shows the field in the article form \xE2\x80\x93 see the help screen of the article manager.";
    std::string bytes;
    std::size_t count = 0;
    // The shift binds tighter than the comparison, so the limit is 50 * 1048576 = 52428800 bytes.
    // The last entry may run past it.
    while (bytes.size() < 50u << 20) {
        bytes += "COM_EXAMPLE_FIELD_" + std::to_string(count) + "_DESC=\"Field " + std::to_string(count) + "." + help +
                 "\"\r\n";
        // Doubles as the number in the next key, so keys never repeat and the final value is the
        // exact number of entries to expect.
        ++count;
    }
    state().openFile(dir.write("big.ini", bytes));

    ASSERT_EQ(state().listBox1().size(), count);
    EXPECT_EQ(state().licznik1(), std::to_string(count));
    EXPECT_EQ(state().listBox2().size(), count);
    // Builds the value as the program holds it: the three UTF-8 bytes of the dash become the
    // single Windows-1250 byte 96. The loop ends because the replacement does not contain the
    // sequence searched for.
    std::string held = help;
    for (std::size_t dash; (dash = held.find("\xE2\x80\x93")) != std::string::npos;)
        held.replace(dash, 3, "\x96");
    EXPECT_EQ(state().listBox1()[0], "COM_EXAMPLE_FIELD_0_DESC=Field 0." + held);
}

// The value has equals signs, spaces and multi-byte characters throughout, so a split, trim or cut
// at any buffer size would show in the comparison with held.
TEST_F(BadInput, TenMegabyteLineSurvivesLoadSaveAndRestart) {
    std::string value;
    while (value.size() < 10u << 20)
        value += "\xC4\x85\xC4\x99 \xE2\x80\x93 x=y ";
    // The repeated piece is 13 bytes in UTF-8 and 9 as held. The loop above adds whole pieces
    // only, so the division is exact: 806597 pieces make 10485761 bytes, the first size not below
    // 10485760.
    std::string held;
    for (std::size_t i = 0; i < value.size() / 13; ++i)
        held += "\xB9\xEA \x96 x=y ";
    state().openFile(dir.write("long.ini", "LONG=\"" + value + "\"\n"));
    ASSERT_EQ(state().listBox1().size(), 1u);
    EXPECT_EQ(state().listBox1()[0], "LONG=" + held);

    state().addAllWords();
    state().saveDictionary();
    state().saveTranslation();
    // Copied before the restart, because the new AppState has not opened a file and cannot name
    // this translation.
    const std::string translated = state().label8();
    restart();
    ASSERT_EQ(state().listBox3().size(), 1u);
    EXPECT_EQ(state().listBox3()[0], "LONG=" + held);
    state().openFile(translated);
    ASSERT_EQ(state().listBox1().size(), 1u);
    EXPECT_EQ(state().listBox1()[0], "LONG=" + held);
}

// database.ini

TEST_F(BadInput, DatabaseIniThatIsAFolderIsReportedAndStaysAFolder) {
    std::filesystem::create_directory(dir.file("database.ini"));
    ScriptedDialogs startDialogs;
    // Built by hand instead of through state(), so that the exception of loadDictionary can be
    // checked here.
    ini::AppState start(dir.path(), startDialogs);
    EXPECT_THROW(start.loadDictionary(), ini::FileError);
    EXPECT_TRUE(start.listBox3().empty());
    EXPECT_EQ(start.licznik3(), "0");

    // The save fails as well, and it must leave neither a file in place of the folder nor its
    // temporary file beside it.
    EXPECT_THROW(start.saveDictionary(), ini::FileError);
    EXPECT_TRUE(std::filesystem::is_directory(dir.file("database.ini")));
    EXPECT_FALSE(std::filesystem::exists(dir.file("database.ini.tmp")));
}

TEST_F(BadInput, UnreadableDatabaseIniIsReportedAndKeptAsideOnSave) {
    const std::string saved = "KEY_A=Pierwszy\r\nKEY_B=Drugi\r\n";
    dir.write("database.ini", saved);
    // Fails the opening only; the file itself stays intact on disk, so its bytes can be compared
    // after the save.
    failOn(FileOperation::Open, "database.ini", EACCES);
    ScriptedDialogs startDialogs;
    ini::AppState start(dir.path(), startDialogs);
    try {
        start.loadDictionary();
        FAIL() << "an unreadable database.ini loaded";
    } catch (const ini::FileError& error) {
        EXPECT_EQ(std::string(error.what()),
                  "Cannot open file \"" + dir.file("database.ini") + "\". " + std::strerror(EACCES));
    }
    EXPECT_TRUE(start.listBox3().empty());
    EXPECT_EQ(start.licznik3(), "0");
    // From here the file could be read again. The save must still set it aside, because the list
    // in memory was never filled from it and writing over it would lose both saved lines.
    ini::setFileFaultHook({});

    start.openFile(dir.write("new.ini", "KEY_C=\"Trzeci\"\n"));
    start.addAllWords();
    start.saveDictionary();
    // Only the new entry is written: the old lines are not merged in, they live on in the file
    // kept aside.
    EXPECT_EQ(readBytes(dir.file("database.ini")), "KEY_C=Trzeci\r\n");
    EXPECT_EQ(readBytes(start.unreadableDictionaryPath()), saved);
}

// A NUL byte ends what a list file holds: the lines above it are shown, and
// the next save keeps the whole file aside instead of losing the rest.
TEST_F(BadInput, DatabaseIniWithANulByteIsKeptWholeBesideTheNextSave) {
    // The length 44 is 16 + 14 + 14 bytes for the three lines, with the NUL counted in the second.
    // Without it the string would end at Dru and the test would have no NUL.
    const std::string saved = std::string("KEY_A=Pierwszy\r\nKEY_B=Dru\0gi\r\nKEY_C=Trzeci\r\n", 44);
    dir.write("database.ini", saved);
    EXPECT_EQ(state().listBox3().lines(), (std::vector<std::string>{"KEY_A=Pierwszy", "KEY_B=Dru"}));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, "The dictionary \"" + dir.file("database.ini") +
                                            "\" holds a NUL byte on line 2, so only the lines above it were read. "
                                            "The next save keeps the whole file beside the new one.");
    state().saveDictionary();
    EXPECT_EQ(readBytes(dir.file("database.ini")), "KEY_A=Pierwszy\r\nKEY_B=Dru\r\n");
    EXPECT_EQ(readBytes(state().unreadableDictionaryPath()), saved);
    EXPECT_EQ(dialogs.messages.back().text,
              "The dictionary file that could not be read was kept as \"" + state().unreadableDictionaryPath() + "\".");
    // The file saved is whole: the next save replaces it.
    restart();
    state().saveDictionary();
    // A second file set aside would appear in this list. Its absence shows that the mark for
    // keeping the file does not outlive the save that acted on it.
    EXPECT_EQ(dir.names(), (std::vector<std::string>{"database.ini", "database.ini.unreadable"}));
}

// The format line as an editor may leave it, and where two dictionaries were
// joined: every escape reads as the character, and saving does not escape it
// again.
TEST_F(BadInput, FormatLineIsReadWithBlanksAMarkOrInTheMiddle) {
    const std::string format(ini::dictionaryFormatLine);
    const struct {
        const char* name;
        std::string bytes;
        std::vector<std::string> lines;
        std::string warning;
    } cases[] = {
        {"trailing blank", format + " \r\nA=\\u{2192}\r\n", {"A=\\u{2192}"}, ""},
        {"byte-order mark", "\xEF\xBB\xBF" + format + "\r\nA=\\u{2192}\r\n", {"A=\\u{2192}"}, ""},
        {"tab before it", "\t" + format + "\nA=\\u{2192}\n", {"A=\\u{2192}"}, ""},
        {"joined below an earlier file",
         "B=\\u{2192}\r\n" + format + "\r\nA=\\u{2192}\r\n",
         {"B=\\u{005C}u{2192}", "A=\\u{2192}"},
         "The dictionary \"" + dir.file("database.ini") +
             "\" holds a format line again on line 2, as where two dictionaries were joined: the lines below it "
             "were read in the format it names."},
        {"two files of the format joined",
         format + "\r\nB=\\u{2192}\r\n" + format + "\r\nA=\\u{2193}\r\n",
         {"B=\\u{2192}", "A=\\u{2193}"},
         "The dictionary \"" + dir.file("database.ini") +
             "\" holds a format line again on line 3, as where two dictionaries were joined: the lines below it "
             "were read in the format it names."},
        {"a UTF-8 dictionary joined below",
         format + "\r\nB=\\u{2192}\r\n" + std::string(ini::utf8FormatLine) + "\r\nA=\\u{2192} \xCE\xA9\r\n",
         {"B=\\u{2192}", "A=\\u{005C}u{2192} \\u{03A9}"},
         "The dictionary \"" + dir.file("database.ini") +
             "\" holds a format line again on line 3, as where two dictionaries were joined: the lines below it "
             "were read in the format it names."},
    };
    for (const auto& c : cases) {
        dir.write("database.ini", c.bytes);
        // The dialogs outlive the restart, so a warning from the case before would otherwise be
        // taken for this one's.
        dialogs.messages.clear();
        restart();
        EXPECT_EQ(state().listBox3().lines(), c.lines) << c.name;
        EXPECT_EQ(dialogs.messages.empty() ? "" : dialogs.messages[0].text, c.warning) << c.name;
        state().saveDictionary();
        restart();
        EXPECT_EQ(state().listBox3().lines(), c.lines) << c.name << ": saved and read again";
        // The search starts at byte 1, so a format line at the very start is allowed and one
        // further down, left over from the join, is found.
        EXPECT_EQ(readBytes(dir.file("database.ini")).find(format, 1), std::string::npos) << c.name;
    }
}

TEST_F(BadInput, GarbageDatabaseIniLoadsAsLinesAndSavesBackTheSame) {
    const std::string garbage = randomBytes(1 << 15, 2);
    dir.write("database.ini", garbage);
    // The expected lines come from the program's own splitter, so this checks that loading neither
    // drops nor changes a line, not where lines are split.
    const std::vector<std::string> lines = ini::splitListLines(garbage);
    EXPECT_EQ(state().listBox3().lines(), lines);

    state().openFile(dir.write("words.ini", "KEY_A=\"a\"\nKEY_B=\"b\"\n"));
    EXPECT_EQ(state().listBox1().size(), 2u);
    // Taken again after the file was opened, so that the comparison after the restart is with the
    // order the list had when it was saved.
    const std::vector<std::string> sorted = state().listBox3().lines();
    state().saveDictionary();
    restart();
    EXPECT_EQ(state().listBox3().lines(), sorted);
}

// translation.ini

TEST_F(BadInput, TranslationIniThatIsAFolderLeavesTheDefaultTable) {
    std::filesystem::create_directory(dir.file("translation.ini"));
    ini::AppState start(dir.path(), dialogs);
    start.loadDictionary();
    EXPECT_NO_THROW(start.reloadChangedSymbolTable()); // no file of that name: nothing to reload
    EXPECT_EQ(start.symbolTable().lines().lines(), ini::SymbolTable::defaultLines());
    // Shows that the default table is in use and not merely listed: the two bytes C5 82 are read
    // as the single byte B3.
    start.openFile(dir.write("pl.ini", "K=\"\xC5\x82\"\n"));
    EXPECT_EQ(start.listBox1().lines(), std::vector<std::string>{"K=\xB3"});
}

TEST_F(BadInput, UnreadableTranslationIniIsReportedAndKeepsTheTable) {
    dir.write("translation.ini", "x=y\r\n");
    failOn(FileOperation::Open, "translation.ini", EACCES);
    ini::AppState start(dir.path(), dialogs);
    start.loadDictionary();
    EXPECT_THROW(start.reloadChangedSymbolTable(), ini::FileError);
    EXPECT_EQ(start.symbolTable().lines().lines(), ini::SymbolTable::defaultLines());
    // The read failed earlier, but the save below must work. What is tested is that the failure is
    // remembered once the file can be opened again.
    ini::setFileFaultHook({});

    // The table the window holds is not the file's: saving it keeps the file aside first.
    start.saveSymbolTable();
    EXPECT_EQ(readBytes(dir.file("translation.ini.unreadable")), "x=y\r\n");
    EXPECT_EQ(ini::loadListFile(dir.file("translation.ini")), ini::SymbolTable::defaultLines());
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_NE(dialogs.messages[0].text.find(dir.file("translation.ini.unreadable")), std::string::npos);
}

// The duty to keep an unread file aside belongs to the file on disk, not to the name it was read
// by. A save through the other link must honour it too.
TEST_F(BadInput, SymbolTableSavedOverTheFileOfAnUnreadDictionaryKeepsItAside) {
    // Both names lead to one file; only the dictionary's read of it failed.
    const std::string shared = dir.write("shared.ini", "KEY_A=Pierwszy\r\n");
    std::filesystem::create_symlink(shared, dir.file("database.ini"));
    std::filesystem::create_symlink(shared, dir.file("translation.ini"));
    // The suffix matches the name of the link, not shared.ini, so reading the same file through
    // translation.ini still succeeds.
    failOn(FileOperation::Open, "database.ini", EIO);
    ini::AppState start(dir.path(), dialogs);
    EXPECT_THROW(start.loadDictionary(), ini::FileError);
    ini::setFileFaultHook({});
    start.reloadChangedSymbolTable();

    start.saveSymbolTable();
    EXPECT_EQ(readBytes(dir.file("shared.ini.unreadable")), "KEY_A=Pierwszy\r\n");
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_NE(dialogs.messages[0].text.find("The dictionary file"), std::string::npos);
    // Set aside once: the next save of the dictionary writes over the table.
    start.saveDictionary();
    // Still the one message from before: the second save found nothing more to keep.
    EXPECT_EQ(dialogs.messages.size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(dir.file("shared.ini.unreadable.1")));
}

TEST_F(BadInput, GarbageTranslationIniLoadsAndReadingStillWorks) {
    const std::string garbage = randomBytes(1 << 12, 3);
    // Must be written before the first state() call, whose restart() loads the symbol table.
    dir.write("translation.ini", garbage);
    EXPECT_EQ(state().symbolTable().lines().lines(), ini::splitListLines(garbage));
    // The table made of random bytes is in force while this file is read, and half of the file is
    // random as well. Only the shape of the entries can be foretold.
    state().openFile(dir.write("words.ini", "KEY_A=\"a\"\nKEY_B=\"b\"\n" + randomBytes(1 << 12, 4)));
    for (const std::string& entry : state().listBox1())
        EXPECT_TRUE(isWellFormedLine(entry));
}

// Saving where it cannot be done

struct SaveCase {
    const char* name;
    // Turns the folder that holds the file into one the save cannot write;
    // the save then fails with this error code.
    std::function<void(const std::string& folder, const std::string& file)> spoil;
    // The program's own error number, not an errno: full_disk injects ENOSPC and expects 101.
    // fileErrorMessage turns it into the text that the tests compare.
    int code;
};

void PrintTo(const SaveCase& c, std::ostream* out) {
    *out << c.name;
}

// Each case runs after the program has loaded its files, so that the save is what fails and not
// the reading before it.
const SaveCase saveCases[] = {
    {"missing_folder", [](const std::string& folder, const std::string&) { std::filesystem::remove_all(folder); }, 2},
    {"onto_a_folder",
     [](const std::string&, const std::string& file) {
         // The file has to go first, since a folder cannot be created under a name in use. The
         // file put inside lets contentOf tell whether the folder was touched.
         std::filesystem::remove(file);
         std::filesystem::create_directory(file);
         std::ofstream(file + "/inside.txt") << "kept";
     },
     5},
    {"under_a_regular_file",
     [](const std::string& folder, const std::string&) {
         std::filesystem::remove_all(folder);
         // The temporary stream is closed at the end of this statement, so the text is on disk
         // before the save is tried.
         std::ofstream(folder) << "a file where the folder was";
     },
     3},
    {"full_disk", [](const std::string&, const std::string&) { failOn(FileOperation::Write, "", ENOSPC); }, 101},
};

class FailingSave : public BadInput, public testing::WithParamInterface<SaveCase> {
protected:
    // What stands at path after the failed save must be what stood there before.
    static std::string contentOf(const std::string& path) {
        // Covers the three things a case can leave at the path. The prefix keeps a folder from
        // comparing equal to a regular file that holds the same text.
        if (std::filesystem::is_directory(path))
            return "folder:" + readBytes(path + "/inside.txt");
        return ini::fileExists(path) ? readBytes(path) : "missing";
    }
};

TEST_P(FailingSave, SaveDatabaseReportsAndKeepsTheOldFile) {
    const SaveCase& c = GetParam();
    // A folder of its own inside the temporary one, so that a case can delete or replace it
    // without taking away new.ini or the test's root.
    const std::string folder = dir.file("program");
    std::filesystem::create_directory(folder);
    const std::string database = folder + "/database.ini";
    std::ofstream(database, std::ios::binary) << "OLD=stary\r\n";
    ScriptedDialogs startDialogs;
    ini::AppState start(folder + "/", startDialogs);
    start.loadDictionary();
    start.openFile(dir.write("new.ini", "NEW=\"nowy\"\n"));
    start.addAllWords();

    c.spoil(folder, database);
    // Read after spoil, which changes the path itself. The save is measured against the spoiled
    // state, not against the original file.
    const std::string before = contentOf(database);
    try {
        start.saveDictionary();
        FAIL() << "the save did not fail";
    } catch (const ini::FileError& error) {
        EXPECT_EQ(error.code(), c.code);
        EXPECT_EQ(std::string(error.what()), ini::fileErrorMessage(c.code));
    }
    EXPECT_EQ(contentOf(database), before);
    EXPECT_FALSE(std::filesystem::exists(database + ".tmp"));
    // The loaded OLD and the added NEW are both still in the list, so a failed save costs nothing
    // in memory and can be tried again.
    EXPECT_EQ(start.listBox3().size(), 2u);
}

TEST_P(FailingSave, SaveAsReportsAndKeepsAnEarlierTranslation) {
    const SaveCase& c = GetParam();
    const std::string folder = dir.file("site");
    std::filesystem::create_directory(folder);
    const std::string source = folder + "/pl-PL.ini";
    std::ofstream(source, std::ios::binary) << "KEY=\"value\"\n";
    state().openFile(source);
    const std::string target = state().label8();
    ASSERT_EQ(target, folder + "/translated__pl-PL.ini");
    // Puts a complete earlier translation at the target, which is what the failing save below must
    // not damage.
    state().saveTranslation();
    state().setCheckBox3(false); // so that the next translation differs from this one

    c.spoil(folder, target);
    const std::string before = contentOf(target);
    try {
        state().saveTranslation();
        FAIL() << "the save did not fail";
    } catch (const ini::FileError& error) {
        EXPECT_EQ(error.code(), c.code);
        EXPECT_EQ(std::string(error.what()), ini::fileErrorMessage(c.code)); // as "Save database" says it
    }
    EXPECT_EQ(contentOf(target), before);
    EXPECT_FALSE(std::filesystem::exists(target + "x"));
}

// Both FailingSave tests run with each of the four cases, so the two kinds of save are held to the
// same codes and messages.
INSTANTIATE_TEST_SUITE_P(BadInput, FailingSave, testing::ValuesIn(saveCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A newline in a source's name stays in the file's name but not in the
// header, whose first line would split and leave a line that is no comment.
TEST_F(BadInput, SourceNameWithALineBreakKeepsTheHeaderOneCommentPerLine) {
    const std::string source = dir.write("two\nlines.ini", "KEY=\"value\"\n");
    state().openFile(source);
    ASSERT_EQ(state().label8(), dir.file("translated__two\nlines.ini"));
    state().saveTranslation();
    const std::vector<std::string> lines = ini::splitTextLines(readBytes(state().label8()));
    // An ASSERT, because the checks below index up to lines[8] and must not run on a shorter file.
    ASSERT_GE(lines.size(), 9u);
    // rfind with position 0 can match only at the start, so this is a prefix test. The line break
    // in the name appears as a question mark.
    EXPECT_EQ(lines[0].rfind("; $Id: two?lines.ini ", 0), 0u) << lines[0];
    for (std::size_t i = 0; i < 8; ++i)
        EXPECT_TRUE(lines[i].empty() || lines[i][0] == ';') << lines[i];
    EXPECT_EQ(lines[8], "KEY=\"value\"");
}

// Where a save lands is the file a link leads to; what it must not replace
// is refused there, and the file stays what it was.
TEST_F(BadInput, SavesRefuseAFifoBehindALink) {
    const std::string source = dir.write("pl-PL.ini", "KEY=\"value\"\n");
    const std::string fifo = dir.file("pipe");
    // Opening a FIFO normally blocks until its other end is opened, so a save or reload that
    // simply opened the path could hang the test.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    std::filesystem::create_symlink(fifo, dir.file("translated__pl-PL.ini"));
    std::filesystem::create_symlink(fifo, dir.file("translation.ini"));
    state().openFile(source);
    EXPECT_NO_THROW(
        state().reloadChangedSymbolTable()); // no regular translation.ini: nothing to reload, nothing waited on
    // The whole messages are compared: the translation's names the pipe the link leads to, the
    // symbol table's names the link.
    const std::pair<std::function<void()>, std::string> saves[] = {
        {[&] { state().saveTranslation(); }, "\"" + fifo + "\" is not a regular file"},
        {[&] { state().saveSymbolTable(); },
         "Cannot create file \"" + dir.file("translation.ini") + "\". Not a regular file"},
    };
    for (const auto& [save, refused] : saves) {
        try {
            save();
            // ADD_FAILURE rather than FAIL, so that the second save is still tried when the first
            // goes wrong.
            ADD_FAILURE() << "saved over a FIFO";
        } catch (const ini::FileError& error) {
            EXPECT_EQ(std::string(error.what()), refused);
        }
    }
    struct stat st {};
    ASSERT_EQ(::stat(fifo.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    // The links must survive as links: a save that renamed a new file over one would have replaced
    // it and left the pipe alone, which the check above would not notice.
    EXPECT_TRUE(std::filesystem::is_symlink(dir.file("translated__pl-PL.ini")));
    EXPECT_TRUE(std::filesystem::is_symlink(dir.file("translation.ini")));
}

// A target that is a link to the source would put the translation over the
// source without "Change to orginal name" being pressed.
TEST_F(BadInput, SaveAsRefusesATargetThatLeadsToTheSource) {
    const std::string source = dir.write("pl-PL.ini", "KEY=\"value\"\n");
    std::filesystem::create_symlink(source, dir.file("translated__pl-PL.ini"));
    state().openFile(source);
    EXPECT_THROW(state().saveTranslation(), ini::FileError);
    EXPECT_EQ(readBytes(source), "KEY=\"value\"\n");
    EXPECT_TRUE(std::filesystem::is_symlink(dir.file("translated__pl-PL.ini")));
}

// The program's folder is native bytes: a name that is no UTF-8, or holds
// characters Windows-1250 lacks, still finds and saves both of its files.
TEST_F(BadInput, ProgramFolderWhoseNameIsNoUtf8NorWindows1250) {
    // The literal is broken before the d because a hex escape takes in every hex digit that
    // follows, and d is one. FF FE is no UTF-8, and the three-byte characters after it are not in
    // Windows-1250.
    const std::string folder = dir.file("\xFF\xFE-\xE6\x97\xA5\xE6\x9C\xAC-\xC5\x81\xC3\xB3"
                                        "d\xC5\xBA/");
    std::filesystem::create_directory(folder);
    std::ofstream(folder + "database.ini", std::ios::binary) << "A=jeden\r\n";
    std::ofstream(folder + "translation.ini", std::ios::binary) << "x=y\r\n";
    ini::AppState program(folder, dialogs);
    program.loadDictionary();
    program.reloadChangedSymbolTable();
    EXPECT_EQ(program.listBox3().lines(), std::vector<std::string>{"A=jeden"});
    EXPECT_EQ(program.symbolTable().lines().lines(), std::vector<std::string>{"x=y"});
    program.openFile(dir.write("pl.ini", "B=\"dwa\"\n"));
    program.addUnknownWords();
    program.saveDictionary();
    program.saveSymbolTable();
    EXPECT_EQ(readBytes(folder + "database.ini"), "A=jeden\r\nB=dwa\r\n");
    EXPECT_EQ(readBytes(folder + "translation.ini"), "x=y\r\n");
    EXPECT_TRUE(dialogs.errors.empty());
    // The program finds its folder from its own path, byte for byte.
    EXPECT_EQ(ini::programDirOf(ini::executablePath("")),
              std::filesystem::canonical("/proc/self/exe").parent_path().string() + "/");
    // The folder is the path up to and including its last slash, with the odd bytes unchanged.
    EXPECT_EQ(ini::programDirOf(folder + "ini-translator"), folder);
}

TEST_F(BadInput, ChangeToOriginalNameAfterTheSourceVanishedIsRefused) {
    const std::string source = dir.write("pl-PL.ini", "KEY=\"value\"\n");
    state().openFile(source);
    // The translation must exist first, so that the missing source is what makes replaceSource
    // fail.
    state().saveTranslation();
    std::filesystem::remove(source);

    EXPECT_THROW(state().replaceSource(), ini::FileError);
    // The refusal must not put the translation under the source's name, and the translation, now
    // the only copy, must stay where it was saved.
    EXPECT_FALSE(std::filesystem::exists(source));
    EXPECT_TRUE(ini::fileExists(state().label8()));
}

} // namespace
