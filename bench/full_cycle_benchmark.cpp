// A translator's whole session, up to 1,000,000 entries: start-up, open the
// file, the states of its entries, add every unknown word, save the
// dictionary and its record of sources, write the translated file, and end.
// The counters give each command's own time, the time of freeing it all at the
// end, and the session's peak memory.
#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <memory>

#include "bench_data.h"
#include "scripted_dialogs.h"
#include "state/app_state.h"

namespace {

class StepClock {
public:
    explicit StepClock(benchmark::State& run) : run_(run) {}

    void time(const char* name, const std::function<void()>& step) {
        const auto start = std::chrono::steady_clock::now();
        step();
        const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
        run_.counters[name] += took.count();
    }
    // Turns the sums into means per iteration.
    void finish() {
        for (auto& [name, counter] : run_.counters)
            counter.flags = benchmark::Counter::kAvgIterations;
    }

private:
    benchmark::State& run_;
};

void FullCycle(benchmark::State& run) {
    const auto& space = bench::workspace(static_cast<std::size_t>(run.range(0)));
    StepClock clock(run);
    double peak = 0;
    for (auto _ : run) {
        run.PauseTiming();
        bench::restoreDatabase(space);
        auto dialogs = std::make_unique<ScriptedDialogs>();
        bench::resetPeakResident();
        run.ResumeTiming();
        auto state = std::make_unique<ini::AppState>(space.programDir, *dialogs);
        clock.time("load_ms", [&] { state->loadDictionary(); });
        clock.time("open_ms", [&] { state->openFile(space.languageFile); });
        // What the window asks for after each command: the record is read here.
        clock.time("review_ms", [&] { benchmark::DoNotOptimize(state->stateCounts()); });
        clock.time("add_unknown_ms", [&] { state->addUnknownWords(); });
        clock.time("save_db_ms", [&] { state->saveDictionary(); });
        clock.time("save_as_ms", [&] { state->saveTranslation(); });
        run.PauseTiming();
        peak = std::max(peak, bench::peakResidentMiB());
        run.ResumeTiming();
        // The program's exit: everything the session built is freed.
        clock.time("teardown_ms", [&] { state.reset(); });
    }
    clock.finish();
    run.counters["peak_rss_MiB"] = peak;
    run.SetComplexityN(run.range(0));
}
BENCHMARK(FullCycle)
    ->RangeMultiplier(10)
    ->Range(1'000, 1'000'000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNLogN);

} // namespace
