// The command lines README.md shows, run as written: the examples with their
// output from the root of the clone, and the pack examples on the real packs.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "program_run.h"

#ifdef INI_PROGRAM_EXECUTABLE

namespace {

namespace fs = std::filesystem;

// One command line of README.md, and the output shown under it ("$ " lines).
struct Example {
    // The words after the program's name, as runProgram takes them.
    std::vector<std::string> arguments;
    std::vector<std::string> shown;
    // Set by "$ " even when no output follows; it decides which of the two tests runs the example.
    bool showsOutput = false;
};

// Splits at white space with no shell quoting, so a quoted path with a space in it would become
// two arguments.
std::vector<std::string> words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> found;
    for (std::string word; in >> word;)
        found.push_back(word);
    return found;
}

// The indented lines that call the program, but for the synopses ("[--strict]").
std::vector<Example> readmeExamples() {
    // A file that does not open yields no examples; the tests notice through their check that any
    // ran.
    std::ifstream readme(std::string(INI_SOURCE_DIR) + "/README.md");
    std::vector<Example> examples;
    bool underShownCommand = false;
    for (std::string line; std::getline(readme, line);) {
        const bool indented = line.starts_with("    ");
        std::string text = indented ? line.substr(4) : std::string();
        const bool shown = text.starts_with("$ ");
        if (shown)
            text.erase(0, 2);
        if (text.starts_with("ini-translator ") && text.find('[') == std::string::npos) {
            // Cuts a remark set off by two spaces and "#"; without one, find gives npos and the
            // whole text stays.
            text = text.substr(0, text.find("  #"));
            std::vector<std::string> arguments = words(text);
            arguments.erase(arguments.begin());
            examples.push_back({arguments, {}, shown});
            underShownCommand = shown;
        } else if (underShownCommand && indented && !text.empty()) {
            // Belongs to the latest "$ " command. A blank or unindented line ends its output, and
            // later indented text is not added to it.
            examples.back().shown.push_back(text);
        } else {
            underShownCommand = false;
        }
    }
    return examples;
}

// The final line break adds no empty line: "a\nb\n" gives two lines, as the README shows them.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> found;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        found.push_back(line);
    return found;
}

TEST(Readme, ExamplesWithTheirOutputGiveThatOutput) {
    TempDir program;
    fs::copy_file(INI_PROGRAM_EXECUTABLE, program.file("ini-translator"));
    bool any = false;
    for (const Example& example : readmeExamples()) {
        if (!example.showsOutput)
            continue;
        any = true;
        const ProgramRun run = runProgram(program.file("ini-translator"), example.arguments, {INI_SOURCE_DIR});
        // Standard output is put before standard error, so an example that shows both has to list
        // them in that order.
        EXPECT_EQ(lines(run.out + run.err), example.shown) << example.arguments[0];
    }
    EXPECT_TRUE(any) << "README.md shows no example with its output";
}

// en-GB/ and pl-PL/ are the real packs, in Joomla's layout of sub-folders.
TEST(Readme, PackExamplesDoTheirWorkOnTheRealPacks) {
    const fs::path packs = fs::path(INI_TESTDATA_DIR) / "joomla";
    if (!fs::is_directory(packs / "en-GB/admin") || !fs::is_directory(packs / "pl-PL/site"))
        GTEST_SKIP() << "no Joomla pack under " << INI_TESTDATA_DIR;
    TempDir program;
    TempDir work;
    fs::copy_file(INI_PROGRAM_EXECUTABLE, program.file("ini-translator"));
    // Links, not copies: whatever an example wrote under these two names would land in the real
    // packs, so its output needs another folder.
    for (const char* language : {"en-GB", "pl-PL"})
        fs::create_directory_symlink(packs / language, work.file(language));
    bool any = false;
    // All examples share one program folder and run in the README's order, so a dictionary learned
    // by one serves those after it.
    for (const Example& example : readmeExamples()) {
        if (example.showsOutput)
            continue;
        any = true;
        const std::string command = example.arguments[0];
        const ProgramRun run = runProgram(program.file("ini-translator"), example.arguments, {work.path()});
        // unknown finds the entries still in English, and exits 1 for them.
        EXPECT_EQ(run.status, command == "unknown" ? 1 : 0) << command << "\n" << run.err;
        EXPECT_EQ(run.err.find("ini-translator: "), std::string::npos) << command << "\n" << run.err;
        // Only unknown prints its findings to standard output; the others must leave it empty.
        EXPECT_EQ(run.out.empty(), command != "unknown") << command;
    }
    EXPECT_TRUE(any) << "README.md shows no pack example";
    std::size_t written = 0;
    // Adds 1 for each regular file and 0 for a folder. If no example created pl-PL-new, the
    // iterator throws and the test fails.
    for (const auto& entry : fs::recursive_directory_iterator(work.file("pl-PL-new")))
        written += entry.is_regular_file();
    EXPECT_EQ(written, 509u) << "every file of the English pack, translated";
}

} // namespace

#endif
