/*
 * Compares one translated string with its English, by sprintf placeholders and by HTML tags, and
 * works out how many arguments plural strings receive. checkEntry joins the findings of
 * checkPlaceholders and checkTags. For a plural form the caller first gets the argument count from
 * PluralFamilies::argumentsOf, after all the English strings have gone through add, and passes it
 * in as pluralArguments; without it the count comes from the English string itself.
 */
#include "checks/entry_checks.h"

#include "checks/php_format.h"
#include "entry/plural_forms.h"

#include <algorithm>
#include <map>

namespace ini {
namespace {

const char* const stopsThePage = ": PHP 8 stops the page";

std::string values(std::size_t count) {
    return std::to_string(count) + (count == 1 ? " value" : " values");
}

// The byte length of the UTF-8 character that lead starts, 1 when lead starts none.
std::size_t utf8Length(unsigned char lead) {
    // Bytes that cannot start a longer character give 1: ASCII, continuation bytes, 0xC0, 0xC1 and
    // all above 0xF4.
    if (lead >= 0xF0 && lead <= 0xF4)
        return 4;
    if (lead >= 0xE0)
        return lead <= 0xEF ? 3 : 1;
    return lead >= 0xC2 ? 2 : 1;
}

bool isContinuation(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// The faulty conversion as written, ending with the whole UTF-8 character
// that PHP stopped inside, so the message stays valid UTF-8. Windows-1250
// text, where no such character is whole, is quoted as PHP read it.
std::string conversionText(std::string_view text, const SprintfRun& run) {
    // Needs faultEnd to be greater than faultOffset, since the byte before the end is read. In
    // "%č", the bytes 25 C4 8D, a faultEnd of 2 puts lead on C4; its length is 2 and 8D continues
    // it, so end moves to 3 and the letter is quoted whole.
    std::size_t end = run.faultEnd;
    std::size_t lead = end - 1;
    // Steps back from a continuation byte to the byte that starts its character, but never to
    // before the conversion.
    while (lead > run.faultOffset && isContinuation(text[lead]))
        --lead;
    const std::size_t length = utf8Length(static_cast<unsigned char>(text[lead]));
    // The character has to lie inside the text and reach at least to the old end, so the quote can
    // grow but never shrink. An ASCII byte, of length 1, leaves the end as it was.
    bool whole = length > 1 && lead + length <= text.size() && lead + length >= end;
    for (std::size_t at = lead + 1; whole && at < lead + length; ++at)
        whole = isContinuation(text[at]);
    if (whole)
        end = lead + length;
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

// Turns places counted from 0 into the numbers a reader counts from 1: {0, 2, 4} becomes "1, 3 and
// 5".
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

// Written out rather than taken from <cctype>, whose answers depend on the locale and which must
// not be given a negative char. Bytes of accented letters are never letters here, in either
// encoding.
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
    // The search resumes one character after each '<', so in "<<b>" the second one is still seen
    // as a tag.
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
        // The count is tested before it goes up, so a name enters the list on its first appearance
        // only.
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
        // Starts at the other text's count, so only the surplus is added: three "b" against one
        // give two, and one against three gives none. The copies of a name end up side by side.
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
        // Joins only equal neighbours, which is enough because tagsBeyond puts the copies of a
        // name together.
        while (same < names.size() && names[same] == names[i])
            ++same;
        list += (list.empty() ? "<" : ", <") + names[i] + ">";
        if (same - i > 1)
            list += " (" + std::to_string(same - i) + " times)";
        i = same;
    }
    return list;
}

// What sprintf of the format with that many arguments stops at, if anything.
std::vector<EntryFinding> pageStops(std::string_view format, const SprintfRun& run, std::size_t passed) {
    // passed has to be the count that run was made with, since the message quotes it beside the
    // number required. An accepted run gives no findings.
    if (run.outcome == SprintfOutcome::TooFewArguments)
        return {{Severity::Error,
                 "asks for " + values(run.required) + ", the page passes " + std::to_string(passed) + stopsThePage,
                 Check::Placeholders}};
    if (run.outcome == SprintfOutcome::BadConversion)
        return {{Severity::Error, conversionFault(format, run), Check::Placeholders}};
    return {};
}

// The arguments sprintf needs for the English: none when it is no format.
std::size_t argumentsNeeded(std::string_view english) {
    // A text without '%' asks for nothing, so the sprintf analysis is skipped for it.
    if (english.find('%') == std::string_view::npos)
        return 0;
    const SprintfRun needs = formatNeeds(english);
    // English that sprintf itself would refuse counts as needing no arguments.
    return needs.outcome == SprintfOutcome::Accepted ? needs.required : 0;
}

} // namespace

std::vector<EntryFinding> checkPlaceholders(std::string_view english, std::string_view translation,
                                            std::optional<std::size_t> pluralArguments) {
    // For a plural form the English is not looked at and no lost values are reported: a form may
    // well leave the number out, as "one item" does.
    if (pluralArguments)
        return pageStops(translation, runSprintf(translation, *pluralArguments), *pluralArguments);
    const SprintfRun needs = formatNeeds(english);
    // English that is no valid format gives no argument count to test the translation with.
    if (needs.outcome != SprintfOutcome::Accepted)
        return {};
    const SprintfRun run = runSprintf(translation, needs.required);
    // An error ends the check here, so a string that stops the page gets no second finding about
    // lost values.
    if (std::vector<EntryFinding> stops = pageStops(translation, run, needs.required); !stops.empty())
        return stops;
    std::vector<std::size_t> lost;
    // set_difference needs both lists in ascending order. If the English uses {0, 1, 2} and the
    // translation {0, 2}, lost is {1} and the message reads "shows 2 of the 3 values the English
    // shows: value 2 is lost".
    std::set_difference(needs.used.begin(), needs.used.end(), run.used.begin(), run.used.end(),
                        std::back_inserter(lost));
    if (lost.empty())
        return {};
    return {{Severity::Warning,
             "shows " + std::to_string(needs.used.size() - lost.size()) + " of the " + values(needs.used.size()) +
                 " the English shows: " + (lost.size() == 1 ? "value " : "values ") + numberList(lost) + " is lost",
             Check::Placeholders}};
}

std::vector<EntryFinding> checkTags(std::string_view english, std::string_view translation) {
    if (english.find('<') == std::string_view::npos && translation.find('<') == std::string_view::npos)
        return {};
    const Tags expected = tagsOf(english);
    const Tags found = tagsOf(translation);
    // Compared both ways because a text can lack one tag and add another: "<b>x</b>" against
    // "<i>x</b>" gives "lacks <b>; adds <i>". The order of the tags is not compared.
    const std::vector<std::string> missing = tagsBeyond(expected, found);
    const std::vector<std::string> added = tagsBeyond(found, expected);
    if (missing.empty() && added.empty())
        return {};
    std::string message = "HTML tags differ from the English:";
    if (!missing.empty())
        message += " lacks " + tagList(missing);
    if (!added.empty())
        message += std::string(missing.empty() ? "" : ";") + " adds " + tagList(added);
    return {{Severity::Warning, message, Check::Tags}};
}

std::vector<EntryFinding> checkEntry(std::string_view english, std::string_view translation,
                                     std::optional<std::size_t> pluralArguments) {
    std::vector<EntryFinding> findings = checkPlaceholders(english, translation, pluralArguments);
    std::vector<EntryFinding> tags = checkTags(english, translation);
    findings.insert(findings.end(), tags.begin(), tags.end());
    return findings;
}

void PluralFamilies::add(std::string_view key, std::string_view english) {
    // Assigning and erasing both serve the rule that the last of equal keys counts: a later
    // English without placeholders takes back the count an earlier one left. The test for an empty
    // map spares a lookup for each plain key.
    if (const std::size_t needed = argumentsNeeded(english); needed > 0)
        arguments_[key] = needed;
    else if (!arguments_.empty())
        arguments_.erase(key);
    const std::string_view stem = pluralStem(key);
    if (stem.empty())
        return;
    std::vector<std::string_view>& forms = forms_[stem];
    // A repeated key is listed once; otherwise one form given twice would pass for the two forms
    // that make a family.
    if (std::find(forms.begin(), forms.end(), key) == forms.end())
        forms.push_back(key);
}

bool PluralFamilies::isFamily(std::string_view stem) const {
    const auto found = forms_.find(stem);
    // A single suffixed form is enough only when the stem itself needs an argument; the stem
    // alone, without any form, is never a family.
    return found != forms_.end() && (found->second.size() >= 2 || arguments_.contains(stem));
}

std::size_t PluralFamilies::argumentsOfKey(std::string_view key) const {
    const auto found = arguments_.find(key);
    return found == arguments_.end() ? 0 : found->second;
}

std::optional<std::string_view> PluralFamilies::stemOf(std::string_view key) const {
    // The key is first tried as a stem itself and only then by its suffix. The key need not be in
    // the English, so a form that only the translation has still finds its family. The view
    // returned may be the caller's own key and lives no longer than that.
    if (isFamily(key))
        return key;
    if (const std::string_view stem = pluralStem(key); !stem.empty() && isFamily(stem))
        return stem;
    return std::nullopt;
}

std::optional<std::size_t> PluralFamilies::argumentsOf(std::string_view key) const {
    const std::optional<std::string_view> stem = stemOf(key);
    if (!stem)
        return std::nullopt;
    // Starts at 1 because Text::plural passes the number in any case. With a stem needing 1 and
    // forms needing 1 and 2, every member gets 2.
    std::size_t most = std::max<std::size_t>(1, argumentsOfKey(*stem));
    // at cannot throw here, since stemOf returns only stems that isFamily found in forms_.
    for (const std::string_view form : forms_.at(*stem))
        most = std::max(most, argumentsOfKey(form));
    return most;
}

} // namespace ini
