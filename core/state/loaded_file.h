#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "checks/english_formats.h"
#include "checks/file_checks.h"
#include "checks/loaded_file_checks.h"
#include "dictionary/dictionary_view.h"
#include "entry/entry_list.h"
#include "entry/entry_subset.h"
#include "io/file_system.h"
#include "langfile/translated_file.h"
#include "review/entry_states.h"
#include "symbols/symbol_table.h"

namespace ini {

class Dictionary;
class SourceRecord;

// The strings of a written translated file that stop a page: the message,
// then a line a string, each with the key it names.
struct PageErrors {
    struct Line {
        std::string text;
        std::optional<std::string> key; // nothing for the line counting those not listed
    };
    std::string text; // empty when no string stops a page
    std::vector<Line> lines;
};

// The language file loaded in the main window: its entries, those the
// dictionary lacks, where it came from and where "save as:" writes its
// translated copy, the checks of its entries and their review states.
class LoadedFile {
public:
    LoadedFile() = default;
    // The unknown entries are read from this file's own entries.
    LoadedFile(const LoadedFile&) = delete;
    LoadedFile& operator=(const LoadedFile&) = delete;

    const EntryList& entries() const { return entries_; }   // "All words:"
    const EntrySubset& unknown() const { return unknown_; } // "Unknown words:"
    bool isLoaded() const { return !source_.empty(); }
    // The source's path as the file system spells it, empty when none is loaded.
    const std::string& source() const { return source_; }
    // Where "save as:" writes, empty when nothing is loaded or the path is too
    // short to name a file in a folder.
    const std::string& target() const { return target_; }
    // The source's place, which tells apart the translations it keeps of
    // its own (FileTranslations::placeOfPath): empty when the path does not show it.
    const std::string& place() const { return place_; }

    // Leaves nothing loaded: no source and no target a later command could write over.
    void close();
    // Reads the file at path in place of the one loaded, its entries in
    // sorted order; throws FileError with nothing loaded. Returns the warning
    // about a file Joomla 5 would not load and entries that hold characters
    // Windows-1250 lacks, empty when there is neither. meanwhile, when given,
    // runs on another thread once the file's bytes are read, while they are
    // read as entries and sorted: work of the caller that touches nothing of
    // this file.
    std::string open(const std::string& path, const SymbolTable& symbols, const std::function<void()>& meanwhile = {});
    // The entries the dictionary lacks, found again.
    void compareWith(Dictionary& dictionary);

    // "save as:": writes the translated copy (header dated date) and returns
    // the strings of it that stop a page, or nothing when no file is loaded
    // or there is no target. The file's own translations among files come
    // first. In the English layout the copy follows the source's lines, read
    // again, and takes no header. Throws FileError.
    std::optional<PageErrors> saveTranslation(const DictionaryView& dictionary, bool joomla16, const std::string& date,
                                              const HeaderSettings& header, const FileTranslations& files,
                                              FileLayout layout = FileLayout::Sorted);
    // "Change to orginal name": the copy last saved over its source, which is
    // then deleted; throws FileError.
    void replaceSource();

    // The checks of the translation "save as:" writes for the row (the file's
    // own among files, or the dictionary's), and of a value for the key
    // against the English of the file's entry with that key.
    std::vector<EntryFinding> translationFindings(std::size_t row, const DictionaryView& dictionary,
                                                  const FileTranslations& files);
    std::vector<EntryFinding> valueFindings(std::string_view key, std::string_view value);

    // The review state of every entry, worked out again only when the file,
    // the dictionary or the record changed; the record is asked for only
    // when there are entries.
    const std::vector<EntryState>& states(Dictionary& dictionary, const std::function<const SourceRecord&()>& record);
    // The English of the key: that of the row when the row has the key,
    // otherwise the last entry with it.
    std::optional<std::string_view> englishOf(std::string_view key, long row) const;

private:
    // The checks of the written text against the source read again; nothing when it is gone.
    std::optional<FileVerdict> checkAgainstSource(std::string_view written) const;
    PageErrors pageErrors(const FileVerdict& verdict) const;
    const std::vector<long>& foundKeys(const DictionaryView& dictionary);
    const std::vector<bool>& knownKeys(Dictionary& dictionary);

    EntryList entries_;
    // The file's order of the entries: for each, its position in entries_,
    // and the line it was read from.
    std::vector<std::size_t> fileOrder_;
    std::vector<std::size_t> lineNumbers_;
    EntrySubset unknown_{entries_};
    std::string source_;
    std::string place_;
    std::string target_;
    // The source as it was read (nothing when it changed while being read),
    // and the translated copy "save as:" wrote from it.
    std::optional<FileIdentity> sourceRead_;
    std::optional<WrittenTranslation> written_;
    // What the check after "save as:" needs of the source, and the source it
    // was kept from (nothing when it changed while being read).
    EnglishFormats englishFormats_;
    std::optional<FileIdentity> formatsRead_;
    LoadedFileChecks checks_;
    std::vector<EntryState> states_;
    // Of the entries, the dictionary, the record and the files' own translations.
    std::optional<std::array<std::uint64_t, 4>> statesRevisions_;
    // The position of each entry's dictionary line and whether there is one,
    // as the comparison found them for these revisions of the entries and the
    // dictionary: the states and "save as:" of the same revisions look up none again.
    std::vector<long> found_;
    std::vector<bool> known_;
    std::optional<std::array<std::uint64_t, 2>> knownRevisions_;
};

} // namespace ini
