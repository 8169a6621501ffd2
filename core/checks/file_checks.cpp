#include "checks/file_checks.h"

#include "entry/plural_forms.h"
#include "langfile/joomla_reader.h"

#include <algorithm>
#include <optional>
#include <unordered_map>
#include <unordered_set>

namespace ini {
namespace {

using KeptStrings = std::unordered_map<std::string_view, std::size_t>;

// A refused file has that one finding; otherwise one warning for every key
// given again, and the index of the string Joomla keeps for each key.
FileVerdict loadVerdict(const JoomlaReading& reading, KeptStrings& kept, const CheckSelection& checks) {
    FileVerdict verdict;
    verdict.loads = reading.loads;
    if (!reading.loads) {
        if (checks.has(Check::Refused))
            verdict.findings.push_back(
                {Severity::Error,
                 reading.line,
                 {},
                 "Joomla 5 refuses the whole file, so the site shows none of its strings: " + reading.reason,
                 Check::Refused});
        return verdict;
    }
    for (std::size_t i = 0; i < reading.strings.size(); ++i) {
        const JoomlaString& string = reading.strings[i];
        const auto [at, added] = kept.emplace(string.key, i);
        if (!added) {
            if (checks.has(Check::Duplicate))
                verdict.findings.push_back({Severity::Warning, string.line, std::string(string.key),
                                            "given again (first on line " +
                                                std::to_string(reading.strings[at->second].line) +
                                                "): the last one wins",
                                            Check::Duplicate});
            at->second = i;
        }
    }
    return verdict;
}

bool isAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Whether the text holds two words or more of two letters or more: "OK",
// "URL" and "%s: %d" may well stay as they are in a translation.
bool hasTwoWords(std::string_view text) {
    std::size_t words = 0;
    for (std::size_t i = 0; i < text.size() && words < 2;) {
        std::size_t end = i;
        while (end < text.size() && isAsciiLetter(text[end]))
            ++end;
        words += end - i >= 2 ? 1 : 0;
        i = end == i ? i + 1 : end;
    }
    return words >= 2;
}

bool wantsCompleteness(const CheckSelection& checks) {
    return checks.has(Check::Missing) || checks.has(Check::Obsolete) || checks.has(Check::Unchanged);
}

// The keys one file has and the other lacks, and the translations equal to
// their English.
void addCompleteness(const JoomlaReading& english, const JoomlaReading& translated, const KeptStrings& kept,
                     const PluralFamilies& families, const CheckSelection& checks, FileVerdict& verdict) {
    KeptStrings englishKept;
    englishKept.reserve(english.strings.size());
    for (std::size_t i = 0; i < english.strings.size(); ++i)
        englishKept[english.strings[i].key] = i;
    std::unordered_set<std::string_view> translatedStems;
    for (const auto& [key, index] : kept)
        if (const std::optional<std::string_view> stem = families.stemOf(key))
            translatedStems.insert(*stem);

    for (const auto& [key, index] : kept) {
        const JoomlaString& string = translated.strings[index];
        const auto inEnglish = englishKept.find(key);
        if (inEnglish != englishKept.end()) {
            const std::string_view englishValue = english.strings[inEnglish->second].value;
            if (checks.has(Check::Unchanged) && string.value == englishValue && hasTwoWords(englishValue))
                verdict.findings.push_back(
                    {Severity::Warning, string.line, std::string(key), "still the English text", Check::Unchanged});
            continue;
        }
        const std::string_view stem = pluralStem(key);
        const bool knownForm = families.stemOf(key) || (!stem.empty() && englishKept.contains(stem));
        if (checks.has(Check::Obsolete) && !knownForm)
            verdict.findings.push_back({Severity::Warning, string.line, std::string(key),
                                        "the English no longer has this key", Check::Obsolete});
    }
    if (!checks.has(Check::Missing))
        return;
    for (const auto& [key, index] : englishKept) {
        if (kept.contains(key))
            continue;
        if (const std::optional<std::string_view> stem = families.stemOf(key); stem && translatedStems.contains(*stem))
            continue;
        verdict.findings.push_back({Severity::Warning, english.strings[index].line, std::string(key),
                                    "not translated: the site shows the English", Check::Missing, true});
    }
}

} // namespace

std::size_t FileVerdict::errors() const {
    return static_cast<std::size_t>(std::count_if(findings.begin(), findings.end(),
                                                  [](const Finding& f) { return f.severity == Severity::Error; }));
}

std::size_t FileVerdict::warnings() const {
    return findings.size() - errors();
}

FileVerdict checkFileAlone(std::string_view translatedBytes, const CheckSelection& checks) {
    const JoomlaReading translated = readAsJoomla(translatedBytes);
    KeptStrings kept;
    return loadVerdict(translated, kept, checks);
}

FileVerdict checkFileAgainst(std::string_view englishBytes, std::string_view translatedBytes,
                             const CheckSelection& checks) {
    const JoomlaReading translated = readAsJoomla(translatedBytes);
    KeptStrings kept;
    kept.reserve(translated.strings.size());
    FileVerdict verdict = loadVerdict(translated, kept, checks);
    if (!verdict.loads)
        return verdict;

    // For each string Joomla keeps, the English Joomla keeps for its key (the
    // last one given), read string by string through the one map of kept keys;
    // the English strings are kept only for the checks that need them all.
    std::vector<std::optional<std::string_view>> englishOf(translated.strings.size());
    PluralFamilies families;
    const bool completeness = wantsCompleteness(checks);
    JoomlaReading english;
    const auto eachEnglish = [&](const JoomlaString& string) {
        if (const auto at = kept.find(string.key); at != kept.end())
            englishOf[at->second] = string.value;
        families.add(string.key, string.value);
    };
    if (completeness) {
        english = readAsJoomla(englishBytes);
        for (const JoomlaString& string : english.strings)
            eachEnglish(string);
    } else {
        english = readAsJoomla(englishBytes, eachEnglish);
    }
    const bool placeholders = checks.has(Check::Placeholders);
    const bool tags = checks.has(Check::Tags);
    if (placeholders || tags) {
        for (const auto& [key, index] : kept) {
            const JoomlaString& string = translated.strings[index];
            const std::optional<std::size_t> plural = families.argumentsOf(key);
            std::vector<EntryFinding> found;
            if (placeholders && (englishOf[index] || plural))
                found = checkPlaceholders(englishOf[index].value_or(""), string.value, plural);
            if (tags && englishOf[index])
                for (EntryFinding& finding : checkTags(*englishOf[index], string.value))
                    found.push_back(std::move(finding));
            for (EntryFinding& finding : found)
                verdict.findings.push_back(
                    {finding.severity, string.line, std::string(key), std::move(finding.message), finding.check});
        }
    }
    if (completeness && english.loads)
        addCompleteness(english, translated, kept, families, checks, verdict);
    sortFindings(verdict);
    return verdict;
}

void sortFindings(FileVerdict& verdict) {
    std::stable_sort(verdict.findings.begin(), verdict.findings.end(), [](const Finding& a, const Finding& b) {
        return a.inEnglish != b.inEnglish ? b.inEnglish : a.line < b.line;
    });
}

const char* severityWord(Severity severity) {
    return severity == Severity::Error ? "error" : "warning";
}

} // namespace ini
