// A translated pack learned with its English and written again from that
// English gives Joomla 5 the translator's values back: each case a small
// pack, and what Joomla reads of both files decided by Joomla's reader.

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "command_run.h"
#include "joomla_reader.h"

namespace {

namespace fs = std::filesystem;

// A file of a case's pack, by its name below the language's folder.
struct PackedFile {
    // May contain folders, such as "administrator/com_y.ini"; the same name is used below en-GB,
    // pl-PL and out.
    std::string name;
    std::string english;
    std::string translated;
};

// The cases fill this by position, so the order of the fields matters. The fields from unquoted on
// have defaults, and a simple case gives only its name and the two texts.
struct FidelityCase {
    // Becomes part of the test's name, so it must be unique and made of letters, digits and
    // underscores.
    const char* name;
    std::string english;
    std::string translated;
    // Runs translate with --unquoted; values that need their quotes must still come back whole.
    bool unquoted = false;
    // What the command line says besides its summaries (a part of it).
    std::string said;
    // Files beside com_x.ini.
    std::vector<PackedFile> others = {};
};

// Google Test finds this function by the type of its argument and prints the case by name, instead
// of dumping the bytes of the struct.
void PrintTo(const FidelityCase& c, std::ostream* os) {
    *os << c.name;
}

// Needs no members: each case makes its own folders inside the test body, so no dictionary passes
// from one case to the next.
class PackFidelity : public testing::TestWithParam<FidelityCase> {};

TEST_P(PackFidelity, LearnedValuesComeBackAsJoomlaReadsThem) {
    if (!joomla::available())
        GTEST_SKIP() << "php is not installed; the check needs it to read files as Joomla does";
    const FidelityCase& c = GetParam();
    TempDir program;
    TempDir work;
    // Copied because the parameter is const and shared; com_x.ini is then added so that one loop
    // handles it and the other files alike.
    std::vector<PackedFile> files = c.others;
    files.push_back({"com_x.ini", c.english, c.translated});
    for (const PackedFile& file : files)
        for (const std::string language : {"en-GB/", "pl-PL/"}) {
            // A name may have a folder of its own, which has to exist before the file is written.
            fs::create_directories(fs::path(work.file(language + file.name)).parent_path());
            work.write(language + file.name, language == "en-GB/" ? file.english : file.translated);
        }
    // With --source the English pack is learned beside the translated one, which lets values be
    // told apart by file when one key has two translations.
    const CommandRun learn =
        runIn(program, {"learn", "--recursive", "--source", work.file("en-GB"), work.file("pl-PL")});
    EXPECT_EQ(learn.status, 0) << learn.err;
    const CommandRun translate =
        c.unquoted
            ? runIn(program, {"translate", "--recursive", "--unquoted", "--out", work.file("out"), work.file("en-GB")})
            : runIn(program, {"translate", "--recursive", "--out", work.file("out"), work.file("en-GB")});
    EXPECT_EQ(translate.status, 0) << translate.err;
    // The summaries of both commands are searched together, so a case need not say which one
    // speaks. An empty said is found at position 0, and the check then passes for any output.
    EXPECT_NE((learn.err + translate.err).find(c.said), std::string::npos) << learn.err << translate.err;

    for (const PackedFile& file : files) {
        SCOPED_TRACE(file.name);
        // All three files go through Joomla's reader, so the comparison is of what a page would
        // show. Quotes, blanks and order in the written file may differ from the translator's.
        const auto source = joomla::load(work.file("en-GB/" + file.name));
        const auto team = joomla::load(work.file("pl-PL/" + file.name));
        const auto written = joomla::load(work.file("out/" + file.name));
        // The loops below dereference all three results, so a file that Joomla refuses must end
        // the test first.
        ASSERT_TRUE(source && team);
        ASSERT_TRUE(written) << "Joomla refuses the written file";
        // Every string the translator gave must come back under its key with the same value,
        // including plural forms that the English lacks.
        for (const auto& [key, value] : *team) {
            const auto found = written->find(key);
            if (found == written->end())
                ADD_FAILURE() << key << " is lost";
            else
                EXPECT_EQ(found->second, value) << key;
        }
        // The other direction: a key of the written file must be in one of the two packs. A key
        // only in the English is allowed, since an entry without a translation stays in English; a
        // form borrowed from another file would fail.
        for (const auto& [key, value] : *written)
            EXPECT_TRUE(team->contains(key) || source->contains(key)) << key << " comes from nowhere";
    }
}

// The cases are small packs that each put one risk to the test. In one_key_two_ways_in_two_files,
// JAPPLY is "Zastosuj" in com_x.ini and "Zapisz" in com_y.ini. The dictionary has one general
// value per key, so the other must be kept as its file's own, and each written file must get its
// own wording back. In two_sides_of_one_name even the file names are equal, and only the folders
// administrator and site tell the values apart. The function at the end makes the case's name the
// test's name.
INSTANTIATE_TEST_SUITE_P(
    Cases, PackFidelity,
    testing::Values(
        FidelityCase{"plural_forms_the_english_lacks", "K_N_ITEMS=\"%d items\"\nK_N_ITEMS_1=\"One item\"\n",
                     "K_N_ITEMS=\"%d element\xC3\xB3w\"\nK_N_ITEMS_1=\"Jeden\"\nK_N_ITEMS_FEW=\"%d elementy\"\n"
                     "K_N_ITEMS_2=\"%d elementy\"\nK_N_ITEMS_OTHER=\"%d element\xC3\xB3w\"\n"},
        FidelityCase{"forms_beside_an_english_stem_alone", "TOO_SHORT_N=\"At least %d\"\n",
                     "TOO_SHORT_N_1=\"Co najmniej %d znak\"\nTOO_SHORT_N_2=\"Co najmniej %d znaki\"\n"},
        FidelityCase{"a_key_given_twice", "K=\"Save\"\n", "K=\"Zapis\"\nK=\"Zapisz\"\n"},
        FidelityCase{"blanks_after_the_closing_quote", "K=\"Save\"\n", "K=\"Zapisz\"   \n"},
        FidelityCase{"blanks_around_the_equals_sign", "K=\"Save\"\n", "K = \"Zapisz\"\n"},
        FidelityCase{"blank_after_the_equals_sign", "K=\"Save\"\n", "K=\t\"Zapisz\"\n"},
        FidelityCase{"unquoted_value_with_a_semicolon", "K=\"Save\"\n", "K=Zapisz;teraz\n"},
        FidelityCase{"quotes_of_the_value_own", "K=\"Body\"\n", "K=\"\"_QQ_\"Tre\xC5\x9B\xC4\x87\"_QQ_\"\"\n"},
        FidelityCase{"unquoted_output_keeps_needed_quotes", "K=\"Wait&hellip;\"\nL=\"Plain\"\n",
                     "K=\"Czekaj&hellip;\"\nL=\"Zwykle\"\n", true, "1 value was written in quotes"},
        FidelityCase{"one_key_two_ways_in_two_files",
                     "JAPPLY=\"Apply\"\n",
                     "JAPPLY=\"Zastosuj\"\n",
                     false,
                     "1 kept as their file's own",
                     {{"com_y.ini", "JAPPLY=\"Apply\"\n", "JAPPLY=\"Zapisz\"\n"}}},
        FidelityCase{"an_ini_and_its_sys_ini",
                     "K=\"Users\"\n",
                     "K=\"U\xC5\xBCytkownicy\"\n",
                     false,
                     "",
                     {{"com_x.sys.ini", "K=\"Users component\"\n", "K=\"Komponent u\xC5\xBCytkownik\xC3\xB3w\"\n"}}},
        FidelityCase{"two_sides_of_one_name",
                     "L=\"Close\"\n",
                     "L=\"Zamknij\"\n",
                     false,
                     "",
                     {{"administrator/com_y.ini", "K=\"Save\"\nK_N=\"%d items\"\nK_N_1=\"One item\"\n",
                       "K=\"Zapisz\"\nK_N=\"%d element\xC3\xB3w\"\nK_N_1=\"Jeden\"\nK_N_FEW=\"%d elementy\"\n"},
                      {"site/com_y.ini", "K=\"Save\"\nK_N=\"%d items\"\nK_N_1=\"One item\"\n",
                       "K=\"Wy\xC5\x9Blij\"\nK_N=\"%d sztuk\"\nK_N_1=\"Jedna\"\nK_N_FEW=\"%d sztuki\"\n"}}},
        FidelityCase{"blank_value", "THOUSANDS_SEPARATOR=\",\"\nK=\"Save\"\n",
                     "THOUSANDS_SEPARATOR=\" \"\nK=\"Zapisz\"\n"},
        // A key given twice, once blank: the last stands, whichever it is.
        FidelityCase{"a_blank_value_then_a_value", "K=\"Save\"\nL=\"Close\"\n",
                     "K=\" \"\nL=\"\"\nK=\"Zapisz\"\nL=\"Zamknij\"\n"},
        FidelityCase{"a_value_then_a_blank_value", "K=\"Save\"\nL=\"Close\"\n",
                     "K=\"Zapisz\"\nL=\"Zamknij\"\nK=\" \"\nL=\"\"\n"},
        FidelityCase{"empty_value",
                     "SAMPLE_TEXT=\"Some text\"\n",
                     "SAMPLE_TEXT=\"\"\n",
                     false,
                     "",
                     {{"com_y.ini", "SAMPLE_TEXT=\"Some text\"\n", "SAMPLE_TEXT=\"Tekst\"\n"}}}),
    [](const auto& info) { return std::string(info.param.name); });

// A file Joomla would not load teaches nothing: none of its values reach a
// page, and half of one would.
TEST(PackFidelity, AFileJoomlaRefusesIsReportedAndNotLearned) {
    TempDir program;
    TempDir work;
    fs::create_directories(work.file("pl-PL"));
    const std::string refused = work.write("pl-PL/com_x.ini", "A=\"Jeden\"\nB=\"dwa\nlinie\"\nC=\"Trzy\"\n");
    // A sound file beside the refused one: it must still be learned, which is the "1 added" of the
    // summary.
    work.write("pl-PL/com_y.ini", "D=\"Cztery\"\n");
    const CommandRun learn = runIn(program, {"learn", work.file("pl-PL")});
    // A refused file makes the run fail although another file was learned.
    EXPECT_EQ(learn.status, 1);
    EXPECT_EQ(learn.err, refused +
                             ":3: error: Joomla 5 would not load this file: the value of B (line 2) runs over two "
                             "lines; nothing of it was learned\n1 added, 0 kept, 0 replaced, 1 file refused\n");
    // A is complete and stands before the break, C comes after it; neither may reach the
    // dictionary, so D is the only line.
    EXPECT_EQ(readBytes(program.file("database.ini")), "D=Cztery\r\n");
}

// A blank value of a file nothing tells apart serves every file that lacks
// another translation of the key.
TEST(PackFidelity, ABlankValueOfAFileAloneServesEveryFile) {
    TempDir program;
    TempDir work;
    fs::create_directories(work.file("en-GB/sub"));
    // This file has another name and lies in a sub folder, so nothing links it to alone.ini but
    // the key itself.
    work.write("en-GB/sub/com_x.ini", "THOUSANDS_SEPARATOR=\",\"\nK=\"Save\"\n");
    // No --source is given and the file lies outside any language folder. write returns the path
    // of the file it made, which is passed straight to learn.
    const CommandRun learn = runIn(program, {"learn", work.write("alone.ini", "THOUSANDS_SEPARATOR=\" \"\n")});
    EXPECT_EQ(learn.status, 0) << learn.err;
    const CommandRun translate =
        runIn(program, {"translate", "--recursive", "--out", work.file("out"), work.file("en-GB")});
    EXPECT_EQ(translate.status, 0) << translate.err;
    const std::string written = readBytes(work.file("out/sub/com_x.ini"));
    // The single blank must replace the English comma, not be taken for a missing translation. K
    // was never learned and stays "Save"; it comes first because the default layout sorts by key.
    EXPECT_NE(written.find("\r\nK=\"Save\"\r\nTHOUSANDS_SEPARATOR=\" \"\r\n"), std::string::npos) << written;
}

// The German site/lib_simplepie.sys.ini has no English beside it.
TEST(PackFidelity, ATranslationWithoutEnglishIsLearnedWithoutASource) {
    TempDir program;
    TempDir work;
    // Left empty on purpose: the English folder exists, but has no file of the translated file's
    // name.
    fs::create_directories(work.file("en-GB"));
    fs::create_directories(work.file("de-DE"));
    const std::string alone = work.write("de-DE/lib_simplepie.sys.ini", "LIB_SIMPLEPIE=\"SimplePie\"\n");
    const CommandRun learn = runIn(program, {"learn", "--source", work.file("en-GB"), work.file("de-DE")});
    // A missing English file is only a remark, so the exit status stays 0, unlike for a refused
    // file.
    EXPECT_EQ(learn.status, 0);
    // The remark names the path where the English file was looked for, which is the translated
    // file's name below the --source folder.
    EXPECT_EQ(learn.err, alone + ": no English file " + work.file("en-GB/lib_simplepie.sys.ini") +
                             "; learned without a source\n1 added, 0 kept, 0 replaced\n");
    // The entry goes into the general dictionary like any other, although there was no English
    // text to set beside it.
    EXPECT_EQ(readBytes(program.file("database.ini")), "LIB_SIMPLEPIE=SimplePie\r\n");
}

} // namespace
