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

// Starts from a default table, then assign swaps its twenty default lines for the given ones, so a
// test sees the effect of its own pairs and nothing else.
ini::SymbolTable tableOf(Lines lines) {
    ini::SymbolTable table;
    table.assign(std::move(lines));
    return table;
}

// Each letter line is the two UTF-8 bytes of a letter, 0x3D for the equals sign, and the letter's
// single Windows-1250 byte: C4 99 = EA for the e with ogonek. The order matters too, as
// RemoveAndClear takes that line out by its index 2.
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

// The eighteen letters go in as 36 bytes and come out as 18. The en dash E2 80 93 in the second
// text has no pair, so its three bytes pass through unchanged.
TEST(SymbolTable, DefaultTableNarrowsEveryPolishLetterAndLeavesTheRest) {
    const ini::SymbolTable table;
    EXPECT_EQ(table.zamiennaPL("\xC4\x99\xC3\xB3\xC4\x85\xC5\x9B\xC5\x82\xC5\xBC\xC5\xBA\xC4\x87\xC5\x84"
                               "\xC4\x98\xC3\x93\xC4\x84\xC5\x9A\xC5\x81\xC5\xBB\xC5\xB9\xC4\x86\xC5\x83"),
              "\xEA\xF3\xB9\x9C\xB3\xBF\x9F\xE6\xF1\xCA\xD3\xA5\x8C\xA3\xAF\x8F\xC6\xD1");
    // Byte-order marks stay: their lines have no to side.
    EXPECT_EQ(table.zamiennaPL("\xEF\xBB\xBFx=\xE2\x80\x93"), "\xEF\xBB\xBFx=\xE2\x80\x93");
}

// The first pair matches at 0 and at 2 in "aaaaa" and leaves the fifth letter without a partner.
// With "ab=ba" the search goes on behind each inserted "ba", which is why the "ab" formed across
// the two insertions is not found.
TEST(SymbolTable, EveryOccurrenceIsReplaced) {
    std::string seven;
    for (int i = 0; i < 7; ++i)
        seven += "w\xC4\x99";
    EXPECT_EQ(ini::SymbolTable().zamiennaPL("K=" + seven), "K=w\xEAw\xEAw\xEAw\xEAw\xEAw\xEAw\xEA");
    // Left to right without overlapping, going on after the inserted text.
    EXPECT_EQ(tableOf({"aa=x"}).zamiennaPL("aaaaa"), "xxa");
    EXPECT_EQ(tableOf({"ab=ba"}).zamiennaPL("abab"), "baba"); // once: the new "ab" in the middle stays
    // A longer from side matches only as a whole.
    EXPECT_EQ(tableOf({"#d2=\xE6", "#e=Y"}).zamiennaPL("#d3 #d2"), "#d3 \xE6");
}

// A pair whose to side holds its from side would grow a text on its own
// output; it stays in the table's lines but never applies.
TEST(SymbolTable, PairsWhoseToSideHoldsTheFromSideDoNotApply) {
    // Only e=f is left to act, so "abcde" changes in its last letter. The line d==d belongs to the
    // refused ones because its to side is compared after the equals signs are dropped, which
    // leaves "d".
    const ini::SymbolTable table = tableOf({"a=aa", "b=xby", "c=c", "d==d", "e=f"});
    EXPECT_EQ(table.zamiennaPL("abcde"), "abcdf");
    // Refused lines are reported in table order. The default table reports none, so its byte-order
    // mark lines, whose to side is empty, do not count as refused although they change nothing.
    EXPECT_EQ(table.refusedLines(), Lines({"a=aa", "b=xby", "c=c", "d==d"}));
    EXPECT_EQ(table.lines().size(), 5u);
    EXPECT_TRUE(ini::SymbolTable().refusedLines().empty());
}

TEST(SymbolTable, EmptyOrInertTableChangesNothing) {
    // The line holds an x, a blank and a byte-order mark on purpose: any of the inert pairs below
    // that did apply would remove or change one of them and show up.
    const std::string line = "K=\xC4\x99\xEF\xBB\xBF x";
    EXPECT_EQ(tableOf({}).zamiennaPL(line), line);
    // A pair needs text other than blanks on both sides. "=a=x" is split at its first equals sign
    // and so has an empty from side; "x= = " keeps only two blanks once the equals sign in its to
    // side is dropped.
    EXPECT_EQ(tableOf({"", "=", "x=", "=x", " =x", "x= ", "\xEF\xBB\xBF=", "=a=x", "x= = "}).zamiennaPL(line), line);
}

TEST(SymbolTable, TableAppliesOnceInListOrder) {
    // In list order the chain runs through; reversed, only its first step applies.
    const Lines chain = {"a=b", "b=c", "c=d", "d=e", "e=f", "f=g", "g=h"};
    // Each pair works on the text the pair before it left, so a becomes b, then c, and so on to h.
    // In the reversed table a=b comes last, and no later pair is there to pick up the b.
    EXPECT_EQ(tableOf(chain).zamiennaPL("a"), "h");
    EXPECT_EQ(tableOf(Lines(chain.rbegin(), chain.rend())).zamiennaPL("a"), "b");
}

// The split is at the first equals sign. "a==x" gives the to side "=x", applied as "x", and
// "a=b=c" gives "b=c", applied as "bc".
TEST(SymbolTable, ToSideAppliesWithoutItsEqualsSigns) {
    EXPECT_EQ(tableOf({"a==x"}).zamiennaPL("KaK"), "KxK");
    EXPECT_EQ(tableOf({"a=b=c"}).zamiennaPL("KaK"), "KbcK");
}

// There is one mark for each byte of the result, not of the input: four bytes go in here, three
// come out, and so three marks are expected.
TEST(SymbolTable, MarksTheBytesThatCameFromAToSide) {
    std::vector<bool> produced;
    EXPECT_EQ(ini::SymbolTable().substituteMarked("x\xC4\x99y", produced), "x\xEAy");
    EXPECT_EQ(produced, (std::vector<bool>{false, true, false}));

    // A later pair's output over an earlier pair's output, and unchanged bytes around it.
    EXPECT_EQ(tableOf({"a=bb", "bc=XYZ"}).substituteMarked("cacq", produced), "cbXYZq");
    // After a=bb the text is "cbbcq" with marks 0 1 1 0 0. The match of "bc" then takes one
    // produced b and one original c, and all three bytes of XYZ are marked, whatever the bytes
    // they replace were.
    EXPECT_EQ(produced, (std::vector<bool>{false, true, true, true, true, false}));

    // Here the second match swallows the whole output of the first pair and the original c after
    // it, "zbbcz" becoming "zXz", so the marks have to shrink along with the text.
    EXPECT_EQ(tableOf({"a=bb", "bbc=X"}).substituteMarked("zacz", produced), "zXz");
    EXPECT_EQ(produced, (std::vector<bool>{false, true, false}));

    EXPECT_EQ(tableOf({}).substituteMarked("ab", produced), "ab");
    // The vector still holds three marks from the call before. Even a table without pairs must
    // reset it to one false for each byte.
    EXPECT_EQ(produced, (std::vector<bool>{false, false}));
}

// The substitution as documented, byte by byte: each pair in turn, split on
// every visit, each visit rebuilding the text and its marks.
std::string plainSubstitution(const Lines& table, std::string text, std::vector<bool>& produced) {
    produced.assign(text.size(), false);
    for (const std::string& line : table) {
        const std::size_t eq = line.find('=');
        const std::string from = line.substr(0, eq);
        std::string to;
        for (const char c : line.substr(eq + 1))
            if (c != '=')
                to += c;
        // This also skips an empty from side, since find of an empty string gives 0. Without the
        // skip such a pair would match at every position and advance by nothing, and the loop
        // below would not end.
        if (to.find(from) != std::string::npos)
            continue;
        std::string out;
        std::vector<bool> marks;
        for (std::size_t pos = 0; pos < text.size();) {
            // Near the end of the text compare sees fewer bytes than the from side has, which
            // counts as unequal, so no separate length check is needed.
            if (text.compare(pos, from.size(), from) == 0) {
                out += to;
                marks.insert(marks.end(), to.size(), true);
                pos += from.size();
            } else {
                out += text[pos];
                // A byte that is copied keeps the mark an earlier pair gave it; setting false here
                // would lose what came from an earlier to side.
                marks.push_back(produced[pos]);
                ++pos;
            }
        }
        // Text and marks are replaced together once a pair is done, so the next pair reads the
        // full output of this one and the two stay equally long.
        text = out;
        produced = marks;
    }
    return text;
}

TEST(SymbolTable, AgreesWithThePlainSubstitutionOnRandomTables) {
    // A fixed seed makes the engine give the same numbers on each run, so a failing round can be
    // repeated.
    std::mt19937 random(7);
    // Draws a length between the two limits, both included, and fills it from a, b and c. With
    // just three letters, matches, overlaps and pairs that feed each other come up often.
    const auto word = [&](int shortest, int longest) {
        std::string text(std::uniform_int_distribution<int>(shortest, longest)(random), 'a');
        for (char& c : text)
            c = static_cast<char>('a' + std::uniform_int_distribution<int>(0, 2)(random));
        return text;
    };
    for (int round = 0; round < 2000; ++round) {
        // Tables that stay within the growth bound: three pairs of to sides up
        // to four times their from sides, or five of up to twice.
        const bool longSides = round % 2 == 0;
        Lines table;
        // Growth is at most 4 * 4 * 4 = 64 for three long pairs and 2 to the fifth, 32, for five
        // short ones. Neither passes 64, so the table leaves no pair out for growth, which the
        // reference could not follow. The number of pairs is drawn once, before the loop.
        for (int i = std::uniform_int_distribution<int>(1, longSides ? 3 : 5)(random); i > 0; --i)
            table.push_back(word(1, 4) + "=" + word(1, longSides ? 4 : 2));
        const std::string line = word(0, 16);
        std::vector<bool> expectedMarks;
        const std::string expected = plainSubstitution(table, line, expectedMarks);
        std::vector<bool> marks;
        // This call fills the marks that the next assertion compares, so the two must stay in this
        // order.
        ASSERT_EQ(tableOf(table).substituteMarked(line, marks), expected) << testing::PrintToString(table) << line;
        ASSERT_EQ(marks, expectedMarks) << testing::PrintToString(table) << line;
    }
}

// Chains of pairs, a to side feeding a later from side, multiply a text: a
// table whose pairs could make a line more than 64 times longer names them.
TEST(SymbolTable, PairsThatCouldGrowALinePastTheBoundAreNamedAndLeftOut) {
    const std::string thousand = std::string(1000, 'b');
    // The field chain holds the lines overgrowingChain should name, and is empty for a table
    // within the bound. Growth is counted per byte of the from side: 128 bytes for "ab" are 64
    // times. The chain of three gives 8 * 8 * 8 = 512, and "d=x" is not named because it adds no
    // length.
    const struct {
        const char* name;
        Lines lines;
        Lines chain;
    } cases[] = {
        {"default table", ini::SymbolTable::defaultLines(), {}},
        {"entities", {"<=&lt;", ">=&gt;", "\"=&quot;", "&=&amp;x"}, {}},
        {"one pair at the bound", {"a=" + std::string(64, 'b')}, {}},
        {"one pair past it", {"a=" + std::string(65, 'b')}, {"a=" + std::string(65, 'b')}},
        {"a longer from side shares the growth", {"ab=" + std::string(128, 'x')}, {}},
        {"chain of three", {"a=bbbbbbbb", "b=cccccccc", "c=dddddddd"}, {"a=bbbbbbbb", "b=cccccccc", "c=dddddddd"}},
        {"the same pairs in the order that feeds none", {"c=dddddddd", "b=cccccccc", "a=bbbbbbbb"}, {}},
        {"a to side equals signs apart",
         {"a=b=b=b=b=b=b=b=b", "b=cccccccc", "c=dddddddd"},
         {"a=b=b=b=b=b=b=b=b", "b=cccccccc", "c=dddddddd"}},
        {"four lines of a thousand",
         {"a=" + thousand, "b=" + std::string(1000, 'c'), "c=" + std::string(1000, 'd'), "d=x"},
         {"a=" + thousand, "b=" + std::string(1000, 'c'), "c=" + std::string(1000, 'd')}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ini::SymbolTable::overgrowingChain(c.lines), c.chain) << c.name;
        // Whatever the table, substitution stays within the bound.
        const ini::SymbolTable table = tableOf(c.lines);
        // The tables past the bound are used here as well: assign takes them, and the substitution
        // itself must keep to 64 times the line, so "a" may become at most 64 bytes.
        for (const std::string line : {"abcd", "aaaa", "a", "<\">&"})
            EXPECT_LE(table.zamiennaPL(line).size(), 64 * std::string(line).size()) << c.name << " " << line;
    }
}

TEST(SymbolTable, SubstitutionOfARandomTableNeverGrowsALinePastTheBound) {
    std::mt19937 random(64);
    const auto word = [&](int shortest, int longest) {
        std::string text(std::uniform_int_distribution<int>(shortest, longest)(random), 'a');
        for (char& c : text)
            c = static_cast<char>('a' + std::uniform_int_distribution<int>(0, 2)(random));
        return text;
    };
    for (int round = 0; round < 2000; ++round) {
        Lines lines;
        // To sides reach 12 bytes for a from side of one, so two pairs in a row can already give
        // 12 * 12 = 144 times. Many of these tables therefore need pairs left out.
        for (int i = std::uniform_int_distribution<int>(1, 8)(random); i > 0; --i)
            lines.push_back(word(1, 2) + "=" + word(1, 12));
        const ini::SymbolTable table = tableOf(lines);
        const std::string line = word(1, 24);
        ASSERT_LE(table.zamiennaPL(line).size(), 64 * line.size()) << testing::PrintToString(lines) << line;
        // The same pairs go in one by one through addPair, whose answer is ignored on purpose.
        // Whichever pairs it turns down, the lines it did take must hold no chain past the bound.
        // The clear is needed because a new table starts with the default lines.
        ini::SymbolTable built;
        built.clear();
        for (const std::string& pair : lines)
            built.addPair(pair.substr(0, pair.find('=')), pair.substr(pair.find('=') + 1));
        ASSERT_TRUE(ini::SymbolTable::overgrowingChain(built.lines().lines().copied()).empty())
            << testing::PrintToString(lines);
    }
}

// The two sides as handed to addPair, with added telling both what it should return and whether a
// line should appear at the end of the table.
struct AddCase {
    const char* name;
    std::string from;
    std::string to;
    bool added;
};

// GoogleTest finds this by its name and argument type and shows the case name in its messages in
// place of the raw bytes of the struct.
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
    // A refused pair must leave the default lines exactly as they were. An accepted one goes to
    // the end, where it works on the output of all earlier pairs.
    EXPECT_EQ(table.addPair(c.from, c.to), c.added);
    EXPECT_EQ(table.lines().lines(), expected);
}

// "a=b" is refused on either side because it reads as an entry with text around its equals sign,
// while "=a" and "a=" are taken. A from side already in the table is no obstacle either: the new
// line is appended behind the old one. The last case is one byte over 64 times its from side. The
// lambda supplies the test names, which may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    SymbolTable, SymbolTableAdd,
    testing::Values(AddCase{"both_empty", "", "", false}, AddCase{"from_blank", "  ", "y", false},
                    AddCase{"to_blank", "x", " ", false}, AddCase{"from_is_an_entry", "a=b", "x", false},
                    AddCase{"to_is_an_entry", "x", "a=b", false}, AddCase{"from_starts_with_equals", "=a", "x", true},
                    AddCase{"from_ends_with_equals", "a=", "x", true}, AddCase{"plain_pair", "x", "y", true},
                    AddCase{"from_already_there", "\xC4\x99", "e", true},
                    AddCase{"number_sign_is_plain_text", "#d2", "\xE6", true},
                    AddCase{"to_holds_from", "ab", "xaby", false}, AddCase{"to_is_from", "\xC4\x99", "\xC4\x99", false},
                    AddCase{"to_past_the_growth_bound", "x", std::string(65, 'y'), false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SymbolTable, AddedPairsTakePartAsTheirLinesSay) {
    ini::SymbolTable table;
    table.clear();
    ASSERT_TRUE(table.addPair("=a", "x")); // the line =a=x has no from side
    ASSERT_TRUE(table.addPair("a=", "y")); // the line a==y replaces a by y
    ASSERT_TRUE(table.addPair("#d2", "z"));
    // The first equals sign survives since "=a=x" does nothing, although addPair accepted it. Then
    // a becomes y and #d2 becomes z.
    EXPECT_EQ(table.zamiennaPL("=a #d2"), "=y z");
}

TEST(SymbolTable, RemoveAndClear) {
    ini::SymbolTable table;
    // The default table has indexes 0 to 19, so 20 is the first one past its end. The next call
    // passes the largest std::size_t, which is what -1 converts to. Both are ignored.
    table.removeAt(20);
    table.removeAt(static_cast<std::size_t>(-1));
    EXPECT_EQ(table.lines().lines(), ini::SymbolTable::defaultLines());

    table.removeAt(2); // the line of the letter e with ogonek
    EXPECT_EQ(table.lines().size(), 19u);
    // Without its line the first letter keeps both UTF-8 bytes, while the letter after it is still
    // narrowed by the line that moved up.
    EXPECT_EQ(table.zamiennaPL("\xC4\x99\xC3\xB3"), "\xC4\x99\xF3");

    table.clear();
    EXPECT_TRUE(table.lines().empty());
    EXPECT_EQ(table.zamiennaPL("\xC3\xB3"), "\xC3\xB3");
}

class SymbolTableFile : public testing::Test {
protected:
    // The hook is not tied to a fixture object, so it has to be taken off after each test, also
    // after one that failed, or it would go on failing file operations in later tests.
    void TearDown() override { ini::setFileFaultHook({}); }

    TempDir dir;
    // Built from dir, which must therefore stay declared above it. This only names the file; each
    // test decides whether to write it.
    std::string path = dir.file("translation.ini");
};

// A missing file is not an error: reload returns without throwing and keeps even the pair added by
// hand, not just the default lines.
TEST_F(SymbolTableFile, ReloadWithoutTheFileKeepsTheTable) {
    ini::SymbolTable table;
    table.addPair("x", "y");
    const Lines before = table.lines().lines().copied();
    table.reload(path);
    EXPECT_EQ(table.lines().lines(), before);
}

TEST_F(SymbolTableFile, ReloadReplacesTheTableWithTheFileLines) {
    // Mixes CR LF, an empty line, a lone CR, an LF and a last line without an end. The empty line
    // stays in the table as a line of its own.
    dir.write("translation.ini", "a=b\r\n\r\nc=d\re=f\nx=y=z");
    ini::SymbolTable table;
    table.reload(path);
    EXPECT_EQ(table.lines().lines(), (Lines{"a=b", "", "c=d", "e=f", "x=y=z"}));
    // The three pairs turn "ace" into "bdf", and "x=y=z" puts "yz" for x. The Polish letter stays
    // as it is because the file replaces the default lines and is not added to them.
    EXPECT_EQ(table.zamiennaPL("ace x \xC4\x99"), "bdf yz \xC4\x99");
}

TEST_F(SymbolTableFile, FailedReloadKeepsTheTable) {
    dir.write("translation.ini", "a=b\r\n");
    // The hook's result is an error number for the operation to fail with, and 0 lets it run. Only
    // reading fails here, so the file is there but its content cannot be had.
    ini::setFileFaultHook(
        [](ini::FileOperation op, const std::string&) { return op == ini::FileOperation::Read ? EIO : 0; });
    ini::SymbolTable table;
    EXPECT_THROW(table.reload(path), ini::FileError);
    EXPECT_EQ(table.lines().lines(), ini::SymbolTable::defaultLines());
    EXPECT_EQ(table.zamiennaPL("\xC5\x82"), "\xB3");
}

TEST_F(SymbolTableFile, FileOverTheBoundIsRefusedAndTheTableKept) {
    // Each limit is tried at its last allowed value and one past it. A file of newlines alone has
    // as many empty lines as bytes. "=x" adds two bytes, so maxFileBytes - 2 fills the limit
    // exactly and maxFileBytes - 1 goes over it by one.
    const struct {
        const char* name;
        std::string bytes;
        bool refused;
    } cases[] = {
        {"most lines", std::string(ini::SymbolTable::maxFileLines, '\n'), false},
        {"a line more", std::string(ini::SymbolTable::maxFileLines + 1, '\n'), true},
        {"most bytes", std::string(ini::SymbolTable::maxFileBytes - 2, 'y') + "=x", false},
        {"a byte more", std::string(ini::SymbolTable::maxFileBytes - 1, 'y') + "=x", true},
    };
    for (const auto& c : cases) {
        dir.write("translation.ini", c.bytes);
        ini::SymbolTable table;
        if (c.refused) {
            try {
                table.reload(path);
                // Reached only if reload did not throw. ADD_FAILURE records the failure without
                // leaving the test, so the remaining cases still run.
                ADD_FAILURE() << c.name;
            } catch (const ini::FileError& error) {
                EXPECT_NE(std::string(error.what()).find("4096 lines or 1 MiB"), std::string::npos) << error.what();
            }
            EXPECT_EQ(table.lines().lines(), ini::SymbolTable::defaultLines()) << c.name;
        } else {
            EXPECT_NO_THROW(table.reload(path)) << c.name;
            EXPECT_NE(table.lines().lines(), ini::SymbolTable::defaultLines()) << c.name;
        }
    }
}

TEST_F(SymbolTableFile, FileWhosePairsCouldGrowALinePastTheBoundIsRefusedNamingThem) {
    // Each pair feeds the next, so one a could become 1000 to the fourth bytes. Unlike assign,
    // which takes such lines and leaves pairs out when applying them, reload turns down the whole
    // file.
    dir.write("translation.ini", "a=" + std::string(1000, 'b') + "\r\nb=" + std::string(1000, 'c') +
                                     "\r\nc=" + std::string(1000, 'd') + "\r\nd=" + std::string(1000, 'e') + "\r\n");
    ini::SymbolTable table;
    try {
        table.reload(path);
        ADD_FAILURE() << "the table was taken";
    } catch (const ini::FileError& error) {
        // Each pair is shown by its first 40 bytes, here the two of "a=" and 38 more, followed by
        // an ellipsis in UTF-8, so long lines do not flood the message.
        EXPECT_EQ(std::string(error.what()),
                  "The symbol table \"" + path + "\" was not used: the pairs \"a=" + std::string(38, 'b') +
                      "\xE2\x80\xA6\", \"b=" + std::string(38, 'c') + "\xE2\x80\xA6\", \"c=" + std::string(38, 'd') +
                      "\xE2\x80\xA6\", \"d=" + std::string(38, 'e') +
                      "\xE2\x80\xA6\" together could make a line more than 64 times longer; the table in use was kept");
    }
    EXPECT_EQ(table.lines().lines(), ini::SymbolTable::defaultLines());
    EXPECT_EQ(table.zamiennaPL("abcd"), "abcd");
}

TEST_F(SymbolTableFile, SaveWritesEveryLineWithCrLfAndReloadsTheSame) {
    ini::SymbolTable table;
    table.addPair("x", "y");
    table.save(path);
    std::string expected;
    for (const std::string_view line : table.lines())
        expected += std::string(line) + "\r\n";
    EXPECT_EQ(readBytes(path), expected);

    ini::SymbolTable other;
    // Empties the default lines first, so that what is compared below can only have come from the
    // file.
    other.clear();
    other.reload(path);
    EXPECT_EQ(other.lines().lines(), table.lines().lines());

    // A table without lines is saved as a file of zero bytes, not as a single line end.
    table.clear();
    table.save(path);
    EXPECT_EQ(readBytes(path), "");
}

} // namespace
