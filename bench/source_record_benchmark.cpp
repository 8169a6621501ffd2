// The record of sources of an n-line dictionary on its own: reading its file,
// the comparison of as many entries with it (half of them recorded, as the
// states of a loaded file do), and a bulk add's n/2 new records with the undo
// journal, as "Add All Unknown Words To Database" makes them.
#include <benchmark/benchmark.h>

#include "bench_data.h"
#include "dictionary/source_record.h"
#include "entry/entry_rules.h"

namespace {

// The record of the dictionary's lines: each key with the English it was
// translated from (here its own value).
std::string recordText(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        const auto [key, value] = ini::splitEntry(line);
        text += key;
        text += "=\"";
        text += ini::SourceRecord::recordForm(value);
        text += "\"\n";
    }
    return text;
}

void SourceRecordParse(benchmark::State& run) {
    const std::string text = recordText(bench::dictionaryLines(static_cast<std::size_t>(run.range(0)), 1));
    for (auto _ : run)
        benchmark::DoNotOptimize(ini::SourceRecord::parse(text));
    run.SetComplexityN(run.range(0));
}
BENCHMARK(SourceRecordParse)->RangeMultiplier(10)->Range(1'000, 1'000'000)->Unit(benchmark::kMillisecond);

void SourceRecordDiffering(benchmark::State& run) {
    const auto n = static_cast<std::size_t>(run.range(0));
    const std::vector<std::string> lines = bench::dictionaryLines(n, 1);
    const ini::SourceRecord record = ini::SourceRecord::parse(recordText(lines));
    std::vector<std::string> entries = bench::dictionaryLines(n / 2, 2);
    for (std::size_t i = 0; i < n; i += 2)
        entries.push_back(lines[i]);
    for (auto _ : run)
        benchmark::DoNotOptimize(record.differing(entries));
    run.SetComplexityN(run.range(0));
}
BENCHMARK(SourceRecordDiffering)->RangeMultiplier(10)->Range(1'000, 1'000'000)->Unit(benchmark::kMillisecond);

void SourceRecordBulkSet(benchmark::State& run) {
    const auto n = static_cast<std::size_t>(run.range(0));
    const std::string text = recordText(bench::dictionaryLines(n, 1));
    const std::vector<std::string> added = bench::dictionaryLines(n / 2, 2);
    for (auto _ : run) {
        run.PauseTiming();
        auto record = std::make_unique<ini::SourceRecord>(ini::SourceRecord::parse(text));
        auto journal = std::make_unique<ini::SourceRecord::Journal>();
        run.ResumeTiming();
        record->setJournal(journal.get());
        for (const std::string& line : added) {
            const auto [key, english] = ini::splitEntry(line);
            record->set(key, english);
        }
        run.PauseTiming();
        record.reset();
        journal.reset();
        run.ResumeTiming();
    }
    run.SetComplexityN(run.range(0));
}
BENCHMARK(SourceRecordBulkSet)->RangeMultiplier(10)->Range(1'000, 1'000'000)->Unit(benchmark::kMillisecond);

} // namespace
