/*
 * Pairs each translated file of a pack with its English file and keeps the English text by key, so
 * that the record of sources can be updated as lines go in. The constructor reads everything once;
 * later calls only look up. Entries are numbered through the whole pack, and recordWentIn() turns
 * such a number back into a file before it looks for the key.
 */
#include "pack/learned_sources.h"

#include <algorithm>
#include <filesystem>

#include "dictionary/source_record.h"
#include "entry/entry_rules.h"
#include "io/file_error.h"
#include "io/file_system.h"
#include "langfile/language_file_reader.h"
#include "pack/language_pack.h"
#include "pack/pack_learning.h"

namespace ini {

std::string pairedEnglishPath(const std::string& source, const PackFile& translated) {
    std::error_code error;
    // With the error code, a source that does not exist raises no exception: it counts as no
    // folder and comes back unchanged.
    if (!std::filesystem::is_directory(source, error))
        return source;
    return (std::filesystem::path(source) / translated.relativeName).string();
}

LearnedSources::LearnedSources(const LanguagePack& translated, const std::string& source, const SymbolTable& symbols) {
    std::size_t words = 0;
    for (const PackMember& member : translated.members()) {
        firstWords_.push_back(words);
        const std::size_t learned = learnedPositions(member).size();
        words += learned;
        // Added even for a file skipped below, so that english_ and firstWords_ share the pack's
        // file index.
        English& english = english_.emplace_back();
        if (source.empty() || learned == 0)
            continue;
        const std::string path = pairedEnglishPath(source, member.file);
        if (isMissing(path)) {
            withoutEnglish_.push_back({member.file.path, path});
            continue;
        }
        try {
            for (const std::string_view entry : wczytajzpliku(path, symbols).entries) {
                const EntryParts parts = splitEntry(entry);
                // A key standing twice keeps its last value.
                english.insert_or_assign(std::string(parts.key), std::string(parts.value));
            }
        } catch (const FileError& error) {
            failures_.push_back({path, error.what()});
        }
    }
}

const std::string* LearnedSources::englishOf(std::size_t file, std::string_view key) const {
    if (file >= english_.size())
        return nullptr;
    const auto found = english_[file].find(std::string(key));
    return found == english_[file].end() ? nullptr : &found->second;
}

void LearnedSources::recordWentIn(std::size_t word, std::string_view key, bool changed, SourceRecord& record) const {
    if (firstWords_.empty()) {
        if (changed)
            record.erase(key);
        return;
    }
    // The last file starting at or before word: with starts 0, 3, 3, 5, word 3 gives 3 - 1 = file
    // 2, passing over file 1, which has no entries to learn.
    const auto file = std::upper_bound(firstWords_.begin(), firstWords_.end(), word) - firstWords_.begin() - 1;
    const English& english = english_[static_cast<std::size_t>(file)];
    if (const auto found = english.find(std::string(key)); found != english.end())
        record.set(key, found->second);
    else if (changed)
        record.erase(key);
}

} // namespace ini
