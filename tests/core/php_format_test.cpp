// The sprintf model against PHP itself: thousands of formats, taken from the
// real language files, from the hand-made trap files and generated, each run
// with several argument counts through php and through runSprintf.

#include "checks/php_format.h"
#include "langfile/joomla_reader.h"

#include "joomla_reader.h"
#include "php_batch.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string fileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Every value of every real and hand-made language file.
std::set<std::string> valuesOfTestFiles() {
    // A set, so a value repeated across files is run once, and the formats come in one order
    // however the folder is walked.
    std::set<std::string> values;
    const fs::path root(INI_TESTDATA_DIR);
    // Iterating over a missing folder would throw; an empty set leaves the test its generated
    // formats.
    if (!fs::is_directory(root))
        return values;
    for (const auto& item : fs::recursive_directory_iterator(root))
        if (item.is_regular_file() && item.path().extension() == ".ini") {
            const std::string bytes = fileBytes(item.path());
            for (const ini::JoomlaString& string : ini::readAsJoomla(bytes).strings)
                values.insert(std::string(string.value));
        }
    return values;
}

std::vector<std::string> generatedFormats(std::size_t count) {
    // Each entry is equally likely, so repeating the percent sign makes conversions frequent: 4
    // draws in 30, against 1 for a given letter. The NUL is built by count because the literal
    // "\0" would convert to an empty string.
    static const std::vector<std::string> pieces = {"%",
                                                    "%",
                                                    "%",
                                                    "%",
                                                    "s",
                                                    "d",
                                                    "S",
                                                    "$",
                                                    "1",
                                                    "2",
                                                    "0",
                                                    "9",
                                                    "'",
                                                    "-",
                                                    "+",
                                                    " ",
                                                    ".",
                                                    "*",
                                                    "l",
                                                    "x",
                                                    "a",
                                                    "\xC5\x82",
                                                    std::string(1, '\0'),
                                                    "5",
                                                    "%%",
                                                    "F",
                                                    "u",
                                                    "2147483646$",
                                                    "2147483647$",
                                                    "99999999999"};
    // The fixed seed gives the same formats on each run with the same standard library, so a
    // disagreement can be reproduced.
    std::mt19937 random(20240512);
    std::uniform_int_distribution<std::size_t> length(1, 10);
    std::uniform_int_distribution<std::size_t> piece(0, pieces.size() - 1);
    std::vector<std::string> formats;
    for (std::size_t i = 0; i < count; ++i) {
        std::string format;
        // The length is drawn once, in the initializer, and is at least 1, so no format is empty.
        for (std::size_t n = length(random); n > 0; --n)
            format += pieces[piece(random)];
        formats.push_back(format);
    }
    return formats;
}

const char* phpMessageStart(ini::ConversionFault fault) {
    switch (fault) {
    case ini::ConversionFault::UnknownConversion:
        return "Unknown format specifier";
    case ini::ConversionFault::MissingAtEnd:
        return "Missing format specifier at end of string";
    case ini::ConversionFault::ArgumentNumber:
        return "Argument number specifier must be greater than zero";
    case ini::ConversionFault::MissingPadding:
        return "Missing padding character";
    // PHP's sentence goes on to name the upper limit; its start is enough here, since answers are
    // compared by prefix.
    case ini::ConversionFault::WidthTooLarge:
        return "Width must be greater than zero";
    case ini::ConversionFault::PrecisionTooLarge:
        return "Precision must be greater than zero";
    case ini::ConversionFault::None:
        break;
    }
    return "?";
}

// What PHP prints for the run, in the batch script's words.
std::string expectedLine(const ini::SprintfRun& run) {
    switch (run.outcome) {
    case ini::SprintfOutcome::Accepted:
        return "OK";
    case ini::SprintfOutcome::TooFewArguments:
        // PHP counts the format itself as an argument: "%s %s" needs 2 values after it, so the
        // line is "COUNT 3".
        return "COUNT " + std::to_string(run.required + 1);
    case ini::SprintfOutcome::BadConversion:
        return std::string("VALUE ") + phpMessageStart(run.fault);
    }
    return "?";
}

TEST(PhpFormat, EveryVerdictAgreesWithPhp) {
    if (!joomla::available())
        GTEST_SKIP() << "php is not installed; the comparison needs it";
    std::vector<std::string> formats = generatedFormats(12000);
    for (const std::string& value : valuesOfTestFiles())
        formats.push_back(value);
    if (formats.size() == 12000)
        std::cout << "[ NOTE ] no language files under " << INI_TESTDATA_DIR << "; generated formats only\n";

    struct Case {
        std::string format;
        std::size_t count;
    };
    std::vector<Case> cases;
    for (const std::string& format : formats) {
        std::set<std::size_t> counts = {0, 1, 2, 3};
        const ini::SprintfRun needs = ini::formatNeeds(format);
        // Adds the counts on both sides of the edge between too few and enough: a format needing 5
        // is also run with 5 and 4, while one needing 2 adds nothing new. The bound keeps a format
        // with a huge argument number from being run with that many arguments.
        if (needs.outcome == ini::SprintfOutcome::Accepted && needs.required < 1000) {
            counts.insert(needs.required);
            // The count is unsigned, so taking 1 from 0 would wrap round to an enormous number of
            // arguments.
            if (needs.required > 0)
                counts.insert(needs.required - 1);
        }
        for (const std::size_t count : counts)
            cases.push_back({format, count});
    }
    // One line for each case, the count and the format parted by a tab. Hex keeps a NUL, tab or
    // line break inside a format from breaking the line up.
    std::vector<std::string> input;
    for (const Case& c : cases)
        input.push_back(std::to_string(c.count) + "\t" + php::hex(c.format));
    const std::vector<std::string> answers = php::runBatch("sprintf_batch.php", input);
    // Must stop the test here, as the loop below reads answers at every index of cases.
    ASSERT_EQ(answers.size(), cases.size()) << "php did not answer every case";

    std::size_t disagreements = 0;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const std::string expected = expectedLine(ini::runSprintf(cases[i].format, cases[i].count));
        if (answers[i].rfind(expected, 0) == 0)
            continue;
        if (++disagreements <= 20)
            ADD_FAILURE() << "format \"" << cases[i].format << "\" (hex " << php::hex(cases[i].format) << ") with "
                          << cases[i].count << " arguments: php says \"" << answers[i] << "\", the model \"" << expected
                          << "\"";
    }
    EXPECT_EQ(disagreements, 0u) << "of " << cases.size() << " cases";
}

} // namespace
