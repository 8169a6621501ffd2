/*
 * Checks how raw file bytes are cut into lines and how lines are put back into bytes. A table of
 * small inputs runs through the text splitter with both treatments of a lone CR and through the
 * list splitter, so the differences between the three stand side by side. The other direction is
 * covered by joinCrLf, which builds one string, and writeCrLf, which hands the same bytes to a
 * callback in pieces. The joined string serves as the reference for the pieces.
 */
#include "entry/line_store.h"
#include "io/text_lines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace std::string_literals;
using Lines = std::vector<std::string>;

// One content read three ways: as a text file with a lone CR dropped, as a
// text file where it ends the line, and as a list file.
struct SplitCase {
    const char* name;
    std::string bytes;
    Lines text;
    Lines textCrEndsLine;
    Lines list;
};

// Makes GoogleTest print the case name, which stays readable where the bytes hold NUL or control
// characters.
void PrintTo(const SplitCase& c, std::ostream* os) {
    *os << c.name;
}

class LineRules : public testing::TestWithParam<SplitCase> {};

TEST_P(LineRules, Split) {
    const SplitCase& c = GetParam();
    EXPECT_EQ(ini::splitTextLines(c.bytes, ini::LoneCr::Dropped), c.text);
    EXPECT_EQ(ini::splitTextLines(c.bytes, ini::LoneCr::EndsLine), c.textCrEndsLine);
    EXPECT_EQ(ini::splitListLines(c.bytes), c.list);
}

// In "cr_cr_lf" the first CR is alone and the second belongs to the LF: dropped, it leaves "a" and
// "b"; ending a line, it adds an empty one between them. In "eof_mark_after_lone_cr" the dropped
// CR leaves the line open, so the mark hides only "b" and "c" still comes; where the CR ends the
// line, the mark stands at a line start and ends the text. Some literals are split because a hex
// escape would take in a following a, b or c.
INSTANTIATE_TEST_SUITE_P(
    TextLines, LineRules,
    testing::Values(SplitCase{"empty", "", {}, {}, {}}, SplitCase{"lf", "a\nb\n", {"a", "b"}, {"a", "b"}, {"a", "b"}},
                    SplitCase{"cr_lf", "a\r\nb\r\n", {"a", "b"}, {"a", "b"}, {"a", "b"}},
                    SplitCase{"no_final_break", "a\r\nb", {"a", "b"}, {"a", "b"}, {"a", "b"}},
                    SplitCase{"only_a_break", "\r\n", {""}, {""}, {""}},
                    SplitCase{
                        "empty_line_in_the_middle", "a\r\n\r\nb\r\n", {"a", "", "b"}, {"a", "", "b"}, {"a", "", "b"}},
                    SplitCase{"empty_last_line", "a\n\n", {"a", ""}, {"a", ""}, {"a", ""}},
                    SplitCase{"lone_cr_inside", "a\rb\n", {"ab"}, {"a", "b"}, {"a", "b"}},
                    SplitCase{"lone_cr_at_end", "a\r", {"a"}, {"a"}, {"a"}},
                    SplitCase{"lf_cr", "a\n\rb", {"a", "b"}, {"a", "", "b"}, {"a", "", "b"}},
                    SplitCase{"cr_cr_lf", "a\r\r\nb", {"a", "b"}, {"a", "", "b"}, {"a", "", "b"}},
                    // Text lines keep NUL bytes (the lists cut them); a list file ends at the first one.
                    SplitCase{"nul", "a\0b\nc\n"s, {"a\0b"s, "c"}, {"a\0b"s, "c"}, {"a"}},
                    SplitCase{"nul_first", "\0a\n"s, {"\0a"s}, {"\0a"s}, {}},
                    // 0x1A marks the end of a text file; list files hold it as a byte.
                    SplitCase{"eof_mark_first",
                              "\x1a"
                              "a\n",
                              {},
                              {},
                              {"\x1a"
                               "a"}},
                    SplitCase{"eof_mark_at_line_start",
                              "a\n\x1a"
                              "b\nc\n",
                              {"a"},
                              {"a"},
                              {"a",
                               "\x1a"
                               "b",
                               "c"}},
                    SplitCase{"eof_mark_inside_line",
                              "ab\x1a"
                              "cd\r\ne\n",
                              {"ab", "e"},
                              {"ab", "e"},
                              {"ab\x1a"
                               "cd",
                               "e"}},
                    SplitCase{"eof_mark_after_lone_cr",
                              "a\r\x1a"
                              "b\nc",
                              {"a", "c"},
                              {"a"},
                              {"a",
                               "\x1a"
                               "b",
                               "c"}},
                    SplitCase{"eof_mark_skips_to_lf_past_lone_cr",
                              "a\x1a"
                              "b\rc\nd",
                              {"a", "d"},
                              {"a", "c", "d"},
                              {"a\x1a"
                               "b",
                               "c", "d"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TextLines, JoinEndsEveryLineWithCrLf) {
    EXPECT_EQ(ini::joinCrLf({}), "");
    // A list with one empty line must differ from an empty list, so the end is written after every
    // line and not just between lines.
    EXPECT_EQ(ini::joinCrLf({""}), "\r\n");
    EXPECT_EQ(ini::joinCrLf({"a", "", "b"}), "a\r\n\r\nb\r\n");
}

// Written in pieces, the same bytes as joined, whatever sizes the lines have
// around the megabyte the pieces are gathered to; of short lines, each piece
// but the last is at least that large.
TEST(TextLines, WrittenInPiecesTheLinesAreTheJoinedBytes) {
    constexpr std::size_t megabyte = std::size_t{1} << 20;
    // With its CR LF the line of megabyte - 2 fills a piece exactly, and the one of a full
    // megabyte runs over by two bytes. The 300,000 short lines make 11 bytes each, 3,300,000 in
    // all, more than three times the piece size.
    const std::vector<std::vector<std::string>> lists = {
        {},
        {"", "a"},
        {std::string(megabyte - 2, 'a'), "b", std::string(megabyte, 'c'), "d"},
        {std::string(10, 'a'), std::string(3 * megabyte, 'b'), "c"},
        std::vector<std::string>(300'000, "KEY=value"),
    };
    for (const auto& lines : lists) {
        std::vector<std::string> pieces;
        // Each piece is copied as it arrives, so the check does not rely on the view after the
        // callback has returned.
        ini::writeCrLf(ini::LineStore(lines), [&](std::string_view piece) { pieces.emplace_back(piece); });
        // The least size is asked for only where all lines are under 100 bytes. For the empty list
        // all_of is true, but there is no piece to check.
        const bool shortLines = std::all_of(lines.begin(), lines.end(), [&](const auto& l) { return l.size() < 100; });
        std::string written;
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            written += pieces[i];
            // The last piece holds whatever is left and may be smaller.
            if (shortLines && i + 1 < pieces.size())
                EXPECT_GE(pieces[i].size(), megabyte);
        }
        // On a failure the number of lines names the list.
        EXPECT_EQ(written, ini::joinCrLf(lines)) << lines.size() << " lines";
    }
}

} // namespace
