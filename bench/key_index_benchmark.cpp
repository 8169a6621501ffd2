// The key index of a sorted dictionary: building it over the lines, looking
// up as many entries (half of them known), as the comparison and a bulk add
// do, and following a merge of new lines.
#include <benchmark/benchmark.h>

#include "bench_data.h"
#include "dictionary/key_index.h"
#include "entry/entry_list.h"

namespace {

// The lines sorted, as the window's list holds them: their bytes lie in the
// order they were made, not in the list's.
ini::EntryList sortedList(std::vector<std::string> lines) {
    ini::EntryList list(std::move(lines));
    list.setSorted();
    return list;
}

void KeyIndexOver(benchmark::State& run) {
    const ini::EntryList dictionary = sortedList(bench::dictionaryLines(static_cast<std::size_t>(run.range(0)), 1));
    for (auto _ : run)
        benchmark::DoNotOptimize(ini::KeyIndex::over(dictionary));
    run.SetComplexityN(run.range(0));
}
BENCHMARK(KeyIndexOver)->RangeMultiplier(10)->Range(1'000, 1'000'000)->Unit(benchmark::kMillisecond);

void KeyIndexFindEntries(benchmark::State& run) {
    const auto n = static_cast<std::size_t>(run.range(0));
    const ini::EntryList dictionary = sortedList(bench::dictionaryLines(n, 1));
    const ini::KeyIndex index = ini::KeyIndex::over(dictionary);
    // Half of the dictionary's lines and as many others.
    std::vector<std::string> words = bench::dictionaryLines(n / 2, 2);
    for (std::size_t i = 0; i < n; i += 2)
        words.emplace_back(dictionary[i]);
    const ini::EntryList file = sortedList(std::move(words));
    for (auto _ : run)
        benchmark::DoNotOptimize(index.findEntries(file.views()));
    run.SetComplexityN(run.range(0));
}
BENCHMARK(KeyIndexFindEntries)->RangeMultiplier(10)->Range(1'000, 1'000'000)->Unit(benchmark::kMillisecond);

// Following a merge of as many new lines into the dictionary, as the bulk add
// does: the index grows, each key it held read again from its line.
void KeyIndexFollowInsertion(benchmark::State& run) {
    const auto n = static_cast<std::size_t>(run.range(0));
    const std::vector<std::string> lines = bench::dictionaryLines(n, 1);
    const std::vector<std::string> added = bench::dictionaryLines(n, 2);
    for (auto _ : run) {
        run.PauseTiming();
        ini::EntryList dictionary = sortedList(lines);
        ini::KeyIndex index = ini::KeyIndex::over(dictionary);
        const std::vector<std::size_t> inserted = dictionary.appendAll(added);
        run.ResumeTiming();
        index.followInsertion(inserted);
        benchmark::DoNotOptimize(index);
        run.PauseTiming();
        index = {};
        dictionary.clear();
        run.ResumeTiming();
    }
    run.SetComplexityN(run.range(0));
}
BENCHMARK(KeyIndexFollowInsertion)->RangeMultiplier(10)->Range(1'000, 1'000'000)->Unit(benchmark::kMillisecond);

} // namespace
