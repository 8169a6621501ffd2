// Every English file of a real folder (INI_BENCH_FOLDER, by default the
// English core files of Joomla) checked against its translation: the file of
// the same name in the German pack beside it (a whole pack), else in the
// Polish one, else the English file itself, which costs the same checks.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "checks/file_checks.h"
#include "command_line.h"

namespace fs = std::filesystem;

namespace {

std::string bytesOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

fs::path englishFolder() {
    const char* chosen = std::getenv("INI_BENCH_FOLDER");
    return fs::path(chosen && *chosen ? chosen : INI_BENCH_DEFAULT_FOLDER).lexically_normal();
}

fs::path translationFolder() {
    const fs::path english = englishFolder();
    const fs::path languages = (english.has_filename() ? english : english.parent_path()).parent_path();
    return fs::is_directory(languages / "de-DE") ? languages / "de-DE" : languages / "pl-PL";
}

std::vector<std::pair<std::string, std::string>> pairsOfFolder() {
    const fs::path english = englishFolder();
    const fs::path translation = translationFolder();
    std::vector<std::pair<std::string, std::string>> pairs;
    if (!fs::is_directory(english))
        return pairs;
    for (const auto& item : fs::recursive_directory_iterator(english)) {
        if (!item.is_regular_file() || item.path().extension() != ".ini")
            continue;
        const fs::path translated = translation / fs::relative(item.path(), english);
        pairs.emplace_back(bytesOf(item.path()), bytesOf(fs::exists(translated) ? translated : item.path()));
    }
    return pairs;
}

void CheckWholePack(benchmark::State& run) {
    const auto pairs = pairsOfFolder();
    if (pairs.empty()) {
        run.SkipWithError("no language files in the folder");
        return;
    }
    std::size_t findings = 0;
    for (auto _ : run) {
        findings = 0;
        for (const auto& [english, translated] : pairs)
            findings += ini::checkFileAgainst(english, translated).findings.size();
        benchmark::DoNotOptimize(findings);
    }
    run.counters["pairs"] = static_cast<double>(pairs.size());
    run.counters["findings"] = static_cast<double>(findings);
}
BENCHMARK(CheckWholePack)->Unit(benchmark::kMillisecond);

// What a translator waits for: check --recursive --against the English, the
// files listed, read, paired, checked and every finding printed.
void CheckCommandWholePack(benchmark::State& run) {
    const fs::path translation = translationFolder();
    if (!fs::is_directory(englishFolder()) || !fs::is_directory(translation)) {
        run.SkipWithError("no English folder and translation beside it");
        return;
    }
    const std::vector<std::string> args = {
        "ini-translator", "check", "--recursive", "--against", englishFolder().string(), translation.string()};
    std::size_t printed = 0;
    for (auto _ : run) {
        std::ostringstream out;
        std::ostringstream err;
        ini::cli::runCommandLine(args, out, err);
        printed = out.str().size();
        benchmark::DoNotOptimize(printed);
    }
    run.counters["bytes printed"] = static_cast<double>(printed);
}
BENCHMARK(CheckCommandWholePack)->Unit(benchmark::kMillisecond);

} // namespace
