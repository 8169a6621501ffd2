#include "encoding/windows1250.h"
#include "state/app_state.h"

#include "code_page_text.h"
#include "joomla_reader.h"
#include "scripted_dialogs.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

// Every real language file that Joomla accepts, loaded with an empty
// dictionary and saved again, must give Joomla the same strings: every key,
// every character as it was, empty values and characters Windows-1250 lacks
// included (the load names those). A few hand-made trap files hit rules where
// the program deliberately reads a line otherwise than Joomla; they are listed
// with the rule.
namespace {

namespace fs = std::filesystem;

std::vector<std::string> languageFiles() {
    std::vector<std::string> files;
    for (const char* folder : {"joomla", "edge-cases"}) {
        const fs::path root = fs::path(INI_TESTDATA_DIR) / folder;
        if (!fs::is_directory(root))
            continue;
        for (const auto& item : fs::recursive_directory_iterator(root))
            if (item.is_regular_file() && item.path().extension() == ".ini")
                files.push_back(item.path().string());
    }
    std::sort(files.begin(), files.end());
    return files;
}

struct ProgramRule {
    const char* file;
    const char* rule;
};

constexpr ProgramRule programRules[] = {
    {"edge-cases/33_latin1_bytes.ini", "a byte that is no UTF-8 is held as its Windows-1250 character"},
    {"edge-cases/48_nul_byte.ini", "a line is kept up to its first NUL byte"},
};

const char* programRuleOf(const std::string& relativePath) {
    for (const ProgramRule& known : programRules)
        if (relativePath == known.file)
            return known.rule;
    return nullptr;
}

std::string relativeName(const std::string& path) {
    return fs::path(path).lexically_relative(INI_TESTDATA_DIR).string();
}

TEST(JoomlaRoundTrip, SavedFilesGiveJoomlaTheSameStrings) {
    if (!joomla::available())
        GTEST_SKIP() << "php is not installed; the check needs it to read files as Joomla does";
    const std::vector<std::string> files = languageFiles();
    if (files.empty())
        GTEST_SKIP() << "no language files under " << INI_TESTDATA_DIR;

    std::size_t compared = 0;
    std::size_t rejectedSources = 0;
    std::vector<std::string> known;
    for (const std::string& path : files) {
        SCOPED_TRACE(relativeName(path));
        const auto source = joomla::load(path);
        if (!source) {
            ++rejectedSources;
            continue;
        }
        // Work on a copy: the translation is written beside the file opened.
        TempDir dir;
        fs::create_directory(dir.file("lang"));
        const std::string copy = dir.file("lang/" + fs::path(path).filename().string());
        fs::copy_file(path, copy);
        ScriptedDialogs dialogs;
        ini::AppState app(dir.path(), dialogs);
        app.loadDictionary();
        dialogs.fileNames.push_back(copy);
        app.openWithDialog();
        app.saveTranslation();

        bool outsideCodePage = false;
        for (const auto& [key, value] : *source)
            outsideCodePage |= holdsCharacterOutsideCodePage(key) || holdsCharacterOutsideCodePage(value);
        if (outsideCodePage)
            EXPECT_FALSE(dialogs.messages.empty() && dialogs.errors.empty()) << "the load named nothing";

        const auto translated = joomla::load(app.label8());
        // Joomla loads nothing from a file without strings, which is right only
        // when the program read no entry; the strings lost are checked below.
        if (!translated)
            EXPECT_TRUE(app.listBox1().empty()) << "Joomla rejects the saved file";
        const joomla::Strings saved = translated ? *translated : joomla::Strings{};
        for (const auto& [key, value] : *source) {
            const auto found = saved.find(key);
            const bool same = found != saved.end() && found->second == value;
            if (same)
                continue;
            if (const char* rule = programRuleOf(relativeName(path))) {
                known.push_back(relativeName(path) + ": " + key + " (" + rule + ")");
                continue;
            }
            ADD_FAILURE() << key << ": Joomla reads \"" << value << "\" from the source and "
                          << (found == saved.end() ? "nothing" : "\"" + found->second + "\"") << " from the saved file";
        }
        for (const auto& [key, value] : saved)
            EXPECT_TRUE(source->count(key)) << key << " appears only in the saved file";
        ++compared;
    }
    std::cout << compared << " files compared, " << rejectedSources << " rejected by Joomla itself; " << known.size()
              << " known differences:\n";
    for (const std::string& line : known)
        std::cout << "  " << line << "\n";
}

} // namespace
