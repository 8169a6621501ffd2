/*
 * Shows progress by rewriting one terminal line, remembering its width so it can be overwritten or
 * erased.
 */
#include "terminal_progress.h"

#include <ostream>

namespace ini::cli {

TerminalProgress::TerminalProgress(std::ostream& err, bool terminal, Clock::duration delay)
    : err_(err), terminal_(terminal), start_(Clock::now()), delay_(delay) {}

PackProgress TerminalProgress::step(std::string what) {
    // Off a terminal the caller gets an empty function.
    if (!terminal_)
        return {};
    // Captures this, so the object must outlive the callback. The delay runs from construction,
    // not from each step.
    return [this, what = std::move(what)](std::size_t done, std::size_t total) {
        if (Clock::now() - start_ >= delay_)
            show(what + " " + std::to_string(done) + " of " + std::to_string(total) +
                 (total == 1 ? " file" : " files"));
        return true;
    };
}

void TerminalProgress::show(const std::string& line) {
    // Blanks over what is left of a longer line before.
    const std::size_t blanks = shownWidth_ > line.size() ? shownWidth_ - line.size() : 0;
    err_ << '\r' << line << std::string(blanks, ' ') << std::flush;
    shownWidth_ = line.size();
}

void TerminalProgress::clear() {
    if (shownWidth_ == 0)
        return;
    err_ << '\r' << std::string(shownWidth_, ' ') << '\r' << std::flush;
    shownWidth_ = 0;
}

} // namespace ini::cli
