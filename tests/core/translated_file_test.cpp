/*
 * Follows a translated language file from its parts to the disk. The header tests fix the date and
 * the eight lines at the top; the line tests fix how one English entry takes its dictionary value
 * and its quotes. The text tests then put whole files together in two ways, from a header and a
 * list of entries or along the layout of the English file, with added plural forms and UTF-8
 * output. The last group writes the result and makes the writing fail, checking that the earlier
 * file survives.
 */
#include "dictionary/dictionary_view.h"
#include "dictionary/file_translations.h"
#include "dictionary/plural_form_index.h"
#include "entry/entry_list.h"
#include "io/file_error.h"
#include "io/file_system.h"
#include "langfile/translated_file.h"

#include "fixed_clock.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

TEST(TranslatedFileHeader, DateWithTheLocalesTimeSeparator) {
    // The separator goes only between hours, minutes and seconds; the dots of the date are fixed.
    EXPECT_EQ(ini::formatHeaderDate(march5th2011(), ":"), "05.03.2011 14:07:09");
    EXPECT_EQ(ini::formatHeaderDate(march5th2011(), "."), "05.03.2011 14.07.09");
    // std::tm counts months from 0 and years from 1900, so 11 and 99 stand for December 1999. The
    // time fields stay zero and must come out as two digits, and the separator may be longer than
    // one character.
    std::tm midnight{};
    midnight.tm_mday = 31;
    midnight.tm_mon = 11;
    midnight.tm_year = 99;
    EXPECT_EQ(ini::formatHeaderDate(midnight, " h "), "31.12.1999 00 h 00 h 00");
}

TEST(TranslatedFileHeader, EightLines) {
    const ini::HeaderSettings settings{"Joomla! Polish team", "Copyright (C) 2005 - 2011 Publisher", "Jan Kowalski",
                                       "jan@example.org"};
    // The fifth and the eighth line are empty; the eighth sets the header apart from the first
    // entry.
    EXPECT_EQ(ini::translatedFileHeader("pl-PL.com_a.ini", "05.03.2011 14:07:09", settings),
              (Lines{"; $Id: pl-PL.com_a.ini 05.03.2011 14:07:09 Tamberlot ~0 $", "; Author Joomla! Polish team",
                     "; Copyright (C) 2005 - 2011 Publisher",
                     "; License GNU General Public License version 2 or later; see LICENSE.txt", "",
                     "; Note : All ini files need to be saved as UTF-8",
                     "; Transmuted or Translated in Varnel by Jan Kowalski (jan@example.org).", ""}));
}

TEST(TranslatedFileHeader, ControlCharactersInTheSourceNameBecomeQuestionMarks) {
    // One question mark stands for one character, not one byte: CR, LF and tab give three, the two
    // bytes of NEL one, and the three bytes of the line separator one. In the last name FF can
    // start no character and C5 lacks its second byte, so each is replaced by itself.
    const std::pair<std::string, std::string> names[] = {
        {"pl-PL.com_a.ini", "pl-PL.com_a.ini"},
        {"a\nb.ini", "a?b.ini"},
        {"a\r\n\tb\x7F.ini", "a???b?.ini"},
        {"\xC5\x81\xC3\xB3"
         "d\xC5\xBA \xE6\x97\xA5.ini",
         "\xC5\x81\xC3\xB3"
         "d\xC5\xBA \xE6\x97\xA5.ini"},               // letters stay
        {"c1\xC2\x85x\xE2\x80\xA8.ini", "c1?x?.ini"}, // NEL and the line separator break lines too
        {"bad\xFF\xC5.ini", "bad??.ini"},             // no UTF-8: the file must stay UTF-8
    };
    for (const auto& [name, shown] : names) {
        // The name sits in a comment line of the header. A line break let through would end that
        // comment and put the rest of the name on a line of its own.
        const auto header = ini::translatedFileHeader(name, "d", {"a", "r", "n", "e"});
        EXPECT_EQ(header[0], "; $Id: " + shown + " d Tamberlot ~0 $") << name;
    }
}

// An English entry, the dictionary to look it up in, and the line expected. With joomla16 set
// values are quoted; without it only those that need quotes.
struct LineCase {
    const char* name;
    std::string entry;
    Lines dictionary;
    bool joomla16;
    std::string expected;
};

// Lets a failing case show up by its name in the messages.
void PrintTo(const LineCase& c, std::ostream* os) {
    *os << c.name;
}

class TranslatedLine : public testing::TestWithParam<LineCase> {};

TEST_P(TranslatedLine, TakesTheDictionaryLineAndQuotes) {
    const LineCase& c = GetParam();
    const ini::EntryList dictionary(c.dictionary);
    EXPECT_EQ(ini::translatedLine(c.entry, ini::DictionaryView(dictionary), c.joomla16), c.expected);
}

// An entry read from KEY=" " is held as "KEY= ": its key splits out empty.
const Lines dictionaryWithKeylessLines{"", "KEY=Other", "X= "};

// In "KeysCompareByteForByte" the keys "k", "K " and " K" all differ from "K", so the entry keeps
// its own text. "K = v" has the key "K " and the value " v", and both blanks stay. "KEY= " has an
// empty key and so does not pick up "KEY=Other". Values that already begin with a quote, even an
// unpaired one, are left as stored when the option is off.
INSTANTIATE_TEST_SUITE_P(
    Cases, TranslatedLine,
    testing::Values(
        LineCase{"UnknownKeyQuoted", "A=1", {"B=2"}, true, "A=\"1\""},
        LineCase{"UnknownKeyAsHeld", "A=1", {"B=2"}, false, "A=1"},
        LineCase{"KnownKeyQuoted", "COM_A=Alpha", {"COM_A=Alfa"}, true, "COM_A=\"Alfa\""},
        LineCase{"KnownKeyAsStored", "K=x", {"K=\"a=b\""}, false, "K=\"a=b\""},
        LineCase{"AlreadyQuotedKeepsItsQuotesAndEquals", "K=x", {"K=\"a=b\""}, true, "K=\"a=b\""},
        LineCase{"EqualsInsideAValueStay", "K=a=b=c", {}, true, "K=\"a=b=c\""},
        LineCase{"InnerQuotesStay", "K=say \"hi\" now", {}, true, "K=\"say \"hi\" now\""},
        LineCase{"LastOfTwoDictionaryLinesWins", "K=x", {"K=first", "J=y", "K=second"}, true, "K=\"second\""},
        LineCase{"KeysCompareByteForByte", "K=x", {"k=lower", "K =spaced", " K=lead"}, true, "K=\"x\""},
        LineCase{"SpacesAroundTheEqualsSignStay", "K = v", {}, true, "K =\" v\""},
        LineCase{"KeylessEntryQuotedFromItsOwnText", "KEY= ", dictionaryWithKeylessLines, true, "KEY=\" \""},
        LineCase{"KeylessEntryQuotedAnyway", "KEY= ", dictionaryWithKeylessLines, false, "KEY=\" \""},
        // Without the option a value Joomla would read otherwise keeps its quotes.
        LineCase{"SemicolonQuotedAnyway", "K=x", {"K=a;b"}, false, "K=\"a;b\""},
        LineCase{"BlanksAtTheEndsQuotedAnyway", "K=x", {"K= a "}, false, "K=\" a \""},
        LineCase{"QuotesOfItsOwnAsStored", "K=x", {"K=\"\"x\"\""}, false, "K=\"\"x\"\""},
        LineCase{"LeadingQuoteAsStored", "K=x", {"K=\"a"}, false, "K=\"a"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TranslatedFileText, HeaderThenEntriesAsUtf8WithCrLf) {
    // The literals with 0x1A below are broken in two because the hex escape would otherwise take
    // in the b that follows.
    const Lines header{"; head", ""};
    // B3 is "ł", 96 an en dash; 0x1A is a character like any other.
    const ini::EntryList entries(Lines{"A=\xB3", "B=x \x96 y",
                                       "C=a\x1A"
                                       "b"});
    // Only A is in the dictionary, so B and C show that an entry's own text goes through the same
    // change from Windows-1250 to UTF-8 as a dictionary line.
    const ini::EntryList dictionary(Lines{"A=\xB3\xF3"});
    EXPECT_EQ(ini::translatedFileText(header, entries, dictionary, true),
              "; head\r\n\r\nA=\"\xC5\x82\xC3\xB3\"\r\nB=\"x \xE2\x80\x93 y\"\r\nC=\"a\x1A"
              "b\"\r\n");
    EXPECT_EQ(ini::translatedFileText(header, entries, dictionary, false),
              "; head\r\n\r\nA=\xC5\x82\xC3\xB3\r\nB=x \xE2\x80\x93 y\r\nC=a\x1A"
              "b\r\n");
}

TEST(TranslatedFileText, PluralFormsTheEnglishLacksFollowTheirKey) {
    // The English has N with a form of its own, and M alone; the dictionary
    // holds more forms of both, a form of a key the file lacks, and look-alikes.
    const ini::EntryList entries(Lines{"M=m", "N=n", "N_ONE=one", "Z=z"});
    // M_x, M_FEWER and Z_ only look like plural forms, and O_1 belongs to a key the entries lack.
    // N_FEW stands twice to show that the later line wins here too.
    ini::EntryList dictionary(Lines{"M_1=m1", "M_2=m2", "M_x=no", "M_FEWER=no", "N_FEW=few", "N_ONE=jeden",
                                    "N_OTHER=other", "O_1=no", "N_FEW=few again", "Z_=no"});
    // The list is sorted before the view and the index are built over it, so that both see its
    // final order.
    dictionary.setSorted();
    const ini::DictionaryView view(dictionary);
    const ini::PluralFormIndex forms(view);
    std::size_t quotedAnyway = 0;
    // The added forms come right after their key: M_1 and M_2 after M, N_FEW and N_OTHER after N.
    // N_ONE is an entry of the English, so it is translated in its own place and not added after N
    // as well.
    EXPECT_EQ(ini::translatedFileText({}, entries, view, forms, true),
              "M=\"m\"\r\nM_1=\"m1\"\r\nM_2=\"m2\"\r\nN=\"n\"\r\nN_FEW=\"few again\"\r\nN_OTHER=\"other\"\r\n"
              "N_ONE=\"jeden\"\r\nZ=\"z\"\r\n");
    dictionary.assign(Lines{"N_2=a;b", "N_3=c"});
    // The list has new lines, so the earlier view and index no longer fit it. This call and the
    // next are given the dictionary itself or a new view.
    EXPECT_EQ(ini::translatedFileText({}, entries, dictionary, false),
              "M=m\r\nN=n\r\nN_2=\"a;b\"\r\nN_3=c\r\nN_ONE=one\r\nZ=z\r\n");
    // The optional last argument receives how many values were quoted although the option is off.
    // Only "a;b" needs it, so the count is 1; "c" and the English values stay bare.
    ini::translatedFileText({}, entries, ini::DictionaryView(dictionary), false, &quotedAnyway);
    EXPECT_EQ(quotedAnyway, 1u);
}

TEST(TranslatedFileText, NoEntriesGivesTheHeaderAlone) {
    // The entries decide what is written: a dictionary line without an entry adds nothing.
    EXPECT_EQ(ini::translatedFileText({"; a", ""}, ini::EntryList(), ini::EntryList(Lines{"K=v"}), true),
              "; a\r\n\r\n");
}

TEST(EnglishLayoutText, FollowsTheEnglishLinesAndTheirEnds) {
    ini::EntryList dictionary(Lines{"A=a pl", "A_FEW=few", "C_1=no"});
    dictionary.setSorted();
    const ini::DictionaryView view(dictionary);
    const ini::PluralFormIndex forms(view);
    // A byte-order mark dropped, LF, CR LF and a lone CR each ending a line,
    // an entry that is a plural form of the file's own not written twice.
    const std::string english = "\xEF\xBB\xBF; top\rA=\"a\"\r\n\nA_FEW=\"f\" ; c\nB=\"b\"";
    // The numbers 2, 4 and 5 are the entries' lines counted from 1; the lone CR after "; top" has
    // to count as an end for them to fit. Other lines are copied, while an entry's line is written
    // anew, which drops the "; c" behind A_FEW. C_1 is left out as the file has no C.
    EXPECT_EQ(ini::englishLayoutText(english, {"A=a", "A_FEW=f", "B=b"}, {2, 4, 5}, view, forms, true),
              "; top\r\nA=\"a pl\"\r\n\r\nA_FEW=\"few\"\r\nB=\"b\"\r\n");
    // The file lost lines since it was read.
    EXPECT_THROW(ini::englishLayoutText("A=\"a\"\n", {"A=a", "B=b"}, {1, 2}, view, forms, true), ini::FileError);
}

// A comes from the translations kept for com_x.ini although the dictionary has the key too, and B
// falls back to the dictionary. A_FEW is in neither the English nor the dictionary, yet it is
// added after A because the file's own translations hold it.
TEST(EnglishLayoutText, WritesTheFileOwnTranslationInPlaceOfTheDictionarys) {
    ini::EntryList dictionary(Lines{"A=dictionary", "B=b pl"});
    dictionary.setSorted();
    const ini::DictionaryView view(dictionary);
    ini::FileTranslations files;
    files.set("com_x.ini", "A", "A=own");
    files.set("com_x.ini", "A_FEW", "A_FEW=own few");
    // The null pointer says that the count of values quoted anyway is not wanted.
    EXPECT_EQ(ini::englishLayoutText("; c\nA=\"a\"\nB=\"b\"\n", {"A=a", "B=b"}, {2, 3}, view,
                                     ini::PluralFormIndex(view), true, nullptr, files.forFile("com_x.ini")),
              "; c\r\nA=\"own\"\r\nA_FEW=\"own few\"\r\nB=\"b pl\"\r\n");
}

class TranslatedFileWrite : public testing::Test {
protected:
    // Takes off any fault hook, so that none reaches into the next test.
    void TearDown() override { ini::setFileFaultHook({}); }

    TempDir dir;
};

TEST_F(TranslatedFileWrite, ReplacesTheTargetAndLeavesNoTemporaryFile) {
    const std::string target = dir.write("translated__a.ini", "old\r\n");
    // The text is written byte for byte: 0x1A does not end it, and the CR LF pairs are not changed
    // again.
    ini::writeTranslatedFile(target, "new\r\n\x1A\r\n");
    EXPECT_EQ(readBytes(target), "new\r\n\x1A\r\n");
    // The new text is first written under the target's name with an x added, and that file must be
    // gone once the target has been replaced.
    EXPECT_FALSE(std::filesystem::exists(target + "x"));
}

struct WriteFailure {
    const char* name;
    // Runs on the test's own folder and may also set a fault hook, so the failure is ready before
    // the write is tried.
    std::function<std::string(const TempDir&)> prepare; // returns the target
    const char* message;
};

void PrintTo(const WriteFailure& c, std::ostream* os) {
    *os << c.name;
}

class TranslatedFileWriteFailure : public testing::TestWithParam<WriteFailure> {
protected:
    void TearDown() override { ini::setFileFaultHook({}); }
};

TEST_P(TranslatedFileWriteFailure, KeepsTheEarlierFileAndReportsIt) {
    const WriteFailure& c = GetParam();
    TempDir dir;
    const std::string target = c.prepare(dir);
    const bool hadFile = ini::fileExists(target);
    // The state before the write is taken after prepare, which may have made the earlier file.
    // Where there is none, the check afterwards is that none has appeared.
    const std::string before = hadFile ? readBytes(target) : "";
    try {
        ini::writeTranslatedFile(target, "new\r\n");
        // Reached only if the write reports no error; FAIL then leaves the test at once.
        FAIL() << "no error";
    } catch (const ini::FileError& error) {
        // The messages of every text file the program writes.
        EXPECT_EQ(std::string(error.what()), c.message);
    }
    EXPECT_EQ(ini::fileExists(target), hadFile);
    if (hadFile)
        EXPECT_EQ(readBytes(target), before);
    // A failed write must clean up after itself too, whichever step it stopped at.
    EXPECT_FALSE(std::filesystem::exists(target + "x"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TranslatedFileWriteFailure,
    testing::Values(WriteFailure{"FolderMissing", [](const TempDir& dir) { return dir.file("gone/translated__a.ini"); },
                                 "File not found"},
                    WriteFailure{"TargetIsAFolder",
                                 [](const TempDir& dir) {
                                     // A folder stands where the file should go, so the new text
                                     // cannot take over that name.
                                     const std::string target = dir.file("translated__a.ini");
                                     std::filesystem::create_directory(target);
                                     dir.write("translated__a.ini/inside", "kept");
                                     return target;
                                 },
                                 "File access denied"},
                    WriteFailure{"DiskFull",
                                 [](const TempDir& dir) {
                                     // Only writing fails, with the error number for a full disk.
                                     // The hook is already set when dir.write makes the earlier
                                     // file, so that helper has to work past it.
                                     ini::setFileFaultHook([](ini::FileOperation op, const std::string&) {
                                         return op == ini::FileOperation::Write ? ENOSPC : 0;
                                     });
                                     return dir.write("translated__a.ini", "old translation\r\n");
                                 },
                                 "Disk full"},
                    WriteFailure{"RenameRefused",
                                 [](const TempDir& dir) {
                                     // Writing succeeds and only the last step, the rename, fails.
                                     // By then the temporary file is complete, so this case shows
                                     // that it is removed and the old translation left alone.
                                     ini::setFileFaultHook([](ini::FileOperation op, const std::string&) {
                                         return op == ini::FileOperation::Rename ? EACCES : 0;
                                     });
                                     return dir.write("translated__a.ini", "old translation\r\n");
                                 },
                                 "File access denied"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
