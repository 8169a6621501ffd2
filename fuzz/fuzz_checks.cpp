// The checks on any bytes: the first half (up to a 0xFF byte) is an English
// file, the rest its translation; each half is also a format. Each check
// chosen alone finds the same as among all of them, and each half read a
// line a piece reads as it does whole.

#include "checks/file_checks.h"
#include "checks/php_format.h"
#include "encoding/windows1250.h"
#include "fuzz_check.h"
#include "langfile/joomla_reader.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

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
    // Read a line a piece, as "save as:" checks its copy, the file gives the
    // same strings and verdict.
    std::string_view rest = bytes;
    const ini::JoomlaPieces linePieces = [&] {
        std::size_t end = rest.find_first_of("\r\n");
        end = end == std::string_view::npos ? rest.size() : end + (rest.substr(end).starts_with("\r\n") ? 2 : 1);
        const std::string_view piece = rest.substr(0, end);
        rest.remove_prefix(end);
        return piece;
    };
    std::size_t next = 0;
    const ini::JoomlaReading inPieces = ini::readAsJoomla(linePieces, [&](const ini::JoomlaString& string) {
        require(next < reading.strings.size(), "no more strings in pieces than whole");
        const ini::JoomlaString& whole = reading.strings[next++];
        require(string.key == whole.key && string.value == whole.value && string.line == whole.line,
                "a string read in pieces is the string read whole");
    });
    require(next == reading.strings.size() && inPieces.loads == reading.loads && inPieces.line == reading.line &&
                inPieces.reason == reading.reason,
            "the file read in pieces reads as it does whole");
}

bool isUtf8(std::string_view text) {
    for (std::size_t pos = 0; pos < text.size();) {
        const std::optional<ini::Utf8Sequence> sequence = ini::decodeUtf8(text, pos);
        if (!sequence)
            return false;
        pos += sequence->length;
    }
    return true;
}

// A check chosen alone finds what it finds among all the others, and a
// message quotes whole characters of UTF-8 files.
void checkSelections(std::string_view english, std::string_view translated, const ini::FileVerdict& all) {
    const bool utf8 = isUtf8(english) && isUtf8(translated);
    for (const ini::Finding& finding : all.findings)
        require(!utf8 || isUtf8(finding.message), "a message of UTF-8 files is UTF-8");
    for (const ini::CheckInfo& info : ini::checkInfos()) {
        std::vector<std::string> alone;
        for (const ini::Finding& finding :
             ini::checkFileAgainst(english, translated, ini::CheckSelection::only({info.check})).findings)
            alone.push_back(finding.key + '\n' + finding.message);
        std::vector<std::string> among;
        for (const ini::Finding& finding : all.findings)
            if (finding.check == info.check)
                among.push_back(finding.key + '\n' + finding.message);
        require(alone == among, "a check alone finds what it finds among the others");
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
    checkSelections(english, translated, verdict);
    return 0;
}
