#include "checks/file_checks.h"

#include "langfile/joomla_reader.h"

#include <algorithm>
#include <optional>
#include <unordered_map>

namespace ini {
namespace {

// A refused file has that one finding; otherwise one warning for every key
// given again, and the index of the string Joomla keeps for each key.
FileVerdict loadVerdict(const JoomlaReading& reading, std::unordered_map<std::string_view, std::size_t>& kept) {
    FileVerdict verdict;
    verdict.loads = reading.loads;
    if (!reading.loads) {
        verdict.findings.push_back(
            {Severity::Error,
             reading.line,
             {},
             "Joomla 5 refuses the whole file, so the site shows none of its strings: " + reading.reason});
        return verdict;
    }
    for (std::size_t i = 0; i < reading.strings.size(); ++i) {
        const JoomlaString& string = reading.strings[i];
        const auto [at, added] = kept.emplace(string.key, i);
        if (!added) {
            verdict.findings.push_back({Severity::Warning, string.line, std::string(string.key),
                                        "given again (first on line " +
                                            std::to_string(reading.strings[at->second].line) + "): the last one wins"});
            at->second = i;
        }
    }
    return verdict;
}

void sortByLine(FileVerdict& verdict) {
    std::stable_sort(verdict.findings.begin(), verdict.findings.end(),
                     [](const Finding& a, const Finding& b) { return a.line < b.line; });
}

} // namespace

std::size_t FileVerdict::errors() const {
    return static_cast<std::size_t>(std::count_if(findings.begin(), findings.end(),
                                                  [](const Finding& f) { return f.severity == Severity::Error; }));
}

std::size_t FileVerdict::warnings() const {
    return findings.size() - errors();
}

FileVerdict checkFileAlone(std::string_view translatedBytes) {
    const JoomlaReading translated = readAsJoomla(translatedBytes);
    std::unordered_map<std::string_view, std::size_t> kept;
    return loadVerdict(translated, kept);
}

FileVerdict checkFileAgainst(std::string_view englishBytes, std::string_view translatedBytes) {
    const JoomlaReading translated = readAsJoomla(translatedBytes);
    std::unordered_map<std::string_view, std::size_t> kept;
    kept.reserve(translated.strings.size());
    FileVerdict verdict = loadVerdict(translated, kept);
    if (!verdict.loads)
        return verdict;

    // For each string Joomla keeps, the English Joomla keeps for its key (the
    // last one given), read string by string through the one map of kept keys.
    std::vector<std::optional<std::string_view>> englishOf(translated.strings.size());
    PluralForms plural;
    const JoomlaReading english = readAsJoomla(englishBytes, [&](const JoomlaString& string) {
        if (const auto at = kept.find(string.key); at != kept.end())
            englishOf[at->second] = string.value;
        plural.add(string.key);
    });
    for (std::size_t i = 0; i < translated.strings.size(); ++i) {
        const JoomlaString& string = translated.strings[i];
        if (!englishOf[i])
            continue;
        for (EntryFinding& found : checkEntry(*englishOf[i], string.value, plural.contains(string.key)))
            verdict.findings.push_back(
                {found.severity, string.line, std::string(string.key), std::move(found.message)});
    }
    sortByLine(verdict);
    return verdict;
}

const char* severityWord(Severity severity) {
    return severity == Severity::Error ? "error" : "warning";
}

} // namespace ini
