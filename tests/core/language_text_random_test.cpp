// A whole file is read with buffers kept from line to line: nothing of one
// line may reach the next. Random files read whole against each of their
// lines read alone.

#include "langfile/language_file_reader.h"
#include "symbols/symbol_table.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

TEST(LanguageText, WholeFileReadsAsItsLinesAlone) {
    std::mt19937 random(1620);
    // Polish letters the table narrows, one a pair of the table below makes
    // longer, broken and unencodable sequences, quotes, notes and NUL.
    const std::vector<std::string> pieces = {"K",
                                             "EY",
                                             "=",
                                             "\"",
                                             " ",
                                             ";",
                                             "; note",
                                             "\xC5\x82",
                                             "\xC4\x99\xC4\x99",
                                             "\xC3\xB3",
                                             "x",
                                             std::string(1, '\0'),
                                             "\xE2\x80\x93",
                                             "\xE2\x80\x8B",
                                             "\xC5",
                                             "\x82",
                                             "#",
                                             "\t",
                                             "\xEF\xBB\xBF"};
    ini::SymbolTable table;
    table.addPair("x", "\xC5\x81\xC5\x81");
    for (int round = 0; round < 300; ++round) {
        std::vector<std::string> lines(std::uniform_int_distribution<std::size_t>(1, 12)(random));
        std::string text;
        for (auto& line : lines) {
            for (std::size_t n = std::uniform_int_distribution<std::size_t>(0, 10)(random); n > 0; --n)
                line += pieces[std::uniform_int_distribution<std::size_t>(0, pieces.size() - 1)(random)];
            text += line + "\n";
        }
        // The leading byte-order mark of a file is dropped; a line alone keeps it.
        if (text.starts_with("\xEF\xBB\xBF"))
            continue;
        std::vector<std::string> expected;
        std::size_t expectedUnencodable = 0;
        for (const auto& line : lines) {
            bool unencodable = false;
            std::string entry = ini::readLanguageLine(line, table, unencodable);
            if (entry.empty())
                continue;
            expected.push_back(entry);
            expectedUnencodable += unencodable ? 1 : 0;
        }
        const ini::LanguageFileContent content = ini::readLanguageText(text, table);
        ASSERT_EQ(content.entries, expected) << testing::PrintToString(text);
        ASSERT_EQ(content.unencodableEntries, expectedUnencodable) << testing::PrintToString(text);
    }
}

} // namespace
