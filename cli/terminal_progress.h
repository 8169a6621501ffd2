#pragma once

#include <chrono>
#include <iosfwd>
#include <string>

#include "pack/language_pack.h"

namespace ini::cli {

// How far a long run is, on standard error as "reading 120 of 509 files",
// rewritten in place. Only on a terminal, and only once the run has taken
// longer than delay: a quick run, a log or a pipe gets none of it.
class TerminalProgress {
public:
    using Clock = std::chrono::steady_clock;
    TerminalProgress(std::ostream& err, bool terminal, Clock::duration delay = std::chrono::seconds(1));
    ~TerminalProgress() { clear(); }
    TerminalProgress(const TerminalProgress&) = delete;
    TerminalProgress& operator=(const TerminalProgress&) = delete;

    // The progress of one step of the run ("reading", "writing"); it never stops the work.
    PackProgress step(std::string what);
    // Erases the line shown, so that a message after it stands alone.
    void clear();

private:
    void show(const std::string& line);

    std::ostream& err_;
    bool terminal_;
    Clock::time_point start_;
    Clock::duration delay_;
    std::size_t shownWidth_ = 0;
};

} // namespace ini::cli
