#pragma once

#include <cstddef>
#include <functional>

namespace ini {

// Asked with the items finished and their total; false stops the work.
using ThreadsProgress = std::function<bool(std::size_t done, std::size_t total)>;

// Runs work(i) for every i in [0, count) on a few threads, taking the items
// in order: the files of a pack are independent, and reading, translating
// and writing 500 of them one by one kept "translate --out" above one and a
// half times a plain copy of its output (bench/compare_translate_toolkit.sh).
// With progress, the calling thread only reports how many are finished, at
// the start, every few milliseconds and once at the end (all of them done);
// when it answers false no item is started any more. Returns how many items were done, always the first ones;
// an exception of work stops the rest and is thrown here. threads caps how
// many run at once.
std::size_t forEachInThreads(std::size_t count, const ThreadsProgress& progress,
                             const std::function<void(std::size_t)>& work, unsigned threads = 4);

} // namespace ini
