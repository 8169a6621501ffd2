/*
 * Pairs an English entry with the line that translates it and passes both values to checkEntry,
 * with the arguments its plural family gives. The free functions take the families ready-made.
 * LoadedFileChecks keeps them and a key index between calls, and follow brings both up to date
 * before either is used.
 */
#include "checks/loaded_file_checks.h"

#include "entry/entry_rules.h"

namespace ini {

namespace {

template <class Entries> PluralFamilies familiesOf(const Entries& entries) {
    PluralFamilies families;
    for (const std::string_view entry : entries) {
        const EntryParts parts = splitEntry(entry);
        families.add(parts.key, parts.value);
    }
    return families;
}

} // namespace

PluralFamilies pluralFamiliesOf(const LineStore& entries) {
    return familiesOf(entries);
}

PluralFamilies pluralFamiliesOf(const EntryList& entries) {
    return familiesOf(entries);
}

std::optional<std::string_view> writtenTranslation(std::string_view key, long found, const DictionaryView& dictionary,
                                                   FileTranslations::ForFile own) {
    if (const std::string* kept = own.lineFor(key, found >= 0))
        return *kept;
    if (found < 0)
        return std::nullopt;
    // The negative place has returned above, so the cast cannot turn -1 into a huge index.
    return dictionary.lines()[static_cast<std::size_t>(found)];
}

std::vector<EntryFinding> checkDictionaryTranslation(std::string_view englishEntry, const DictionaryView& dictionary,
                                                     const PluralFamilies& families, FileTranslations::ForFile own) {
    const EntryParts english = splitEntry(englishEntry);
    const std::optional<std::string_view> line =
        writtenTranslation(english.key, dictionary.index().find(english.key), dictionary, own);
    if (!line)
        return {};
    return checkEntry(english.value, splitEntry(*line).value, families.argumentsOf(english.key));
}

void LoadedFileChecks::follow(const EntryList& file) {
    // The same list at the same revision keeps what was built, so checking row after row builds
    // once; another list or a new revision builds both again.
    if (file_ == &file && revision_ == file.revision())
        return;
    families_ = pluralFamiliesOf(file);
    keys_ = KeyIndex::over(file);
    // Noted only after both builds: if one throws, the old pair stays and the next call builds
    // again.
    file_ = &file;
    revision_ = file.revision();
}

std::vector<EntryFinding> LoadedFileChecks::ofRow(const EntryList& file, std::size_t row,
                                                  const DictionaryView& dictionary, FileTranslations::ForFile own) {
    // Tested before follow, so a row past the end builds nothing: with 3 entries, row 3 gives no
    // findings.
    if (row >= file.size())
        return {};
    follow(file);
    return checkDictionaryTranslation(file[row], dictionary, families_, own);
}

std::vector<EntryFinding> LoadedFileChecks::ofValue(const EntryList& file, std::string_view key,
                                                    std::string_view translation) {
    follow(file);
    const long found = keys_.find(key);
    if (found < 0)
        return {};
    const EntryParts english = splitEntry(file[static_cast<std::size_t>(found)]);
    return checkEntry(english.value, translation, families_.argumentsOf(key));
}

} // namespace ini
