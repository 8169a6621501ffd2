// The progress a long run shows on a terminal: nothing off a terminal or
// before its delay, then one line rewritten in place and erased at the end.

#include <gtest/gtest.h>

#include <chrono>
#include <sstream>

#include "terminal_progress.h"

namespace {

using ini::cli::TerminalProgress;

TEST(TerminalProgress, ShowsOneLineInPlaceOnlyOnATerminalAfterItsDelay) {
    std::ostringstream err;
    {
        TerminalProgress progress(err, true, std::chrono::seconds(0));
        progress.step("reading")(9, 10);
        progress.step("reading")(10, 10);
        progress.step("writing")(1, 1);
        EXPECT_EQ(err.str(), "\rreading 9 of 10 files\rreading 10 of 10 files\rwriting 1 of 1 file   ");
    }
    EXPECT_TRUE(err.str().ends_with("\r" + std::string(19, ' ') + "\r")) << "erased at the end";

    for (const bool terminal : {false, true}) {
        std::ostringstream quiet;
        TerminalProgress progress(quiet, terminal, std::chrono::hours(1));
        if (const ini::PackProgress step = progress.step("reading"))
            EXPECT_TRUE(step(1, 2));
        progress.clear();
        EXPECT_EQ(quiet.str(), "") << (terminal ? "before the delay" : "off a terminal");
    }
}

} // namespace
