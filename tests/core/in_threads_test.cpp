// Work cut into parts that run at once, and work beside the calling thread.

#include "io/in_threads.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <utility>
#include <vector>

namespace {

// Every item lies in exactly one part, the parts in order end to end, as
// many as the threads allow and no smaller than asked (but for a short list).
TEST(InThreads, PartsCoverTheListOnceEach) {
    struct Case {
        std::size_t count;
        std::size_t smallest;
        unsigned threads;
        std::size_t parts;
    };
    const Case cases[] = {
        {0, 16, 4, 0},    {1, 16, 4, 1},   {15, 16, 4, 1},   {32, 16, 4, 2},    {63, 16, 4, 3},
        {1000, 16, 4, 4}, {1000, 0, 3, 3}, {1000, 16, 1, 1}, {1001, 250, 8, 4},
    };
    for (const Case& c : cases) {
        std::mutex partsMutex;
        std::vector<std::pair<std::size_t, std::size_t>> parts;
        std::vector<std::atomic<int>> seen(c.count);
        ini::forEachPart(
            c.count, c.smallest,
            [&](std::size_t begin, std::size_t end) {
                for (std::size_t i = begin; i < end; ++i)
                    ++seen[i];
                const std::lock_guard lock(partsMutex);
                parts.emplace_back(begin, end);
            },
            c.threads);
        std::sort(parts.begin(), parts.end());
        // An empty list is one empty part or none.
        if (c.count == 0) {
            EXPECT_LE(parts.size(), 1u);
            continue;
        }
        ASSERT_EQ(parts.size(), c.parts) << c.count << " " << c.smallest << " " << c.threads;
        EXPECT_EQ(parts.front().first, 0u);
        EXPECT_EQ(parts.back().second, c.count);
        for (std::size_t p = 1; p < parts.size(); ++p)
            EXPECT_EQ(parts[p].first, parts[p - 1].second);
        for (std::size_t i = 0; i < c.count; ++i)
            EXPECT_EQ(seen[i], 1) << i;
    }
}

TEST(InThreads, BesideRunsOnAnotherThreadWhileWorkRunsOnThisOne) {
    std::thread::id workOn;
    std::thread::id besideOn;
    ini::runBeside([&] { workOn = std::this_thread::get_id(); }, [&] { besideOn = std::this_thread::get_id(); });
    EXPECT_EQ(workOn, std::this_thread::get_id());
    EXPECT_NE(besideOn, std::this_thread::get_id());
    EXPECT_NE(besideOn, std::thread::id());
}

// Both run to their end whichever fails; work's failure is the one thrown when both fail.
TEST(InThreads, BesideThrowsAfterBothAreDone) {
    struct Case {
        bool workFails;
        bool besideFails;
        const char* thrown; // nullptr: nothing
    };
    const Case cases[] = {
        {false, false, nullptr}, {true, false, "work"}, {false, true, "beside"}, {true, true, "work"}};
    for (const Case& c : cases) {
        bool workDone = false;
        bool besideDone = false;
        const auto step = [](bool& done, bool fails, const char* name) {
            done = true;
            if (fails)
                throw std::runtime_error(name);
        };
        const auto run = [&] {
            ini::runBeside([&] { step(workDone, c.workFails, "work"); },
                           [&] { step(besideDone, c.besideFails, "beside"); });
        };
        if (c.thrown == nullptr) {
            EXPECT_NO_THROW(run());
        } else {
            try {
                run();
                ADD_FAILURE() << "nothing thrown";
            } catch (const std::runtime_error& error) {
                EXPECT_STREQ(error.what(), c.thrown);
            }
        }
        EXPECT_TRUE(workDone);
        EXPECT_TRUE(besideDone);
    }
}

} // namespace
