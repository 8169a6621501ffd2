// The whole job on the real Joomla 5 pack: learn the Polish site files, then
// translate every English file into a folder, by the command line, by the
// built program with no display and by the pack window's commands; Joomla's
// own reader loads every output file with every key of its English source.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <vector>

#include "command_run.h"
#include "joomla_reader.h"
#include "php_batch.h"
#include "scripted_dialogs.h"
#include "state/app_state.h"
#include "state/pack_state.h"

namespace {

namespace fs = std::filesystem;

const fs::path english = fs::path(INI_TESTDATA_DIR) / "joomla/en-GB";
const fs::path polish = fs::path(INI_TESTDATA_DIR) / "joomla/pl-PL";

// Why the pack cannot be checked here, or nothing.
std::string missingPrerequisite() {
    if (!fs::is_directory(english) || !fs::is_directory(polish))
        return "no Joomla pack under " INI_TESTDATA_DIR;
    if (!joomla::available())
        return "php is not installed; the check needs it to read files as Joomla does";
    return {};
}

// Every English file of the pack, and its translation under the same
// relative name in out.
struct PackPair {
    std::string source;
    std::string output;
};

std::vector<PackPair> packPairs(const TempDir& out) {
    std::vector<PackPair> pairs;
    for (const auto& item : fs::recursive_directory_iterator(english))
        if (item.is_regular_file() && item.path().extension() == ".ini")
            pairs.push_back({item.path().string(), out.file(item.path().lexically_relative(english).string())});
    return pairs;
}

// Checks that Joomla loads every translation with every key Joomla loads from
// its English source, empty values included, and no key the source lacks.
void expectJoomlaLoadsEveryKey(const TempDir& out) {
    const std::vector<PackPair> pairs = packPairs(out);
    ASSERT_EQ(pairs.size(), 509u);
    std::vector<std::string> paths;
    for (const PackPair& pair : pairs)
        paths.push_back(pair.source);
    for (const PackPair& pair : pairs)
        paths.push_back(pair.output);
    const auto loaded = php::loadAll(paths);
    ASSERT_EQ(loaded.size(), paths.size()) << "php did not answer for every file";
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        const auto& source = loaded[i];
        const auto& translated = loaded[pairs.size() + i];
        if (!source)
            continue; // Joomla refuses the English itself: nothing to keep
        if (!translated) {
            ADD_FAILURE() << pairs[i].output << ": Joomla refuses the file";
            continue;
        }
        std::string missing;
        for (const auto& [key, value] : *source)
            if (!translated->contains(key))
                missing += key + " ";
        for (const auto& [key, value] : *translated)
            if (!source->contains(key))
                ADD_FAILURE() << pairs[i].output << ": " << key << " is not in the English file";
        EXPECT_EQ(missing, "") << pairs[i].output;
    }
}

TEST(RealPack, LearnThenTranslateGivesJoomlaEveryKey) {
    if (const std::string why = missingPrerequisite(); !why.empty())
        GTEST_SKIP() << why;
    TempDir program;
    TempDir out;
    const CommandRun learn = runIn(program, {"learn", "--recursive", polish.string()});
    ASSERT_EQ(learn.status, 0) << learn.err;
    const CommandRun translate = runIn(program, {"translate", "--recursive", "--out", out.path(), english.string()});
    ASSERT_EQ(translate.status, 0) << translate.err;
    expectJoomlaLoadsEveryKey(out);

    // The Polish translations reached the site files.
    const auto polishStrings = joomla::load((polish / "site/com_contact.ini").string());
    const auto translated = joomla::load(out.file("site/com_contact.ini"));
    ASSERT_TRUE(polishStrings && translated);
    std::size_t same = 0;
    for (const auto& [key, value] : *polishStrings)
        same += translated->contains(key) && translated->at(key) == value;
    EXPECT_GT(same, polishStrings->size() * 9 / 10) << same << " of " << polishStrings->size();
}

#ifdef INI_PROGRAM_EXECUTABLE
// Runs a copy of the built program in folder program with no display; its
// status, or -1 when it did not exit.
int runProgramWithoutDisplay(const TempDir& program, const std::string& arguments) {
    const std::string command =
        "env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM= " + joomla::shellQuoted(program.file("ini-translator")) +
        " " + arguments + " >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(RealPack, BuiltProgramDoesTheWholeJobWithoutADisplay) {
    if (const std::string why = missingPrerequisite(); !why.empty())
        GTEST_SKIP() << why;
    TempDir program;
    TempDir out;
    fs::copy_file(INI_PROGRAM_EXECUTABLE, program.file("ini-translator"));
    ASSERT_EQ(runProgramWithoutDisplay(program, "learn --recursive " + joomla::shellQuoted(polish.string())), 0);
    EXPECT_TRUE(fs::is_regular_file(program.file("database.ini"))) << "the dictionary lives beside the program";
    ASSERT_EQ(runProgramWithoutDisplay(program, "translate --recursive --out " + joomla::shellQuoted(out.path()) + " " +
                                                    joomla::shellQuoted(english.string())),
              0);
    expectJoomlaLoadsEveryKey(out);
}
#endif

TEST(RealPack, PackWindowLearnsAndSavesAllIntoAFolder) {
    if (const std::string why = missingPrerequisite(); !why.empty())
        GTEST_SKIP() << why;
    TempDir program;
    TempDir out;
    ScriptedDialogs dialogs;
    ini::AppState app(program.path(), dialogs);
    app.loadDictionary();
    ini::PackState pack(app);
    ASSERT_TRUE(pack.learnFolder(polish.string()));
    ASSERT_TRUE(pack.openFolder(english.string()));
    const ini::PackSaveResult saved = pack.saveAll(out.path());
    EXPECT_TRUE(saved.failures.empty()) << ini::saveFailuresText(saved);
    EXPECT_EQ(saved.saved.size(), 509u);
    expectJoomlaLoadsEveryKey(out);
}

} // namespace
