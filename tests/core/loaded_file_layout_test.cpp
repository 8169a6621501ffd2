// "save as:" in the English layout from the file the window holds: its
// entries sorted, their order in the file kept beside them. The copy must be
// the one written from the entries read in the file's order.
#include "dictionary/dictionary_view.h"
#include "dictionary/file_translations.h"
#include "dictionary/plural_form_index.h"
#include "entry/entry_list.h"
#include "io/file_system.h"
#include "langfile/language_file_reader.h"
#include "langfile/translated_file.h"
#include "state/loaded_file.h"
#include "symbols/symbol_table.h"

#include "temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

using Lines = std::vector<std::string>;

class LoadedFileEnglishLayout : public testing::Test {
protected:
    LoadedFileEnglishLayout() {
        dictionary.setSorted();
        fs::create_directories(dir.file("language/en-GB"));
    }

    // The copy the loaded file writes of the file at path.
    std::string saved(const std::string& path) {
        ini::LoadedFile file;
        file.open(path, symbols);
        const ini::DictionaryView view(dictionary);
        EXPECT_TRUE(file.saveTranslation(view, true, "", {}, files, ini::FileLayout::English));
        return ini::readFileBytes(file.target());
    }
    // The copy written from the entries in the order they were read.
    std::string inReadOrder(const std::string& path) {
        const std::string bytes = ini::readFileBytes(path);
        const ini::LanguageFileContent content = ini::readLanguageText(bytes, symbols);
        const ini::DictionaryView view(dictionary);
        return ini::englishLayoutText(bytes, content.entries, content.lineNumbers, view, ini::PluralFormIndex(view),
                                      true, nullptr, files.forFile(ini::FileTranslations::placeOfPath(path)));
    }

    TempDir dir;
    ini::SymbolTable symbols;
    ini::EntryList dictionary;
    ini::FileTranslations files;
};

TEST_F(LoadedFileEnglishLayout, FollowsTheFileWhereTheSortDiffers) {
    dictionary.appendAll(Lines{"ZED=zet", "ALPHA=alfa", "N_1=jeden", "N_MORE=wiele", "beta=beta pl"});
    files.set("com_x.ini", "MID", "MID=own");
    // Out of order, keys equal but for case (the sort keeps them as read),
    // a key twice, a line of two entries, plural forms from the dictionary.
    const std::string path = dir.write("language/en-GB/com_x.ini", "; top\n"
                                                                   "ZED=\"z\"\n"
                                                                   "beta=\"b\"\n"
                                                                   "BETA=\"B\"\n"
                                                                   "N=\"n\"\n"
                                                                   "\n"
                                                                   "MID=\"m\"\n"
                                                                   "ALPHA=\"a\"\n"
                                                                   "ZED=\"again\"\n"
                                                                   "TWO=\0ONE=\"one\"\n"
                                                                   "LAST=\"l\""s);
    EXPECT_EQ(saved(path), "; top\r\n"
                           "ZED=\"zet\"\r\n"
                           "beta=\"beta pl\"\r\n"
                           "BETA=\"B\"\r\n"
                           "N=\"n\"\r\n"
                           "N_1=\"jeden\"\r\n"
                           "N_MORE=\"wiele\"\r\n"
                           "\r\n"
                           "MID=\"own\"\r\n"
                           "ALPHA=\"alfa\"\r\n"
                           "ZED=\"zet\"\r\n"
                           "TWO=\"\"\r\n"
                           "LAST=\"l\"\r\n");
    EXPECT_EQ(saved(path), inReadOrder(path));
}

TEST_F(LoadedFileEnglishLayout, RealFilesAsFromTheirReadOrder) {
    std::vector<fs::path> english;
    for (const char* folder : {"joomla/en-GB", "edge-cases"}) {
        const fs::path root = fs::path(INI_TESTDATA_DIR) / folder;
        if (fs::is_directory(root))
            for (const auto& item : fs::recursive_directory_iterator(root))
                if (item.is_regular_file() && item.path().extension() == ".ini")
                    english.push_back(item.path());
    }
    if (english.empty())
        GTEST_SKIP() << "no language files under " INI_TESTDATA_DIR;
    std::sort(english.begin(), english.end());
    // Half of every file's keys translated, so that both kinds of line are written.
    for (const fs::path& path : english) {
        const ini::LanguageFileContent content = ini::readLanguageText(ini::readFileBytes(path.string()), symbols);
        Lines translated;
        for (std::size_t i = 0; i < content.entries.size(); i += 2)
            translated.push_back(std::string(content.entries[i].substr(0, content.entries[i].find('='))) + "=pl " +
                                 std::to_string(i));
        dictionary.appendAll(std::move(translated));
    }
    for (const fs::path& path : english) {
        SCOPED_TRACE(path.string());
        const std::string copy =
            dir.write("language/en-GB/" + path.filename().string(), ini::readFileBytes(path.string()));
        EXPECT_EQ(saved(copy), inReadOrder(copy));
    }
}

} // namespace
