#include "dictionary/dictionary_file.h"
#include "entry/entry_list.h"
#include "entry/line_store.h"
#include "history/edit_history.h"
#include "io/text_lines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

bool liesIn(std::string_view line, std::string_view text) {
    return line.data() >= text.data() && line.data() + line.size() <= text.data() + text.size();
}

// A long session of edits against a plain vector of strings: the list holds
// what the vector holds after every change, and its dead bytes never outgrow
// its live ones by more than the little left unpacked.
TEST(LineStore, EditsKeepTheLinesAndDeadBytesStayBounded) {
    std::mt19937 random(18);
    ini::EntryList list;
    Lines model;
    const auto lineOf = [&](std::size_t length) {
        std::string line = "K" + std::to_string(random() % 1000) + "=";
        line.append(length, static_cast<char>('a' + random() % 26));
        return line;
    };
    for (int step = 0; step < 20000; ++step) {
        const unsigned what = random() % 10;
        if (what < 3 || model.empty()) {
            const std::string line = lineOf(random() % 120);
            model.push_back(line);
            list.append(line);
        } else if (what < 8) {
            const std::size_t pos = random() % model.size();
            model[pos] = lineOf(random() % 120);
            list.replace(pos, model[pos]);
        } else {
            const std::size_t pos = random() % model.size();
            model.erase(model.begin() + static_cast<std::ptrdiff_t>(pos));
            list.remove(pos);
        }
        ASSERT_LE(list.lines().deadBytes(), std::max<std::size_t>(list.lines().liveBytes(), 4096)) << "step " << step;
    }
    EXPECT_EQ(list.lines(), model);
}

// A line replaced by another line of the same list, or appended from it,
// is copied before any packing moves the bytes it is read from.
TEST(LineStore, LinesOfTheListItselfGoInWhole) {
    Lines model;
    for (int i = 0; i < 64; ++i)
        model.push_back(std::to_string(i) + "=" + std::string(200, static_cast<char>('a' + i % 26)));
    ini::EntryList list(model);
    for (std::size_t i = 0; i < 2000; ++i) {
        const std::size_t pos = i % model.size();
        const std::size_t from = (i * 7 + 3) % model.size();
        model[pos] = model[from];
        list.replace(pos, list[from]);
    }
    model.push_back(model[5]);
    list.append(list[5]);
    EXPECT_EQ(list.lines(), model);
}

// Appends and inserts leave every line where it is, so a view taken before
// them reads the same bytes after.
TEST(LineStore, ViewsOutliveAppends) {
    ini::EntryList list(Lines{"b=2", "d=4"});
    list.setSorted();
    const std::string_view first = list[0];
    for (int i = 0; i < 5000; ++i)
        list.append("c" + std::to_string(i) + "=" + std::string(40, 'v'));
    list.appendAll(Lines{"a=1", "e=5"});
    EXPECT_EQ(list[1].data(), first.data());
    EXPECT_EQ(first, "b=2");

    // What a NUL cuts off the new lines is more than the whole list holds: the
    // list's own lines stay where they are all the same.
    list.appendAll(Lines{"f=6" + std::string(1, '\0') + std::string(1'000'000, 'x')});
    EXPECT_EQ(list[1].data(), first.data());
    EXPECT_EQ(list.lines().back(), "f=6");
}

TEST(LineStore, ACopyHoldsItsOwnBytesInOneBlock) {
    ini::LineStore lines{"a=1", "b=2"};
    lines.push_back(std::string(5000, 'z'));
    const ini::LineStore copy = lines;
    lines.replace(0, "changed");
    EXPECT_EQ(copy, (Lines{"a=1", "b=2", std::string(5000, 'z')}));
    EXPECT_EQ(copy.blockCount(), 1u);
    EXPECT_FALSE(liesIn(copy[2], lines[2]));
}

// A list file's lines stay in the bytes read; a dictionary keeps its file's
// bytes where its lines are read as they stand, and packs them where most
// were converted.
TEST(LineStore, ReadLinesStayInTheBytesRead) {
    std::string bytes = "a=1\r\nb=2\nc=3\r" + std::string(100, 'd') + "=4";
    const std::string_view read = bytes;
    const ini::LineStore lines = ini::listLinesIn(std::move(bytes));
    EXPECT_EQ(lines, (Lines{"a=1", "b=2", "c=3", std::string(100, 'd') + "=4"}));
    EXPECT_EQ(lines.blockCount(), 1u);
    for (const std::string_view line : lines)
        EXPECT_TRUE(liesIn(line, read));

    struct Case {
        const char* name;
        std::string bytes;
        Lines lines;
        bool inTheFile; // every line lies in the bytes read
    };
    const std::string value(1000, 'w');
    const std::vector<Case> cases = {
        {"earlier format", "A=" + value + "\r\nB=\xB3" + value + "\r\n", {"A=" + value, "B=\xB3" + value}, true},
        {"escape format, lines in list form",
         std::string(ini::dictionaryFormatLine) + "\r\nA=\\u{0410}" + value + "\r\n",
         {"A=\\u{0410}" + value},
         true},
        {"UTF-8 of another script",
         std::string(ini::utf8FormatLine) + "\r\nA=\xD0\x90\xD0\x91\xD0\x92\r\nB=\xCE\xA9\r\n",
         {"A=\\u{0410}\\u{0411}\\u{0412}", "B=\\u{03A9}"},
         false},
    };
    for (const Case& c : cases) {
        std::string file = c.bytes;
        const std::string_view held = file;
        const ini::DictionaryRead dictionary = ini::dictionaryFromBytes(std::move(file));
        EXPECT_EQ(dictionary.lines, c.lines) << c.name;
        EXPECT_EQ(dictionary.lines.blockCount(), 1u) << c.name;
        EXPECT_EQ(liesIn(dictionary.lines[0], held), c.inTheFile) << c.name;
        if (!c.inTheFile)
            EXPECT_EQ(dictionary.lines.deadBytes(), 0u) << c.name << ": the file's bytes are dropped";
    }
}

// Lines taken out as strings: any of them, in any order, from written and
// adopted blocks, the empty ones too; the store is left empty.
TEST(LineStore, LinesTakenAsStringsAreTheChosenOnesInTheirOrder) {
    ini::LineStore lines;
    std::string text = "A=adopted\nB=also";
    const std::string_view adopted = lines.adopt(std::move(text));
    lines.pushHeld(adopted.substr(0, 9));
    Lines expected = {"A=adopted"};
    for (int i = 0; i < 3000; ++i) { // written into blocks that grow
        expected.push_back("K" + std::to_string(i) + "=" + std::string(static_cast<std::size_t>(i % 40), 'v'));
        lines.push_back(expected.back());
    }
    lines.push_back("");
    expected.push_back("");
    lines.pushHeld(adopted.substr(10));
    expected.push_back("B=also");
    ASSERT_GT(lines.blockCount(), 3u);
    std::mt19937 random(18);
    std::vector<std::size_t> positions(expected.size());
    for (std::size_t i = 0; i < positions.size(); ++i)
        positions[i] = i;
    std::shuffle(positions.begin(), positions.end(), random);
    positions.resize(positions.size() / 2);
    positions.push_back(expected.size() - 2); // the empty line
    ini::LineStore copy = lines;              // one block
    Lines chosen;
    for (const std::size_t pos : positions)
        chosen.push_back(expected[pos]);
    EXPECT_EQ(lines.takeStrings(positions), chosen);
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(lines.heldBytes(), 0u);

    std::vector<std::size_t> inOrder(expected.size());
    for (std::size_t i = 0; i < inOrder.size(); ++i)
        inOrder[i] = i;
    EXPECT_EQ(copy.takeStrings(inOrder), expected);
}

// Clearing a list hands its storage to the history and undo hands it back:
// the lines come back in the very bytes they had. Undoing a bulk add and
// doing it again gives the added lines back the same way.
TEST(LineStore, TheHistoryTakesAWholeListOverWithoutACopy) {
    Lines many;
    for (int i = 0; i < 1000; ++i)
        many.push_back("K" + std::to_string(i) + "=" + std::string(30, 'v'));
    ini::EntryList list(many);
    ini::EditHistory history(list);
    const char* first = list[0].data();

    history.begin("clear", {});
    list.clear();
    history.end({});
    EXPECT_TRUE(list.empty());
    history.undo();
    EXPECT_EQ(list[0].data(), first);
    history.redo();
    EXPECT_TRUE(list.empty());
    history.undo();
    EXPECT_EQ(list.lines(), many);

    history.begin("add", {});
    list.appendAll(Lines{"X=1", "Y=" + std::string(40, 'y')});
    history.end({});
    history.undo();
    EXPECT_EQ(list.lines(), many);
    history.redo();
    EXPECT_EQ(list.size(), many.size() + 2);
    EXPECT_EQ(list[list.size() - 1], "Y=" + std::string(40, 'y'));
    EXPECT_EQ(list[0].data(), first);
}

} // namespace
