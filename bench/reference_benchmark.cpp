// What opening a file costs at the least, as a yardstick for OpenFile and the
// open of FullCycle: the same language file read whole, split into lines, the
// lines sorted, and each key looked up among the keys of the dictionary,
// which is in memory already (as after start-up). Plain standard C++: no
// substitution, no narrowing, no checks.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "bench_data.h"

namespace {

std::string fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    std::string bytes(static_cast<std::size_t>(in.tellg()), '\0');
    in.seekg(0);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

std::vector<std::string> linesOf(std::string_view text) {
    std::vector<std::string> lines;
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        lines.emplace_back(line);
        start = end + 1;
    }
    return lines;
}

std::string_view keyOf(std::string_view line) {
    return line.substr(0, line.find('='));
}

void PlainReadSplitSortLookup(benchmark::State& run) {
    const auto& space = bench::workspace(static_cast<std::size_t>(run.range(0)));
    const std::vector<std::string> dictionary = linesOf(fileBytes(space.pristineDatabase));
    std::vector<std::string> lines;
    std::unordered_set<std::string_view> keys;
    for (auto _ : run) {
        run.PauseTiming();
        // The last run's lines and keys are freed outside the timing, as the
        // session's are by its end.
        lines = {};
        keys = {};
        run.ResumeTiming();
        lines = linesOf(fileBytes(space.languageFile));
        // Only KEY="value" lines are entries.
        std::erase_if(lines, [](const std::string& line) {
            return line.empty() || line.front() == ';' || line.find('=') == std::string::npos;
        });
        std::sort(lines.begin(), lines.end());
        keys.reserve(dictionary.size());
        for (const std::string& line : dictionary)
            keys.insert(keyOf(line));
        std::size_t unknown = 0;
        for (const std::string& line : lines)
            unknown += keys.contains(keyOf(line)) ? 0 : 1;
        benchmark::DoNotOptimize(unknown);
    }
    run.SetComplexityN(run.range(0));
}
BENCHMARK(PlainReadSplitSortLookup)
    ->RangeMultiplier(10)
    ->Range(1'000, 1'000'000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNLogN);

} // namespace
