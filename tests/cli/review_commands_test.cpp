// learn --source and unknown --review: the dictionary remembers the English
// its translations were made from, and a new release of the English shows
// which translations to look at again, on the command line and in the window.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "command_run.h"
#include "entry/entry_rules.h"
#include "joomla_reader.h"
#include "review/entry_states.h"
#include "scripted_dialogs.h"
#include "state/app_state.h"
#include "state/pack_state.h"

namespace {

namespace fs = std::filesystem;

class ReviewCommands : public testing::Test {
protected:
    ReviewCommands() {
        fs::create_directories(work.file("en-GB.1"));
        fs::create_directories(work.file("en-GB.2"));
        fs::create_directories(work.file("pl-PL"));
        work.write("en-GB.1/com_a.ini", "A_SAVE=\"Save\"\nA_CLOSE=\"Save & Close\"\n");
        work.write("en-GB.1/com_b.ini", "B_CANCEL=\"Cancel\"\nB_ITEMS=\"%s items\"\n");
        work.write("pl-PL/com_a.ini", "A_SAVE=\"Zapisz\"\nA_CLOSE=\"Zapisz i zamknij\"\n");
        work.write("pl-PL/com_b.ini", "B_CANCEL=\"Anuluj\"\nB_ITEMS=\"%s pozycji\"\n");
        // The next release: two English texts change, one key is new.
        work.write("en-GB.2/com_a.ini", "A_SAVE=\"Save\"\nA_CLOSE=\"Save &amp; Close\"\n");
        b2 = work.write("en-GB.2/com_b.ini",
                        "; comment\nB_CANCEL=\"Cancel\"\nB_ITEMS=\"%1$s items in %2$s\"\nB_NEW=\"New\"\n");
        a2 = work.file("en-GB.2/com_a.ini");
    }
    TempDir program;
    TempDir work;
    std::string a2, b2;
};

TEST_F(ReviewCommands, ANewReleaseIsReviewedOnTheCommandLineAndInTheWindowAlike) {
    const CommandRun learned = runIn(program, {"learn", "--source", work.file("en-GB.1"), work.file("pl-PL")});
    ASSERT_EQ(learned.status, 0) << learned.err;
    EXPECT_EQ(readBytes(program.file("database.ini")),
              "A_CLOSE=Zapisz i zamknij\r\nA_SAVE=Zapisz\r\nB_CANCEL=Anuluj\r\nB_ITEMS=%s pozycji\r\n");
    // A better translation of the same English, learned later, stays translated.
    work.write("pl-PL/com_b.ini", "B_CANCEL=\"Anuluj zmiany\"\n");
    ASSERT_EQ(
        runIn(program, {"learn", "--replace", "--source", work.file("en-GB.1"), work.file("pl-PL/com_b.ini")}).status,
        0);

    const CommandRun run = runIn(program, {"unknown", "--review", work.file("en-GB.2")});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, b2 + ":4: untranslated: B_NEW=\"New\"\n" +                //
                           a2 + ":2: review: A_CLOSE=\"Save &amp; Close\"\n" +   //
                           a2 + ":2: note: was \"Save & Close\"\n" +             //
                           b2 + ":3: review: B_ITEMS=\"%1$s items in %2$s\"\n" + //
                           b2 + ":3: note: was \"%s items\"\n");
    EXPECT_EQ(run.err, "1 entry untranslated in 1 of 2 files, 2 need review\n");
    // Without --review the command says what it always said.
    EXPECT_EQ(runIn(program, {"unknown", work.file("en-GB.2")}).out, b2 + ":4: untranslated: B_NEW=\"New\"\n");

    // The window, on the same program folder, marks the same entries.
    ScriptedDialogs dialogs;
    ini::AppState window(program.path(), dialogs);
    window.loadDictionary();
    std::set<std::string> marked;
    for (const std::string& file : {a2, b2}) {
        window.openFile(file);
        const auto& states = window.entryStates();
        for (std::size_t i = 0; i < states.size(); ++i)
            if (states[i] == ini::EntryState::NeedsReview)
                marked.insert(ini::lewyprawy('l', window.listBox1()[i]));
    }
    EXPECT_EQ(marked, (std::set<std::string>{"A_CLOSE", "B_ITEMS"}));

    // Learning the new release with its English leaves nothing to review.
    work.write("pl-PL/com_a.ini", "A_CLOSE=\"Zapisz i zamknij\"\n");
    work.write("pl-PL/com_b.ini", "B_ITEMS=\"%1$s pozycji w %2$s\"\nB_NEW=\"Nowy\"\n");
    ASSERT_EQ(
        runIn(program, {"learn", "--replace", "--source", work.file("en-GB.2/com_a.ini"), work.file("pl-PL/com_a.ini")})
            .status,
        0);
    ASSERT_EQ(
        runIn(program, {"learn", "--replace", "--source", work.file("en-GB.2"), work.file("pl-PL/com_b.ini")}).status,
        0);
    const CommandRun after = runIn(program, {"unknown", "--review", work.file("en-GB.2")});
    EXPECT_EQ(after.status, 0) << after.out;
    EXPECT_EQ(after.err, "0 entries untranslated in 0 of 2 files, 0 need review\n");
}

// Only a line whose text changes loses its record: the same translation
// learnt again still stands for the English it was made from.
TEST_F(ReviewCommands, LearningWithoutItsEnglishForgetsTheSourceOfWhatItChanges) {
    ASSERT_EQ(runIn(program, {"learn", "--source", work.file("en-GB.1"), work.file("pl-PL")}).status, 0);
    EXPECT_EQ(readBytes(program.file("database.sources.ini")),
              "A_SAVE=\"Save\"\nA_CLOSE=\"Save & Close\"\nB_CANCEL=\"Cancel\"\nB_ITEMS=\"%s items\"\n");
    work.write("pl-PL/com_b.ini", "B_CANCEL=\"Anuluj\"\nB_ITEMS=\"%1$s pozycji w %2$s\"\n");
    const CommandRun run = runIn(program, {"learn", "--replace", work.file("pl-PL/com_b.ini")});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(readBytes(program.file("database.sources.ini")),
              "A_SAVE=\"Save\"\nA_CLOSE=\"Save & Close\"\nB_CANCEL=\"Cancel\"\n");
}

// A pack may carry files its English lacks: learned, without a source.
TEST_F(ReviewCommands, ATranslationWithoutEnglishIsLearnedWithoutASource) {
    fs::remove(work.file("en-GB.1/com_b.ini"));
    const CommandRun run = runIn(program, {"learn", "--source", work.file("en-GB.1"), work.file("pl-PL")});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, work.file("pl-PL/com_b.ini") + ": no English file " + work.file("en-GB.1/com_b.ini") +
                           "; learned without a source\n4 added, 0 kept, 0 replaced\n");
    EXPECT_EQ(readBytes(program.file("database.sources.ini")), "A_SAVE=\"Save\"\nA_CLOSE=\"Save & Close\"\n");
}

TEST_F(ReviewCommands, AnUnreadableEnglishFileIsReportedAndTheRestLearned) {
    fs::remove(work.file("en-GB.1/com_b.ini"));
    fs::create_directory(work.file("en-GB.1/com_b.ini"));
    const CommandRun run = runIn(program, {"learn", "--source", work.file("en-GB.1"), work.file("pl-PL")});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "ini-translator: " + work.file("en-GB.1/com_b.ini") +
                           ": File access denied\n4 added, 0 kept, 0 replaced\n");
    EXPECT_EQ(readBytes(program.file("database.sources.ini")), "A_SAVE=\"Save\"\nA_CLOSE=\"Save & Close\"\n");
}

// A mistyped --source would cost every line its record: the run stops
// before the dictionary or its record is touched.
TEST_F(ReviewCommands, AnUnreadableSourceStopsTheRunBeforeAnythingIsSaved) {
    ASSERT_EQ(runIn(program, {"learn", "--source", work.file("en-GB.1"), work.file("pl-PL")}).status, 0);
    const std::string dictionary = readBytes(program.file("database.ini"));
    const std::string record = readBytes(program.file("database.sources.ini"));
    work.write("pl-PL/com_a.ini", "A_SAVE=\"Zachowaj\"\n");
    for (const std::string& source : {work.file("en-GB.missing"), work.file("en-GB.1/com_missing.ini")}) {
        const CommandRun run = runIn(program, {"learn", "--replace", "--source", source, work.file("pl-PL")});
        EXPECT_EQ(run.status, 1) << source;
        EXPECT_TRUE(
            run.err.ends_with(source + ": File not found\nnothing learnt: the English of --source cannot be read\n"))
            << run.err;
        EXPECT_EQ(readBytes(program.file("database.ini")), dictionary) << source;
        EXPECT_EQ(readBytes(program.file("database.sources.ini")), record) << source;
    }
}

TEST_F(ReviewCommands, AnUnreadableRecordIsReportedAndCountsAsNone) {
    ASSERT_EQ(runIn(program, {"learn", work.file("pl-PL")}).status, 0);
    fs::create_directory(program.file("database.sources.ini"));
    const CommandRun run = runIn(program, {"unknown", "--review", work.file("en-GB.2")});
    EXPECT_EQ(run.status, 1); // B_NEW
    EXPECT_EQ(run.err, "ini-translator: " + program.file("database.sources.ini") +
                           ": File access denied\n1 entry untranslated in 1 of 2 files, 0 need review\n");
}

// Learning the Polish site files with the English site files, then listing
// the administrator's English, marks exactly the keys whose administrator
// English differs from the site English they were translated from.
TEST(RealReview, AdministratorEnglishAgainstSiteTranslations) {
    const fs::path joomlaDir = fs::path(INI_TESTDATA_DIR) / "joomla";
    if (!fs::is_directory(joomlaDir / "pl-PL/site") || !fs::is_directory(joomlaDir / "en-GB/admin"))
        GTEST_SKIP() << "no Joomla pack under " << INI_TESTDATA_DIR;
    if (!joomla::available())
        GTEST_SKIP() << "php is not installed; the expected keys are read as Joomla reads them";
    TempDir program;
    const CommandRun learned =
        runIn(program, {"learn", "--source", (joomlaDir / "en-GB/site").string(), (joomlaDir / "pl-PL/site").string()});
    ASSERT_EQ(learned.status, 0) << learned.err;
    const CommandRun run = runIn(program, {"unknown", "--review", (joomlaDir / "en-GB/admin").string()});

    std::set<std::string> marked;
    for (std::size_t start = 0; start < run.out.size();) {
        const std::size_t end = run.out.find('\n', start);
        const std::string line = run.out.substr(start, end - start);
        start = end + 1;
        const std::size_t review = line.find(": review: ");
        if (review == std::string::npos)
            continue;
        const std::string path = line.substr(0, line.rfind(':', review - 1));
        const std::string entry = line.substr(review + 10);
        marked.insert(fs::path(path).filename().string() + " " + entry.substr(0, entry.find('=')));
    }

    // The dictionary's keys, and the site English each was learned with:
    // files in name order, the first file of a key giving its translation;
    // a site file of another English keeps that English as its own, and the
    // administrator file of its name (the same place below the folder given)
    // is compared with it.
    std::set<std::string> known;
    for (const std::string& line : [&] {
             std::vector<std::string> lines;
             const std::string bytes = readBytes(program.file("database.ini"));
             for (std::size_t s = 0; s < bytes.size();) {
                 const std::size_t e = bytes.find("\r\n", s);
                 lines.push_back(bytes.substr(s, e - s));
                 s = e + 2;
             }
             return lines;
         }())
        known.insert(line.substr(0, line.find('=')));
    std::vector<fs::path> siteFiles;
    for (const auto& file : fs::directory_iterator(joomlaDir / "pl-PL/site"))
        siteFiles.push_back(file.path().filename());
    std::sort(siteFiles.begin(), siteFiles.end());
    std::map<std::string, std::string> siteEnglish;
    std::map<std::string, std::map<std::string, std::string>> fileEnglish;
    std::set<std::string> learnedKeys;
    for (const fs::path& name : siteFiles) {
        const auto polish = joomla::load((joomlaDir / "pl-PL/site" / name).string());
        const auto english = joomla::load((joomlaDir / "en-GB/site" / name).string());
        ASSERT_TRUE(polish && english) << name;
        for (const auto& [key, translation] : *polish) {
            if (const auto found = english->find(key); found != english->end())
                fileEnglish[name.string()][key] = found->second;
            if (translation.empty() || !learnedKeys.insert(key).second)
                continue;
            if (const auto found = english->find(key); found != english->end())
                siteEnglish[key] = found->second;
        }
    }
    std::set<std::string> expected;
    for (const auto& file : fs::directory_iterator(joomlaDir / "en-GB/admin")) {
        const auto admin = joomla::load(file.path().string());
        ASSERT_TRUE(admin) << file.path();
        const auto& ownEnglish = fileEnglish[file.path().filename().string()];
        for (const auto& [key, english] : *admin) {
            const auto site = siteEnglish.find(key);
            if (!known.contains(key) || site == siteEnglish.end())
                continue;
            const auto own = ownEnglish.find(key);
            const std::string& learnedFrom = own != ownEnglish.end() ? own->second : site->second;
            if (learnedFrom != english)
                expected.insert(file.path().filename().string() + " " + key);
        }
    }
    EXPECT_EQ(marked, expected);
    EXPECT_FALSE(expected.empty());
    EXPECT_TRUE(std::any_of(expected.begin(), expected.end(),
                            [](const std::string& mark) { return mark.ends_with(" COM_CONFIG"); }));
    EXPECT_EQ(run.status, 1);
}

} // namespace

namespace {

// An .ini and its .sys.ini word one key from different English: neither
// flags the other, on the command line and in the pack window, whether their
// translations differ or not; a later English of one of them is still flagged.
TEST(FilesOfOneKey, DifferentEnglishOfTwoFilesNeedsNoReview) {
    TempDir program;
    TempDir work;
    fs::create_directories(work.file("en-GB"));
    fs::create_directories(work.file("pl-PL"));
    work.write("en-GB/com_u.ini", "K=\"Users\"\nL=\"Notes\"\n");
    const std::string sys = work.write("en-GB/com_u.sys.ini", "K=\"Users component\"\nL=\"Notes component\"\n");
    work.write("pl-PL/com_u.ini", "K=\"U\xC5\xBCytkownicy\"\nL=\"Notatki\"\n");
    work.write("pl-PL/com_u.sys.ini", "K=\"Komponent u\xC5\xBCytkownik\xC3\xB3w\"\nL=\"Notatki\"\n");
    const CommandRun learn = runIn(program, {"learn", "--source", work.file("en-GB"), work.file("pl-PL")});
    ASSERT_EQ(learn.status, 0) << learn.err;
    const CommandRun review = runIn(program, {"unknown", "--review", work.file("en-GB")});
    EXPECT_EQ(review.status, 0) << review.out;
    EXPECT_EQ(review.out, "");

    ScriptedDialogs dialogs;
    ini::AppState app(program.path(), dialogs);
    app.loadDictionary();
    ini::PackState pack(app);
    ASSERT_TRUE(pack.openFolder(work.file("en-GB")));
    for (const ini::PackCounts& counts : pack.counts())
        EXPECT_EQ(counts.needReview, 0u);

    work.write("en-GB/com_u.sys.ini", "K=\"Users component\"\nL=\"Notes manager\"\n");
    const CommandRun later = runIn(program, {"unknown", "--review", work.file("en-GB")});
    EXPECT_EQ(later.out, sys + ":2: review: L=\"Notes manager\"\n" + sys + ":2: note: was \"Notes component\"\n");
}

} // namespace
