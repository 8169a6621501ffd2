#include <benchmark/benchmark.h>

#include <optional>

#include "bench_data.h"
#include "entry/entry_list.h"

namespace {

// n new lines go in, all at once, into a sorted list of n lines.
void SortedInserts(benchmark::State& run) {
    const auto n = static_cast<std::size_t>(run.range(0));
    const std::vector<std::string> existing = bench::dictionaryLines(n, 1);
    const std::vector<std::string> added = bench::dictionaryLines(n, 2);
    std::optional<ini::EntryList> list;
    for (auto _ : run) {
        run.PauseTiming();
        list.reset(); // freed outside the timing
        list.emplace(existing);
        list->setSorted();
        std::vector<std::string> lines = added;
        run.ResumeTiming();
        list->appendAll(std::move(lines));
        benchmark::DoNotOptimize(list->size());
    }
    run.SetComplexityN(run.range(0));
}
BENCHMARK(SortedInserts)
    ->RangeMultiplier(10)
    ->Range(1'000, 1'000'000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNLogN);

} // namespace
