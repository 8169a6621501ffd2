// Random files and tables: a whole file is read with buffers kept from line to
// line, so nothing of one line may reach the next; and whatever pairs the
// reader leaves to the narrowing, an entry reads as if every pair applied.

#include "encoding/list_text.h"
#include "encoding/windows1250.h"
#include "langfile/language_file_reader.h"
#include "symbols/symbol_table.h"

#include <gtest/gtest.h>

#include <optional>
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

// The reader's narrowing as its rule says: a byte a pair put there stands for
// its Windows-1250 character, a well-formed UTF-8 character read from the file
// becomes its character, and any other byte stands for itself.
std::string substitutedAndNarrowed(const ini::SymbolTable& table, const std::string& value) {
    std::vector<bool> produced;
    const std::string text = table.substituteMarked(value, produced);
    std::string out;
    for (std::size_t pos = 0; pos < text.size();) {
        const auto sequence = produced[pos] ? std::nullopt : ini::decodeUtf8(text, pos);
        bool fromTable = false;
        for (std::size_t i = pos; sequence && i < pos + sequence->length; ++i)
            fromTable |= produced[i];
        if (!sequence || fromTable) {
            ini::appendListByte(out, text[pos++]);
        } else {
            ini::appendListCharacter(out, sequence->character);
            pos += sequence->length;
        }
    }
    return out;
}

TEST(LanguageText, LettersLeftToTheNarrowingReadAsIfEveryPairApplied) {
    std::mt19937 random(2049);
    // Letters and their bytes, lead and continuation bytes alone, plain text
    // short and long, the brace that makes a backslash before it an escape, and a
    // character the code page lacks.
    const std::vector<std::string> pieces = {"\xC4\x85",   "\xC5\xB9", "\xC5\x9B", "\xC3\xB3",    "\xE2\x80\x9E",
                                             "\xC4",       "\xC5",     "\xE2",     "\x85",        "\x9B",
                                             "\xB9",       "\x80",     "\x8F",     "a",           "b",
                                             "plain text", "{",        "\\u",      "\xE2\x80\x8B"};
    const auto piece = [&] { return pieces[std::uniform_int_distribution<std::size_t>(0, pieces.size() - 1)(random)]; };
    for (int round = 0; round < 3000; ++round) {
        // The default pairs, some gone, and a few of any pieces in between.
        std::vector<std::string> lines;
        for (const std::string& line : ini::SymbolTable::defaultLines()) {
            if (random() % 4 == 0)
                lines.push_back(piece() + "=" + piece() + (random() % 2 ? piece() : ""));
            if (random() % 3 != 0)
                lines.push_back(line);
        }
        ini::SymbolTable table;
        table.assign(lines);
        std::string value;
        for (std::size_t n = std::uniform_int_distribution<std::size_t>(1, 8)(random); n > 0; --n)
            value += piece();
        bool unencodable = false;
        ASSERT_EQ(ini::readLanguageLine("K=" + value, table, unencodable), "K=" + substitutedAndNarrowed(table, value))
            << testing::PrintToString(lines) << testing::PrintToString(value);
    }
}

} // namespace
