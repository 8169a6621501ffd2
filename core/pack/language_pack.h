#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "entry/entry_list.h"
#include "io/file_error.h"
#include "io/in_threads.h"
#include "langfile/language_file_reader.h"
#include "pack/pack_listing.h"

namespace ini {

class FileTranslations;
class KeyIndex;
class SourceRecord;
class SymbolTable;

// One file of a pack as read: its entries in file order with the line each
// came from, or the error that kept it from being read; and why Joomla 5
// would not load it, when it would not.
struct PackMember {
    PackFile file;
    LineStore entries;
    std::vector<std::size_t> lineNumbers;
    std::optional<FileError> error;
    std::optional<FileRefusal> refusal;

    // The entries as the main window's list holds them once the file is open: sorted.
    EntryList sortedEntries() const;
};

// What the dictionary knows of one file.
struct PackCounts {
    std::size_t entries = 0;
    std::size_t known = 0;
    std::size_t needReview = 0; // known, but made from English other than the file's now

    std::size_t missing() const { return entries - known; }
    // Whole percent translated, rounded down; a file without entries is done.
    int percent() const { return entries == 0 ? 100 : static_cast<int>(known * 100 / entries); }
};

// Asked before each file of a long piece of work with the files done and
// their total; false stops before the next file.
using PackProgress = ThreadsProgress;

// The files of a pack and their entries.
class LanguagePack {
public:
    LanguagePack() = default;

    // Reads the files in order through the symbol table; a file that cannot
    // be read keeps its error and the others go on. When progress stops the
    // work, the pack holds the files read so far.
    static LanguagePack read(std::vector<PackFile> files, const SymbolTable& symbols,
                             const PackProgress& progress = {});

    const std::vector<PackMember>& members() const { return members_; }
    // The entries of the file-th member, moved out: it holds none after (nor their line numbers).
    LineStore takeEntries(std::size_t file) {
        std::vector<std::size_t>().swap(members_[file].lineNumbers);
        return std::move(members_[file].entries);
    }
    std::size_t size() const { return members_.size(); }
    bool empty() const { return members_.empty(); }

private:
    std::vector<PackMember> members_;
};

// The counts of every file, in the pack's order; record tells which known
// entries need review, with the English files kept of their own (files, when given).
std::vector<PackCounts> countPack(const LanguagePack& pack, const KeyIndex& dictionaryIndex, const SourceRecord& record,
                                  const FileTranslations* files = nullptr);

} // namespace ini
