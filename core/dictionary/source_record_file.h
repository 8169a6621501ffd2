#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "dictionary/source_record.h"
#include "entry/entry_list.h"
#include "io/file_system.h"

namespace ini {

// The record of sources of one dictionary file, read when first needed and
// written with the dictionary. A record that cannot be read counts as none;
// saving keeps the file that could not be read beside the new one.
class SourceRecordFile {
public:
    explicit SourceRecordFile(const std::string& dictionaryPath);

    const std::string& path() const { return path_; }
    std::string unreadablePath() const { return path_ + ".unreadable"; }
    // Where save put the file that could not be read: unreadablePath(), or the
    // first free name after it (".unreadable.1", ...); empty before that.
    const std::string& keptAside() const { return keptAside_; }
    bool isRead() const { return record_.has_value(); }

    // The record, read from the file at the first call. When the file cannot
    // be read, the record is empty and problem (when given) gets the reason,
    // once.
    SourceRecord& record(std::string* problem = nullptr);
    // Reads the record now, for the first call of record to take while the
    // file is still the one read: opening a language file reads it on another
    // thread beside its own reading, before the states ask for it (bench/
    // README.md, "Opening together with the states"). Only a record read
    // whole is kept: a failure is left for the first call to meet and tell.
    // Nothing is done once the record is read.
    void readAhead();
    // Exchanges the record read with other (both read): undoing and redoing
    // the deletion of every line swaps the whole record back and forth.
    void swapRecord(SourceRecord& other);

    // Whether save would write the file: the record changed since read or saved.
    bool unsaved() const { return record_ && (savedRevision_ != record_->revision() || unreadable_); }
    // The record's new file written beside it and made durable, unless the
    // file holds the record already (unchanged since read or saved). It only
    // reads the record, so it may run beside work on the dictionary's lines.
    // Throws FileError.
    std::optional<PreparedReplacement> prepareSave() const;
    // Puts what prepareSave wrote in place of the file, a file that could not
    // be read kept aside first; throws FileError.
    void putInPlace(PreparedReplacement written);

    // Whether the file is no longer the one read or saved: another run wrote it.
    bool changedOnDisk() const;
    // Reads the file again and takes this record's changes since read or
    // saved into it: the keys changed here have the record given here, every
    // other key the file's. A file that cannot be read keeps this record
    // whole, and the file is kept aside by the save.
    void mergeWithDisk();

private:
    // Whether the save moves a file it could not read aside.
    bool keepsAside() const;

    std::string path_;
    std::optional<SourceRecord> record_;
    struct ReadAhead {
        std::optional<FileIdentity> identity;
        SourceRecord record;
    };
    std::optional<ReadAhead> readAhead_;
    bool unreadable_ = false;
    std::string keptAside_;
    std::optional<std::uint64_t> savedRevision_; // the record's revision its file holds
    std::optional<FileIdentity> identity_;       // the file as read or saved
    bool replacedWhole_ = false;                 // every record was set aside since read or saved
};

} // namespace ini
