#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace ini {

class LanguagePack;
class SourceRecord;
class SymbolTable;
struct PackFile;

// The English file a translated file was made from: source itself when it is
// a file, else the file of the same relative name in the folder source.
std::string pairedEnglishPath(const std::string& source, const PackFile& translated);

// What the record of sources learns with a pack of translated files: for each
// entry whose line goes in, the English of its key in the paired English file.
class LearnedSources {
public:
    // Knows nothing: every line whose text changes loses the record it had.
    LearnedSources() = default;
    // With an empty source nothing is known: every line whose text changes
    // loses the record it had. The English files are read through the symbol table.
    LearnedSources(const LanguagePack& translated, const std::string& source, const SymbolTable& symbols);

    // The English files that could not be read, and why.
    struct Failure {
        std::string path;
        std::string message;
    };
    const std::vector<Failure>& failures() const { return failures_; }
    // The translated files whose English does not exist (a pack may carry
    // files its English lacks), and the English path looked for: their
    // entries are learned without a source.
    struct WithoutEnglish {
        std::string translated;
        std::string english;
    };
    const std::vector<WithoutEnglish>& withoutEnglish() const { return withoutEnglish_; }

    // Records the source of the word-th entry of the pack (as packEntries
    // lists them), whose key is key, after its line went in (changed: its
    // text is not the one that stood there). A line without a known English
    // keeps its record unless its text changed.
    void recordWentIn(std::size_t word, std::string_view key, bool changed, SourceRecord& record) const;
    // The English of the key in the English file paired with the file-th
    // file of the pack, if known.
    const std::string* englishOf(std::size_t file, std::string_view key) const;

private:
    using English = std::unordered_map<std::string, std::string>;
    std::vector<std::size_t> firstWords_; // of each file of the pack, in packEntries
    std::vector<English> english_;        // of each file of the pack; empty when unknown
    std::vector<Failure> failures_;
    std::vector<WithoutEnglish> withoutEnglish_;
};

} // namespace ini
