// Undo and redo of a bulk add into a dictionary of up to 1,000,000 lines: the
// memory the step holds (a counter, next to the dictionary's own bytes) and
// the time of undoing and redoing it.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "bench_data.h"
#include "scripted_dialogs.h"
#include "state/app_state.h"

namespace {

std::size_t lineBytes(const ini::EntryList& list) {
    return list.lines().heldBytes();
}

// "Add All Unknown Words To Database" (half of the file's keys, new lines) and
// then, under the replace policy, "Add All Words To Database As New
// Dictionary" (every key of the file replaced); both steps undone and redone.
// The first step holds a position per added line, the second the lines it
// replaced: neither holds a copy of the dictionary.
void UndoRedoBulkAdds(benchmark::State& run) {
    const auto& space = bench::workspace(static_cast<std::size_t>(run.range(0)));
    double undoMs = 0;
    double redoMs = 0;
    double addedMiB = 0;
    double heldMiB = 0;
    double dictionaryMiB = 0;
    for (auto _ : run) {
        run.PauseTiming();
        auto dialogs = std::make_unique<ScriptedDialogs>();
        auto state = std::make_unique<ini::AppState>(space.programDir, *dialogs);
        state->loadDictionary();
        state->openFile(space.languageFile);
        state->addUnknownWords();
        addedMiB = static_cast<double>(state->history().heldBytes()) / (1 << 20);
        state->setCheckBox1(true);
        state->addAllWords();
        heldMiB = static_cast<double>(state->history().heldBytes()) / (1 << 20);
        dictionaryMiB = static_cast<double>(lineBytes(state->listBox3())) / (1 << 20);
        run.ResumeTiming();
        auto start = std::chrono::steady_clock::now();
        state->undo();
        state->undo();
        auto middle = std::chrono::steady_clock::now();
        state->redo();
        state->redo();
        auto end = std::chrono::steady_clock::now();
        undoMs += std::chrono::duration<double, std::milli>(middle - start).count();
        redoMs += std::chrono::duration<double, std::milli>(end - middle).count();
        run.PauseTiming();
        state.reset();
        run.ResumeTiming();
    }
    run.counters["undo_two_ms"] = benchmark::Counter(undoMs, benchmark::Counter::kAvgIterations);
    run.counters["redo_two_ms"] = benchmark::Counter(redoMs, benchmark::Counter::kAvgIterations);
    run.counters["history_after_add_unknown_MiB"] = addedMiB;
    run.counters["history_after_both_MiB"] = heldMiB;
    run.counters["dictionary_MiB"] = dictionaryMiB;
}
BENCHMARK(UndoRedoBulkAdds)->Arg(1'000)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
