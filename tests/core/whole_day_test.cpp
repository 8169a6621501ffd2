// A translator's whole day on the real Joomla site files, through the
// window's commands: the dictionary built from every Polish file, a restart,
// every English file translated and read back the way Joomla reads it, and
// each translation put in place of its source.

#include "code_page_text.h"
#include "entry/entry_rules.h"
#include "joomla_reader.h"
#include "langfile/language_file_reader.h"
#include "list_lines.h"
#include "scripted_dialogs.h"
#include "state/app_state.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::string joomlaFolder = std::string(INI_TESTDATA_DIR) + "/joomla/";

std::vector<std::string> iniFilesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& item : std::filesystem::directory_iterator(folder))
        if (item.path().extension() == ".ini")
            names.push_back(item.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::string hexBytes(const std::string& text) {
    std::ostringstream out;
    out << std::hex;
    for (const unsigned char c : text)
        out << (c < 0x10 ? "0" : "") << static_cast<int>(c) << ' ';
    return out.str();
}

// Opens the file through the open dialog, as the user does with "...".
void openThroughDialog(ini::AppState& state, ScriptedDialogs& dialogs, const std::string& path) {
    dialogs.fileNames.push_back(path);
    state.openWithDialog();
    ASSERT_EQ(state.label6(), path);
}

// The load warns once, with the program's own count, exactly when Joomla's
// reading of the file holds characters the code page lacks; that count must
// agree with one made here.
void expectWarningFor(const std::string& path, const joomla::Strings& strings, const ini::AppState& state,
                      ScriptedDialogs& dialogs) {
    std::size_t outside = 0;
    for (const auto& [key, value] : strings)
        outside += holdsCharacterOutsideCodePage(key + value) ? 1 : 0;
    const ini::LanguageFileContent content = ini::wczytajzpliku(path, state.symbolTable());
    EXPECT_EQ(content.unencodableEntries, outside) << path;
    std::vector<std::string> shown;
    for (const auto& message : dialogs.messages)
        shown.push_back(message.text);
    shown.insert(shown.end(), dialogs.errors.begin(), dialogs.errors.end());
    if (outside == 0) {
        EXPECT_TRUE(shown.empty()) << path << ": " << shown.front();
    } else {
        EXPECT_EQ(shown, std::vector<std::string>{ini::unencodableWarning(content)}) << path;
    }
    dialogs.messages.clear();
    dialogs.errors.clear();
}

} // namespace

TEST(WholeDay, DictionaryFromPolishFilesTranslatesEveryEnglishSiteFile) {
    if (!std::filesystem::is_directory(joomlaFolder))
        GTEST_SKIP() << "the real Joomla files are absent: " << joomlaFolder;
    if (!joomla::available())
        GTEST_SKIP() << "php is not installed, so nothing can read the output as Joomla does";
    const std::string polishFolder = joomlaFolder + "pl-PL/site/";
    TempDir dir;
    ScriptedDialogs dialogs;

    // Morning: every Polish file added as it is, under the keep policy, so a
    // key takes the value of the first file (in the order loaded) that has it.
    // Entries whose value is empty are listed but never added: they hold no translation.
    std::map<std::string, std::string> translation;
    {
        ini::AppState state(dir.path(), dialogs);
        state.loadDictionary();
        state.reloadChangedSymbolTable();
        for (const std::string& name : iniFilesIn(polishFolder)) {
            const std::string path = polishFolder + name;
            const auto strings = joomla::load(path);
            ASSERT_TRUE(strings) << "Joomla rejects the Polish file " << name;
            openThroughDialog(state, dialogs, path);
            expectWarningFor(path, *strings, state, dialogs);
            state.addAllWords();
            for (const auto& [key, value] : *strings)
                if (!value.empty())
                    translation.emplace(key, value);
        }
        EXPECT_EQ(state.listBox3().size(), translation.size());
        state.saveDictionary();
    }

    // Restart, and the English site files, each a copy in a folder of its own.
    ini::AppState state(dir.path(), dialogs);
    state.loadDictionary();
    state.reloadChangedSymbolTable();
    ASSERT_EQ(state.listBox3().size(), translation.size());
    ASSERT_TRUE(state.checkBox3()) << "\"Save for joomla1.6\" starts checked";
    const std::string englishFolder = dir.file("en-GB/");
    std::filesystem::copy(joomlaFolder + "en-GB/site", englishFolder);

    for (const std::string& name : iniFilesIn(englishFolder)) {
        SCOPED_TRACE(name);
        const std::string source = englishFolder + name;
        const auto english = joomla::load(source);
        ASSERT_TRUE(english) << "Joomla rejects the English file";
        openThroughDialog(state, dialogs, source);
        expectWarningFor(source, *english, state, dialogs);

        std::vector<std::string> unknown;
        for (const std::string& entry : state.listBox1())
            if (!ini::hasEmptyValue(entry) && !translation.contains(ini::lewyprawy('l', entry)))
                unknown.push_back(entry);
        EXPECT_EQ(linesOf(state.listBox2()), unknown) << "\"Unknown words:\" is not what the Polish files lack";

        state.saveTranslation();
        // A message about strings that stop a page may follow; the checks' own
        // tests hold what it says.
        dialogs.messages.clear();
        const std::string target = englishFolder + "translated__" + name;
        ASSERT_EQ(state.label8(), target);
        const std::string written = readBytes(target);
        const auto translated = joomla::load(target);
        ASSERT_TRUE(translated) << "Joomla rejects the translation";

        // Every key, with its translation or its English text, every character as it was.
        for (const auto& [key, englishValue] : *english) {
            const auto known = translation.find(key);
            const std::string& expected = known != translation.end() ? known->second : englishValue;
            const auto found = translated->find(key);
            if (found == translated->end())
                ADD_FAILURE() << key << " is missing from the translation";
            else if (found->second != expected)
                ADD_FAILURE() << key << ": expected " << hexBytes(expected) << "\n got " << hexBytes(found->second);
        }
        // Beside them only the plural forms of its keys that the Polish files hold.
        for (const auto& [key, value] : *translated) {
            if (english->contains(key))
                continue;
            const auto known = translation.find(key);
            if (!joomla::isPluralFormOf(key, *english) || known == translation.end())
                ADD_FAILURE() << key << " is in the translation, but neither in its source nor a form of its keys";
            else
                EXPECT_EQ(value, known->second) << key;
        }

        // "Change to orginal name": the translation takes the source's place.
        state.replaceSource();
        EXPECT_EQ(readBytes(source), written);
        EXPECT_FALSE(std::filesystem::exists(target));
    }
}
