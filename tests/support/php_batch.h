#pragma once

#include "joomla_reader.h"
#include "temp_dir.h"

#include <cstdio>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

// Runs one of the PHP scripts in tests/tools over many cases at once: the
// input lines go to its standard input, its output comes back as lines.
namespace php {

inline std::vector<std::string> runBatch(const std::string& script, const std::vector<std::string>& inputLines,
                                         const std::vector<std::string>& scriptArguments = {}) {
    TempDir dir;
    std::string input;
    for (const std::string& line : inputLines)
        input += line + "\n";
    const std::string inputPath = dir.write("input.txt", input);
    std::string command =
        joomla::shellQuoted(INI_PHP_EXECUTABLE) + " " + joomla::shellQuoted(std::string(INI_TEST_TOOLS) + "/" + script);
    for (const std::string& argument : scriptArguments)
        command += " " + joomla::shellQuoted(argument);
    command += " < " + joomla::shellQuoted(inputPath);
    std::vector<std::string> lines;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr)
        return lines;
    std::string output;
    char buffer[1 << 16];
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        output.append(buffer, got);
    ::pclose(pipe);
    std::size_t start = 0;
    while (start < output.size()) {
        const std::size_t end = output.find('\n', start);
        lines.push_back(output.substr(start, end - start));
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return lines;
}

inline std::string hex(std::string_view bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (const unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

inline std::string unhex(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i + 1 < text.size(); i += 2)
        out += static_cast<char>(std::stoi(std::string(text.substr(i, 2)), nullptr, 16));
    return out;
}

// What Joomla loads from each file, all read by one php process: nothing for
// a file Joomla refuses. Fewer answers than paths when php stopped early.
inline std::vector<std::optional<joomla::Strings>> loadAll(const std::vector<std::string>& paths) {
    const std::vector<std::string> answers = runBatch("joomla_batch.php", paths);
    std::vector<std::optional<joomla::Strings>> loaded;
    for (std::size_t at = 0; at < answers.size();) {
        const std::string& answer = answers[at++];
        if (answer.rfind("LOADS ", 0) != 0) {
            loaded.emplace_back();
            continue;
        }
        joomla::Strings strings;
        for (std::size_t count = std::stoul(answer.substr(6)); count > 0 && at < answers.size(); --count) {
            const std::string& line = answers[at++];
            const std::size_t tab = line.find('\t');
            strings[unhex(line.substr(0, tab))] = unhex(line.substr(tab + 1));
        }
        loaded.push_back(std::move(strings));
    }
    return loaded;
}

// The real translated files of a language (Polish "pl-PL", German "de-DE")
// that have an English file of their name, as "ENGLISH<TAB>TRANSLATED" pairs,
// from each side of the site it has; nothing when the test data lacks it.
inline std::optional<std::vector<std::string>> translationPairs(const std::string& language) {
    const std::filesystem::path joomla = std::filesystem::path(INI_TESTDATA_DIR) / "joomla";
    std::vector<std::string> pairs;
    for (const char* side : {"admin", "site"}) {
        const std::filesystem::path english = joomla / "en-GB" / side;
        const std::filesystem::path translated = joomla / language / side;
        if (!std::filesystem::is_directory(english) || !std::filesystem::is_directory(translated))
            continue;
        for (const auto& item : std::filesystem::directory_iterator(translated))
            if (item.path().extension() == ".ini" && std::filesystem::exists(english / item.path().filename()))
                pairs.push_back((english / item.path().filename()).string() + "\t" + item.path().string());
    }
    if (pairs.empty())
        return std::nullopt;
    return pairs;
}

// What PHP itself says of each pair: "TRANSLATED<TAB>KEY" for each string
// that stops a page, "TRANSLATED<TAB>" for a file Joomla refuses.
inline std::set<std::string> pageErrors(const std::vector<std::string>& pairs) {
    const std::vector<std::string> rejected = runBatch("page_errors.php", pairs);
    return {rejected.begin(), rejected.end()};
}

// What a script over Joomla's own reading (joomla_parse.php beside the test
// data) counts for each pair: "TRANSLATED<TAB>MISSING<TAB>OBSOLETE<TAB>UNCHANGED",
// or "TRANSLATED<TAB>refused".
inline std::set<std::string> completeness(const std::vector<std::string>& pairs) {
    const std::string parser = std::string(INI_TESTDATA_DIR) + "/../tools/joomla_parse.php";
    const std::vector<std::string> counted = runBatch("completeness.php", pairs, {parser});
    return {counted.begin(), counted.end()};
}

} // namespace php
