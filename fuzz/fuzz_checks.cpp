// The checks on any bytes: the first half (up to a 0xFF byte) is an English
// file, the rest its translation; each half is also a format.

#include "checks/file_checks.h"
#include "checks/php_format.h"
#include "fuzz_check.h"
#include "langfile/joomla_reader.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace {

void checkFormat(std::string_view format) {
    const ini::SprintfRun needs = ini::formatNeeds(format);
    if (needs.outcome == ini::SprintfOutcome::Accepted) {
        require(ini::runSprintf(format, needs.required).outcome == ini::SprintfOutcome::Accepted,
                "a format is accepted with the arguments it needs");
        if (needs.required > 0)
            // One fewer throws, though not always for the count: the conversion
            // that lacks its argument leaves its letter to be read again.
            require(ini::runSprintf(format, needs.required - 1).outcome != ini::SprintfOutcome::Accepted,
                    "one argument fewer throws");
    }
    for (std::size_t count = 0; count < 4; ++count) {
        const ini::SprintfRun run = ini::runSprintf(format, count);
        if (run.outcome == ini::SprintfOutcome::TooFewArguments)
            require(run.required > count, "too few means more were asked for");
        if (run.outcome == ini::SprintfOutcome::BadConversion)
            require(run.faultOffset < run.faultEnd && run.faultEnd <= format.size() && format[run.faultOffset] == '%',
                    "a faulty conversion starts at its percent sign");
    }
}

// Lines are counted as PHP counts them, which runs ahead of the file's own
// lines after a "]" that does not end its line; so only their start is fixed.
void checkReading(std::string_view bytes) {
    const ini::JoomlaReading reading = ini::readAsJoomla(bytes);
    if (reading.loads)
        require(!reading.strings.empty() && reading.reason.empty(), "a file that loads has strings");
    else
        require(reading.line >= 1 && !reading.reason.empty(), "a refusal names a line and a reason");
    std::size_t previous = 1;
    for (const ini::JoomlaString& string : reading.strings) {
        require(string.line >= previous, "strings come in the order of their lines");
        previous = string.line;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes = bytesOf(data, size);
    const std::size_t split = std::min(bytes.find('\xFF'), bytes.size());
    const std::string_view english = bytes.substr(0, split);
    const std::string_view translated = bytes.substr(std::min(split + 1, bytes.size()));
    checkFormat(english);
    checkFormat(translated);
    checkReading(english);
    checkReading(translated);
    const ini::FileVerdict verdict = ini::checkFileAgainst(english, translated);
    if (!verdict.loads)
        require(verdict.findings.size() == 1 && verdict.errors() == 1, "a refused file has its one error");
    return 0;
}
