// The symbol table: its default lines, the substitution, the Add rule of its
// window, and translation.ini.

#include "io/file_error.h"
#include "io/file_system.h"
#include "symbols/symbol_table.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

ini::SymbolTable tableOf(Lines lines) {
    ini::SymbolTable table;
    table.assign(std::move(lines));
    return table;
}

TEST(SymbolTable, DefaultLinesAreTheByteOrderMarksAndTheEighteenPolishLetters) {
    const Lines expected = {
        "\xEF\xBB\xBF\x78\x3D", "\xEF\xBB\xBF\x3D", "\xC4\x99\x3D\xEA", "\xC3\xB3\x3D\xF3", "\xC4\x85\x3D\xB9",
        "\xC5\x9B\x3D\x9C",     "\xC5\x82\x3D\xB3", "\xC5\xBC\x3D\xBF", "\xC5\xBA\x3D\x9F", "\xC4\x87\x3D\xE6",
        "\xC5\x84\x3D\xF1",     "\xC4\x98\x3D\xCA", "\xC3\x93\x3D\xD3", "\xC4\x84\x3D\xA5", "\xC5\x9A\x3D\x8C",
        "\xC5\x81\x3D\xA3",     "\xC5\xBB\x3D\xAF", "\xC5\xB9\x3D\x8F", "\xC4\x86\x3D\xC6", "\xC5\x83\x3D\xD1",
    };
    EXPECT_EQ(ini::SymbolTable::defaultLines(), expected);
    EXPECT_EQ(ini::SymbolTable().lines().lines(), expected);
}

TEST(SymbolTable, DefaultTableNarrowsEveryPolishLetterAndLeavesTheRest) {
    const ini::SymbolTable table;
    EXPECT_EQ(table.zamiennaPL("\xC4\x99\xC3\xB3\xC4\x85\xC5\x9B\xC5\x82\xC5\xBC\xC5\xBA\xC4\x87\xC5\x84"
                               "\xC4\x98\xC3\x93\xC4\x84\xC5\x9A\xC5\x81\xC5\xBB\xC5\xB9\xC4\x86\xC5\x83"),
              "\xEA\xF3\xB9\x9C\xB3\xBF\x9F\xE6\xF1\xCA\xD3\xA5\x8C\xA3\xAF\x8F\xC6\xD1");
    // Byte-order marks stay: their lines have no to side.
    EXPECT_EQ(table.zamiennaPL("\xEF\xBB\xBFx=\xE2\x80\x93"), "\xEF\xBB\xBFx=\xE2\x80\x93");
}

TEST(SymbolTable, EveryOccurrenceIsReplaced) {
    std::string seven;
    for (int i = 0; i < 7; ++i)
        seven += "w\xC4\x99";
    EXPECT_EQ(ini::SymbolTable().zamiennaPL("K=" + seven), "K=w\xEAw\xEAw\xEAw\xEAw\xEAw\xEAw\xEA");
    // Left to right without overlapping, going on after the inserted text.
    EXPECT_EQ(tableOf({"aa=x"}).zamiennaPL("aaaaa"), "xxa");
    EXPECT_EQ(tableOf({"a=aa"}).zamiennaPL("a"), std::string(64, 'a')); // doubled in each of six passes
    EXPECT_EQ(tableOf({"ab=ba"}).zamiennaPL("abab"), "bbaa");           // baba, then bbaa, then no match
}

TEST(SymbolTable, EmptyOrInertTableChangesNothing) {
    const std::string line = "K=\xC4\x99\xEF\xBB\xBF x";
    EXPECT_EQ(tableOf({}).zamiennaPL(line), line);
    EXPECT_EQ(tableOf({"", "=", "x=", "=x", " =x", "x= ", "\xEF\xBB\xBF=", "=a=x", "x= = "}).zamiennaPL(line), line);
}

TEST(SymbolTable, ChainedPairsApplyInListOrderWithinAPass) {
    // In list order the chain runs through in one pass; reversed, each of the
    // six passes moves one step.
    const Lines chain = {"a=b", "b=c", "c=d", "d=e", "e=f", "f=g", "g=h"};
    EXPECT_EQ(tableOf(chain).zamiennaPL("a"), "h");
    EXPECT_EQ(tableOf(Lines(chain.rbegin(), chain.rend())).zamiennaPL("a"), "g");
}

TEST(SymbolTable, ToSideAppliesWithoutItsEqualsSigns) {
    EXPECT_EQ(tableOf({"a==x"}).zamiennaPL("KaK"), "KxK");
    EXPECT_EQ(tableOf({"a=b=c"}).zamiennaPL("KaK"), "KbcK");
}

TEST(SymbolTable, MarksTheBytesThatCameFromAToSide) {
    std::vector<bool> produced;
    EXPECT_EQ(ini::SymbolTable().substituteMarked("x\xC4\x99y", produced), "x\xEAy");
    EXPECT_EQ(produced, (std::vector<bool>{false, true, false}));

    // A later pair's output over an earlier pair's output, and unchanged bytes around it.
    EXPECT_EQ(tableOf({"a=bb", "bc=XYZ"}).substituteMarked("cacq", produced), "cbXYZq");
    EXPECT_EQ(produced, (std::vector<bool>{false, true, true, true, true, false}));

    EXPECT_EQ(tableOf({"a=bb", "bbc=X"}).substituteMarked("zacz", produced), "zXz");
    EXPECT_EQ(produced, (std::vector<bool>{false, true, false}));

    EXPECT_EQ(tableOf({}).substituteMarked("ab", produced), "ab");
    EXPECT_EQ(produced, (std::vector<bool>{false, false}));
}

// The substitution as documented, with nothing spared: six full passes, each
// pair split on every visit, each visit rebuilding the text and its marks.
std::string plainSubstitution(const Lines& table, std::string text, std::vector<bool>& produced) {
    produced.assign(text.size(), false);
    for (int pass = 0; pass < 6; ++pass) {
        for (const std::string& line : table) {
            const std::size_t eq = line.find('=');
            const std::string from = line.substr(0, eq);
            std::string to;
            for (const char c : line.substr(eq + 1))
                if (c != '=')
                    to += c;
            std::string out;
            std::vector<bool> marks;
            for (std::size_t pos = 0; pos < text.size();) {
                if (text.compare(pos, from.size(), from) == 0) {
                    out += to;
                    marks.insert(marks.end(), to.size(), true);
                    pos += from.size();
                } else {
                    out += text[pos];
                    marks.push_back(produced[pos]);
                    ++pos;
                }
            }
            text = out;
            produced = marks;
        }
    }
    return text;
}

TEST(SymbolTable, AgreesWithThePlainSubstitutionOnRandomTables) {
    std::mt19937 random(7);
    const auto word = [&](int shortest, int longest) {
        std::string text(std::uniform_int_distribution<int>(shortest, longest)(random), 'a');
        for (char& c : text)
            c = static_cast<char>('a' + std::uniform_int_distribution<int>(0, 2)(random));
        return text;
    };
    for (int round = 0; round < 500; ++round) {
        Lines table;
        for (int i = std::uniform_int_distribution<int>(1, 5)(random); i > 0; --i)
            table.push_back(word(1, 2) + "=" + word(1, 3));
        const std::string line = word(0, 12);
        std::vector<bool> expectedMarks;
        const std::string expected = plainSubstitution(table, line, expectedMarks);
        std::vector<bool> marks;
        ASSERT_EQ(tableOf(table).substituteMarked(line, marks), expected) << testing::PrintToString(table) << line;
        ASSERT_EQ(marks, expectedMarks) << testing::PrintToString(table) << line;
    }
}

struct AddCase {
    const char* name;
    std::string from;
    std::string to;
    bool added;
};

void PrintTo(const AddCase& c, std::ostream* os) {
    *os << c.name;
}

class SymbolTableAdd : public testing::TestWithParam<AddCase> {};

TEST_P(SymbolTableAdd, AppendsOnlyWhenNeitherSideIsBlankOrAnEntry) {
    const AddCase& c = GetParam();
    ini::SymbolTable table;
    Lines expected = ini::SymbolTable::defaultLines();
    if (c.added)
        expected.push_back(c.from + "=" + c.to);
    EXPECT_EQ(table.addPair(c.from, c.to), c.added);
    EXPECT_EQ(table.lines().lines(), expected);
}

INSTANTIATE_TEST_SUITE_P(
    SymbolTable, SymbolTableAdd,
    testing::Values(AddCase{"both_empty", "", "", false}, AddCase{"from_blank", "  ", "y", false},
                    AddCase{"to_blank", "x", " ", false}, AddCase{"from_is_an_entry", "a=b", "x", false},
                    AddCase{"to_is_an_entry", "x", "a=b", false}, AddCase{"from_starts_with_equals", "=a", "x", true},
                    AddCase{"from_ends_with_equals", "a=", "x", true}, AddCase{"plain_pair", "x", "y", true},
                    AddCase{"from_already_there", "\xC4\x99", "e", true},
                    AddCase{"number_sign_is_plain_text", "#d2", "\xE6", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SymbolTable, AddedPairsTakePartAsTheirLinesSay) {
    ini::SymbolTable table;
    table.clear();
    ASSERT_TRUE(table.addPair("=a", "x")); // the line =a=x has no from side
    ASSERT_TRUE(table.addPair("a=", "y")); // the line a==y replaces a by y
    ASSERT_TRUE(table.addPair("#d2", "z"));
    EXPECT_EQ(table.zamiennaPL("=a #d2"), "=y z");
}

TEST(SymbolTable, RemoveAndClear) {
    ini::SymbolTable table;
    table.removeAt(20);
    table.removeAt(static_cast<std::size_t>(-1));
    EXPECT_EQ(table.lines().lines(), ini::SymbolTable::defaultLines());

    table.removeAt(2); // the line of the letter e with ogonek
    EXPECT_EQ(table.lines().size(), 19u);
    EXPECT_EQ(table.zamiennaPL("\xC4\x99\xC3\xB3"), "\xC4\x99\xF3");

    table.clear();
    EXPECT_TRUE(table.lines().empty());
    EXPECT_EQ(table.zamiennaPL("\xC3\xB3"), "\xC3\xB3");
}

class SymbolTableFile : public testing::Test {
protected:
    void TearDown() override { ini::setFileFaultHook({}); }

    TempDir dir;
    std::string path = dir.file("translation.ini");
};

TEST_F(SymbolTableFile, ReloadWithoutTheFileKeepsTheTable) {
    ini::SymbolTable table;
    table.addPair("x", "y");
    const Lines before = table.lines().lines();
    table.reload(path);
    EXPECT_EQ(table.lines().lines(), before);
}

TEST_F(SymbolTableFile, ReloadReplacesTheTableWithTheFileLines) {
    dir.write("translation.ini", "a=b\r\n\r\nc=d\re=f\nx=y=z");
    ini::SymbolTable table;
    table.reload(path);
    EXPECT_EQ(table.lines().lines(), (Lines{"a=b", "", "c=d", "e=f", "x=y=z"}));
    EXPECT_EQ(table.zamiennaPL("ace x \xC4\x99"), "bdf yz \xC4\x99");
}

TEST_F(SymbolTableFile, FailedReloadKeepsTheTable) {
    dir.write("translation.ini", "a=b\r\n");
    ini::setFileFaultHook(
        [](ini::FileOperation op, const std::string&) { return op == ini::FileOperation::Read ? EIO : 0; });
    ini::SymbolTable table;
    EXPECT_THROW(table.reload(path), ini::FileError);
    EXPECT_EQ(table.lines().lines(), ini::SymbolTable::defaultLines());
    EXPECT_EQ(table.zamiennaPL("\xC5\x82"), "\xB3");
}

TEST_F(SymbolTableFile, SaveWritesEveryLineWithCrLfAndReloadsTheSame) {
    ini::SymbolTable table;
    table.addPair("x", "y");
    table.save(path);
    std::string expected;
    for (const std::string& line : table.lines())
        expected += line + "\r\n";
    EXPECT_EQ(readBytes(path), expected);

    ini::SymbolTable other;
    other.clear();
    other.reload(path);
    EXPECT_EQ(other.lines().lines(), table.lines().lines());

    table.clear();
    table.save(path);
    EXPECT_EQ(readBytes(path), "");
}

} // namespace
