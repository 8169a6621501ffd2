// The English layout of the translated file: the English file's lines in
// their order, comments and blank lines kept, each entry's value translated,
// and Joomla reading the same strings from it as from the sorted layout.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "command_run.h"
#include "joomla_reader.h"
#include "php_batch.h"

namespace {

namespace fs = std::filesystem;

// Splits at "\r\n", "\n" or a lone "\r", and drops the endings, so files with different line ends
// compare line by line. "a\r\n\r\nb" gives "a", "" and "b". An ending at the very end of the text
// adds no empty line, and a last line without an ending still counts.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string::npos)
            end = text.size();
        lines.push_back(text.substr(start, end - start));
        // "\r\n" has to be stepped over as one ending, or each such line would be followed by a
        // false empty one. When no ending was found, end is the text's size; compare accepts that
        // position, and start moves past the size, which ends the loop.
        start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
    return lines;
}

// What stands before the equals sign, blanks trimmed; empty for a line without one or a comment.
std::string keyOf(const std::string& line) {
    const std::size_t eq = line.find('=');
    // An empty key tells expectEnglishLines to compare the whole line rather than its key.
    if (eq == std::string::npos || line.starts_with(';'))
        return {};
    const std::size_t first = line.find_first_not_of(" \t");
    const std::size_t last = line.find_last_not_of(" \t", eq - 1);
    // With nothing but blanks before the equals sign, first stops at eq or is already there, so
    // the key is empty. This also covers eq == 0, where eq - 1 wraps round and last is found
    // somewhere after the sign.
    return first >= eq ? std::string() : line.substr(first, last - first + 1);
}

// Checks that written holds english's lines in order: comments and blank lines as they stand, each
// entry's line with its key; a line the English lacks may only be a plural form of the key before it.
void expectEnglishLines(const std::string& englishPath, const std::string& writtenPath) {
    const std::vector<std::string> english = linesOf(readBytes(englishPath));
    const std::vector<std::string> written = linesOf(readBytes(writtenPath));
    std::size_t at = 0;
    // The key of the English line just passed. It turns empty after a comment or a blank line, so
    // added plural forms are accepted only directly below their entry.
    std::string entryKey;
    for (const std::string& line : english) {
        const std::string key = keyOf(line);
        // Passes over plural forms that only the translation has. With N_ITEMS just passed and
        // OPEN next in the English, a written N_ITEMS_1 is skipped; if the English has N_ITEMS_1
        // itself, the last condition stops the loop so that the line is compared.
        while (at < written.size() && !entryKey.empty() && keyOf(written[at]).starts_with(entryKey + "_") &&
               keyOf(written[at]) != key)
            ++at;
        // Guards the indexing below. A failed ASSERT leaves only this function, so the calling
        // test goes on to its next file.
        ASSERT_LT(at, written.size()) << writtenPath << " ends before the English line " << line;
        if (key.empty())
            EXPECT_EQ(written[at], line) << writtenPath;
        else
            EXPECT_EQ(keyOf(written[at]), key) << writtenPath << ": " << written[at];
        entryKey = key;
        ++at;
    }
    // Without this, a written file that repeats or appends lines at its end would pass.
    EXPECT_EQ(at, written.size()) << writtenPath << " has lines after the English ones";
}

TEST(EnglishLayout, KeepsTheEnglishLinesAroundTranslatedValues) {
    TempDir program;
    TempDir work;
    fs::create_directories(work.file("en-GB"));
    fs::create_directories(work.file("pl-PL"));
    // The last line has no line ending on purpose, and OPEN has a comment behind its value: the
    // expected text below ends LEFT with "\r\n" and has no "; why".
    const std::string english = "; Keep this string on top\r\n"
                                "SAVE=\"Save\"\r\n"
                                "\r\n"
                                "; @deprecated 6.0\r\n"
                                "N_ITEMS=\"%d items\"\r\n"
                                "OPEN=\"Open\" ; why\r\n"
                                "LEFT=\"Left\"";
    work.write("en-GB/com_x.ini", english);
    // LEFT is not translated here, so its English value must come through. N_ITEMS_1 is a form the
    // English lacks, and it must land right after N_ITEMS. These lines end in "\n", but the result
    // is expected with "\r\n" throughout.
    work.write("pl-PL/com_x.ini", "SAVE=\"Zapisz\"\nN_ITEMS=\"%d element\xC3\xB3w\"\nN_ITEMS_1=\"Jeden element\"\n"
                                  "OPEN=\"Otw\xC3\xB3rz\"\n");
    ASSERT_EQ(runIn(program, {"learn", "--source", work.file("en-GB"), work.file("pl-PL")}).status, 0);
    const CommandRun translate =
        runIn(program, {"translate", "--layout", "english", "--out", work.file("out"), work.file("en-GB")});
    ASSERT_EQ(translate.status, 0) << translate.err;
    EXPECT_EQ(readBytes(work.file("out/com_x.ini")), "; Keep this string on top\r\n"
                                                     "SAVE=\"Zapisz\"\r\n"
                                                     "\r\n"
                                                     "; @deprecated 6.0\r\n"
                                                     "N_ITEMS=\"%d element\xC3\xB3w\"\r\n"
                                                     "N_ITEMS_1=\"Jeden element\"\r\n"
                                                     "OPEN=\"Otw\xC3\xB3rz\"\r\n"
                                                     "LEFT=\"Left\"\r\n");
}

TEST(EnglishLayout, SortedStaysTheDefaultAndOtherLayoutsAreRefused) {
    TempDir program;
    TempDir work;
    // B stands before A, so the order A, B in the output can only come from sorting.
    const std::string source = work.write("com_x.ini", "; comment\nB=\"b\"\nA=\"a\"\n");
    const CommandRun sorted = runIn(program, {"translate", "--out", work.file("out"), source});
    ASSERT_EQ(sorted.status, 0) << sorted.err;
    const std::string text = readBytes(work.file("out/com_x.ini"));
    EXPECT_NE(text.find("A=\"a\"\r\nB=\"b\"\r\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("; comment"), std::string::npos) << text;

    const CommandRun wrong = runIn(program, {"translate", "--layout", "file", "--out", work.file("out2"), source});
    // A wrong option value ends with 2, where a path that fails gives 1, and it must be refused
    // before the output folder is made.
    EXPECT_EQ(wrong.status, 2);
    EXPECT_NE(wrong.err.find("--layout"), std::string::npos) << wrong.err;
    EXPECT_FALSE(fs::exists(work.file("out2")));
}

TEST(EnglishLayout, RealFilesLoadInJoomlaAsTheSortedOnesDo) {
    const fs::path english = fs::path(INI_TESTDATA_DIR) / "joomla/en-GB";
    const fs::path polish = fs::path(INI_TESTDATA_DIR) / "joomla/pl-PL";
    if (!fs::is_directory(english) || !fs::is_directory(polish))
        GTEST_SKIP() << "no Joomla pack under " INI_TESTDATA_DIR;
    if (!joomla::available())
        GTEST_SKIP() << "php is not installed; the check needs it to read files as Joomla does";
    TempDir program;
    TempDir sorted;
    TempDir inOrder;
    ASSERT_EQ(runIn(program, {"learn", "--recursive", polish.string()}).status, 0);
    const CommandRun bySort = runIn(program, {"translate", "--recursive", "--out", sorted.path(), english.string()});
    ASSERT_EQ(bySort.status, 0) << bySort.err;
    const CommandRun byEnglish =
        runIn(program, {"translate", "--recursive", "--layout", "english", "--out", inOrder.path(), english.string()});
    ASSERT_EQ(byEnglish.status, 0) << byEnglish.err;

    std::vector<std::string> relative;
    // The iterator's order is unspecified. That does no harm, because both halves of paths are
    // built from this one list.
    for (const auto& item : fs::recursive_directory_iterator(english))
        if (item.is_regular_file() && item.path().extension() == ".ini")
            relative.push_back(item.path().lexically_relative(english).string());
    ASSERT_FALSE(relative.empty());
    // The sorted files come first, then those in the English layout, in the same order. File i is
    // therefore loaded[i] in one layout and loaded[relative.size() + i] in the other.
    std::vector<std::string> paths;
    for (const std::string& name : relative)
        paths.push_back(sorted.file(name));
    for (const std::string& name : relative)
        paths.push_back(inOrder.file(name));
    const auto loaded = php::loadAll(paths);
    // The loop below indexes up to paths.size() - 1, so a short answer has to stop the test here.
    ASSERT_EQ(loaded.size(), paths.size()) << "php did not answer for every file";
    for (std::size_t i = 0; i < relative.size(); ++i) {
        SCOPED_TRACE(relative[i]);
        ASSERT_TRUE(loaded[i].has_value()) << "Joomla refuses the sorted file";
        ASSERT_TRUE(loaded[relative.size() + i].has_value()) << "Joomla refuses the file in the English layout";
        // Whole sets of strings are compared, so a key lost or added by one layout fails as well
        // as a changed value.
        EXPECT_EQ(*loaded[relative.size() + i], *loaded[i]);
        expectEnglishLines((english / relative[i]).string(), inOrder.file(relative[i]));
    }
}

} // namespace
