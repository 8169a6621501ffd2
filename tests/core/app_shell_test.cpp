/*
 * Runs a table of rows through functions that take a string and return one: the window title made
 * from a program path, the program's directory, and the text of an error message. Each row carries
 * its function beside the input and the expected text, so the single test body calls it without
 * knowing which one it is. A new case is one more row in the list at the end.
 */
#include "state/app_shell.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

struct ShellCase {
    const char* name;
    // ini::standardErrorText goes into this pointer directly, so it has to keep this signature;
    // title and programDir below are wrappers that fit it.
    std::string (*rule)(std::string);
    std::string input;
    std::string expected;
};

// GoogleTest finds this overload through the argument's namespace and shows the row's name when a
// case fails, not the bytes of the struct.
void PrintTo(const ShellCase& c, std::ostream* os) {
    *os << c.name;
}

class ShellText : public testing::TestWithParam<ShellCase> {};

TEST_P(ShellText, Gives) {
    const ShellCase& c = GetParam();
    EXPECT_EQ(c.rule(c.input), c.expected);
}

std::string title(std::string path) {
    return ini::applicationTitle(path);
}
std::string programDir(std::string path) {
    return ini::programDirOf(path);
}

// The lambda makes each row's name the end of its test's name, so the names must differ and hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    AppShell, ShellText,
    testing::Values(ShellCase{"title_of_plain_name", title, "/usr/bin/ini-translator", "ini-translator"},
                    ShellCase{"title_lowers_all_but_the_first", title, "/opt/INI-Translator", "Ini-translator"},
                    ShellCase{"title_cut_at_first_full_stop", title, "C:\\Prog\\Tool.v2.exe", "Tool"},
                    ShellCase{"title_keeps_a_lower_first_letter", title, "/x/project1.EXE", "project1"},
                    // The name is UTF-8: its two-byte letters stay whole.
                    ShellCase{"title_of_utf8_name", title, "/x/\xC5\x81UK\xC4\x84", "\xC5\x81uk\xC4\x84"},
                    ShellCase{"title_of_dot_name", title, "/x/.hidden", ""},
                    ShellCase{"error_gets_full_stop", ini::standardErrorText, "Disk full", "Disk full."},
                    ShellCase{"error_ending_with_digit", ini::standardErrorText, "I/O error 32", "I/O error 32."},
                    ShellCase{"error_with_full_stop", ini::standardErrorText, "Done.", "Done."},
                    ShellCase{"error_ending_with_slash", ini::standardErrorText, "a/", "a/."},
                    ShellCase{"error_ending_with_hyphen", ini::standardErrorText, "a -", "a -"},
                    ShellCase{"error_ending_with_quote", ini::standardErrorText, "file \"x\"", "file \"x\""},
                    ShellCase{"error_ending_with_space", ini::standardErrorText, "x ", "x "},
                    ShellCase{"error_ending_in_utf8", ini::standardErrorText, "z\xC3\xB3\xC5\x82w",
                              "z\xC3\xB3\xC5\x82w."},
                    ShellCase{"error_ending_with_utf8_letter", ini::standardErrorText, "\xC5\x82", "\xC5\x82."},
                    ShellCase{"error_empty", ini::standardErrorText, "", ""},
                    ShellCase{"program_dir_of_path", programDir, "/opt/app/ini-translator", "/opt/app/"},
                    ShellCase{"program_dir_backslashes", programDir, "C:\\dir\\p.exe", "C:\\dir\\"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
