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

// Cuts [0, count) into as many parts as there are threads (at most), each
// of at least smallest items, and runs work(begin, end) for every part at
// the same time: a walk over a million entries that waits on memory at each
// lookup takes a fraction as long. Throws as forEachInThreads does.
void forEachPart(std::size_t count, std::size_t smallest,
                 const std::function<void(std::size_t begin, std::size_t end)>& work, unsigned threads = 4);

// Runs work on the calling thread and beside on another at the same time,
// returning when both are done; the first exception of either (work's when
// both throw) is thrown here. What work allocates stays in the calling
// thread's heap: a list of a million strings made on a helper thread came
// back as 45 MiB more of the peak, freed into a heap of the helper's own.
void runBeside(const std::function<void()>& work, const std::function<void()>& beside);

} // namespace ini
