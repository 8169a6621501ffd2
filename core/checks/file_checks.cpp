#include "checks/file_checks.h"

#include "langfile/joomla_reader.h"

#include <absl/container/flat_hash_set.h>
#include <absl/hash/hash.h>

#include <algorithm>
#include <optional>

namespace ini {
namespace {

// The indexes of the strings Joomla keeps, one for each key, found by key: a
// flat table of indexes alone, since nodes, or keys held beside the reading,
// made "save as:" of a million strings wait on the allocator and raised its peak.
class KeptStrings {
public:
    explicit KeptStrings(const std::vector<JoomlaString>& strings)
        : kept_(strings.size(), KeyHash{&strings}, KeyEqual{&strings}) {}

    // The index kept for the key of string i before it, if any; i is kept now.
    std::optional<std::size_t> keep(std::size_t i) {
        const auto [at, added] = kept_.insert(i);
        if (added)
            return std::nullopt;
        const std::size_t before = *at;
        kept_.erase(at);
        kept_.insert(i);
        return before;
    }

    std::optional<std::size_t> find(std::string_view key) const {
        const auto at = kept_.find(key);
        return at == kept_.end() ? std::nullopt : std::optional<std::size_t>(*at);
    }

private:
    struct KeyHash {
        using is_transparent = void;
        const std::vector<JoomlaString>* strings;
        std::size_t operator()(std::string_view key) const { return absl::Hash<std::string_view>{}(key); }
        std::size_t operator()(std::size_t i) const { return (*this)((*strings)[i].key); }
    };
    struct KeyEqual {
        using is_transparent = void;
        const std::vector<JoomlaString>* strings;
        std::string_view keyOf(std::string_view key) const { return key; }
        std::string_view keyOf(std::size_t i) const { return (*strings)[i].key; }
        bool operator()(const auto& a, const auto& b) const { return keyOf(a) == keyOf(b); }
    };
    absl::flat_hash_set<std::size_t, KeyHash, KeyEqual> kept_;
};

// A refused file has that one finding; otherwise one warning for every key
// given again, and the index of the string Joomla keeps for each key.
FileVerdict loadVerdict(const JoomlaReading& reading, KeptStrings& kept) {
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
        if (const std::optional<std::size_t> before = kept.keep(i))
            verdict.findings.push_back({Severity::Warning, string.line, std::string(string.key),
                                        "given again (first on line " + std::to_string(reading.strings[*before].line) +
                                            "): the last one wins"});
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
    KeptStrings kept(translated.strings);
    return loadVerdict(translated, kept);
}

FileVerdict checkFileAgainst(std::string_view englishBytes, std::string_view translatedBytes) {
    const JoomlaReading translated = readAsJoomla(translatedBytes);
    KeptStrings kept(translated.strings);
    FileVerdict verdict = loadVerdict(translated, kept);
    if (!verdict.loads)
        return verdict;

    // For each string Joomla keeps, the English Joomla keeps for its key (the
    // last one given), read string by string through the one map of kept keys.
    std::vector<std::optional<std::string_view>> englishOf(translated.strings.size());
    PluralForms plural;
    const JoomlaReading english = readAsJoomla(englishBytes, [&](const JoomlaString& string) {
        if (const std::optional<std::size_t> at = kept.find(string.key))
            englishOf[*at] = string.value;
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
