// "save as:" of a file long enough to be written, and checked, in several
// pieces: the copy must be the text written whole, in both layouts, and the
// check must find what a check of the whole copy finds.
#include "checks/file_checks.h"
#include "dictionary/dictionary_view.h"
#include "dictionary/file_translations.h"
#include "dictionary/plural_form_index.h"
#include "entry/entry_list.h"
#include "io/file_error.h"
#include "io/file_system.h"
#include "langfile/language_file_reader.h"
#include "langfile/translated_file.h"
#include "state/loaded_file.h"
#include "symbols/symbol_table.h"

#include "temp_dir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

using Lines = std::vector<std::string>;

// The checks used for the whole-copy verdict. They have to be the ones behind the page
// saveTranslation returns, or the counts and keys compared below would differ.
const ini::CheckSelection pageChecks = ini::CheckSelection::only({ini::Check::Refused, ini::Check::Placeholders});

class LoadedFileInPieces : public testing::Test {
protected:
    LoadedFileInPieces() { fs::create_directories(dir.file("language/en-GB")); }
    // The hook is global and its lambda refers to locals of the test. If a test is left early by
    // an exception, this keeps the hook from being called after they are gone.
    void TearDown() override { ini::setFileFaultHook({}); }

    // An English file of count entries (several pieces of the copy), with
    // comments, plural families and a "%s" now and then; the dictionary
    // translates two keys in three, some with a value too many, and holds
    // forms of the families the English lacks; the file keeps a few of its own.
    std::string writeEnglish(std::size_t count, const std::string& firstLines = "") {
        std::string english = "\xEF\xBB\xBF; English\n" + firstLines;
        Lines translated;
        for (std::size_t i = 0; i < count; ++i) {
            // 7919 shares no factor with 100,000, so i * 7919 % count gives each number once, out
            // of order: 1 gives 7919, 13 gives 2947. Keys are thus unique while the file's order
            // differs from the sorted one. A count that is a multiple of 7919 would make them
            // collide.
            const std::string key = "COM_X_" + std::to_string(i * 7919 % count) + (i % 50 == 0 ? "_N" : "_LABEL");
            const bool format = i % 997 == 0;
            english += key + "=\"Some English words of entry " + std::to_string(i) + (format ? " %s" : "") + "\"\n";
            if (i % 40 == 0)
                english += "\n; a comment between the entries\r\n";
            // Of the translated entries with a "%s", those with an even i get a second one. Entry
            // 1994 has two against one in the English, which the check reports; entry 997 has one
            // and matches.
            if (i % 3 != 0)
                translated.push_back(key + "=Polskie s\xB3owa wpisu " + std::to_string(i) +
                                     (format && i % 2 == 0 ? " %s %s"
                                      : format             ? " %s"
                                                           : ""));
            // The English has only the "_N" key here; these forms exist in the dictionary alone,
            // so the copy gets lines that have no counterpart in the English.
            if (i % 50 == 0) {
                translated.push_back(key + "_1=jeden " + std::to_string(i));
                translated.push_back(key + "_MORE=wiele; " + std::to_string(i));
            }
            // 501 is divisible by 3, so these keys are among those the dictionary was given no
            // translation for above.
            if (i % 501 == 0)
                files.set("com_x.ini", key,
                          key +
                              "=w\xB3"
                              "asne " +
                              std::to_string(i));
        }
        // Entry 0 has the key COM_X_0_N, and the dictionary holds its forms _1 and _MORE. This
        // third form is known only to the file's own translations, so the family draws on both
        // sources.
        files.set("com_x.ini", "COM_X_0_N_2", "COM_X_0_N_2=dwa");
        dictionary.appendAll(std::move(translated));
        dictionary.setSorted();
        return dir.write("language/en-GB/com_x.ini", english);
    }

    TempDir dir;
    ini::SymbolTable symbols;
    ini::EntryList dictionary;
    ini::FileTranslations files;
};

TEST_F(LoadedFileInPieces, CopyIsTheTextWrittenWholeInBothLayouts) {
    const std::string path = writeEnglish(100'000);
    const ini::DictionaryView view(dictionary);
    const ini::PluralFormIndex forms(view);
    const ini::FileTranslations::ForFile own = files.forFile("com_x.ini");
    const ini::HeaderSettings header = ini::buildHeaderSettings();
    for (const bool joomla16 : {true, false}) {
        SCOPED_TRACE(joomla16 ? "joomla16" : "quotes where needed");
        ini::LoadedFile file;
        file.open(path, symbols);
        ASSERT_TRUE(file.saveTranslation(view, joomla16, "01.01.2027", header, files));
        const std::string sorted = ini::readFileBytes(file.target());
        // Guards the test itself: a copy of one or two pieces would say little about the joins
        // between them.
        ASSERT_GT(sorted.size(), 2 * ini::translatedPieceSize);
        EXPECT_EQ(sorted, ini::translatedFileText(ini::translatedFileHeader("com_x.ini", "01.01.2027", header),
                                                  file.entries(), view, forms, joomla16, nullptr, own));

        ASSERT_TRUE(file.saveTranslation(view, joomla16, "", header, files, ini::FileLayout::English));
        const std::string bytes = ini::readFileBytes(path);
        const ini::LanguageFileContent content = ini::readLanguageText(bytes, symbols);
        EXPECT_EQ(ini::readFileBytes(file.target()), ini::englishLayoutText(bytes, content.entries, content.lineNumbers,
                                                                            view, forms, joomla16, nullptr, own));
    }
}

TEST_F(LoadedFileInPieces, CheckFindsWhatACheckOfTheWholeCopyFinds) {
    const std::string path = writeEnglish(100'000);
    ini::LoadedFile file;
    file.open(path, symbols);
    const std::optional<ini::PageErrors> page =
        file.saveTranslation(ini::DictionaryView(dictionary), true, "", {}, files);
    ASSERT_TRUE(page);
    const ini::FileVerdict whole =
        ini::checkFileAgainst(ini::readFileBytes(path), ini::readFileBytes(file.target()), pageChecks);
    // Only errors are kept, in the order the whole check finds them. The page must list them in
    // that same order, although its check ran piece by piece.
    Lines errors;
    for (const ini::Finding& finding : whole.findings)
        if (finding.severity == ini::Severity::Error)
            errors.push_back(finding.key);
    ASSERT_GT(errors.size(), 10u);
    EXPECT_NE(page->text.find(std::to_string(errors.size()) + " strings stop"), std::string::npos) << page->text;
    // Ten lines with keys and one more after them; the full number of errors stands in the text.
    ASSERT_EQ(page->lines.size(), 11u);
    for (std::size_t i = 0; i < 10; ++i)
        EXPECT_EQ(page->lines[i].key, errors[i]);
}

TEST_F(LoadedFileInPieces, ACopyRefusedEarlyIsStillWrittenWhole) {
    // The English layout keeps the line Joomla refuses as it stands: the
    // check stops there, the write goes on to the end.
    const std::string path = writeEnglish(100'000, "YES=\"a key PHP reserves\"\n");
    ini::LoadedFile file;
    file.open(path, symbols);
    const ini::DictionaryView view(dictionary);
    const std::optional<ini::PageErrors> page =
        file.saveTranslation(view, true, "", {}, files, ini::FileLayout::English);
    ASSERT_TRUE(page);
    EXPECT_NE(page->text.find("(line 2)"), std::string::npos) << page->text;
    const std::string bytes = ini::readFileBytes(path);
    const ini::LanguageFileContent content = ini::readLanguageText(bytes, symbols);
    EXPECT_EQ(ini::readFileBytes(file.target()),
              ini::englishLayoutText(bytes, content.entries, content.lineNumbers, view, ini::PluralFormIndex(view),
                                     true, nullptr, files.forFile("com_x.ini")));
}

TEST_F(LoadedFileInPieces, AWriteFailingMidwayLeavesNoTemporary) {
    const std::string path = writeEnglish(100'000);
    for (const ini::FileLayout layout : {ini::FileLayout::Sorted, ini::FileLayout::English}) {
        ini::LoadedFile file;
        file.open(path, symbols);
        int writes = 0;
        // Returning 0 lets an operation through, an errno value makes it fail. Other operations
        // are not counted, because the && stops before ++writes. The first write succeeds and the
        // second fails, so part of the copy has already been written by then.
        ini::setFileFaultHook([&](ini::FileOperation op, const std::string&) {
            return op == ini::FileOperation::Write && ++writes == 2 ? ENOSPC : 0;
        });
        try {
            file.saveTranslation(ini::DictionaryView(dictionary), true, "", {}, files, layout);
            ADD_FAILURE() << "the save did not fail";
        } catch (const ini::FileError& error) {
            EXPECT_EQ(std::string(error.what()), ini::FileError::fromErrno(ENOSPC).what());
        }
        // writes belongs to this round of the loop, so the hook must be gone before the next round
        // begins.
        ini::setFileFaultHook({});
        // Exactly two: after the failed write no further piece is written.
        EXPECT_EQ(writes, 2);
        Lines names;
        for (const auto& item : fs::directory_iterator(dir.file("language/en-GB")))
            names.push_back(item.path().filename().string());
        // Only the English file is left in its folder, with neither a temporary nor a partial copy
        // beside it.
        EXPECT_EQ(names, Lines{"com_x.ini"});
    }
}

} // namespace
