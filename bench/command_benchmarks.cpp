// One window command per benchmark iteration, on generated data of 1,000 to
// 100,000 entries: the time shown is the time of one command.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench_data.h"
#include "scripted_dialogs.h"
#include "state/app_state.h"

namespace {

// The program on the workspace of this size, as it stands after start-up
// (or just before it loads the dictionary).
struct Session {
    explicit Session(const bench::Workspace& space, bool started = true) : state(space.programDir, dialogs) {
        if (started)
            state.loadDictionary();
    }
    ScriptedDialogs dialogs;
    ini::AppState state;
};

void sizes(benchmark::internal::Benchmark* b) {
    b->RangeMultiplier(10)->Range(1'000, 100'000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oNLogN);
}

void LoadDatabase(benchmark::State& run) {
    const auto& space = bench::workspace(static_cast<std::size_t>(run.range(0)));
    std::unique_ptr<Session> session;
    for (auto _ : run) {
        run.PauseTiming();
        session.reset(); // the last one goes first, so sessions never pile up
        session = std::make_unique<Session>(space, false);
        run.ResumeTiming();
        session->state.loadDictionary();
        benchmark::DoNotOptimize(session->state.listBox3().size());
    }
    run.SetComplexityN(run.range(0));
}
BENCHMARK(LoadDatabase)->Apply(sizes);

void SaveDatabase(benchmark::State& run) {
    const auto& space = bench::workspace(static_cast<std::size_t>(run.range(0)));
    Session session(space);
    for (auto _ : run)
        session.state.saveDictionary();
    run.SetComplexityN(run.range(0));
}
BENCHMARK(SaveDatabase)->Apply(sizes);

// Read, substitute, sort, and compare with the dictionary, which the first
// comparison after start-up sorts too.
void OpenFile(benchmark::State& run) {
    const auto& space = bench::workspace(static_cast<std::size_t>(run.range(0)));
    std::unique_ptr<Session> session;
    for (auto _ : run) {
        run.PauseTiming();
        session.reset();
        session = std::make_unique<Session>(space);
        run.ResumeTiming();
        session->state.openFile(space.languageFile);
        benchmark::DoNotOptimize(session->state.listBox2().size());
    }
    run.SetComplexityN(run.range(0));
}
BENCHMARK(OpenFile)->Apply(sizes);

// "Add All Unknown Words To Database": half of the file's entries, then the comparison.
void AddAllUnknownWords(benchmark::State& run) {
    const auto& space = bench::workspace(static_cast<std::size_t>(run.range(0)));
    std::unique_ptr<Session> session;
    for (auto _ : run) {
        run.PauseTiming();
        session.reset();
        session = std::make_unique<Session>(space);
        session->state.openFile(space.languageFile);
        run.ResumeTiming();
        session->state.addUnknownWords();
        benchmark::DoNotOptimize(session->state.listBox3().size());
    }
    run.SetComplexityN(run.range(0));
}
BENCHMARK(AddAllUnknownWords)->Apply(sizes);

// "save as:" writes the translated file beside the generated source and
// checks it; at a million, the command without the rest of FullCycle.
void SaveAs(benchmark::State& run) {
    const auto& space = bench::workspace(static_cast<std::size_t>(run.range(0)));
    Session session(space);
    session.state.openFile(space.languageFile);
    for (auto _ : run)
        session.state.saveTranslation();
    run.SetComplexityN(run.range(0));
}
BENCHMARK(SaveAs)->Apply(sizes)->Arg(1000000);

} // namespace
