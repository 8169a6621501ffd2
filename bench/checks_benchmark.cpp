// Every English file of a real folder (INI_BENCH_FOLDER, by default the
// English core files of Joomla) checked against its translation: the Polish
// file of the same name where the test data has one, else the English file
// itself, which costs the same checks.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "checks/file_checks.h"

namespace fs = std::filesystem;

namespace {

std::string bytesOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::vector<std::pair<std::string, std::string>> pairsOfFolder() {
    const char* chosen = std::getenv("INI_BENCH_FOLDER");
    const fs::path english = chosen && *chosen ? chosen : INI_BENCH_DEFAULT_FOLDER;
    const fs::path polish = english.parent_path().parent_path() / "pl-PL";
    std::vector<std::pair<std::string, std::string>> pairs;
    if (!fs::is_directory(english))
        return pairs;
    for (const auto& item : fs::recursive_directory_iterator(english)) {
        if (!item.is_regular_file() || item.path().extension() != ".ini")
            continue;
        const fs::path translated = polish / fs::relative(item.path(), english);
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

} // namespace
