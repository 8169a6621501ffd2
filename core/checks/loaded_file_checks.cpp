#include "checks/loaded_file_checks.h"

#include "entry/entry_rules.h"

namespace ini {

PluralForms pluralFormsOf(const std::vector<std::string>& entries) {
    std::vector<std::string_view> keys;
    keys.reserve(entries.size());
    for (const std::string& entry : entries)
        keys.push_back(splitEntry(entry).key);
    return PluralForms(keys);
}

std::vector<EntryFinding> checkDictionaryTranslation(std::string_view englishEntry, const DictionaryView& dictionary,
                                                     const PluralForms& plural) {
    const EntryParts english = splitEntry(englishEntry);
    const long found = dictionary.index().find(english.key);
    if (found < 0)
        return {};
    const EntryParts translation = splitEntry(dictionary.lines()[static_cast<std::size_t>(found)]);
    return checkEntry(english.value, translation.value, plural.contains(english.key));
}

void LoadedFileChecks::follow(const EntryList& file) {
    if (file_ == &file && revision_ == file.revision())
        return;
    plural_ = pluralFormsOf(file.lines());
    keys_ = KeyIndex::over(file);
    file_ = &file;
    revision_ = file.revision();
}

std::vector<EntryFinding> LoadedFileChecks::ofRow(const EntryList& file, std::size_t row,
                                                  const DictionaryView& dictionary) {
    if (row >= file.size())
        return {};
    follow(file);
    return checkDictionaryTranslation(file[row], dictionary, plural_);
}

std::vector<EntryFinding> LoadedFileChecks::ofValue(const EntryList& file, std::string_view key,
                                                    std::string_view translation) {
    follow(file);
    const long found = keys_.find(key);
    if (found < 0)
        return {};
    const EntryParts english = splitEntry(file[static_cast<std::size_t>(found)]);
    return checkEntry(english.value, translation, plural_.contains(key));
}

} // namespace ini
