/*
 * Runs tables of input and expected result through the small text functions that judge entries and
 * cut lines, quotes and paths apart. Each row carries a function pointer beside its input, so one
 * test body serves functions that share a signature: BooleanCase feeds the yes-or-no rules,
 * TextCase those that return text. A function that needs a further argument is wrapped first so
 * that it fits the pointer type. The name in a row ends up in the test's name and in the failure
 * output, so a new check is normally just a new row.
 */
#include "entry/entry_rules.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>

namespace {

using namespace std::string_literals;

// The text is a std::string and not a char pointer so that a row can hold NUL bytes: "\0\0\0"s
// keeps all three, where the plain literal would end at the first and turn into the empty case.
struct BooleanCase {
    const char* name;
    bool (*rule)(std::string_view);
    std::string text;
    bool expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// struct. Without it a failing row would be printed as raw bytes.
void PrintTo(const BooleanCase& c, std::ostream* os) {
    *os << c.name;
}

class BooleanRule : public testing::TestWithParam<BooleanCase> {};

TEST_P(BooleanRule, Holds) {
    const BooleanCase& c = GetParam();
    EXPECT_EQ(c.rule(c.text), c.expected);
}

// Names must be unique and made of letters, digits and underscores, as GoogleTest builds test
// names from them. For jedenznakrow something has to stand on both sides of an equals sign: "=a"
// and "a=" fail, "a==b" passes. Blanks count as something there, so " = " passes although both of
// its sides are blank.
INSTANTIATE_TEST_SUITE_P(EntryRules, BooleanRule,
                         testing::Values(BooleanCase{"pusty_empty", ini::pusty, "", true},
                                         BooleanCase{"pusty_spaces", ini::pusty, "   ", true},
                                         BooleanCase{"pusty_nuls", ini::pusty, "\0\0\0"s, true},
                                         BooleanCase{"pusty_spaces_and_nuls", ini::pusty, " \0 "s, true},
                                         BooleanCase{"pusty_letter", ini::pusty, "x", false},
                                         BooleanCase{"pusty_letter_among_spaces", ini::pusty, "  x ", false},
                                         BooleanCase{"pusty_tab_is_not_blank", ini::pusty, "\t", false},
                                         BooleanCase{"jedenznakrow_empty", ini::jedenznakrow, "", false},
                                         BooleanCase{"jedenznakrow_only_equals", ini::jedenznakrow, "=", false},
                                         BooleanCase{"jedenznakrow_equals_first", ini::jedenznakrow, "=a", false},
                                         BooleanCase{"jedenznakrow_equals_last", ini::jedenznakrow, "a=", false},
                                         BooleanCase{"jedenznakrow_no_equals", ini::jedenznakrow, "ab", false},
                                         BooleanCase{"jedenznakrow_entry", ini::jedenznakrow, "a=b", true},
                                         BooleanCase{"jedenznakrow_double_equals", ini::jedenznakrow, "a==b", true},
                                         BooleanCase{"jedenznakrow_two_equals", ini::jedenznakrow, "a=b=c", true},
                                         BooleanCase{"jedenznakrow_blank_sides_count", ini::jedenznakrow, " = ", true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct TextCase {
    const char* name;
    std::string (*rule)(std::string_view);
    std::string text;
    std::string expected;
};

void PrintTo(const TextCase& c, std::ostream* os) {
    *os << c.name;
}

class TextRule : public testing::TestWithParam<TextCase> {};

// Whole strings are compared, so a space or quote that a rule keeps or drops by mistake fails the
// row.
TEST_P(TextRule, Gives) {
    const TextCase& c = GetParam();
    EXPECT_EQ(c.rule(c.text), c.expected);
}

// Selector 'l' asks for the part before the first equals sign. It is fixed here because a rule in
// the table takes the text alone.
std::string key(std::string_view text) {
    return ini::lewyprawy('l', text);
}
// Selector 'p' asks for all that follows the first equals sign, so "a=b=c" gives "b=c".
std::string value(std::string_view text) {
    return ini::lewyprawy('p', text);
}
// The upper-case selectors are expected to give nothing even for the well-formed "a=b": their case
// is part of the contract.
std::string upperL(std::string_view text) {
    return ini::lewyprawy('L', text);
}
std::string upperP(std::string_view text) {
    return ini::lewyprawy('P', text);
}
std::string otherSelector(std::string_view text) {
    return ini::lewyprawy('x', text);
}

// A blank half empties both results: "a= " gives no key either, and NUL counts as blank. usuncudz
// takes off one pair, and only where two separate quotes enclose the text, so a lone quote stays.
// dodajcudz does not quote twice, yet a lone quote is no pair and grows to three. ostatniczlon and
// directoryPart cut after the last slash or backslash, so their results joined give the path back:
// "/home/user/" and "file.ini".
INSTANTIATE_TEST_SUITE_P(
    EntryRules, TextRule,
    testing::Values(
        TextCase{"key_of_entry", key, "a=b", "a"}, TextCase{"value_of_entry", value, "a=b", "b"},
        TextCase{"key_before_first_equals", key, "a=b=c", "a"},
        // Values hold HTML: equals signs after the first one stay.
        TextCase{"value_keeps_later_equals", value, "a=b=c", "b=c"},
        TextCase{"value_keeps_leading_equals", value, "a==b", "=b"},
        TextCase{"value_keeps_html", value, "K=<a href=\"x\" class=\"y\">z</a>", "<a href=\"x\" class=\"y\">z</a>"},
        // A kept equals sign is text, so this value is not blank.
        TextCase{"value_of_equals_and_space", value, "k== ", "= "}, TextCase{"key_when_shape_fails", key, "ab=", ""},
        TextCase{"value_when_shape_fails", value, "ab=", ""}, TextCase{"key_when_too_short", key, "a=", ""},
        TextCase{"value_when_too_short", value, "a=", ""}, TextCase{"key_of_blank_value", key, "a= ", ""},
        TextCase{"value_of_blank_value", value, "a= ", ""}, TextCase{"key_of_nul_value", key, "a=\0"s, ""},
        TextCase{"key_of_blank_key", key, " =b", ""}, TextCase{"value_of_blank_key", value, " =b", ""},
        TextCase{"value_of_nul_key", value, "\0=b"s, ""}, TextCase{"key_keeps_spaces", key, "KEY = text", "KEY "},
        TextCase{"value_keeps_spaces", value, "KEY = text", " text"},
        TextCase{"selector_is_case_sensitive_l", upperL, "a=b", ""},
        TextCase{"selector_is_case_sensitive_p", upperP, "a=b", ""},
        TextCase{"other_selector", otherSelector, "a=b", ""},
        TextCase{"weryfikuj_semicolon_comment", ini::weryfikuj, "; note", ""},
        TextCase{"weryfikuj_hash_comment", ini::weryfikuj, "#x", ""},
        TextCase{"weryfikuj_empty", ini::weryfikuj, "", ""},
        TextCase{"weryfikuj_comment_after_space", ini::weryfikuj, " ;x", " ;x"},
        TextCase{"weryfikuj_entry", ini::weryfikuj, "a=b", "a=b"},
        TextCase{"usuncudz_two_quotes", ini::usuncudz, "\"\"", ""},
        TextCase{"usuncudz_one_quote", ini::usuncudz, "\"", "\""},
        TextCase{"usuncudz_quote_at_start_only", ini::usuncudz, "\"abc", "\"abc"},
        TextCase{"usuncudz_quote_at_end_only", ini::usuncudz, "abc\"", "abc\""},
        TextCase{"usuncudz_quoted", ini::usuncudz, "\"abc\"", "abc"},
        TextCase{"usuncudz_outer_pair_only", ini::usuncudz, "\"\"a\"b\"\"", "\"a\"b\""},
        TextCase{"dodajcudz_plain", ini::dodajcudz, "abc", "\"abc\""},
        TextCase{"dodajcudz_already_quoted", ini::dodajcudz, "\"abc\"", "\"abc\""},
        TextCase{"dodajcudz_empty", ini::dodajcudz, "", "\"\""},
        TextCase{"dodajcudz_one_quote", ini::dodajcudz, "\"", "\"\"\""},
        TextCase{"dodajcudz_quote_at_start_only", ini::dodajcudz, "\"abc", "\"\"abc\""},
        TextCase{"ostatniczlon_backslashes", ini::ostatniczlon, "C:\\dir\\file.ini", "file.ini"},
        TextCase{"ostatniczlon_slashes", ini::ostatniczlon, "/home/user/file.ini", "file.ini"},
        TextCase{"ostatniczlon_mixed", ini::ostatniczlon, "a\\b/c", "c"},
        TextCase{"ostatniczlon_no_separator", ini::ostatniczlon, "file.ini", "file.ini"},
        TextCase{"ostatniczlon_colon_does_not_split", ini::ostatniczlon, "C:file.ini", "C:file.ini"},
        TextCase{"ostatniczlon_trailing_separator", ini::ostatniczlon, "C:\\dir\\", ""},
        TextCase{"directory_of_path", ini::directoryPart, "/home/user/file.ini", "/home/user/"},
        TextCase{"directory_of_name", ini::directoryPart, "file.ini", ""},
        TextCase{"directory_of_folder", ini::directoryPart, "C:\\dir\\", "C:\\dir\\"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
