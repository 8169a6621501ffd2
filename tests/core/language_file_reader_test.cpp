// Reading a language file into entries: lines, comments, quotes, the symbol
// table, and the characters the code page can and cannot hold.

#include "io/file_error.h"
#include "langfile/language_file_reader.h"
#include "symbols/symbol_table.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// The entries are compared as an ordered list, so B before A shows that file order is kept and
// nothing is sorted.
TEST(LanguageFileReader, FixtureWithEveryKindOfLine) {
    const ini::LanguageFileContent content =
        ini::wczytajzpliku(std::string(INI_TEST_FIXTURES) + "/reader_mix.ini", ini::SymbolTable());
    // Values are expected as Windows-1250 bytes: \xB3 and \xF3 are one-byte Polish letters that
    // take two bytes each in UTF-8, and \x96 is the en dash, which takes three. The PL literal is
    // split after \xF3 because a hex escape runs on over hex digits, and the d that follows would
    // become part of it.
    const Lines expected = {
        "B=2",
        "A=1",
        "C=",
        "UNQUOTED=plain text",
        "K=a=b",
        "HTML=<a href=\"x\">",
        "NOTE=text",
        "SEMI=a;b",
        "SPACED=v",
        "OLD_MAC=one",
        "OLD_MAC_2=two",
        "PL=\xB3\xF3"
        "d\x9F",
        "DASH=a \x96 b \x84quoted\x94 caf\xE9",
        "ZWSP=a\\u{200B}b",
        "BLANK= ",
        "EMPTY=",
        "BROKEN=\xC5",
        "LAST=no line break",
    };
    EXPECT_EQ(content.entries, expected);
    // ZWSP counts because U+200B has no Windows-1250 byte and is spelled out as an escape. The
    // stray \xC5 of BROKEN is kept as a plain byte and does not count.
    EXPECT_EQ(content.unencodableEntries, 1u);
    EXPECT_EQ(content.unencodableKeys, Lines{"ZWSP"});
}

// The name becomes part of a test name, so it must be unique in the list and made of letters,
// digits and underscores.
struct LineCase {
    const char* name;
    // A std::string with an explicit length can carry a NUL: the seven bytes of K="a\0b" arrive
    // whole, where a char pointer would end at the a.
    std::string line;
    std::string entry; // empty: the line gives no entry
    bool unencodable;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// LineCase. Without it a failing case would be printed as the raw bytes of the object.
void PrintTo(const LineCase& c, std::ostream* os) {
    *os << c.name;
}

class LanguageLine : public testing::TestWithParam<LineCase> {};

TEST_P(LanguageLine, BecomesItsEntry) {
    const LineCase& c = GetParam();
    // The flag starts as the opposite of the expected answer, so a reader that leaves it untouched
    // fails whether the case expects true or false.
    bool unencodable = !c.unencodable;
    EXPECT_EQ(ini::readLanguageLine(c.line, ini::SymbolTable(), unencodable), c.entry);
    EXPECT_EQ(unencodable, c.unencodable);
}

INSTANTIATE_TEST_SUITE_P(
    LanguageFileReader, LanguageLine,
    testing::Values(
        // Comments after the closing quote.
        LineCase{"note_after_quote", "K=\"a\" ; note", "K=a", false},
        LineCase{"note_after_tab", "K=\"a\"\t;", "K=a", false},
        LineCase{"note_without_space", "K=\"a\";\"b\"", "K=a\";\"b", false}, // its last quote closes the value
        LineCase{"last_quote_closes", "K=\"a\"b\" ; c", "K=a\"b", false},
        LineCase{"text_before_semicolon", "K=\"a\" x ; y", "K=\"a\" x", false},
        LineCase{"semicolon_inside_quotes", "K=\";\"", "K=;", false},
        LineCase{"single_quote_only", "K=\"a ; b", "K=\"a", false},
        LineCase{"unquoted_semicolon", "K=a ; b", "K=a", false},
        LineCase{"note_leaves_empty_value", "K=\"\" ; note", "K=", false},
        // Shapes, as Joomla 5 reads them.
        LineCase{"blanks_after_closing_quote", "K=\"v\"  ", "K=v", false},
        LineCase{"blanks_around_equals", "K = \"x\"", "K=x", false},
        LineCase{"unquoted_cut_at_semicolon", "K=a;b", "K=a", false},
        LineCase{"escaped_quotes_kept", "K=\"say \\\"hi\\\"\"", "K=say \\\"hi\\\"", false},
        // Quotes of the value's own stay inside the pair that stands for them.
        LineCase{"literal_quotes", "K=\"\"_QQ_\"t\"_QQ_\"\"", "K=\"\"_QQ_\"t\"_QQ_\"\"", false},
        LineCase{"lone_quote", "K=\"\"\"", "K=\"", false}, LineCase{"comment", "; K=\"v\"", "", false},
        LineCase{"number_sign_comment", "#K=v", "", false}, LineCase{"indented_semicolon", " ;K=v", "", false},
        LineCase{"indented_number_sign", " #K=v", "", false}, LineCase{"no_equals", "JUST TEXT", "", false},
        LineCase{"blank_key", " =v", "", false}, LineCase{"blank_in_quotes", "K=\" \"", "K= ", false},
        // An empty value is still an entry, as Joomla reads it: an empty string.
        LineCase{"empty_in_quotes", "K=\"\"", "K=", false}, LineCase{"empty_unquoted", "K=", "K=", false},
        LineCase{"blank_unquoted", "K=  ", "K=", false}, LineCase{"empty_with_blank_key", " =\"\"", "", false},
        LineCase{"nul_cuts_the_value", std::string("K=\"a\0b\"", 7), "K=a", false},
        LineCase{"nul_in_key", std::string("K\0=v", 4), "", false},
        // Characters.
        LineCase{"key_is_narrowed_too",
                 "\xC5\x81\xC3\x93"
                 "D=x",
                 "\xA3\xD3"
                 "D=x",
                 false},
        LineCase{"euro_and_ellipsis", "K=\xE2\x82\xAC\xE2\x80\xA6", "K=\x80\x85", false},
        LineCase{"undefined_byte_character", "K=\xC2\x81", "K=\x81", false},
        LineCase{"outside_code_page", "K=\xEF\xAC\x81le", "K=\\u{FB01}le", true},
        LineCase{"outside_code_page_beside_letters", "K=\xC5\x82\xF0\x9F\x98\x80", "K=\xB3\\u{1F600}", true},
        LineCase{"outside_code_page_in_key", "\xE2\x86\x92=x", "\\u{2192}=x", true},
        // The escape's own spelling read from a file is plain text.
        LineCase{"escape_spelled_out", "K=\\u{2192}", "K=\\u{005C}u{2192}", false},
        LineCase{"backslash_without_brace", "K=a\\u0041\\", "K=a\\u0041\\", false},
        LineCase{"outside_code_page_cut_at_nul", std::string("K=a\0\xE2\x86\x92", 7), "K=a", false},
        LineCase{"malformed_stays", "K=\xC0\xAF\xED\xA0\x80\xC5", "K=\xC0\xAF\xED\xA0\x80\xC5", false},
        LineCase{"dropped_line_is_not_counted", "\xE2\x80\x8B", "", false}),
    [](const auto& info) { return std::string(info.param.name); });

// Substitution runs before narrowing, so bytes from both sources can meet and look like one UTF-8
// character. Narrowing may join only bytes that all came from the file.
TEST(LanguageFileReader, BytesFromTheTableAreNeverDecodedAgain) {
    ini::SymbolTable table;
    // Here x turns into \xC5, which with the file's \x82 would spell the letter that narrows to
    // \xB3, yet both bytes stay. The three bytes y turns into stay too. Only the last \xC5\x82,
    // read whole from the file, becomes \xB3.
    table.assign({"x=\xC5", "y=\xE2\x80\x93"});
    bool unencodable = true;
    // A lead byte from the table before a continuation byte from the file,
    // and a whole sequence from the table, stay as they are.
    EXPECT_EQ(ini::readLanguageLine("K=x\x82 y \xC5\x82", table, unencodable), "K=\xC5\x82 \xE2\x80\x93 \xB3");
    EXPECT_FALSE(unencodable);
    // A lead byte from the file before a continuation byte from the table.
    table.assign({"x=\xB3"});
    // The bytes \xC3\xB3 would decode to a letter that narrows to \xF3. The second one came from
    // the table, so they stay two bytes.
    EXPECT_EQ(ini::readLanguageLine("K=\xC3x", table, unencodable), "K=\xC3\xB3");
}

// In the first case \xC4\x85 is replaced by \xB9, which joins the \xC5 before it. That makes
// \xC5\xB9, the source of a later pair, and the result is \x8F. In the second the lead is \xC4, no
// pair matches \xC4\xB9, and the bytes stay although they would decode as UTF-8.
TEST(LanguageFileReader, StrayLeadByteBeforeALetterOfTheDefaultTable) {
    const struct {
        const char* name;
        std::string line;
        std::string entry;
    } cases[] = {
        // The letter's byte and the lead before it are the UTF-8 form of a
        // letter of a later pair, which replaces them in turn.
        {"a_ogonek_after_lead_of_z_acute", "K=\xC5\xC4\x85", "K=\x8F"},
        {"a_ogonek_after_other_lead", "K=\xC4\xC4\x85", "K=\xC4\xB9"},
        {"s_acute_after_lead", "K=\xC4\xC5\x9B", "K=\xC4\x9C"},
        {"l_stroke_after_three_byte_lead", "K=\xE2\x80\xC5\x82", "K=\xE2\x80\xB3"},
        {"lead_at_the_end", "K=\xC5\x82\xC5", "K=\xB3\xC5"},
    };
    const ini::SymbolTable table;
    for (const auto& c : cases) {
        // Starts true so that the reader has to clear it. Decoding \xE2\x80\xB3 by mistake would
        // give U+2033, which the code page lacks, and would leave it set.
        bool unencodable = true;
        EXPECT_EQ(ini::readLanguageLine(c.line, table, unencodable), c.entry) << c.name;
        EXPECT_FALSE(unencodable) << c.name;
    }
}

TEST(LanguageFileReader, ByteOrderMarkIsDroppedOnlyAtTheStart) {
    const ini::SymbolTable table;
    EXPECT_EQ(ini::readLanguageText("\xEF\xBB\xBFK=\"v\"", table).entries, Lines{"K=v"});
    // The mark has to go before the line is examined, or the line would not begin with its
    // semicolon and would be read as an entry.
    EXPECT_TRUE(ini::readLanguageText("\xEF\xBB\xBF; K=\"v\"\n", table).entries.empty());
    // Further down the mark is an ordinary character the code page lacks, so it becomes an escape
    // at the front of the key.
    EXPECT_EQ(ini::readLanguageText("A=1\n\xEF\xBB\xBFK=v\n", table).entries, (Lines{"A=1", "\\u{FEFF}K=v"}));
}

TEST(LanguageFileReader, LineEnds) {
    // A lone \r, a lone \n and \r\n each end a line. Whatever empty line \r\r\n leaves gives no
    // entry, and the last line needs no line break.
    EXPECT_EQ(ini::readLanguageText("A=1\rB=2\r\nC=3\nD=4\r\r\nE=5", ini::SymbolTable()).entries,
              (Lines{"A=1", "B=2", "C=3", "D=4", "E=5"}));
}

TEST(LanguageFileReader, CountsEveryUnencodableEntryAndKeepsTheFirstKeys) {
    std::string text;
    // Each round adds one affected entry and one plain one, 14 entries with 7 affected, so
    // counting the plain ones would show. The literal is split before b, a hex digit that would
    // extend \x8B.
    for (int i = 1; i <= 7; ++i)
        text += "KEY_" + std::to_string(i) +
                "=\"a\xE2\x80\x8B"
                "b\"\nPLAIN_" +
                std::to_string(i) + "=\"c\"\n";
    const ini::LanguageFileContent content = ini::readLanguageText(text, ini::SymbolTable());
    EXPECT_EQ(content.entries.size(), 14u);
    EXPECT_EQ(content.unencodableEntries, 7u);
    EXPECT_EQ(content.unencodableKeys, (Lines{"KEY_1", "KEY_2", "KEY_3", "KEY_4", "KEY_5"}));

    // The key list stops at five while the count goes on, and the warning gets its remainder from
    // the two: 7 - 5 = 2 more.
    const std::string warning = ini::unencodableWarning(content);
    EXPECT_NE(warning.find("7 entries"), std::string::npos) << warning;
    EXPECT_NE(warning.find("Windows-1250"), std::string::npos) << warning;
    EXPECT_NE(warning.find("KEY_1, KEY_2, KEY_3, KEY_4, KEY_5 and 2 more"), std::string::npos) << warning;
}

TEST(LanguageFileReader, WarningNamesKeysInUtf8AndIsEmptyWithoutCause) {
    EXPECT_EQ(ini::unencodableWarning(ini::readLanguageText("A=\"1\"\n", ini::SymbolTable())), "");

    // The key is narrowed in the entry, to \xA3\xD3D, but the warning has to show it as the UTF-8
    // of the file. This also covers the singular wording for one entry.
    const ini::LanguageFileContent one = ini::readLanguageText("\xC5\x81\xC3\x93"
                                                               "D=\"\xEF\xAC\x81\"\n",
                                                               ini::SymbolTable());
    const std::string warning = ini::unencodableWarning(one);
    EXPECT_NE(warning.find("1 entry holds"), std::string::npos) << warning;
    EXPECT_NE(warning.find("\xC5\x81\xC3\x93"
                           "D."),
              std::string::npos)
        << warning;
}

TEST(LanguageFileReader, MissingOrUnreadableFileThrows) {
    TempDir dir;
    EXPECT_THROW(ini::wczytajzpliku(dir.file("missing.ini"), ini::SymbolTable()), ini::FileError);
    // A folder exists under its name, so a check for existence alone would not catch it; on Linux
    // even opening it can succeed and only reading fails.
    std::filesystem::create_directory(dir.file("folder.ini"));
    EXPECT_THROW(ini::wczytajzpliku(dir.file("folder.ini"), ini::SymbolTable()), ini::FileError);
}

// Real language files: as many entries as lines with a key and a non-empty quoted value.
std::size_t quotedEntryLines(const std::string& path) {
    // Binary mode leaves line ends as they are on each platform, so the \r of a \r\n is removed by
    // hand below.
    std::ifstream in(path, std::ios::binary);
    std::size_t count = 0;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // Matches an equals sign directly followed by a quote. A line such as K = "x" is not
        // counted here although the reader takes it, so this count suits files written as
        // KEY="value". A match at position 0 means there is no key.
        const std::size_t eq = line.find("=\"");
        if (line.empty() || line[0] == ';' || eq == std::string::npos || eq == 0)
            continue;
        const std::size_t close = line.rfind('"');
        // The opening quote is at eq + 1. For K="" eq is 1 and the last quote is at 3, which is
        // not above eq + 2, so the line is not counted; for K="a" it is at 4 and counts. The
        // reader does give an entry for K="", so the two counts agree only on files without empty
        // quoted values.
        if (close > eq + 2)
            ++count;
    }
    return count;
}

TEST(LanguageFileReader, RealJoomlaFilesGiveOneEntryPerQuotedLine) {
    const std::string root = std::string(INI_TESTDATA_DIR) + "/joomla/";
    if (!std::filesystem::is_directory(root))
        GTEST_SKIP() << "no real language files under " << root;
    const struct {
        const char* file;
        std::size_t unencodable;
    } files[] = {
        {"en-GB/admin/com_content.ini", 0}, {"en-GB/admin/com_config.ini", 0}, {"en-GB/site/com_users.ini", 0},
        {"pl-PL/site/com_content.ini", 0},  {"pl-PL/site/com_users.ini", 0},   {"pl-PL/site/com_media.ini", 1},
    };
    for (const auto& f : files) {
        const std::string path = root + f.file;
        SCOPED_TRACE(path);
        const ini::LanguageFileContent content = ini::wczytajzpliku(path, ini::SymbolTable());
        // Keeps the comparison below from passing on two counts that are both near zero.
        EXPECT_GT(content.entries.size(), 10u);
        EXPECT_EQ(content.entries.size(), quotedEntryLines(path));
        EXPECT_EQ(content.unencodableEntries, f.unencodable);
        // A closing quote, a blank and a semicolon inside an entry would mean that a trailing note
        // was not cut off.
        for (const std::string_view entry : content.entries)
            EXPECT_EQ(entry.find("\" ;"), std::string_view::npos) << "a note kept in " << entry;
    }
}

} // namespace
