#pragma once

#include "checks/entry_checks.h"
#include "dictionary/dictionary_view.h"
#include "dictionary/file_translations.h"
#include "dictionary/key_index.h"
#include "entry/entry_list.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ini {

// The plural families of a file's entries (KEY=value lines), which must
// outlive them.
PluralFamilies pluralFamiliesOf(const LineStore& entries);
PluralFamilies pluralFamiliesOf(const EntryList& entries);
// The line a translated file gets for the English key found at that place of
// the dictionary (-1 for none): the file's own line when it keeps one (own),
// else the dictionary's; nullopt when neither has one.
std::optional<std::string_view> writtenTranslation(std::string_view key, long found, const DictionaryView& dictionary,
                                                   FileTranslations::ForFile own);
// The findings of the translation a translated file gets of an English
// entry: the file's own line when it keeps one (own), else the dictionary's;
// none when neither has a translation of its key.
std::vector<EntryFinding> checkDictionaryTranslation(std::string_view englishEntry, const DictionaryView& dictionary,
                                                     const PluralFamilies& families,
                                                     FileTranslations::ForFile own = {});

// The checks of the loaded file's entries (KEY=value lines, the English)
// against their translations, for the window: the dictionary's translation of
// a row, or the value being typed for a key. What it knows of the file (its
// plural families, where each key stands) is built again when the file changes.
class LoadedFileChecks {
public:
    // The findings of the translation the file's row gets written with (see
    // checkDictionaryTranslation).
    std::vector<EntryFinding> ofRow(const EntryList& file, std::size_t row, const DictionaryView& dictionary,
                                    FileTranslations::ForFile own);
    // The findings of translation against the English of the file's entry
    // with that key; none when the file has no such entry.
    std::vector<EntryFinding> ofValue(const EntryList& file, std::string_view key, std::string_view translation);

private:
    void follow(const EntryList& file);

    const EntryList* file_ = nullptr;
    std::uint64_t revision_ = 0;
    PluralFamilies families_;
    KeyIndex keys_;
};

} // namespace ini
