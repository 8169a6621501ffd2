// The checks of a translated file against its English, from what was kept of
// the English as it was read (the check after "save as:", which reads the
// copy in pieces as it is written) and from its bytes,
// against the plain way they were first written: the same findings in the
// same order, on hand-made, generated and real files.

#include "checks/english_formats.h"
#include "checks/file_checks.h"
#include "langfile/joomla_reader.h"

#include "node_map_checks.h"
#include "php_batch.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

const ini::CheckSelection pageChecks = ini::CheckSelection::only({ini::Check::Refused, ini::Check::Placeholders});

std::vector<std::string> described(const ini::FileVerdict& verdict) {
    std::vector<std::string> lines{verdict.loads ? "loads" : "refused"};
    for (const ini::Finding& finding : verdict.findings)
        lines.push_back(std::to_string(finding.line) + " " + finding.key + " " + ini::severityWord(finding.severity) +
                        " " + finding.message + " " + std::string(ini::checkName(finding.check)) +
                        (finding.inEnglish ? " (English)" : ""));
    return lines;
}

ini::CheckSelection everyCheck() {
    ini::CheckSelection all = ini::CheckSelection::only({});
    for (const ini::CheckInfo& info : ini::checkInfos())
        all.set(info.check, true);
    return all;
}

// The bytes in pieces as "save as:" hands them to the check: a line each
// (every piece ending with a line end), or whole.
ini::JoomlaPieces piecesOf(std::string_view bytes, bool lineByLine) {
    return [bytes, lineByLine]() mutable {
        const std::size_t end = lineByLine ? bytes.find('\n') : std::string_view::npos;
        const std::string_view piece = bytes.substr(0, end == std::string_view::npos ? end : end + 1);
        bytes.remove_prefix(piece.size());
        return piece;
    };
}

// Every way against the plain one, the English kept as opening a file keeps it.
void expectSameFindings(const std::string& english, const std::string& translated, const std::string& name) {
    ini::EnglishFormats formats;
    ini::readAsJoomla(english, [&](const ini::JoomlaString& string) { formats.add(string.key, string.value); });
    formats.finish();
    const ini::EnglishFormats moved = std::move(formats); // as the loaded file takes it over
    const std::vector<std::string> expected = described(nodemap::checkFileAgainst(english, translated, pageChecks));
    for (const bool lineByLine : {false, true})
        EXPECT_EQ(described(ini::checkFileAgainst(moved, piecesOf(translated, lineByLine), pageChecks)), expected)
            << name << (lineByLine ? " (a line a piece)" : "");
    EXPECT_EQ(described(ini::checkFileAgainst(english, translated, pageChecks)), expected) << name;
    for (const ini::CheckSelection& checks : {ini::CheckSelection(), everyCheck()})
        EXPECT_EQ(described(ini::checkFileAgainst(english, translated, checks)),
                  described(nodemap::checkFileAgainst(english, translated, checks)))
            << name;
}

TEST(EnglishFormats, SameFindingsAsFromTheEnglishBytes) {
    struct Case {
        const char* name;
        const char* english;
        const char* translated;
    };
    const Case cases[] = {
        {"lost_and_extra_values", "A=\"%s and %d\"\nB=\"plain\"\n", "A=\"%s\"\nB=\"%s\"\nC=\"%s\"\n"},
        {"last_english_wins_plain", "A=\"%s %s\"\nA=\"plain\"\n", "A=\"%s\"\n"},
        {"last_english_wins_format", "A=\"plain\"\nA=\"%1$s %2$s\"\n", "A=\"%2$s\"\n"},
        {"short_keys", "A=\"%d\"\nB=\"x\"\n", "B=\"%d\"\nA=\"%d %d\"\n"},
        {"plural_family", "N=\"%d items\"\nN_1=\"One item\"\nN_MORE=\"%d items\"\n",
         "N=\"%d x\"\nN_1=\"%d %s\"\nN_MORE=\"%s %s\"\nN_0=\"%d %d\"\n"},
        {"english_refused_midway", "A=\"%s\"\nB=\"open\nC=\"%d\"\n", "A=\"%d %d\"\nC=\"%d %d\"\n"},
        {"english_refused_at_once", "[a\nA=\"%s\"\n", "A=\"%s %s\"\n"},
        {"translation_refused", "A=\"%s\"\n", "A=\"%s\nB=\"x\"\n"},
        {"escaped_quotes", "A=\"say \\\"%s\\\"\"\n", "A=\"%s %s \\\"\"\n"},
        {"english_with_bom", "\xEF\xBB\xBFKEY=\"%s\"\n", "KEY=\"%s %s\"\n"},
        {"bad_format_in_english", "A=\"%\"\nB=\"100%\"\n", "A=\"%s\"\nB=\"%d\"\n"},
        {"empty_english", "", "A=\"%s\"\n"},
        {"value_over_two_lines", "A=\"%s\"\n", "A=\"%s\"\r\nLONG_KEY_OF_A_COMPONENT=\"open\r\n\"A\"\r\n"},
        {"crlf_and_escapes", "A=\"%s\"\r\n", "B=\"\\\"%d\\\"\"\r\nA=\"\\\"%s %s\\\"\"\r\n"},
    };
    for (const Case& c : cases)
        expectSameFindings(c.english, c.translated, c.name);
}

// A file of random lines: keys from a small pool (so that keys repeat and
// form plural families), values of text, placeholders, escapes and now and
// then a line Joomla refuses.
std::string generatedFile(std::mt19937& random) {
    static const char* const keys[] = {"A",   "B",       "N",     "N_1",     "N_MORE",
                                       "N_0", "N_OTHER", "COM_X", "COM_X_1", "LONG_KEY_OF_A_COMPONENT"};
    static const char* const pieces[] = {"text ", "%s", "%d", "%1$s", "%2$s", "%", "%%", "\\\"", "<b>", " 100% "};
    std::string file = random() % 8 == 0 ? "\xEF\xBB\xBF" : "";
    const std::size_t lines = random() % 12;
    for (std::size_t i = 0; i < lines; ++i) {
        if (random() % 30 == 0) {
            file += "BROKEN=\"open\n";
            continue;
        }
        file += std::string(keys[random() % std::size(keys)]) + "=\"";
        const std::size_t parts = random() % 4;
        for (std::size_t p = 0; p < parts; ++p)
            file += pieces[random() % std::size(pieces)];
        file += "\"\n";
    }
    return file;
}

TEST(EnglishFormats, SameFindingsOnGeneratedFiles) {
    std::mt19937 random(2024);
    for (int i = 0; i < 3000; ++i) {
        const std::string english = generatedFile(random);
        const std::string translated = generatedFile(random);
        expectSameFindings(english, translated, "English:\n" + english + "translation:\n" + translated);
    }
}

std::string fileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

TEST(EnglishFormats, SameFindingsOnTheRealPacks) {
    bool any = false;
    for (const char* language : {"pl-PL", "de-DE"}) {
        const std::optional<std::vector<std::string>> pairs = php::translationPairs(language);
        if (!pairs)
            continue;
        any = true;
        for (const std::string& pair : *pairs) {
            const std::string english = pair.substr(0, pair.find('\t'));
            const std::string translated = pair.substr(pair.find('\t') + 1);
            expectSameFindings(fileBytes(english), fileBytes(translated), translated);
        }
    }
    if (!any)
        GTEST_SKIP() << "the Polish and German files are not under " << INI_TESTDATA_DIR;
}

} // namespace
