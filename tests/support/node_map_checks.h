#pragma once

// The checks of a translated file against its English as they were first
// written: every string of both files read into lists, the strings Joomla
// keeps in a std::unordered_map of a node a key. The tests compare the checks
// of today, built for a million strings, with this plain way.

#include "checks/file_checks.h"
#include "entry/plural_forms.h"
#include "langfile/joomla_reader.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace nodemap {

using Kept = std::unordered_map<std::string_view, std::size_t>;

inline bool hasTwoWords(std::string_view text) {
    const auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    std::size_t words = 0;
    for (std::size_t i = 0; i < text.size() && words < 2;) {
        std::size_t end = i;
        while (end < text.size() && letter(text[end]))
            ++end;
        words += end - i >= 2 ? 1 : 0;
        i = end == i ? i + 1 : end;
    }
    return words >= 2;
}

// The table gives the strings in no order a reader could follow: the
// findings of each check in the order of their strings, then those of the
// translation in line order and those on lines of the English after them.
using Found = std::vector<std::pair<std::size_t, ini::Finding>>;

inline void byString(Found& found) {
    std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
}

inline ini::FileVerdict checkFileAgainst(std::string_view englishBytes, std::string_view translatedBytes,
                                         const ini::CheckSelection& checks) {
    using ini::Check;
    using ini::Severity;
    const ini::JoomlaReading translated = ini::readAsJoomla(translatedBytes);
    ini::FileVerdict verdict;
    verdict.loads = translated.loads;
    if (!translated.loads) {
        if (checks.has(Check::Refused))
            verdict.findings.push_back(
                {Severity::Error,
                 translated.line,
                 {},
                 "Joomla 5 refuses the whole file, so the site shows none of its strings: " + translated.reason,
                 Check::Refused});
        return verdict;
    }
    // Each finding with the position of its string (English ones after the translation's).
    Found found;
    Kept kept;
    for (std::size_t i = 0; i < translated.strings.size(); ++i) {
        const ini::JoomlaString& string = translated.strings[i];
        const auto [at, added] = kept.emplace(string.key, i);
        if (!added) {
            if (checks.has(Check::Duplicate))
                found.push_back({i,
                                 {Severity::Warning, string.line, std::string(string.key),
                                  "given again (first on line " + std::to_string(translated.strings[at->second].line) +
                                      "): the last one wins",
                                  Check::Duplicate}});
            at->second = i;
        }
    }
    const ini::JoomlaReading english = ini::readAsJoomla(englishBytes);
    std::vector<std::optional<std::string_view>> englishOf(translated.strings.size());
    ini::PluralFamilies families;
    for (const ini::JoomlaString& string : english.strings) {
        if (const auto at = kept.find(string.key); at != kept.end())
            englishOf[at->second] = string.value;
        families.add(string.key, string.value);
    }
    // Placeholders and tags, then what the translation lacks, no longer needs
    // and leaves unchanged, as the checks came one after the other.
    Found entries;
    Found completeness;
    for (const auto& [key, index] : kept) {
        const ini::JoomlaString& string = translated.strings[index];
        const std::optional<std::size_t> plural = families.argumentsOf(key);
        std::vector<ini::EntryFinding> findings;
        if (checks.has(Check::Placeholders) && (englishOf[index] || plural))
            findings = ini::checkPlaceholders(englishOf[index].value_or(""), string.value, plural);
        if (checks.has(Check::Tags) && englishOf[index])
            for (ini::EntryFinding& finding : ini::checkTags(*englishOf[index], string.value))
                findings.push_back(std::move(finding));
        for (ini::EntryFinding& finding : findings)
            entries.push_back(
                {index, {finding.severity, string.line, std::string(key), std::move(finding.message), finding.check}});
    }
    byString(entries);
    const bool wantsCompleteness =
        checks.has(Check::Missing) || checks.has(Check::Obsolete) || checks.has(Check::Unchanged);
    if (wantsCompleteness && english.loads) {
        Kept englishKept;
        for (std::size_t i = 0; i < english.strings.size(); ++i)
            englishKept[english.strings[i].key] = i;
        std::unordered_set<std::string_view> translatedStems;
        for (const auto& [key, index] : kept)
            if (const std::optional<std::string_view> stem = families.stemOf(key))
                translatedStems.insert(*stem);
        for (const auto& [key, index] : kept) {
            const ini::JoomlaString& string = translated.strings[index];
            const auto inEnglish = englishKept.find(key);
            if (inEnglish != englishKept.end()) {
                const std::string_view englishValue = english.strings[inEnglish->second].value;
                if (checks.has(Check::Unchanged) && string.value == englishValue && hasTwoWords(englishValue))
                    completeness.push_back({index,
                                            {Severity::Warning, string.line, std::string(key), "still the English text",
                                             Check::Unchanged}});
                continue;
            }
            const std::string_view stem = ini::pluralStem(key);
            const bool knownForm = families.stemOf(key) || (!stem.empty() && englishKept.contains(stem));
            if (checks.has(Check::Obsolete) && !knownForm)
                completeness.push_back({index,
                                        {Severity::Warning, string.line, std::string(key),
                                         "the English no longer has this key", Check::Obsolete}});
        }
        byString(completeness);
        if (checks.has(Check::Missing)) {
            Found missing;
            for (const auto& [key, index] : englishKept) {
                if (kept.contains(key))
                    continue;
                if (const std::optional<std::string_view> stem = families.stemOf(key);
                    stem && translatedStems.contains(*stem))
                    continue;
                missing.push_back({index,
                                   {Severity::Warning, english.strings[index].line, std::string(key),
                                    "not translated: the site shows the English", Check::Missing, true}});
            }
            byString(missing);
            completeness.insert(completeness.end(), missing.begin(), missing.end());
        }
    }
    // One list as they were found: the duplicates, the strings' own, the completeness.
    found.insert(found.end(), entries.begin(), entries.end());
    found.insert(found.end(), completeness.begin(), completeness.end());
    for (auto& [position, finding] : found)
        verdict.findings.push_back(std::move(finding));
    ini::sortFindings(verdict);
    return verdict;
}

} // namespace nodemap
