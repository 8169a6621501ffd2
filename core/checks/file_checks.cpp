#include "checks/file_checks.h"

#include "checks/english_formats.h"

#include "entry/plural_forms.h"
#include "langfile/joomla_reader.h"

#include <absl/container/flat_hash_map.h>

#include <algorithm>
#include <deque>
#include <optional>
#include <unordered_set>

namespace ini {
namespace {

// Of equal keys Joomla keeps the last string: whether each string is the one
// kept, and the index of the one kept for a key. A flat table, since a node a
// key made the check of a million strings wait on the allocator.
class KeptStrings {
public:
    // Walks the strings in file order; givenAgain(i, before) for each string
    // i whose key a string before it had, before the last of those.
    template <class GivenAgain>
    KeptStrings(const std::vector<JoomlaString>& strings, GivenAgain givenAgain) : kept_(strings.size(), true) {
        last_.reserve(strings.size());
        for (std::size_t i = 0; i < strings.size(); ++i) {
            const auto [at, added] = last_.try_emplace(strings[i].key, i);
            if (added)
                continue;
            givenAgain(i, at->second);
            kept_[at->second] = false;
            at->second = i;
        }
    }
    explicit KeptStrings(const std::vector<JoomlaString>& strings)
        : KeptStrings(strings, [](std::size_t, std::size_t) {}) {}

    bool isKept(std::size_t i) const { return kept_[i]; }
    std::optional<std::size_t> find(std::string_view key) const {
        const auto at = last_.find(key);
        return at == last_.end() ? std::nullopt : std::optional<std::size_t>(at->second);
    }
    bool contains(std::string_view key) const { return last_.contains(key); }

private:
    absl::flat_hash_map<std::string_view, std::size_t> last_;
    std::vector<bool> kept_;
};

// A refused file has that one finding.
FileVerdict refusalVerdict(const JoomlaReading& reading, const CheckSelection& checks) {
    FileVerdict verdict;
    if (checks.has(Check::Refused))
        verdict.findings.push_back(
            {Severity::Error,
             reading.line,
             {},
             "Joomla 5 refuses the whole file, so the site shows none of its strings: " + reading.reason,
             Check::Refused});
    return verdict;
}

// A refused file has that one finding; one Joomla loads, a warning for every
// key given again, and kept the strings Joomla keeps.
FileVerdict loadVerdict(const JoomlaReading& reading, std::optional<KeptStrings>& kept, const CheckSelection& checks) {
    if (!reading.loads)
        return refusalVerdict(reading, checks);
    FileVerdict verdict;
    verdict.loads = true;
    kept.emplace(reading.strings, [&](std::size_t i, std::size_t before) {
        const JoomlaString& string = reading.strings[i];
        if (checks.has(Check::Duplicate))
            verdict.findings.push_back(
                {Severity::Warning, string.line, std::string(string.key),
                 "given again (first on line " + std::to_string(reading.strings[before].line) + "): the last one wins",
                 Check::Duplicate});
    });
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
    const KeptStrings englishKept(english.strings);
    std::unordered_set<std::string_view> translatedStems;
    for (std::size_t i = 0; i < translated.strings.size(); ++i)
        if (kept.isKept(i))
            if (const std::optional<std::string_view> stem = families.stemOf(translated.strings[i].key))
                translatedStems.insert(*stem);

    for (std::size_t i = 0; i < translated.strings.size(); ++i) {
        if (!kept.isKept(i))
            continue;
        const JoomlaString& string = translated.strings[i];
        const std::string_view key = string.key;
        if (const std::optional<std::size_t> inEnglish = englishKept.find(key)) {
            const std::string_view englishValue = english.strings[*inEnglish].value;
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
    for (std::size_t i = 0; i < english.strings.size(); ++i) {
        const std::string_view key = english.strings[i].key;
        if (!englishKept.isKept(i) || kept.contains(key))
            continue;
        if (const std::optional<std::string_view> stem = families.stemOf(key); stem && translatedStems.contains(*stem))
            continue;
        verdict.findings.push_back({Severity::Warning, english.strings[i].line, std::string(key),
                                    "not translated: the site shows the English", Check::Missing, true});
    }
}

// The placeholders and tags of one string Joomla keeps against its English
// (nothing when the English lacks its key) and the arguments of its plural
// family, if it is a member of one.
void addStringFindings(const JoomlaString& string, std::optional<std::string_view> english,
                       std::optional<std::size_t> plural, const CheckSelection& checks, FileVerdict& verdict) {
    std::vector<EntryFinding> found;
    if (checks.has(Check::Placeholders) && (english || plural))
        found = checkPlaceholders(english.value_or(""), string.value, plural);
    if (checks.has(Check::Tags) && english)
        for (EntryFinding& finding : checkTags(*english, string.value))
            found.push_back(std::move(finding));
    for (EntryFinding& finding : found)
        verdict.findings.push_back(
            {finding.severity, string.line, std::string(string.key), std::move(finding.message), finding.check});
}

// The same for each string Joomla keeps, in file order.
void addEntryFindings(const JoomlaReading& translated, const KeptStrings& kept,
                      const std::vector<std::optional<std::string_view>>& englishOf, const PluralFamilies& families,
                      const CheckSelection& checks, FileVerdict& verdict) {
    if (!checks.has(Check::Placeholders) && !checks.has(Check::Tags))
        return;
    for (std::size_t i = 0; i < translated.strings.size(); ++i)
        if (kept.isKept(i))
            addStringFindings(translated.strings[i], englishOf[i], families.argumentsOf(translated.strings[i].key),
                              checks, verdict);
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
    std::optional<KeptStrings> kept;
    return loadVerdict(translated, kept, checks);
}

FileVerdict checkFileAgainst(std::string_view englishBytes, std::string_view translatedBytes,
                             const CheckSelection& checks) {
    const JoomlaReading translated = readAsJoomla(translatedBytes);
    std::optional<KeptStrings> kept;
    FileVerdict verdict = loadVerdict(translated, kept, checks);
    if (!verdict.loads)
        return verdict;

    // For each string Joomla keeps, the English Joomla keeps for its key (the
    // last one given), read string by string through the one table of kept keys;
    // the English strings are kept only for the checks that need them all.
    std::vector<std::optional<std::string_view>> englishOf(translated.strings.size());
    PluralFamilies families;
    const bool completeness = wantsCompleteness(checks);
    JoomlaReading english;
    const auto eachEnglish = [&](const JoomlaString& string) {
        if (const std::optional<std::size_t> at = kept->find(string.key))
            englishOf[*at] = string.value;
        families.add(string.key, string.value);
    };
    if (completeness) {
        english = readAsJoomla(englishBytes);
        for (const JoomlaString& string : english.strings)
            eachEnglish(string);
    } else {
        english = readAsJoomla(englishBytes, eachEnglish);
    }
    addEntryFindings(translated, *kept, englishOf, families, checks, verdict);
    if (completeness && english.loads)
        addCompleteness(english, translated, *kept, families, checks, verdict);
    sortFindings(verdict);
    return verdict;
}

FileVerdict checkFileAgainst(const EnglishFormats& english, const JoomlaPieces& translatedPieces,
                             const CheckSelection& checks) {
    // Of a file of a million strings few can give a finding: those whose text
    // or English holds a '%' (the others ask for no value and are passed none
    // they would show). Only those are kept as the file is read, copied from
    // their piece, the last of each key, so that the check holds neither the
    // file nor a list of every string.
    struct Candidate {
        std::string key;
        std::string value;
        std::size_t line;
        bool kept = true;
    };
    std::deque<Candidate> candidates;
    absl::flat_hash_map<std::string_view, std::size_t> candidateOf; // views of the candidates' keys
    const JoomlaReading translated = readAsJoomla(translatedPieces, [&](const JoomlaString& string) {
        if (!candidateOf.empty())
            if (const auto before = candidateOf.find(string.key); before != candidateOf.end()) {
                candidates[before->second].kept = false;
                candidateOf.erase(before);
            }
        if (string.value.find('%') != std::string_view::npos || english.holdsFormat(string.key)) {
            const Candidate& added =
                candidates.emplace_back(Candidate{std::string(string.key), std::string(string.value), string.line});
            candidateOf.emplace(added.key, candidates.size() - 1);
        }
    });
    if (!translated.loads)
        return refusalVerdict(translated, checks);
    FileVerdict verdict;
    verdict.loads = true;
    CheckSelection placeholdersOnly = CheckSelection::only({});
    placeholdersOnly.set(Check::Placeholders, checks.has(Check::Placeholders));
    for (const Candidate& candidate : candidates)
        if (candidate.kept)
            addStringFindings({candidate.key, candidate.value, candidate.line, candidate.value},
                              english.englishOf(candidate.key), english.families().argumentsOf(candidate.key),
                              placeholdersOnly, verdict);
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
