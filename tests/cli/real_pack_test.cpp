// The whole job on the real Joomla 5 pack: learn the Polish site files, then
// translate every English file into a folder, by the command line, by the
// built program with no display and by the pack window's commands; Joomla's
// own reader loads every output file with every key of its English source.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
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
// its English source, empty values included, and no key the source lacks but
// plural forms of its keys.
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
            if (!source->contains(key) && !joomla::isPluralFormOf(key, *source))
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

// Learns a translated pack with its English and translates that English:
// every value Joomla reads from the translated files comes back, plural forms
// the English lacks included, keys the pack translates two ways in two files
// and blank and empty values too, but for keys that no English file of the
// same name holds.
// job learns and translates with a program in the first folder into the second.
using PackJob = std::function<void(const TempDir&, const TempDir&)>;

void expectEveryValueBack(const fs::path& translations, const fs::path& source, const char* name, const PackJob& job) {
    SCOPED_TRACE(name);
    TempDir program;
    TempDir out;
    job(program, out);
    if (testing::Test::HasFatalFailure())
        return;

    std::vector<std::string> relative;
    for (const auto& item : fs::recursive_directory_iterator(translations))
        if (item.is_regular_file() && item.path().extension() == ".ini")
            relative.push_back(item.path().lexically_relative(translations).string());
    std::vector<std::string> paths;
    for (const std::string& name : relative)
        paths.push_back((translations / name).string());
    for (const std::string& name : relative)
        paths.push_back((source / name).string());
    for (const std::string& name : relative)
        paths.push_back(out.file(name));
    const auto loaded = php::loadAll(paths);
    ASSERT_EQ(loaded.size(), paths.size()) << "php did not answer for every file";
    std::size_t compared = 0;
    for (std::size_t i = 0; i < relative.size(); ++i) {
        const auto& team = loaded[i];
        const auto& english = loaded[relative.size() + i];
        const auto& written = loaded[2 * relative.size() + i];
        if (!team || !english)
            continue;
        ASSERT_TRUE(written) << relative[i] << ": Joomla refuses the written file";
        for (const auto& [key, value] : *team) {
            if (!english->contains(key) && !joomla::isPluralFormOf(key, *english))
                continue;
            const auto found = written->find(key);
            if (found == written->end())
                ADD_FAILURE() << relative[i] << ": " << key << " is lost";
            else if (found->second != value)
                ADD_FAILURE() << relative[i] << ": " << key << " is \"" << found->second << "\", not \"" << value
                              << "\"";
            ++compared;
        }
    }
    EXPECT_GT(compared, 2000u);
}

void expectEveryValueBackFromBothPacks(const std::function<PackJob(const fs::path&, const fs::path&)>& jobFor) {
    expectEveryValueBack(polish / "site", english / "site", "pl-PL", jobFor(polish / "site", english / "site"));
    const fs::path german = fs::path(INI_TESTDATA_DIR) / "joomla/de-DE";
    if (fs::is_directory(german))
        expectEveryValueBack(german, english, "de-DE", jobFor(german, english));
}

TEST(RealPack, LearningWithTheEnglishGivesEveryValueBack) {
    if (const std::string why = missingPrerequisite(); !why.empty())
        GTEST_SKIP() << why;
    expectEveryValueBackFromBothPacks([](const fs::path& translations, const fs::path& source) {
        return [=](const TempDir& program, const TempDir& out) {
            const CommandRun learn =
                runIn(program, {"learn", "--recursive", "--source", source.string(), translations.string()});
            ASSERT_EQ(learn.status, 0) << learn.err;
            const CommandRun translate =
                runIn(program, {"translate", "--recursive", "--out", out.path(), source.string()});
            ASSERT_EQ(translate.status, 0) << translate.err;
        };
    });
}

// The pack window with the English open learns the translations and saves all.
TEST(RealPack, PackWindowGivesEveryValueBack) {
    if (const std::string why = missingPrerequisite(); !why.empty())
        GTEST_SKIP() << why;
    expectEveryValueBackFromBothPacks([](const fs::path& translations, const fs::path& source) {
        return [=](const TempDir& program, const TempDir& out) {
            ScriptedDialogs dialogs;
            ini::AppState app(program.path(), dialogs);
            app.loadDictionary();
            ini::PackState pack(app);
            ASSERT_TRUE(pack.openFolder(source.string()));
            ASSERT_TRUE(pack.learnFolder(translations.string()));
            const ini::PackSaveResult saved = pack.saveAll(out.path());
            ASSERT_TRUE(saved.failures.empty()) << ini::saveFailuresText(saved);
        };
    });
}

// Where a file of the test data's layout ("admin/", "site/") stands in a
// Joomla site's tree for the language tag.
std::string joomlaPlace(const std::string& relative, const std::string& tag) {
    for (const auto& [side, folder] : {std::pair<std::string, std::string>{"admin/", "administrator/language/"},
                                       std::pair<std::string, std::string>{"site/", "language/"}})
        if (relative.starts_with(side))
            return folder + tag + "/" + relative.substr(side.size());
    return "language/" + tag + "/" + relative;
}

// Copies the .ini files of folder into root in Joomla's layout.
void copyAsJoomlaSite(const fs::path& folder, const std::string& tag, const TempDir& root) {
    for (const auto& item : fs::recursive_directory_iterator(folder))
        if (item.is_regular_file() && item.path().extension() == ".ini") {
            const fs::path target =
                root.file(joomlaPlace(item.path().lexically_relative(folder).generic_string(), tag));
            fs::create_directories(target.parent_path());
            fs::copy_file(item.path(), target);
        }
}

// The main window, with the pack learned in a Joomla site's layout: each
// English file opened alone, "save as:", knows its side from its path.
TEST(RealPack, SaveAsGivesEveryValueBack) {
    if (const std::string why = missingPrerequisite(); !why.empty())
        GTEST_SKIP() << why;
    expectEveryValueBackFromBothPacks([](const fs::path& translations, const fs::path& source) {
        return [=](const TempDir& program, const TempDir& out) {
            TempDir englishSite;
            TempDir translatedSite;
            copyAsJoomlaSite(source, "en-GB", englishSite);
            copyAsJoomlaSite(translations, "xx-XX", translatedSite);
            // Each side's folder given apart, as a translator learns them.
            for (const std::string side : {"administrator/", ""}) {
                if (!fs::is_directory(translatedSite.file(side + "language/xx-XX")))
                    continue;
                const CommandRun learn = runIn(program, {"learn", "--source", englishSite.file(side + "language/en-GB"),
                                                         translatedSite.file(side + "language/xx-XX")});
                ASSERT_EQ(learn.status, 0) << learn.err;
            }
            ScriptedDialogs dialogs;
            ini::AppState app(program.path(), dialogs);
            app.loadDictionary();
            for (const auto& item : fs::recursive_directory_iterator(source)) {
                if (!item.is_regular_file() || item.path().extension() != ".ini")
                    continue;
                const std::string relative = item.path().lexically_relative(source).generic_string();
                app.openFile(englishSite.file(joomlaPlace(relative, "en-GB")));
                ASSERT_TRUE(app.saveTranslation()) << relative;
                const fs::path target = out.file(relative);
                fs::create_directories(target.parent_path());
                fs::rename(ini::translatedCopyPath(app.loadedFile().source()), target);
            }
        };
    });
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
