// The open command of the main window: the dialog, the lists it fills, the
// target path and counters, the symbol table it reads with, and its warning.

#include "file_faults.h"
#include "io/file_error.h"
#include "io/file_system.h"
#include "io/text_lines.h"
#include "list_lines.h"
#include "scripted_dialogs.h"
#include "state/app_state.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <new>
#include <ostream>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// Fixture that drives one AppState over a temporary folder, with scripted answers in place of the
// real dialogs. The member order matters: state is built from dir and dialogs, so it is declared
// after them and destroyed before them.
class AppStateOpen : public testing::Test {
protected:
    // The hook is set through a free function and not held by the fixture, so one left in place
    // could reach into the next test. An empty function takes it out.
    void TearDown() override { ini::setFileFaultHook({}); }

    // Starts the program on this database.ini.
    void startWith(const Lines& dictionary) {
        // The file has to be on disk before loadDictionary runs. An empty list of lines gives a
        // dictionary with no entries, which makes the counter read "0".
        dir.write("database.ini", ini::joinCrLf(dictionary));
        state.loadDictionary();
        state.reloadChangedSymbolTable();
    }
    // Writes a language file under lang/ and picks it in the open dialog.
    std::string choose(const std::string& name, const std::string& bytes) {
        // create_directories accepts a folder that is already there, so a test may call choose
        // more than once.
        std::filesystem::create_directories(dir.file("lang"));
        const std::string path = dir.write("lang/" + name, bytes);
        // The answer is queued before the dialog is opened; with no answer queued, openWithDialog
        // counts as cancelled and returns false.
        dialogs.fileNames.push_back(path);
        EXPECT_TRUE(state.openWithDialog());
        return path;
    }
    // The counters are captions, so they are compared as text: entries of the file, entries
    // unknown to the dictionary, entries of the dictionary.
    void expectCounters(const std::string& all, const std::string& unknown, const std::string& dictionary) {
        EXPECT_EQ(state.licznik1(), all);
        EXPECT_EQ(state.licznik2(), unknown);
        EXPECT_EQ(state.licznik3(), dictionary);
    }

    TempDir dir;
    ScriptedDialogs dialogs;
    ini::AppState state{dir.path(), dialogs};
};

TEST_F(AppStateOpen, AcceptedDialogLoadsSortsComparesAndNamesTheTarget) {
    startWith({"B=dwa", "D=cztery"});
    // The comment and the blank line give no entry, which leaves six. B and D are in the
    // dictionary and E has an empty value, so three are unknown: A, b and C. The lowercase b does
    // not match the dictionary's B.
    const std::string path =
        choose("en-GB.mod_x.ini", "; header\nD=\"4\"\nb=\"small\"\nB=\"2\"\nA=\"1\"\n\nC=\"\xC5\x82\"\nE=\n");

    EXPECT_EQ(state.label6(), path);
    EXPECT_EQ(state.label8(), dir.file("lang/translated__en-GB.mod_x.ini"));
    // Entries are sorted by key with B before b, the quotes are gone, and the UTF-8 pair C5 82 is
    // held as the single byte B3.
    EXPECT_EQ(state.listBox1().lines(), (Lines{"A=1", "B=2", "b=small", "C=\xB3", "D=4", "E="}));
    EXPECT_TRUE(state.listBox1().isSorted());
    EXPECT_EQ(linesOf(state.listBox2()), (Lines{"A=1", "b=small", "C=\xB3"}));
    EXPECT_TRUE(state.listBox3().isSorted());
    expectCounters("6", "3", "2");
    EXPECT_TRUE(dialogs.messages.empty());
    // An empty queue shows that the dialog used up the scripted answer.
    EXPECT_TRUE(dialogs.fileNames.empty());
}

TEST_F(AppStateOpen, OpeningAgainEmptiesTheFieldsAndReplacesTheLists) {
    startWith({});
    choose("first.ini", "Z=\"26\"\nY=\"25\"\n");
    state.selectEntry(0);
    state.setEdit2("typed");
    // Sorting puts Y before Z, so row 0 is Y. The check makes sure the field was filled, otherwise
    // finding it empty later would prove nothing.
    ASSERT_EQ(state.edit1(), "Y");

    choose("second.ini", "B=\"2\"\nA=\"1\"\n");
    EXPECT_EQ(state.edit1(), "");
    EXPECT_EQ(state.edit2(), "");
    EXPECT_EQ(state.listBox1().lines(), (Lines{"A=1", "B=2"}));
    EXPECT_EQ(linesOf(state.listBox2()), (Lines{"A=1", "B=2"}));
    EXPECT_EQ(state.label8(), dir.file("lang/translated__second.ini"));
    // The dictionary is empty, so both entries of the second file count as unknown; nothing is
    // added up from the first file.
    expectCounters("2", "2", "0");
}

TEST_F(AppStateOpen, CancelledDialogChangesNothing) {
    startWith({"A=jeden"});
    choose("pl.ini", "A=\"1\"\nB=\"2\"\n");
    // The dictionary knows A, so row 0 of the unknown list is B with the value 2. Both fields must
    // still show that after the cancelled dialog.
    state.selectUnknownEntry(0);
    const std::string label6 = state.label6();
    const std::string label8 = state.label8();
    const Lines all = state.listBox1().lines();
    const Lines unknown = linesOf(state.listBox2());

    EXPECT_FALSE(state.openWithDialog()); // no answer scripted: the dialog is cancelled
    EXPECT_EQ(state.label6(), label6);
    EXPECT_EQ(state.label8(), label8);
    EXPECT_EQ(state.listBox1().lines(), all);
    EXPECT_EQ(linesOf(state.listBox2()), unknown);
    EXPECT_EQ(state.edit1(), "B");
    EXPECT_EQ(state.edit2(), "2");
    expectCounters("2", "1", "1");
}

// What a path can be besides a readable regular file; each load fails.
struct FailedOpen {
    const char* name;
    // Puts the thing at path; may set a fault hook.
    std::function<void(const std::string& path)> prepare;
    // Left empty for the case that ends in std::bad_alloc, which has no message to compare.
    std::string reason; // the end of the message
};

// GoogleTest finds this function by overload and prints the case name in a failure instead of the
// raw bytes of the struct.
void PrintTo(const FailedOpen& c, std::ostream* os) {
    *os << c.name;
}

class FailedOpenTest : public AppStateOpen, public testing::WithParamInterface<FailedOpen> {};

const std::string notRegular = "Not a regular file";

void makeSocket(const std::string& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    // The zeroed structure, together with copying at most one character less than the array holds,
    // keeps the path zero-terminated. The path has to fit, because a longer one would be cut.
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    path.copy(address.sun_path, sizeof address.sun_path - 1);
    ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    ::close(fd); // the socket file stays
}

// A failed load leaves nothing of the file before it: no source or target
// caption a later "save as:" or "Change to orginal name" could write over.
TEST_P(FailedOpenTest, LeavesNoSourceOrTargetBehindAndNamesTheFile) {
    const FailedOpen& c = GetParam();
    startWith({"A=jeden"});
    choose("pl.ini", "A=\"1\"\nB=\"2\"\n");
    // Fills both edit fields, so that finding them empty after the failed load means they were
    // cleared.
    state.selectUnknownEntry(0);
    ASSERT_FALSE(state.label8().empty());
    const std::string path = dir.file("lang/bad.ini");
    // Runs after the good load, because a hook set here would make that load fail too.
    c.prepare(path);
    dialogs.fileNames.push_back(path);

    // Written out as a try block because two exception types are accepted and the message needs a
    // closer look.
    try {
        state.openWithDialog();
        ADD_FAILURE() << "the load did not fail";
    } catch (const ini::FileError& error) {
        const std::string message = error.what();
        EXPECT_TRUE(message.ends_with(c.reason)) << message;
        EXPECT_NE(message.find("\"" + path + "\""), std::string::npos) << message;
    } catch (const std::bad_alloc&) {
        // An exhausted memory is allowed in the one case without a reason; in the others it fails
        // here.
        EXPECT_TRUE(c.reason.empty());
    }
    ini::setFileFaultHook({});
    EXPECT_EQ(state.label6(), "Load file");
    EXPECT_EQ(state.label8(), "");
    EXPECT_TRUE(state.listBox1().empty());
    EXPECT_TRUE(state.listBox2().empty());
    EXPECT_EQ(state.edit1(), "");
    EXPECT_EQ(state.edit2(), "");
    // The dictionary does not belong to the opened file, so its one entry is still counted.
    expectCounters("0", "0", "1");
}

// Opening a fifo that has no writer can block, and /dev/zero never ends, so these must be refused
// instead of read. The last argument builds the test names, where GoogleTest accepts letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    AppStateOpen, FailedOpenTest,
    testing::Values(
        FailedOpen{"folder", [](const std::string& path) { std::filesystem::create_directory(path); },
                   "Is a directory"},
        FailedOpen{"vanished", [](const std::string&) {}, "No such file or directory"},
        FailedOpen{"fifo", [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0); }, notRegular},
        FailedOpen{"socket", makeSocket, notRegular},
        FailedOpen{"link_to_a_device",
                   [](const std::string& path) { std::filesystem::create_symlink("/dev/zero", path); }, notRegular},
        FailedOpen{"unreadable",
                   [](const std::string& path) {
                       std::ofstream(path) << "C=\"3\"\n";
                       // The error is injected because permission bits would not stop a test run
                       // as root.
                       failEvery(ini::FileOperation::Open, EACCES);
                   },
                   "Permission denied"},
        FailedOpen{"read_fails_part_way",
                   [](const std::string& path) {
                       // 131072 bytes, so that the load has already taken in part of the file when
                       // the second read fails.
                       std::ofstream(path) << std::string(1 << 17, 'x');
                       int reads = 0;
                       // The counter is captured by value and changed inside the lambda, hence
                       // mutable; it outlives this function within the stored hook.
                       ini::setFileFaultHook([reads](ini::FileOperation op, const std::string&) mutable {
                           // Other operations stop at the first condition and are not counted: the
                           // first read returns 0 and goes ahead, the second gets EIO.
                           return op == ini::FileOperation::Read && ++reads == 2 ? EIO : 0;
                       });
                   },
                   "Input/output error"},
        FailedOpen{"memory_exhausted",
                   [](const std::string& path) {
                       std::ofstream(path) << "C=\"3\"\n";
                       ini::setFileFaultHook([](ini::FileOperation op, const std::string&) -> int {
                           if (op == ini::FileOperation::Read)
                               throw std::bad_alloc();
                           return 0;
                       });
                   },
                   ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AppStateOpen, ShortPathIsReadButGetsNoTarget) {
    startWith({});
    choose("pl.ini", "A=\"1\"\n");

    // The names must be relative to stay this short, since a path with the temporary folder in
    // front is longer. The working directory belongs to the whole process, so it is put back
    // before the checks.
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());
    dir.write("abc.ini", "B=\"2\"\n");  // seven characters
    dir.write("abcd.ini", "C=\"3\"\n"); // eight
    dialogs.fileNames = {"abc.ini", "abcd.ini"};
    state.openWithDialog();
    // Copied now, because the second load replaces the list and the target caption.
    const Lines shortRead = state.listBox1().lines();
    const std::string shortTarget = state.label8();
    state.openWithDialog();
    std::filesystem::current_path(before);

    EXPECT_EQ(shortRead, Lines{"B=2"});
    EXPECT_EQ(shortTarget, ""); // not the target of the file before, which "save as:" would overwrite
    EXPECT_EQ(state.listBox1().lines(), Lines{"C=3"});
    // The chosen path has no folder part, so the target has none either.
    EXPECT_EQ(state.label8(), "translated__abcd.ini");
}

TEST_F(AppStateOpen, ReadsWithTheTableOfTheLastActivation) {
    startWith({});
    state.symbolTable().addPair("x", "y");
    state.reloadChangedSymbolTable(); // no translation.ini: the edit stays
    choose("a.ini", "K=\"x\xC5\x82\"\n");
    EXPECT_EQ(state.listBox1().lines(), Lines{"K=y\xB3"});

    dir.write("translation.ini", "x=z\r\n");
    state.reloadChangedSymbolTable(); // the file replaces the table, defaults included
    // translation.ini holds just the pair for x, yet C5 82 is still read as B3, so that letter
    // needs no pair in the file.
    choose("a.ini", "K=\"x\xC5\x82\"\n");
    EXPECT_EQ(state.listBox1().lines(), Lines{"K=z\xB3"});
}

TEST_F(AppStateOpen, CharactersOutsideTheCodePageAreKeptAndNamedInOneWarning) {
    startWith({});
    // A holds U+200B and B holds U+FB01, which the code page lacks; C holds a letter it has. So
    // the warning counts two of the three entries and names A and B.
    choose("pl.ini", "A=\"a\xE2\x80\x8B\"\nB=\"\xEF\xAC\x81le\"\nC=\"\xC5\x82\"\n");
    EXPECT_EQ(state.listBox1().lines(), (Lines{"A=a\\u{200B}", "B=\\u{FB01}le", "C=\xB3"}));
    expectCounters("3", "3", "0");
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].title, "Warning");
    const std::string& text = dialogs.messages[0].text;
    EXPECT_NE(text.find("2 entries"), std::string::npos) << text;
    EXPECT_NE(text.find("A, B"), std::string::npos) << text;
    EXPECT_NE(text.find("kept"), std::string::npos) << text;
    EXPECT_EQ(text.find("cannot"), std::string::npos) << text;
}

TEST_F(AppStateOpen, AFileJoomlaRefusesIsListedWithAWarningNamingItsLine) {
    startWith({});
    choose("pl.ini", "A=\"jeden\"\nB=\"dwa\nlinie\"\nYES=\"tak\"\nC=\"trzy\"\n");
    EXPECT_EQ(state.listBox1().lines(), (Lines{"A=jeden", "B=\"dwa", "C=trzy"}));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text,
              "Joomla 5 would not load this file, so a site shows none of its strings: line 3: the value of B "
              "(line 2) runs over two lines. Its other lines are listed as Joomla reads each of them alone.");
}

} // namespace
