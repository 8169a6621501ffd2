// The list form of a text: Windows-1250 bytes with an escape for each
// character the code page lacks, and database.ini in that form or in the
// earlier one without escapes.

#include "dictionary/dictionary_file.h"
#include "encoding/list_text.h"
#include "encoding/windows1250.h"
#include "io/text_lines.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// One text in its two spellings. BothWays converts each row in both directions, so a row belongs
// here only if the conversions undo each other exactly. The name ends up in the test's name, so it
// has to be unique and made of letters, digits and underscores.
struct FormCase {
    const char* name;
    std::string utf8;
    std::string text; // its list form
};

// GoogleTest finds this by argument-dependent lookup, so a failing case shows its name instead of
// a dump of the struct's bytes.
void PrintTo(const FormCase& c, std::ostream* os) {
    *os << c.name;
}

class ListForm : public testing::TestWithParam<FormCase> {};

TEST_P(ListForm, BothWays) {
    const FormCase& c = GetParam();
    EXPECT_EQ(ini::utf8ToListText(c.utf8), c.text);
    EXPECT_EQ(ini::listTextToUtf8(c.text), c.utf8);
}

INSTANTIATE_TEST_SUITE_P(
    ListText, ListForm,
    testing::Values(FormCase{"ascii", "KEY=a b", "KEY=a b"},
                    FormCase{"code_page_letters", "\xC5\x82\xC3\xB3\xE2\x80\x93\xE2\x82\xAC", "\xB3\xF3\x96\x80"},
                    FormCase{"undefined_byte_character", "\xC2\x81", "\x81"},
                    FormCase{"arrow",
                             "a\xE2\x86\x92"
                             "b",
                             "a\\u{2192}b"},
                    FormCase{"zero_width_space_and_ligature", "\xE2\x80\x8B\xEF\xAC\x81", "\\u{200B}\\u{FB01}"},
                    FormCase{"five_digits", "\xF0\x9F\x98\x80", "\\u{1F600}"},
                    FormCase{"six_digits", "\xF4\x8F\xBF\xBF", "\\u{10FFFF}"},
                    FormCase{"two_byte_character", "\xCE\xA9", "\\u{03A9}"},
                    FormCase{"escape_spelled_out", "\\u{2192}", "\\u{005C}u{2192}"},
                    FormCase{"escape_of_a_backslash_spelled_out", "\\u{005C}", "\\u{005C}u{005C}"},
                    FormCase{"backslashes_before_it", "\\\\u{", "\\\\u{005C}u{"},
                    FormCase{"backslash_u_without_brace", "\\u2192 \\ \\u", "\\u2192 \\ \\u"},
                    FormCase{"backslash_then_outside_character", "\\\xE2\x86\x92", "\\\\u{2192}"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ListText, OnlyTheFormsTheProgramWritesAreEscapes) {
    // Each text misses one rule of the form: the closing brace, at least four digits, upper-case
    // digits, no leading zero beyond four digits, a character the code page lacks (0041 and 00E9
    // are in it), no surrogate, nothing above 10FFFF, no empty braces and no space. All are plain
    // ASCII, so when they are not taken for escapes they convert to themselves.
    for (const std::string text : {"\\u{2192", "\\u{219}", "\\u{2192a}", "\\u{21a2}", "\\u{02192}", "\\u{0041}",
                                   "\\u{00E9}", "\\u{D800}", "\\u{110000}", "\\u{1234567}", "\\u{}", "\\u{ 2192}"}) {
        EXPECT_FALSE(ini::escapeAt(text, 0)) << text;
        EXPECT_EQ(ini::listTextToUtf8(text), text);
        EXPECT_FALSE(ini::holdsOutsideCharacter(text)) << text;
    }
    // An escaped backslash is an escape but no outside character. The first text counts only
    // because a real arrow follows its spelled-out one.
    EXPECT_TRUE(ini::holdsOutsideCharacter("a\\u{005C}u{2192}\\u{2192}"));
    EXPECT_FALSE(ini::holdsOutsideCharacter("a\\u{005C}u{2192}"));
}

// Random texts from pieces that meet at every edge of the form.
std::string randomText(std::mt19937& random, const std::vector<std::string>& pieces) {
    std::string text;
    // The count is drawn once, in the loop's initializer, and may be 0, so empty texts are tried
    // too. Both bounds of the distribution are inclusive, hence size() - 1; an empty list of
    // pieces would make that wrap around.
    for (std::size_t n = std::uniform_int_distribution<std::size_t>(0, 12)(random); n > 0; --n)
        text += pieces[std::uniform_int_distribution<std::size_t>(0, pieces.size() - 1)(random)];
    return text;
}

TEST(ListText, EveryUtf8TextComesBackAsItWas) {
    // The seed is fixed, so a failing round comes up again on the next run with the same standard
    // library.
    std::mt19937 random(2192);
    // The first pieces are fragments of an escape, so a random text can spell one out: "\", "u",
    // "{", "2192", "}" in a row must come back as those eight characters and not as an arrow.
    const std::vector<std::string> utf8Pieces = {"\\",
                                                 "u",
                                                 "{",
                                                 "}",
                                                 "2192",
                                                 "005C",
                                                 "FB01",
                                                 "a",
                                                 "=",
                                                 "\xE2\x86\x92",
                                                 "\xE2\x80\x8B",
                                                 "\xEF\xAC\x81",
                                                 "\xF0\x9F\x98\x80",
                                                 "\xC4\x85",
                                                 "\xE2\x80\x93",
                                                 "\xC2\x81",
                                                 "\xCE\xA9",
                                                 std::string(1, '\0')};
    for (int round = 0; round < 20000; ++round) {
        const std::string utf8 = randomText(random, utf8Pieces);
        const std::string text = ini::utf8ToListText(utf8);
        ASSERT_EQ(ini::listTextToUtf8(text), utf8) << testing::PrintToString(utf8);
        ASSERT_EQ(ini::utf8ToListText(ini::listTextToUtf8(text)), text) << testing::PrintToString(utf8);
    }
    // Every character there is, alone and after a backslash and "u".
    for (char32_t c = 1; c <= 0x10FFFF; c += c < 0x3000 ? 1 : 97) {
        // Surrogates have no UTF-8 form. Below 0x3000 the loop goes through the codes one by one,
        // from there on in steps of 97.
        if (c >= 0xD800 && c <= 0xDFFF)
            continue;
        std::string utf8 = "\\u";
        ini::appendUtf8(utf8, c);
        ASSERT_EQ(ini::listTextToUtf8(ini::utf8ToListText(utf8)), utf8) << std::hex << static_cast<unsigned>(c);
    }
}

// The converters write whole runs and two-byte letters into a buffer; a
// character at a time, with the primitives, gives the same bytes. A marked
// byte (marks, when given) stands for its Windows-1250 character, and so
// does each byte of a character it is part of.
std::string listTextOneByOne(std::string_view utf8, std::string_view marks = {}) {
    // True if a single byte of the range is marked. Empty marks mean that nothing is marked;
    // otherwise marks must be as long as the text, since substr throws when pos lies past the end.
    const auto marked = [&](std::size_t pos, std::size_t length) {
        return !marks.empty() && marks.substr(pos, length).find_first_not_of('\0') != std::string_view::npos;
    };
    std::string text;
    for (std::size_t pos = 0; pos < utf8.size();) {
        // A character is taken whole only if it decodes and none of its bytes is marked. Otherwise
        // one byte goes in as a Windows-1250 character and the next byte is judged afresh. With C4
        // 85 and only 85 marked, C4 goes in as a byte, then 85 does, because it decodes to nothing
        // on its own.
        if (const auto sequence = ini::decodeUtf8(utf8, pos); sequence && !marked(pos, sequence->length)) {
            ini::appendListCharacter(text, sequence->character);
            pos += sequence->length;
        } else {
            ini::appendListByte(text, utf8[pos++]);
        }
    }
    return text;
}

std::string utf8OneByOne(std::string_view text) {
    std::string utf8;
    for (std::size_t pos = 0; pos < text.size();) {
        if (const auto escape = ini::escapeAt(text, pos)) {
            ini::appendUtf8(utf8, escape->character);
            pos += escape->length;
        } else {
            // Where char is signed, a byte such as B3 is negative; the cast makes it 179.
            ini::appendUtf8(utf8, ini::windows1250ToUnicode(static_cast<unsigned char>(text[pos++])));
        }
    }
    return utf8;
}

TEST(ListText, ConvertersGiveWhatOneCharacterAtATimeGives) {
    std::mt19937 random(1049);
    // Some pieces are broken UTF-8: a lone lead byte, a sequence cut short, the overlong C0 80,
    // FF. Neighbours can also complete each other: a piece ending in D0 followed by the piece 80
    // makes the valid character D0 80.
    const std::vector<std::string> pieces = {"\\",
                                             "u",
                                             "{",
                                             "}",
                                             "0410",
                                             "005C",
                                             "\\u{0410}",
                                             "\\u{005C}",
                                             "\\u{03A9}",
                                             "\\u{00E9}",
                                             "\\u{1F600}",
                                             "a",
                                             "=",
                                             "\xD0\x90",
                                             "\xD0\xB0\xD0",
                                             "\xCE\xA9",
                                             "\xC4\x85",
                                             "\xC0\x80",
                                             "\xE2\x86\x92",
                                             "\xE2\x82",
                                             "\xF0\x9F\x98\x80",
                                             "\x80",
                                             "\xB3",
                                             "\xFF",
                                             "\xDF",
                                             "\\u"};
    for (int round = 0; round < 20000; ++round) {
        const std::string utf8 = randomText(random, pieces);
        ASSERT_EQ(ini::utf8ToListText(utf8), listTextOneByOne(utf8)) << testing::PrintToString(utf8);
        // Bytes that are no UTF-8 are Windows-1250 ones: the same texts as list text.
        ASSERT_EQ(ini::listTextToUtf8(utf8), utf8OneByOne(utf8)) << testing::PrintToString(utf8);
        ASSERT_EQ(ini::isListForm(utf8), ini::utf8ToListText(ini::listTextToUtf8(utf8)) == utf8)
            << testing::PrintToString(utf8);
        const std::string text = ini::utf8ToListText(utf8);
        ASSERT_TRUE(ini::isListForm(text)) << testing::PrintToString(text);
        // Marked bytes, as a symbol table's, alone, in runs and cutting characters.
        std::string marks(utf8.size(), '\0');
        // About one byte in four is marked, and marks keeps the length of utf8, as
        // listTextOneByOne needs.
        for (char& mark : marks)
            mark = std::uniform_int_distribution<int>(0, 3)(random) == 0 ? '\1' : '\0';
        // Both conversions below use this buffer, so the second also shows that nothing of the
        // marked result is left over.
        std::string buffer;
        ASSERT_EQ(ini::utf8ToListTextIn(buffer, utf8, marks), listTextOneByOne(utf8, marks))
            << testing::PrintToString(utf8) << testing::PrintToString(marks);
        ASSERT_EQ(ini::utf8ToListTextIn(buffer, utf8), text) << testing::PrintToString(utf8);
        // Appended after a text, a brace may make its last backslash an escape.
        for (const std::string before : {"", "K=", "\\", "\\u", "a\\u"}) {
            std::string appended = ini::utf8ToListText(before);
            ini::appendUtf8AsListText(appended, utf8);
            ASSERT_EQ(appended, listTextOneByOne(before + utf8)) << testing::PrintToString(before + utf8);
            std::string asUtf8 = before;
            // This direction does not look back: text is decoded on its own, and what asUtf8
            // already holds stays as it is, even if the two together would spell an escape.
            ini::appendListTextAsUtf8(asUtf8, text);
            ASSERT_EQ(asUtf8, before + utf8OneByOne(text)) << testing::PrintToString(before + utf8);
        }
    }
}

// Whatever an earlier version stored (any bytes: typed text, raw UTF-8 its
// reader left, a spelled-out escape) reads as the same characters it always
// stood for, and after a save and a load stays the same again.
TEST(DictionaryFile, EveryLineOfTheEarlierFormatReadsAsItAlwaysDid) {
    std::mt19937 random(1250);
    const std::vector<std::string> bytePieces = {
        "\\",       "u",    "{",         "}",         "2192",         "005C",
        "K",        "=",    "\\u{2192}", "\\u{005C}", "\xE2\x86\x92", "\xE2\x80\x8B",
        "\xC5\x82", "\xB3", "\x81",      "\x1A",      "\xFF",         "\\u{"};
    for (int round = 0; round < 3000; ++round) {
        Lines stored(std::uniform_int_distribution<std::size_t>(1, 6)(random));
        for (std::string& line : stored)
            line = randomText(random, bytePieces);
        // With the format line in front, the lines would be read as the escape format, whose
        // escapes do stand for characters.
        if (stored.front() == ini::dictionaryFormatLine)
            continue;
        const Lines lines = ini::dictionaryFromFile(stored).copied();
        ASSERT_EQ(lines.size(), stored.size());
        for (std::size_t i = 0; i < lines.size(); ++i)
            ASSERT_EQ(ini::listTextToUtf8(lines[i]), ini::windows1250ToUtf8(stored[i]))
                << testing::PrintToString(stored[i]);

        Lines saved = lines;
        // A save is imitated in memory. Without the format line, a list with escapes would be read
        // back as the earlier format and its backslashes escaped once more.
        if (ini::needsFormatLine(lines))
            saved.insert(saved.begin(), std::string(ini::dictionaryFormatLine));
        ASSERT_EQ(ini::dictionaryFromFile(saved), lines);
    }
}

TEST(DictionaryFile, EscapesGoToTheFileBehindTheFormatLineAndBack) {
    TempDir dir;
    const std::string path = dir.file("database.ini");
    const Lines plain = {"A=a\xB3", "B=\\u2192"};
    ini::saveDictionaryFile(path, plain);
    EXPECT_EQ(readBytes(path), "A=a\xB3\r\nB=\\u2192\r\n"); // the earlier format, byte for byte
    EXPECT_EQ(ini::loadDictionaryFile(path), plain);

    const Lines escaped = {"A=a\\u{2192}", "B=\\u{005C}u{2192}"};
    ini::saveDictionaryFile(path, escaped);
    EXPECT_EQ(readBytes(path), std::string(ini::dictionaryFormatLine) + "\r\nA=a\\u{2192}\r\nB=\\u{005C}u{2192}\r\n");
    EXPECT_EQ(ini::loadDictionaryFile(path), escaped);

    // Written by hand in another spelling behind the format line: plain text.
    dir.write("database.ini", std::string(ini::dictionaryFormatLine) + "\r\nA=\\u{2192}\r\nB=\\u{21a2}\r\n");
    // The first line is already in list form and stays. The lower-case digits of the second make
    // it no escape, so its backslash is escaped on loading.
    EXPECT_EQ(ini::loadDictionaryFile(path), (Lines{"A=\\u{2192}", "B=\\u{005C}u{21a2}"}));
}

} // namespace
