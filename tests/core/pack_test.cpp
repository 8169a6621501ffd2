// A pack: a folder of language files, its counts against the dictionary,
// learning from translated files and saving every translated copy.

#include <algorithm>

#include "dictionary/dictionary.h"
#include "dictionary/key_index.h"
#include "dictionary/source_record.h"
#include "io/file_error.h"
#include "io/file_system.h"
#include "pack/language_pack.h"
#include "pack/pack_learning.h"
#include "pack/pack_listing.h"
#include "pack/pack_output.h"
#include "state/app_state.h"
#include "symbols/symbol_table.h"

#include "fixed_clock.h"
#include "scripted_dialogs.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

// Drops the paths, which differ from run to run with the temporary folder, and keeps the listing's
// order so that tests can check it.
Lines relativeNames(const std::vector<ini::PackFile>& files) {
    Lines names;
    for (const auto& file : files)
        names.push_back(file.relativeName);
    return names;
}

// Names of everything directly in the folder, sub-folders and left-over temporaries included. The
// directory iterator gives no fixed order, so they are sorted before comparing.
Lines namesIn(const std::string& folder) {
    Lines names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

ini::LanguagePack readPack(const std::string& path, bool recursive = false) {
    return ini::LanguagePack::read(ini::listPack(path, recursive), ini::SymbolTable());
}

TEST(PackListing, IniFilesInByteOrderOfTheirNamesWithoutTranslatedCopies) {
    TempDir dir;
    // Byte order puts capitals first, then the underscore, then small letters, and the two-byte
    // letter last. notes.txt and translated__a.ini must not be listed.
    for (const char* name : {"b.ini", "B.ini", "a.ini", "\xC5\xBC.ini", "_x.ini", "notes.txt", "translated__a.ini",
                             "sub/c.ini", "sub/deeper/d.ini", "sub/a.ini"}) {
        fs::create_directories(fs::path(dir.file(name)).parent_path());
        dir.write(name, "K=\"v\"\n");
    }
    EXPECT_EQ(relativeNames(ini::listPack(dir.path(), false)),
              (Lines{"B.ini", "_x.ini", "a.ini", "b.ini", "\xC5\xBC.ini"}));
    // The whole relative path is sorted, not folder by folder, so the files under sub/ come
    // between b.ini and the name that starts with a non-ASCII byte.
    EXPECT_EQ(relativeNames(ini::listPack(dir.path(), true)), (Lines{"B.ini", "_x.ini", "a.ini", "b.ini", "sub/a.ini",
                                                                     "sub/c.ini", "sub/deeper/d.ini", "\xC5\xBC.ini"}));
}

TEST(PackListing, AFileNamesItselfAndAMissingPathFails) {
    TempDir dir;
    // A path to a single file is taken whatever its extension, though the same file would be left
    // out when its folder is listed.
    const std::string file = dir.write("notes.txt", "K=\"v\"\n");
    const auto files = ini::listPack(file, false);
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].path, file);
    EXPECT_EQ(files[0].relativeName, "notes.txt");
    // The exception is caught by hand because its code is checked too, which EXPECT_THROW alone
    // could not do. FAIL is reached only if nothing was thrown.
    try {
        ini::listPack(dir.file("missing"), true);
        FAIL() << "a missing path was listed";
    } catch (const ini::FileError& error) {
        EXPECT_EQ(error.code(), 2);
    }
}

TEST(LanguagePack, CountsEveryFileAgainstOneIndexAndKeepsLineNumbers) {
    TempDir dir;
    dir.write("a.ini", "; header\nA_ONE=\"One\"\n\nA_TWO=\"Two\"\nA_THREE=\"Three\"\n");
    dir.write("b.ini", "B_ONE=\"One\"\n");
    dir.write("c.ini", "; no entries\n");
    fs::create_directory(dir.file("d.ini")); // a folder by a file's name is not listed
    const ini::LanguagePack pack = readPack(dir.path());
    ASSERT_EQ(pack.size(), 3u);
    EXPECT_EQ(pack.members()[0].lineNumbers, (std::vector<std::size_t>{2, 4, 5}));

    ini::EntryList dictionary(Lines{"A_TWO=Dwa", "B_ONE=Jeden", "A_ONE=Jeden"});
    dictionary.setSorted();
    const auto counts = ini::countPack(pack, ini::KeyIndex::over(dictionary), ini::SourceRecord());
    ASSERT_EQ(counts.size(), 3u);
    EXPECT_EQ(counts[0].entries, 3u);
    EXPECT_EQ(counts[0].known, 2u);
    EXPECT_EQ(counts[0].missing(), 1u);
    // Two of three is 66.67 percent, and the fraction is cut off. Rounding down means that 100 is
    // not shown while an entry is still missing.
    EXPECT_EQ(counts[0].percent(), 66);
    EXPECT_EQ(counts[1].percent(), 100);
    EXPECT_EQ(counts[2].entries, 0u);
    // A file without entries counts as complete, which also keeps the percentage from being a
    // division by zero.
    EXPECT_EQ(counts[2].percent(), 100);
}

TEST(LanguagePack, AFileThatCannotBeReadKeepsItsErrorAndTheOthersAreRead) {
    TempDir dir;
    dir.write("a.ini", "A=\"a\"\n");
    dir.write("c.ini", "C=\"c\"\n");
    std::vector<ini::PackFile> files = ini::listPack(dir.path(), false);
    // Put in by hand between a.ini and c.ini, as if the file had vanished after the listing. The
    // member keeps its place with an error, so positions in the pack still match the list.
    files.insert(files.begin() + 1, {dir.file("gone.ini"), "gone.ini"});
    const auto pack = ini::LanguagePack::read(files, ini::SymbolTable());
    ASSERT_EQ(pack.size(), 3u);
    EXPECT_FALSE(pack.members()[0].error);
    ASSERT_TRUE(pack.members()[1].error);
    EXPECT_EQ(pack.members()[1].error->code(), 2);
    EXPECT_EQ(pack.members()[2].entries, Lines{"C=c"});
}

// A merge policy, the dictionary it must leave and the summary it must give. The three numbers
// count keys, not lines: the seven entries of the two files have five distinct keys, and each case
// adds up to five.
struct LearnCase {
    const char* name;
    ini::MergePolicy policy;
    Lines dictionary; // after learning, sorted
    std::size_t added, kept, replaced;
};

void PrintTo(const LearnCase& c, std::ostream* os) {
    *os << c.name;
}

class Learning : public testing::TestWithParam<LearnCase> {};

// Two files share the key SHARED; the dictionary holds OLD and SAME already,
// and TWICE, which the first file changes and the last gives back as it was.
TEST_P(Learning, FilesInNameOrderUnderThePolicy) {
    TempDir dir;
    // Written before a.ini, so the order of learning can only come from the names and not from the
    // order of creation.
    dir.write("b.ini", "SHARED=\"z b\"\nOLD=\"nowy\"\nSAME=\"to samo\"\nTWICE=\"stary\"\n");
    dir.write("a.ini", "SHARED=\"z a\"\nNEW=\"nowe\"\nTWICE=\"z a\"\n");
    ini::Dictionary dictionary(dir.file("database.ini"));
    dictionary.lines().assign(Lines{"OLD=stary", "SAME=to samo", "TWICE=stary"});
    dictionary.lines().setSorted();
    const ini::EntryList words = ini::packEntries(readPack(dir.path()));
    // Taken out of the pack: the same entries, and where each file begins.
    ini::LanguagePack pack = readPack(dir.path());
    // Taking moves the entries out, and the members are empty afterwards, which is why a second
    // pack is read for it.
    ini::TakenEntries taken = ini::takePackEntries(pack);
    EXPECT_EQ(taken.words, words.lines());
    // a.ini has three entries and b.ini four, so the files begin at 0 and 3. The last number, 7,
    // is the end of the words, so file i covers the range from start i up to start i + 1.
    EXPECT_EQ(taken.fileStarts, (std::vector<std::size_t>{0, 3, 7}));
    EXPECT_TRUE(pack.members()[0].entries.empty() && pack.members()[1].entries.empty());
    // Only OLD conflicts. SAME has equal text, SHARED is not in the dictionary, and TWICE ends
    // with the text it had, since the last file's "stary" is what counts.
    EXPECT_EQ(ini::conflictingKeys(words, dictionary.view()).size(), 1u);
    // A second dictionary with the same starting lines, copied before the first learn changes
    // them, so both forms of learnEntries start out equal.
    ini::Dictionary takingDictionary(dir.file("taking.ini"));
    takingDictionary.lines().assign(dictionary.lines().lines());
    takingDictionary.lines().setSorted();
    const ini::LearnSummary summary = ini::learnEntries(words, dictionary, GetParam().policy);
    EXPECT_EQ(dictionary.lines().lines(), GetParam().dictionary);
    EXPECT_EQ(summary.added, GetParam().added);
    // SAME and TWICE count as kept even under Replace, because their final text equals the line
    // held. Only OLD is replaced there, giving two kept and one replaced.
    EXPECT_EQ(summary.kept, GetParam().kept);
    EXPECT_EQ(summary.replaced, GetParam().replaced);
    // Learning the taken entries gives the same, and each new key's line
    // went into the dictionary, leaving its key alone among the words.
    const ini::LearnSummary takingSummary = ini::learnEntries(taken, takingDictionary, GetParam().policy);
    EXPECT_EQ(takingDictionary.lines().lines(), GetParam().dictionary);
    EXPECT_EQ(takingSummary.added, summary.added);
    EXPECT_EQ(takingSummary.kept, summary.kept);
    EXPECT_EQ(takingSummary.replaced, summary.replaced);
    std::vector<std::string> takenKeys;
    // inDictionary marks the words whose line was handed over to the dictionary. Such a word is
    // cut down to its key, so code that needs the translation afterwards must fetch it from the
    // dictionary.
    for (std::size_t i = 0; i < taken.words.size(); ++i)
        if (taken.inDictionary[i])
            takenKeys.push_back(taken.words[i]);
    std::sort(takenKeys.begin(), takenKeys.end());
    // SHARED occurs in both files but is marked once, under either policy.
    EXPECT_EQ(takenKeys, (std::vector<std::string>{"NEW", "SHARED"}));
    // Comparing the addresses shows that lineFor points into the dictionary's own line and not at
    // a copy. SHARED is the fourth line in sorted order, after NEW, OLD and SAME.
    EXPECT_EQ(takingDictionary.lineFor("SHARED")->data(), takingDictionary.lines()[3].data());
}

// SHARED shows the difference between the policies for a key that is new: Keep holds on to a.ini's
// "z a", while Replace lets b.ini's later "z b" win.
INSTANTIATE_TEST_SUITE_P(
    Pack, Learning,
    testing::Values(LearnCase{"KeepFirstWins",
                              ini::MergePolicy::Keep,
                              {"NEW=nowe", "OLD=stary", "SAME=to samo", "SHARED=z a", "TWICE=stary"},
                              2,
                              3,
                              0},
                    LearnCase{"ReplaceLastWins",
                              ini::MergePolicy::Replace,
                              {"NEW=nowe", "OLD=nowy", "SAME=to samo", "SHARED=z b", "TWICE=stary"},
                              2,
                              2,
                              1}),
    [](const testing::TestParamInfo<LearnCase>& info) { return std::string(info.param.name); });

// Two English files, one of them in a sub-folder, and a dictionary that lacks COM_B. The tests
// save this pack to different places, some with faults injected, and look at the files left on
// disk.
class PackSave : public testing::Test {
protected:
    PackSave() {
        fs::create_directories(dir.file("en-GB/sub"));
        dir.write("en-GB/en-GB.com_a.ini", "; c\nCOM_B=\"Beta\"\nCOM_A=\"Alpha\"\n");
        dir.write("en-GB/sub/en-GB.com_c.ini", "COM_C=\"Gamma\"\n");
        dictionary.setSorted();
    }
    ini::PackSaveResult save(const std::optional<std::string>& folder, bool recursive = true) {
        // The pack is read again on each call, so a source file added between two saves takes part
        // in the second one.
        pack = readPack(dir.file("en-GB"), recursive);
        return ini::savePack(pack, ini::DictionaryView(dictionary), folder, true, date);
    }

    TempDir dir;
    ini::EntryList dictionary{Lines{"COM_A=Alfa", "COM_C=Gamma po polsku"}};
    ini::LanguagePack pack;
    // A fixed date makes the header of the written files predictable. It has to match the clock
    // and the time separator that the comparison with the main window sets up.
    const std::string date = "05.03.2011 14.07.09";
};

TEST_F(PackSave, BesideSourcesWritesWhatSaveAsWrites) {
    const auto result = save(std::nullopt);
    EXPECT_TRUE(result.failures.empty());
    EXPECT_EQ(result.saved, (Lines{dir.file("en-GB/translated__en-GB.com_a.ini"),
                                   dir.file("en-GB/sub/translated__en-GB.com_c.ini")}));

    // The same file through the main window's open and "save as:".
    TempDir program;
    program.write("database.ini", "COM_A=Alfa\r\nCOM_C=Gamma po polsku\r\n");
    ScriptedDialogs dialogs;
    ini::AppState app(program.path(), dialogs);
    // This clock and the "." separator must give the same text as the fixture's date. Otherwise
    // the headers would differ and the byte comparison would fail.
    app.setClock(march5th2011);
    app.setTimeSeparator(".");
    app.loadDictionary();
    // The source keeps its file name here, because the name is written into the $Id line of the
    // copy.
    const std::string copy = program.write("en-GB.com_a.ini", readBytes(dir.file("en-GB/en-GB.com_a.ini")));
    app.openFile(copy);
    app.saveTranslation();
    // label8 holds the path of the file the main window has just saved, so it is read from there.
    EXPECT_EQ(readBytes(dir.file("en-GB/translated__en-GB.com_a.ini")), readBytes(app.label8()));
}

TEST_F(PackSave, IntoAFolderUnderTheOriginalNamesWithSubFoldersMirrored) {
    // Neither out nor out/pl-PL exists yet, so saving must make the whole path as well as the sub
    // folder in it.
    const auto result = save(dir.file("out/pl-PL"));
    EXPECT_TRUE(result.failures.empty());
    const std::string text = readBytes(dir.file("out/pl-PL/sub/en-GB.com_c.ini"));
    EXPECT_TRUE(text.starts_with("; $Id: en-GB.com_c.ini " + date)) << text;
    EXPECT_TRUE(text.ends_with("\r\n\r\nCOM_C=\"Gamma po polsku\"\r\n")) << text;
    EXPECT_TRUE(fs::exists(dir.file("out/pl-PL/en-GB.com_a.ini")));
    // With a folder given, nothing is written beside the sources.
    EXPECT_FALSE(fs::exists(dir.file("en-GB/translated__en-GB.com_a.ini")));
}

TEST_F(PackSave, NeverWritesOverASource) {
    const std::string before = readBytes(dir.file("en-GB/en-GB.com_a.ini"));
    // Copies in a given folder keep the original names, so with the pack's own folder as the
    // target each copy would land on its source. Both are reported as failures and the source's
    // bytes stay as they were.
    const auto result = save(dir.file("en-GB"));
    EXPECT_TRUE(result.saved.empty());
    ASSERT_EQ(result.failures.size(), 2u);
    EXPECT_EQ(result.failures[0].path, dir.file("en-GB/en-GB.com_a.ini"));
    EXPECT_EQ(readBytes(dir.file("en-GB/en-GB.com_a.ini")), before);
}

TEST_F(PackSave, AFileThatCannotBeWrittenFailsAloneAndLeavesNoTemporary) {
    // A folder cannot be replaced by a file, so writing this one copy must fail. The save is not
    // recursive, which leaves com_a as the only file in it.
    fs::create_directories(dir.file("out/en-GB.com_a.ini")); // a folder where the copy goes
    const auto result = save(dir.file("out"), false);
    ASSERT_EQ(result.failures.size(), 1u);
    EXPECT_EQ(result.failures[0].path, dir.file("out/en-GB.com_a.ini"));
    EXPECT_TRUE(result.saved.empty());
    dir.write("en-GB/en-GB.com_d.ini", "COM_D=\"Delta\"\n");
    // com_a fails again, but com_d is still saved, so one failure does not stop the rest of the
    // pack.
    const auto second = save(dir.file("out"), false);
    EXPECT_EQ(second.saved, Lines{dir.file("out/en-GB.com_d.ini")});
    // Only the blocking folder and the good copy are there: the failed write has removed its
    // temporary file.
    EXPECT_EQ(namesIn(dir.file("out")), (Lines{"en-GB.com_a.ini", "en-GB.com_d.ini"}));
}

// A new folder appears only once every file is in it, and a failed flush to
// disk reports every file unsaved and leaves every target as it was.
TEST_F(PackSave, NewFolderAppearsWholeAndAFailedSyncSavesNothing) {
    const std::string out = dir.file("out");
    // The hook sees each file operation before it is done; returning 0 lets it go ahead, and an
    // errno value makes it fail with that error. At every Write the target folder must still be
    // absent, so the files have to be filled in elsewhere and the folder put in place at the end.
    ini::setFileFaultHook([&](ini::FileOperation op, const std::string&) {
        EXPECT_TRUE(op != ini::FileOperation::Write || !fs::exists(out)) << "the folder is there half filled";
        return 0;
    });
    const auto first = save(out);
    EXPECT_EQ(first.saved.size(), 2u);
    EXPECT_TRUE(first.failures.empty());
    const std::string before = readBytes(out + "/en-GB.com_a.ini");

    // Another translation of COM_A, so a target replaced in spite of the failed sync would no
    // longer equal the bytes kept in before.
    dictionary.assign(Lines{"COM_A=Inna Alfa"});
    ini::setFileFaultHook(
        [](ini::FileOperation op, const std::string&) { return op == ini::FileOperation::SyncFileSystem ? EIO : 0; });
    // Both ways of saving are tried: over the files of a folder that exists, and into one that has
    // yet to be made.
    for (const std::optional<std::string>& folder :
         {std::optional<std::string>(out), std::optional<std::string>(dir.file("new"))}) {
        const auto failed = save(folder);
        EXPECT_TRUE(failed.saved.empty());
        EXPECT_EQ(failed.failures.size(), 2u);
    }
    // The hook is global and outlives the test body, so it is removed before the checks. Left in
    // place it would make syncs fail in later tests too.
    ini::setFileFaultHook({});
    EXPECT_EQ(readBytes(out + "/en-GB.com_a.ini"), before);
    // Neither the folder called new nor a staging folder may remain after the failure.
    EXPECT_EQ(namesIn(dir.path()), (Lines{"en-GB", "out"}));
    EXPECT_EQ(namesIn(out), (Lines{"en-GB.com_a.ini", "sub"}));
}

// A new folder that cannot be staged is not filled file by file either.
TEST_F(PackSave, NewFolderThatCannotBeStagedIsNotMadeAtAll) {
    bool failed = false;
    ini::setFileFaultHook([&](ini::FileOperation op, const std::string& path) {
        // Fails only the first creation of a path with the staging suffix. Later creations would
        // succeed, so falling back to writing the files one by one would leave an out folder
        // behind and be noticed below.
        if (op != ini::FileOperation::Create || !path.ends_with(".ini-translator-run") || failed)
            return 0;
        failed = true;
        return ENOSPC;
    });
    const auto result = save(dir.file("out"));
    ini::setFileFaultHook({});
    EXPECT_TRUE(result.saved.empty());
    // The staging failed once, but it concerns the whole save, so each of the two files is
    // reported with that error.
    ASSERT_EQ(result.failures.size(), 2u);
    EXPECT_EQ(std::string(result.failures[0].error.what()), "Disk full");
    EXPECT_EQ(namesIn(dir.path()), Lines{"en-GB"});
}

TEST_F(PackSave, ProgressThatStopsAtOnceWritesNothing) {
    pack = readPack(dir.file("en-GB"), true);
    // Called directly, since the fixture's save passes no progress callback. The callback says
    // stop the first time it is asked, and this is reported as cancelled with neither the target
    // folder nor a staging folder left behind.
    const auto result = ini::savePack(pack, ini::DictionaryView(dictionary), dir.file("out"), true, date,
                                      [](std::size_t, std::size_t) { return false; });
    EXPECT_TRUE(result.cancelled);
    EXPECT_TRUE(result.saved.empty());
    EXPECT_EQ(namesIn(dir.path()), Lines{"en-GB"});
}

} // namespace
