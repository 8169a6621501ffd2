// A folder of translations compared with a pack of English files: which file
// pairs with which, and on the real Polish and German packs the counts that a
// script over Joomla's own reading gives.

#include "pack/pack_comparison.h"
#include "pack/pack_listing.h"
#include "symbols/symbol_table.h"

#include "joomla_reader.h"
#include "php_batch.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Lists the folder with its sub-folders and reads it with a default symbol table, so names in the
// pack are relative, such as site/com_c.ini.
ini::LanguagePack englishPack(const std::string& folder) {
    return ini::LanguagePack::read(ini::listPack(folder, true), ini::SymbolTable());
}

TEST(PackComparison, PairingNames) {
    // The folder part stays, while a translated__ prefix and then a language tag go from the file
    // name. The tag must be spelled like pl-PL: pl-pl.com_a.ini keeps its prefix, and so does a
    // folder called pl-PL.
    for (const auto& [name, pairing] : std::vector<std::pair<std::string, std::string>>{
             {"com_a.ini", "com_a.ini"},
             {"site/translated__com_a.ini", "site/com_a.ini"},
             {"site/pl-PL.com_a.ini", "site/com_a.ini"},
             {"translated__ast-ES.com_a.ini", "com_a.ini"},
             {"pl-PL.ini", "ini"}, // the main file of an older pack pairs with en-GB.ini
             {"pl-pl.com_a.ini", "pl-pl.com_a.ini"},
             {"pl-PL/com_a.ini", "pl-PL/com_a.ini"}})
        EXPECT_EQ(ini::pairingName(name), pairing) << name;
}

TEST(PackComparison, PairsByNameOrWithTheCopySaveAsWrote) {
    TempDir dir;
    fs::create_directories(dir.file("en-GB/site"));
    fs::create_directories(dir.file("pl-PL/site"));
    // Set against pl-PL/com_a.ini this gives one of each count: A_OLD is missing there, GONE is
    // obsolete, and A has the same text in both, so it is unchanged.
    dir.write("en-GB/com_a.ini", "A=\"Save item\"\nA_OLD=\"x\"\n");
    dir.write("en-GB/com_b.ini", "B=\"Close\"\n");
    dir.write("en-GB/site/com_c.ini", "C=\"Cancel\"\n");
    dir.write("en-GB/en-GB.com_d.ini", "D=\"Delete\"\n");
    const std::string d = dir.write("pl-PL/pl-PL.com_d.ini", "D=\"Usuń\"\n");
    const std::string copyBeside = dir.write("en-GB/translated__com_b.ini", "B=\"Zamknij\"\n");
    const std::string a = dir.write("pl-PL/com_a.ini", "A=\"Save item\"\nGONE=\"y\"\n");
    dir.write("pl-PL/translated__com_a.ini", "A=\"Zapisz\"\n");
    // The value breaks over two lines, which makes the file refused. It must still be paired with
    // site/com_c.ini.
    const std::string c = dir.write("pl-PL/site/translated__com_c.ini", "C=\"Anuluj\nx\"\n");
    const ini::LanguagePack pack = englishPack(dir.file("en-GB"));

    // One completion comes back for each English file, in the pack's order: com_a, com_b,
    // en-GB.com_d, site/com_c. The translated__com_b.ini in the English folder is not listed as a
    // source, so there are four.
    const std::vector<ini::FileCompletion> completions = ini::compareWithFolder(pack, dir.file("pl-PL"));
    ASSERT_EQ(completions.size(), 4u);
    EXPECT_EQ(completions[0].translatedPath, a); // a file of its own name wins over a copy
    EXPECT_EQ((std::vector<std::size_t>{completions[0].missing, completions[0].obsolete, completions[0].unchanged}),
              (std::vector<std::size_t>{1, 1, 1}));
    // An empty path marks an English file with no counterpart in the folder.
    EXPECT_EQ(completions[1].translatedPath, "");
    EXPECT_EQ(completions[2].translatedPath, d); // older packs put the language before the name
    EXPECT_EQ(completions[2].missing, 0u);
    EXPECT_EQ(completions[3].translatedPath, c);
    EXPECT_TRUE(completions[3].refused);

    // Copies beside their sources: the English is never its own translation.
    const std::vector<ini::FileCompletion> beside = ini::compareWithFolder(pack, dir.file("en-GB"));
    // The only file here that pairs with com_a.ini is com_a.ini itself, so it counts as
    // untranslated.
    EXPECT_EQ(beside[0].translatedPath, "");
    EXPECT_EQ(beside[1].translatedPath, copyBeside);
    EXPECT_THROW(ini::compareWithFolder(pack, dir.file("nowhere")), ini::FileError);
}

TEST(PackComparison, RealPacksCountAsJoomlasReadingDoes) {
    if (!joomla::available())
        GTEST_SKIP() << "php is not installed; the comparison needs it";
    const fs::path joomla = fs::path(INI_TESTDATA_DIR) / "joomla";
    for (const char* language : {"pl-PL", "de-DE"}) {
        // Without a value the language's files are absent, and that language is skipped without
        // failing the test.
        const std::optional<std::vector<std::string>> pairs = php::translationPairs(language);
        if (!pairs) {
            std::cout << "the " << language << " files are not under " << INI_TESTDATA_DIR << ", left out\n";
            continue;
        }
        const ini::LanguagePack pack = englishPack((joomla / "en-GB").string());
        // Each line holds the path and either "refused" or the three counts, separated by tabs.
        // Sets are compared, so the order in which each side lists the files does not matter.
        std::set<std::string> ours;
        // English files with an empty translated path are left out, so only pairs are compared.
        for (const ini::FileCompletion& completion : ini::compareWithFolder(pack, (joomla / language).string()))
            if (!completion.translatedPath.empty())
                ours.insert(completion.translatedPath + "\t" +
                            (completion.refused
                                 ? "refused"
                                 : std::to_string(completion.missing) + "\t" + std::to_string(completion.obsolete) +
                                       "\t" + std::to_string(completion.unchanged)));
        EXPECT_EQ(ours, php::completeness(*pairs)) << language;
    }
}

} // namespace
