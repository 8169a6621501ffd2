/*
 * Spreads work over a few threads and brings an exception back to the calling thread. In
 * forEachInThreads the threads draw item numbers from one shared counter, and a shared flag, set
 * by an exception or a false progress answer, keeps further items from starting. forEachPart makes
 * each part of a range one such item, while runBeside pairs the caller with a single helper.
 * Helpers are joined before a stored exception is read, so that read needs no lock.
 */
#include "io/in_threads.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace ini {

namespace {

// How often the calling thread reports progress while the others work.
constexpr auto progressInterval = std::chrono::milliseconds(20);

} // namespace

std::size_t forEachInThreads(std::size_t count, const ThreadsProgress& progress,
                             const std::function<void(std::size_t)>& work, unsigned threads) {
    if (count == 0 || (progress && !progress(0, count)))
        return 0;
    std::atomic<std::size_t> next = 0;
    std::atomic<std::size_t> finished = 0;
    std::atomic<bool> stop = false;
    std::exception_ptr failure;
    std::mutex failureMutex;
    const auto run = [&] {
        // stop is looked at before a number is taken: a number below count, once taken, is always
        // run, which the returned count relies on. next itself may run past count, by one for each
        // thread that finds nothing left.
        for (std::size_t i; !stop && (i = next++) < count;) {
            try {
                work(i);
            } catch (...) {
                const std::lock_guard lock(failureMutex);
                if (!failure)
                    failure = std::current_exception();
                stop = true;
            }
            ++finished;
        }
    };
    // hardware_concurrency may answer 0, and threads may be 0: both count as 1.
    threads = std::clamp(std::thread::hardware_concurrency(), 1u, std::max(threads, 1u));
    {
        std::vector<std::jthread> helpers;
        // Without progress the caller works too, so one helper fewer is started: for 4 threads and
        // 2 items, one helper, or two with progress.
        for (unsigned t = progress ? 0 : 1; t < threads && t < count; ++t)
            helpers.emplace_back(run);
        if (!progress)
            run();
        else
            while (finished < count && !stop) {
                std::this_thread::sleep_for(progressInterval);
                if (finished < count && !progress(finished, count))
                    stop = true;
            }
    }
    // The end is reported once, so that a window closes its progress before
    // the work that follows asks or tells anything.
    if (progress && !failure && !stop)
        progress(count, count);
    if (failure)
        std::rethrow_exception(failure);
    // Items are taken in order and every one taken is finished.
    return std::min<std::size_t>(next, count);
}

void forEachPart(std::size_t count, std::size_t smallest,
                 const std::function<void(std::size_t begin, std::size_t end)>& work, unsigned threads) {
    // For count 10, smallest 3 and 4 threads this gives 3 parts: [0, 3), [3, 6) and [6, 10). A
    // count of 0 still gives one part, the empty [0, 0).
    const std::size_t parts =
        std::clamp<std::size_t>(count / std::max<std::size_t>(smallest, 1), 1, std::max(threads, 1u));
    forEachInThreads(
        parts, {}, [&](std::size_t part) { work(count * part / parts, count * (part + 1) / parts); },
        static_cast<unsigned>(parts));
}

void runBeside(const std::function<void()>& work, const std::function<void()>& beside) {
    std::exception_ptr besideFailure;
    std::exception_ptr workFailure;
    {
        const std::jthread helper([&] {
            try {
                beside();
            } catch (...) {
                // An exception leaving a thread's function would end the program, so it is carried
                // out by hand.
                besideFailure = std::current_exception();
            }
        });
        try {
            work();
        } catch (...) {
            workFailure = std::current_exception();
        }
    }
    if (workFailure)
        std::rethrow_exception(workFailure);
    if (besideFailure)
        std::rethrow_exception(besideFailure);
}

} // namespace ini
