// The line splitter, which hands lines on as views, against a plain splitter
// that goes byte by byte, on random bytes rich in line ends and end marks.

#include "io/text_lines.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// Goes through the bytes with two flags: lineOpen tells whether the current line has begun,
// skipToLf whether an end mark has cut it off. A line is stored at its end, and at the end of the
// bytes only if one is open.
Lines plainSplit(const std::string& bytes, ini::LoneCr loneCr) {
    Lines lines;
    std::string line;
    bool lineOpen = false;
    bool skipToLf = false;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        const bool crLf = c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n';
        if (c == '\n' || (c == '\r' && !crLf && loneCr == ini::LoneCr::EndsLine)) {
            lines.push_back(line);
            line.clear();
            lineOpen = skipToLf = false;
        } else if (c == '\r') {
            // A dropped lone CR adds no byte but still opens the line, so "\r" alone gives one
            // empty line. The CR of a CR LF changes nothing, as the LF that follows ends the line.
            lineOpen = lineOpen || !crLf;
        } else if (skipToLf) {
        } else if (c == '\x1a') {
            // At the start of a line the mark ends the whole text; later it only hides the rest of
            // that line.
            if (!lineOpen)
                return lines;
            skipToLf = true;
        } else {
            line += c;
            lineOpen = true;
        }
    }
    if (lineOpen)
        lines.push_back(line);
    return lines;
}

TEST(TextLines, ViewsAgreeWithThePlainSplitterOnRandomBytes) {
    std::mt19937 random(1250);
    // Five different bytes in texts of up to 14 make line ends and marks meet often.
    const std::string bytes = "ab\r\n\x1a";
    for (int round = 0; round < 3000; ++round) {
        std::string text(std::uniform_int_distribution<std::size_t>(0, 14)(random), 'a');
        for (char& c : text)
            c = bytes[std::uniform_int_distribution<std::size_t>(0, bytes.size() - 1)(random)];
        for (const auto loneCr : {ini::LoneCr::Dropped, ini::LoneCr::EndsLine}) {
            Lines visited;
            // The views are copied into strings at once, so the comparison does not depend on how
            // long they stay valid.
            ini::forEachTextLine(text, loneCr, [&](std::string_view line) { visited.emplace_back(line); });
            ASSERT_EQ(visited, plainSplit(text, loneCr)) << testing::PrintToString(text);
            ASSERT_EQ(ini::splitTextLines(text, loneCr), visited) << testing::PrintToString(text);
        }
    }
}

} // namespace
