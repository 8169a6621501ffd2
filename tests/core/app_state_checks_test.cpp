// The checks in the window's state: the message after "save as:" wrote a file
// with strings that stop a page, the findings of the dictionary's translation
// of each entry, and of the value being typed.

#include "checks/file_checks.h"
#include "state/app_state.h"

#include "scripted_dialogs.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

class StateChecks : public testing::Test {
protected:
    // The path is queued first, because openWithDialog gets its file name from the scripted
    // dialogs and not from an argument.
    void open(const std::string& path) {
        dialogs.fileNames.push_back(path);
        app.openWithDialog();
    }

    TempDir dir;
    ScriptedDialogs dialogs;
    // Declared last, since its initializer uses dir and dialogs and members are built in the order
    // of their declaration.
    ini::AppState app{dir.path(), dialogs};
};

// The twelve K strings ask for two values where the English passes one, which is an error; LOST
// takes one of two, which is only a warning. The message counts all twelve errors but lists ten,
// K10 to K19, and gives the other two as a number.
TEST_F(StateChecks, SaveAsListsTheErrorsOfTheWrittenFile) {
    std::string dictionary;
    std::string english;
    for (int i = 0; i < 12; ++i) {
        english += "K" + std::to_string(10 + i) + "=\"%s saved\"\n";
        dictionary += "K" + std::to_string(10 + i) + "=%s %s zapisano\r\n";
    }
    english += "LOST=\"%s of %s\"\n";
    dictionary += "LOST=%s\r\n";
    dir.write("database.ini", dictionary);
    app.loadDictionary();
    open(dir.write("en-GB.com_a.ini", english));
    app.saveTranslation();

    ASSERT_TRUE(fs::exists(app.label8()));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].title, "Checks");
    const std::string& text = dialogs.messages[0].text;
    EXPECT_NE(text.find("12 strings stop the page"), std::string::npos) << text;
    // The line break in front of the key ties the match to the start of a line, so a key named
    // inside another line would not count.
    EXPECT_NE(text.find("\nK10: asks for 2 values, the page passes 1: PHP 8 stops the page\n"), std::string::npos);
    EXPECT_NE(text.find("\nK19: "), std::string::npos);
    EXPECT_EQ(text.find("\nK20: "), std::string::npos) << "ten are listed";
    EXPECT_NE(text.find("\n... and 2 more."), std::string::npos);
    EXPECT_EQ(text.find("LOST"), std::string::npos) << "a warning is not listed";
}

// LOST drops one of its two values and TAG loses its markup. Neither stops the page, so the file
// is saved without a message.
TEST_F(StateChecks, SaveAsWithWarningsOnlyShowsNothing) {
    dir.write("database.ini", "LOST=%s\r\nTAG=x\r\n");
    app.loadDictionary();
    open(dir.write("en-GB.com_a.ini", "LOST=\"%s of %s\"\nTAG=\"<b>x</b>\"\n"));
    app.saveTranslation();
    EXPECT_TRUE(dialogs.messages.empty());
}

// The save reads the English again and does not rely on what was opened: K had one %s then and has
// two now, as many as the translation asks for.
TEST_F(StateChecks, SaveAsChecksAgainstTheSourceAsItIsNow) {
    dir.write("database.ini", "K=%s %s\r\n");
    app.loadDictionary();
    const std::string source = dir.write("en-GB.com_a.ini", "K=\"%s\"\n");
    open(source);
    dir.write("en-GB.com_a.ini", "K=\"%s and %s\"\n"); // changed since it was opened
    app.saveTranslation();
    EXPECT_TRUE(dialogs.messages.empty()) << "the English now asks for both values";

    // The other way round: with one %s in the English again, the same dictionary line asks for a
    // value too many and the save reports it.
    dir.write("en-GB.com_a.ini", "K=\"%s\"\n");
    open(source);
    app.saveTranslation();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_NE(dialogs.messages[0].text.find("K: asks for 2 values"), std::string::npos) << dialogs.messages[0].text;
}

TEST_F(StateChecks, FindingsOfEntriesAndOfTheValueField) {
    dir.write("database.ini", "A=%s %s\r\nB_1=Jeden\r\nB_MORE=%d sztuk\r\nC=ok\r\nE_1=%d pozycja\r\n");
    app.loadDictionary();
    open(dir.write("en-GB.com_a.ini", "A=\"%s\"\nB_1=\"One\"\nB_MORE=\"%d items\"\nC=\"%s\"\nD=\"%s\"\n"
                                      "E=\"%d items\"\nE_1=\"One item\"\n"));
    // The rows used below are 0 for A, 1 for B_1, 2 for B_MORE, 3 for C, 4 for D and 6 for E_1.
    // Row 5 is E, which has no dictionary line of its own.
    ASSERT_EQ(app.listBox1().size(), 7u);
    ASSERT_EQ(app.translationFindings(0).size(), 1u);
    EXPECT_EQ(app.translationFindings(0)[0].severity, ini::Severity::Error);
    EXPECT_TRUE(app.translationFindings(1).empty()); // a plural form may drop the count
    EXPECT_TRUE(app.translationFindings(2).empty());
    ASSERT_EQ(app.translationFindings(3).size(), 1u); // the English passes a value it drops
    EXPECT_EQ(app.translationFindings(3)[0].severity, ini::Severity::Warning);
    EXPECT_TRUE(app.translationFindings(4).empty()); // no translation yet
    EXPECT_TRUE(app.translationFindings(6).empty()); // Text::plural passes the count to E's one form too

    // D has no dictionary line, so what is found from here on comes from the typed text alone,
    // checked against the one %s of D's English. Nothing has to be added to the dictionary first.
    app.selectEntry(4);
    ASSERT_EQ(app.edit1(), "D");
    app.setEdit2("%s i %s");
    ASSERT_EQ(app.valueFieldFindings().size(), 1u);
    EXPECT_EQ(app.valueFieldFindings()[0].message, "asks for 2 values, the page passes 1: PHP 8 stops the page");
    app.setEdit2("Zapisano %s");
    EXPECT_TRUE(app.valueFieldFindings().empty());
}

// The marks show what "save as:" writes: a file's own translation among
// files (its place, or those nothing tells apart for a key the dictionary
// lacks) in place of the dictionary's line.
TEST_F(StateChecks, FindingsOfAnEntryCheckTheTranslationItsFileKeeps) {
    dir.write("database.ini", "OWN_BAD=%s\r\nOWN_GOOD=%s %s\r\n");
    // OWN_BAD is right in the dictionary and wrong in the file's own section, and OWN_GOOD is the
    // reverse, so one finding and none show that the section wins. SHARED stands only under the
    // empty section name, and its finding shows that this line is used too.
    dir.write("database.files.ini", "[com_a.ini]\r\nOWN_BAD=%s %s\r\nOWN_GOOD=%s\r\n[]\r\nSHARED=%s %s\r\n");
    app.loadDictionary();
    fs::create_directories(dir.file("language/en-GB"));
    open(dir.write("language/en-GB/en-GB.com_a.ini", "OWN_BAD=\"%s\"\nOWN_GOOD=\"%s\"\nSHARED=\"%s\"\n"));
    ASSERT_EQ(app.listBox1().lines(), (std::vector<std::string>{"OWN_BAD=%s", "OWN_GOOD=%s", "SHARED=%s"}));
    EXPECT_EQ(app.translationFindings(0).size(), 1u);
    EXPECT_TRUE(app.translationFindings(1).empty());
    EXPECT_EQ(app.translationFindings(2).size(), 1u);

    app.saveTranslation();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    // The two are OWN_BAD and SHARED, the same entries that had a finding before the save.
    EXPECT_NE(dialogs.messages[0].text.find("2 strings stop"), std::string::npos) << dialogs.messages[0].text;
}

// Binary mode keeps the line ends as they are on every platform, so the check gets the exact
// bytes. A file that cannot be opened gives an empty string.
std::string bytesOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Each Polish site file made the dictionary, its English opened and saved:
// the message names the keys that the check of the Polish file against its
// English finds in error.
TEST_F(StateChecks, PolishSiteFilesGiveTheErrorsTheCommandLineGives) {
    const fs::path english = fs::path(INI_TESTDATA_DIR) / "joomla/en-GB/site";
    const fs::path polish = fs::path(INI_TESTDATA_DIR) / "joomla/pl-PL/site";
    if (!fs::is_directory(english) || !fs::is_directory(polish))
        GTEST_SKIP() << "the Polish site files are not under " << INI_TESTDATA_DIR;
    app.loadDictionary();
    std::size_t errorsSeen = 0;
    for (const auto& item : fs::directory_iterator(polish)) {
        // A pair shares its file name; a Polish file without an English one is passed over.
        const fs::path source = english / item.path().filename();
        if (!fs::exists(source))
            continue;
        // Sets compare which keys are named, whatever their order and however often a key comes
        // up.
        std::set<std::string> expected;
        for (const ini::Finding& finding : ini::checkFileAgainst(bytesOf(source), bytesOf(item.path())).findings)
            if (finding.severity == ini::Severity::Error)
                expected.insert(finding.key);
        // The same app goes through all the pairs, so words added from one Polish file are still
        // in the dictionary for the next.
        open(item.path().string());
        dialogs.answers.push_back(true);
        app.addAllWords();
        const fs::path copy = dir.file(item.path().filename().string());
        fs::copy_file(source, copy, fs::copy_options::overwrite_existing);
        // Drops what opening and adding the Polish file may have shown, so that the first message
        // below belongs to the English copy.
        dialogs.messages.clear();
        open(copy.string());
        app.saveTranslation();
        std::set<std::string> shown;
        if (!dialogs.messages.empty()) {
            std::istringstream lines(dialogs.messages[0].text);
            std::string line;
            // The first line holds the count and no key, so it is read and dropped. In the others
            // the key ends at the first colon and space: "K10: asks for 2 values" gives K10, while
            // "... and 2 more." has no colon and gives nothing.
            std::getline(lines, line);
            while (std::getline(lines, line))
                if (line.find(": ") != std::string::npos)
                    shown.insert(line.substr(0, line.find(": ")));
        }
        // This holds while a file has at most ten strings in error; beyond that the message leaves
        // some out and the sets differ.
        EXPECT_EQ(shown, expected) << item.path();
        errorsSeen += expected.size();
    }
    // Without an error in at least one pair, empty sets would match each other and prove nothing.
    EXPECT_GT(errorsSeen, 0u);
}

} // namespace
