#include "checks/entry_checks.h"

#include "checks/php_format.h"

#include <algorithm>
#include <map>
#include <unordered_set>

namespace ini {
namespace {

const char* const stopsThePage = ": PHP 8 stops the page";

std::string values(std::size_t count) {
    return std::to_string(count) + (count == 1 ? " value" : " values");
}

// The faulty conversion as written, with the whole of a UTF-8 character that
// ends it.
std::string conversionText(std::string_view text, const SprintfRun& run) {
    std::size_t end = run.faultEnd;
    while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80 &&
           static_cast<unsigned char>(text[run.faultEnd - 1]) >= 0xC0)
        ++end;
    return "\"" + std::string(text.substr(run.faultOffset, end - run.faultOffset)) + "\"";
}

std::string conversionFault(std::string_view text, const SprintfRun& run) {
    const std::string written = conversionText(text, run);
    switch (run.fault) {
    case ConversionFault::UnknownConversion:
        return written + " is no placeholder PHP knows (write %% for a percent sign)" + stopsThePage;
    case ConversionFault::MissingAtEnd:
        return written + " at the end is an unfinished placeholder (write %% for a percent sign)" + stopsThePage;
    case ConversionFault::ArgumentNumber:
        return written + ": placeholder numbers start at 1" + stopsThePage;
    case ConversionFault::MissingPadding:
        return written + " lacks its padding character" + stopsThePage;
    case ConversionFault::WidthTooLarge:
        return written + " has a width too large" + stopsThePage;
    case ConversionFault::PrecisionTooLarge:
        return written + " has a precision too large" + stopsThePage;
    case ConversionFault::None:
        break;
    }
    return written + stopsThePage;
}

std::string numberList(const std::vector<std::size_t>& zeroBased) {
    std::string list;
    for (std::size_t i = 0; i < zeroBased.size(); ++i) {
        if (i > 0)
            list += i + 1 == zeroBased.size() ? " and " : ", ";
        list += std::to_string(zeroBased[i] + 1);
    }
    return list;
}

char lowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool isAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isAsciiAlnum(char c) {
    return isAsciiLetter(c) || (c >= '0' && c <= '9');
}

// The tags of a text: "<b" counts as "b", "</b" as "/b", "<br />" as "br",
// names in the order they first appear; a '<' not followed by a letter (or
// '/' and a letter) is text.
struct Tags {
    std::vector<std::string> names;
    std::map<std::string, int> counts;
};

Tags tagsOf(std::string_view text) {
    Tags tags;
    for (std::size_t i = text.find('<'); i != std::string_view::npos; i = text.find('<', i + 1)) {
        std::size_t at = i + 1;
        std::string name;
        if (at < text.size() && text[at] == '/') {
            name = "/";
            ++at;
        }
        if (at >= text.size() || !isAsciiLetter(text[at]))
            continue;
        while (at < text.size() && isAsciiAlnum(text[at]))
            name += lowerAscii(text[at++]);
        if (tags.counts[name]++ == 0)
            tags.names.push_back(name);
    }
    return tags;
}

// The tags of one text beyond those of the other, in the order they appear.
std::vector<std::string> tagsBeyond(const Tags& text, const Tags& other) {
    std::vector<std::string> beyond;
    for (const std::string& name : text.names) {
        const auto there = other.counts.find(name);
        for (int n = there == other.counts.end() ? 0 : there->second; n < text.counts.at(name); ++n)
            beyond.push_back(name);
    }
    return beyond;
}

// "<b>, </b> (2 times)": each tag once, in order, with its count.
std::string tagList(const std::vector<std::string>& names) {
    std::string list;
    for (std::size_t i = 0; i < names.size();) {
        std::size_t same = i + 1;
        while (same < names.size() && names[same] == names[i])
            ++same;
        list += (list.empty() ? "<" : ", <") + names[i] + ">";
        if (same - i > 1)
            list += " (" + std::to_string(same - i) + " times)";
        i = same;
    }
    return list;
}

bool hasPluralSuffix(std::string_view key, std::string_view& stem) {
    const std::size_t underscore = key.rfind('_');
    if (underscore == std::string_view::npos || underscore == 0 || underscore + 1 == key.size())
        return false;
    const std::string_view suffix = key.substr(underscore + 1);
    const bool digits = std::all_of(suffix.begin(), suffix.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (!digits && suffix != "MORE")
        return false;
    stem = key.substr(0, underscore);
    return true;
}

} // namespace

std::vector<EntryFinding> checkPlaceholders(std::string_view english, std::string_view translation, bool pluralForm) {
    const SprintfRun needs = formatNeeds(english);
    if (needs.outcome != SprintfOutcome::Accepted)
        return {};
    const std::size_t passed = pluralForm ? std::max<std::size_t>(needs.required, 1) : needs.required;
    const SprintfRun run = runSprintf(translation, passed);
    if (run.outcome == SprintfOutcome::TooFewArguments)
        return {{Severity::Error,
                 "asks for " + values(run.required) + ", the page passes " + std::to_string(passed) + stopsThePage}};
    if (run.outcome == SprintfOutcome::BadConversion)
        return {{Severity::Error, conversionFault(translation, run)}};
    if (pluralForm)
        return {};
    std::vector<std::size_t> lost;
    std::set_difference(needs.used.begin(), needs.used.end(), run.used.begin(), run.used.end(),
                        std::back_inserter(lost));
    if (lost.empty())
        return {};
    return {{Severity::Warning,
             "shows " + std::to_string(needs.used.size() - lost.size()) + " of the " + values(needs.used.size()) +
                 " the English shows: " + (lost.size() == 1 ? "value " : "values ") + numberList(lost) + " is lost"}};
}

std::vector<EntryFinding> checkTags(std::string_view english, std::string_view translation) {
    if (english.find('<') == std::string_view::npos && translation.find('<') == std::string_view::npos)
        return {};
    const Tags expected = tagsOf(english);
    const Tags found = tagsOf(translation);
    const std::vector<std::string> missing = tagsBeyond(expected, found);
    const std::vector<std::string> added = tagsBeyond(found, expected);
    if (missing.empty() && added.empty())
        return {};
    std::string message = "HTML tags differ from the English:";
    if (!missing.empty())
        message += " lacks " + tagList(missing);
    if (!added.empty())
        message += std::string(missing.empty() ? "" : ";") + " adds " + tagList(added);
    return {{Severity::Warning, message}};
}

std::vector<EntryFinding> checkEntry(std::string_view english, std::string_view translation, bool pluralForm) {
    std::vector<EntryFinding> findings = checkPlaceholders(english, translation, pluralForm);
    std::vector<EntryFinding> tags = checkTags(english, translation);
    findings.insert(findings.end(), tags.begin(), tags.end());
    return findings;
}

PluralForms::PluralForms(const std::vector<std::string_view>& englishKeys) {
    for (const std::string_view key : englishKeys)
        add(key);
}

void PluralForms::add(std::string_view englishKey) {
    // Only keys of plural forms are remembered: a file of a million keys has few.
    std::string_view stem;
    if (hasPluralSuffix(englishKey, stem) && seen_.insert(englishKey).second)
        ++formsOfStem_[stem];
}

bool PluralForms::contains(std::string_view key) const {
    std::string_view stem;
    if (!hasPluralSuffix(key, stem))
        return false;
    const auto found = formsOfStem_.find(stem);
    return found != formsOfStem_.end() && found->second >= 2;
}

} // namespace ini
