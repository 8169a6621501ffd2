/*
 * Finds English texts that are translated in two ways across the files given to one
 * ConsistencyCheck. addFile pairs a file's strings with their English by key and hands them to
 * add, which remembers the first translation of each text in firstOf_. That map lasts from file to
 * file, so the order of the calls decides which translation the later ones are measured against.
 */
#include "checks/consistency.h"

#include <algorithm>
#include <unordered_map>

#include "langfile/joomla_reader.h"

namespace ini {

namespace {

std::string_view trimmed(std::string_view text) {
    // Only spaces and tabs count as blanks. For " \tOpen " first is 2 and the last other character
    // is at 5, so 5 - 2 + 1 = 4 characters remain.
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

} // namespace

std::optional<Finding> ConsistencyCheck::add(std::string_view english, std::string_view translation,
                                             const std::string& path, std::size_t line, std::string_view key) {
    const std::string_view text = trimmed(english);
    const std::string_view translated = trimmed(translation);
    // A blank translation must not become the first one, or every real translation after it would
    // be warned about.
    if (text.empty() || translated.empty())
        return std::nullopt;
    const auto [first, added] =
        firstOf_.try_emplace(std::string(text), First{std::string(translated), std::string(key), path, line});
    // try_emplace leaves an existing entry alone, so the first translation is never replaced:
    // after A, B and A for one English, only B gets a warning.
    if (added || first->second.translation == translated)
        return std::nullopt;
    return Finding{Severity::Warning, line, std::string(key),
                   "the same English as " + first->second.key + " (" + first->second.path + ":" +
                       std::to_string(first->second.line) + ") is translated there as \"" + first->second.translation +
                       "\"",
                   Check::Consistency};
}

std::vector<Finding> ConsistencyCheck::addFile(const std::string& path, std::string_view englishBytes,
                                               std::string_view translatedBytes) {
    const JoomlaReading translated = readAsJoomla(translatedBytes);
    // Leaves before firstOf_ is touched, so a file that does not load sets no translation for
    // later files.
    if (!translated.loads)
        return {};
    const JoomlaReading english = readAsJoomla(englishBytes);
    // This map and kept hold views, so they must not outlive the two readings.
    std::unordered_map<std::string_view, std::string_view> englishOf;
    for (const JoomlaString& string : english.strings)
        englishOf[string.key] = string.value;
    // The string Joomla keeps of each key: the last one given.
    std::unordered_map<std::string_view, std::size_t> kept;
    for (std::size_t i = 0; i < translated.strings.size(); ++i)
        kept[translated.strings[i].key] = i;
    std::vector<Finding> findings;
    for (std::size_t i = 0; i < translated.strings.size(); ++i) {
        const JoomlaString& string = translated.strings[i];
        const auto englishText = englishOf.find(string.key);
        // Of a key given at positions 0 and 2, kept holds 2, so position 0 is skipped. A key
        // without English has nothing to compare by.
        if (kept.at(string.key) != i || englishText == englishOf.end())
            continue;
        if (std::optional<Finding> finding = add(englishText->second, string.value, path, string.line, string.key))
            findings.push_back(std::move(*finding));
    }
    return findings;
}

} // namespace ini
