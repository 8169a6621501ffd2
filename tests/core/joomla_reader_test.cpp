// The Joomla load check: hand cases for the verdicts a translator meets, and
// the reader against PHP's own parse_ini_file on every real file, every trap
// file and thousands of generated files (lines of typical pieces, and
// noise of the bytes that matter).

#include "langfile/joomla_reader.h"

#include "joomla_reader.h"
#include "php_batch.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// One file given as bytes and the verdict expected for it. The last two fields matter for a
// refused file only; cases that load fill them with 0 and an empty string.
struct LoadCase {
    const char* name;
    std::string bytes;
    bool loads;
    // Counted from 1.
    std::size_t line; // of the refusal
    // A piece the reason must contain, not its whole text, so the wording around it may change.
    const char* reasonHolds;
};

// GoogleTest finds this by its name and the argument's type, which is why it sits in the namespace
// of LoadCase. Without it a failing case would be printed as the raw bytes of the struct.
void PrintTo(const LoadCase& c, std::ostream* out) {
    *out << c.name;
}

class JoomlaLoadCases : public testing::TestWithParam<LoadCase> {};

// A refusal has to be right three times over: the verdict, the line, and a reason that names the
// trouble.
TEST_P(JoomlaLoadCases, VerdictLineAndReason) {
    const LoadCase& c = GetParam();
    const ini::JoomlaReading reading = ini::readAsJoomla(c.bytes);
    EXPECT_EQ(reading.loads, c.loads);
    if (!c.loads) {
        EXPECT_EQ(reading.line, c.line);
        EXPECT_NE(reading.reason.find(c.reasonHolds), std::string::npos) << reading.reason;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, JoomlaLoadCases,
    testing::Values(LoadCase{"plain", "A=\"x\"\nB=\"y\"\n", true, 0, ""},
                    LoadCase{"value_over_two_lines", "A=\"x\"\nB=\"one\ntwo\"\nC=\"z\"\n", false, 3,
                             "value of B (line 2) runs over two lines"},
                    LoadCase{"reserved_key", "A=\"x\"\nNULL=\"y\"\n", false, 2, "words PHP reserves"},
                    LoadCase{"reserved_key_any_case", "yes=\"y\"\n", false, 1,
                             "the key \"yes\" is one of the words PHP reserves"},
                    LoadCase{"key_with_brace", "; c\nKEY{X}=\"v\"\n", false, 2, "\"KEY\" is followed by '{'"},
                    LoadCase{"key_with_bang", "KEY!=\"v\"\n", false, 1, "'!'"},
                    LoadCase{"no_key", "=\"v\"\n", false, 1, "no key"},
                    LoadCase{"unclosed_section", "[group\nA=\"v\"\n", false, 1, "section"},
                    LoadCase{"only_comments", "; a\n; b\n", false, 1, "no strings"},
                    LoadCase{"crlf_line_count", "A=\"x\"\r\n\r\nB{=\"y\"\r\n", false, 3, "'{'"},
                    LoadCase{"cr_line_count", "A=\"x\"\r\rB(=\"y\"\r", false, 3, "'('"}),
    [](const testing::TestParamInfo<LoadCase>& info) { return std::string(info.param.name); });

TEST(JoomlaReader, StringsAsThePageGetsThem) {
    // Each line carries its own trap: a byte order mark before the first key with escaped quotes
    // in its value, a semicolon inside quotes, an indented key whose bare value is cut at the
    // semicolon, and a key with no value, which still counts as a string.
    const ini::JoomlaReading reading =
        ini::readAsJoomla("\xEF\xBB\xBFONE=\"say \\\"hi\\\"\" ; note\nTWO = \"a; b\"\n  THREE=plain; cut\nFOUR=\n");
    // These two stop the test on failure, since the lines below index into the strings.
    ASSERT_TRUE(reading.loads);
    ASSERT_EQ(reading.strings.size(), 4u);
    EXPECT_EQ(reading.strings[0].key, "ONE");
    EXPECT_EQ(reading.strings[0].value, "say \"hi\"");
    EXPECT_EQ(reading.strings[1].value, "a; b");
    EXPECT_EQ(reading.strings[2].key, "THREE");
    EXPECT_EQ(reading.strings[2].value, "plain");
    EXPECT_EQ(reading.strings[3].value, "");
    EXPECT_EQ(reading.strings[3].line, 4u);
}

// Read in binary, so that no platform turns "\r\n" into "\n" before the reader counts lines. A
// file that cannot be opened gives an empty string.
std::string fileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Lines built from the pieces where PHP's reader has its rules.
std::string generatedFile(std::mt19937& random) {
    // Reserved words stand here alone, in other case, with blanks around them and as the start of
    // longer names, beside keys with characters that PHP gives a meaning, brackets, a byte pair
    // above ASCII, and no key at all.
    static const std::vector<std::string> keys = {
        "KEY",     "A_B",    "yes",      "Yes ",   "NONE",      "no",    "nothing", "TRUE_LABEL",  "null",
        " NULL x", "KEY{X}", "K(1)",     "K!",     "  KEY",     "\tKEY", "# note",  "KEY.A:B*C-D", "123",
        "K'Q'",    "K%S",    "K~",       "K&",     "K|",        "K^",    "K$",      "\"K\"",       "K]",
        "KEY[]",   "KEY[a]", "KEY[ b ]", "MY KEY", "K\xC5\xBB", "",      " "};
    static const std::vector<std::string> equals = {"=", " = ", "\t=\t", "=  ", "=="};
    static const std::vector<std::string> values = {"\"v\"",
                                                    "\"a; b\"",
                                                    "\"v\" ; note",
                                                    "\"v\"; x \"y\"",
                                                    "\"open",
                                                    "close\"",
                                                    ";note",
                                                    "a;b",
                                                    "\"a\\\"b\"",
                                                    std::string("\"a\0b\""),
                                                    std::string(1, '\0'),
                                                    "\"",
                                                    "",
                                                    " ",
                                                    "\"\"",
                                                    "plain text",
                                                    "\"a\" \"b\"",
                                                    "'q'",
                                                    "${X}",
                                                    "\"C:\\\\\"",
                                                    "true",
                                                    "a=b",
                                                    "\"%s %d\"",
                                                    "x\ty",
                                                    "\"tab\t\"\t"};
    // "\n" is listed twice to be drawn twice as often as each other end.
    static const std::vector<std::string> ends = {"\n", "\n", "\r\n", "\r", "\n\n", " \n", "\t;c\n"};
    static const std::vector<std::string> others = {
        "; comment", "[section]", "[sec] KEY2=\"v\"", "[open", "[]", "]", "\"", "  ", ";", "=", "{", "\t"};
    // The distribution includes both its bounds, hence the size less one; an empty list would wrap
    // around and must not be passed.
    auto pick = [&random](const std::vector<std::string>& from) {
        return from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(random)];
    };
    // About one file in 21 starts with a byte order mark.
    std::string file = std::uniform_int_distribution<int>(0, 20)(random) == 0 ? "\xEF\xBB\xBF" : "";
    const int lines = std::uniform_int_distribution<int>(1, 6)(random);
    for (int i = 0; i < lines; ++i) {
        // One line in five is a comment, a section or a stray piece instead of a key with its
        // value.
        if (std::uniform_int_distribution<int>(0, 4)(random) == 0)
            file += pick(others);
        else
            file += pick(keys) + pick(equals) + pick(values);
        // Lines in between always get an end; the last one goes without it one time in four, so
        // that files stopping in the middle of a line are tried as well.
        if (i + 1 < lines || std::uniform_int_distribution<int>(0, 3)(random) > 0)
            file += pick(ends);
    }
    return file;
}

// Bytes drawn from those PHP's reader treats apart, in any order.
std::string noiseFile(std::mt19937& random) {
    // The zero byte is added as a char, because a string made from a literal ends at the first
    // zero.
    static const std::string bytes = std::string("AK_=\"\";\n\r[] \t{'\\YESnul$~x") + '\0';
    std::string file;
    // The length, 1 to 40 bytes, is drawn once, before the first byte.
    for (int n = std::uniform_int_distribution<int>(1, 40)(random); n > 0; --n)
        file += bytes[std::uniform_int_distribution<std::size_t>(0, bytes.size() - 1)(random)];
    return file;
}

// A section or a key written as an array with quotes, "$" or "\\" inside its
// brackets ("[a "b"]", "KEY["a"]="v""): PHP reads those with its full string
// rules, which may run over lines, and the reader does not follow it there.
// Joomla's files never have one; the reader still refuses every such file PHP
// refuses, but may name another line.
bool hasQuotedBrackets(std::string_view bytes) {
    // Lines are cut at either "\n" or "\r". A "\r\n" therefore yields an extra empty line, which
    // holds no bracket and changes nothing.
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find_first_of("\n\r", start);
        if (end == std::string_view::npos)
            end = bytes.size();
        const std::string_view line = bytes.substr(start, end - start);
        const std::size_t bracket = line.find('[');
        // The search runs from the first '[' to the end of the line without looking for the
        // closing bracket, so KEY[a]="v" counts as well. The answer only decides whether a
        // different line number is tolerated for a file both sides refuse.
        if (bracket != std::string_view::npos && line.find_first_of("\"'$\\", bracket) != std::string_view::npos)
            return true;
        start = end + 1;
    }
    return false;
}

// PHP's array: the last of equal keys wins, in the place of the first.
std::vector<std::pair<std::string, std::string>> asPhpArray(const ini::JoomlaReading& reading) {
    // For A=1, B=2, A=3 the result is A=3, B=2.
    std::vector<std::pair<std::string, std::string>> strings;
    std::map<std::string, std::size_t> place;
    for (const ini::JoomlaString& string : reading.strings) {
        // The size is the index the new entry will get, so it is taken before the entry is added.
        // For a key already seen, emplace leaves the map alone and hands back the earlier index.
        const auto [at, added] = place.emplace(string.key, strings.size());
        if (added)
            strings.emplace_back(string.key, string.value);
        else
            strings[at->second].second = string.value;
    }
    return strings;
}

// The verdict must agree for every file, the line for refused ones, and the strings with their
// order for those that load. Without PHP the test is skipped, not passed.
TEST(JoomlaReader, AgreesWithPhpOnRealTrapAndGeneratedFiles) {
    if (!joomla::available())
        GTEST_SKIP() << "php is not installed; the comparison needs it";
    std::vector<std::string> paths;
    const fs::path root(INI_TESTDATA_DIR);
    if (fs::is_directory(root)) {
        for (const auto& item : fs::recursive_directory_iterator(root))
            if (item.is_regular_file() && item.path().extension() == ".ini")
                paths.push_back(item.path().string());
    } else {
        std::cout << "[ NOTE ] no language files under " << INI_TESTDATA_DIR << "; generated files only\n";
    }
    // Directory iteration has no promised order; sorting keeps the failures listed alike from run
    // to run.
    std::sort(paths.begin(), paths.end());
    TempDir dir;
    // A fixed seed, so a failing file turns up again in the next run. Both loops draw from this
    // one generator: changing the count or the pieces of the first also changes the noise files of
    // the second.
    std::mt19937 random(7);
    for (int i = 0; i < 4000; ++i)
        paths.push_back(dir.write("generated_" + std::to_string(i) + ".ini", generatedFile(random)));
    for (int i = 0; i < 2000; ++i)
        paths.push_back(dir.write("noise_" + std::to_string(i) + ".ini", noiseFile(random)));

    // The answers for all files come as one flat list in the order of the paths: one line for a
    // refused file, or a line with a count followed by that many strings.
    const std::vector<std::string> answers = php::runBatch("joomla_batch.php", paths);
    std::size_t at = 0;
    std::size_t disagreements = 0;
    std::size_t quotedBracketLines = 0;
    // Every disagreement is counted but only the first 20 are printed, with the file's bytes in
    // hex, since many hold control characters and the temporary files may be gone afterwards.
    auto disagree = [&](const std::string& path, const std::string& what) {
        if (++disagreements <= 20)
            ADD_FAILURE() << path << " (hex " << php::hex(fileBytes(path)) << "): " << what;
    };
    for (const std::string& path : paths) {
        ASSERT_LT(at, answers.size()) << "php did not answer every file";
        const std::string bytes = fileBytes(path);
        const ini::JoomlaReading reading = ini::readAsJoomla(bytes);
        const std::string& answer = answers[at++];
        // The prefix is eight characters long, and the line number follows it.
        if (answer.rfind("REFUSED ", 0) == 0) {
            const std::size_t line = std::stoul(answer.substr(8));
            if (reading.loads)
                disagree(path, "php refuses it at line " + std::to_string(line) + ", the reader loads it");
            else if (line != 0 && reading.line != line && hasQuotedBrackets(fileBytes(path)))
                ++quotedBracketLines;
            else if (line != 0 && reading.line != line)
                disagree(path, "php refuses it at line " + std::to_string(line) + ", the reader at line " +
                                   std::to_string(reading.line));
            else if (line == 0 && !reading.strings.empty())
                disagree(path, "php finds no strings, the reader refuses it at line " + std::to_string(reading.line));
            // A refusal takes one answer line, so the cursor already stands at the next file.
            continue;
        }
        // The count follows a word and a space, six characters in all.
        const std::size_t count = std::stoul(answer.substr(6));
        std::vector<std::pair<std::string, std::string>> expected;
        // The cursor moves on with each string even when the reader refused the file; otherwise
        // the answers for all later files would be read out of step.
        for (std::size_t i = 0; i < count; ++i, ++at) {
            // at() throws if the answers end early, where an index would read past the list.
            const std::string& line = answers.at(at);
            // Key and value come in hex with a tab between them, so tabs and line ends inside a
            // value cannot break the answer apart.
            const std::size_t tab = line.find('\t');
            expected.emplace_back(php::unhex(line.substr(0, tab)), php::unhex(line.substr(tab + 1)));
        }
        if (!reading.loads)
            disagree(path, "php loads it, the reader refuses it at line " + std::to_string(reading.line) + ": " +
                               reading.reason);
        else if (asPhpArray(reading) != expected)
            disagree(path, "php and the reader read other strings");
    }
    // Gives the full total, including the disagreements past the first 20 that were not printed.
    EXPECT_EQ(disagreements, 0u) << "of " << paths.size() << " files";
    if (quotedBracketLines > 0)
        std::cout << "[ NOTE ] " << quotedBracketLines
                  << " refused files with quotes in brackets: refused at another line than PHP names\n";
}

} // namespace
