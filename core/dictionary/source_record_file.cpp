#include "dictionary/source_record_file.h"

#include <filesystem>
#include <utility>

#include "io/file_error.h"
#include "io/file_system.h"

namespace ini {

SourceRecordFile::SourceRecordFile(const std::string& dictionaryPath)
    : path_(SourceRecord::pathBeside(dictionaryPath)) {}

void SourceRecordFile::readAhead() {
    if (record_ || readAhead_)
        return;
    try {
        const std::optional<FileIdentity> identity = regularFileIdentity(path_);
        readAhead_.emplace(ReadAhead{identity, SourceRecord::load(path_)});
    } catch (...) {
        // record reads the file again and fails where it always did.
    }
}

SourceRecord& SourceRecordFile::record(std::string* problem) {
    if (record_)
        return *record_;
    std::optional<ReadAhead> ahead = std::exchange(readAhead_, std::nullopt);
    if (ahead && regularFileIdentity(path_) == ahead->identity) {
        identity_ = ahead->identity;
        record_ = std::move(ahead->record);
        savedRevision_ = record_->revision();
        return *record_;
    }
    ahead.reset(); // a record of another file's state, freed before this one is read
    try {
        identity_ = regularFileIdentity(path_);
        record_ = SourceRecord::load(path_);
        savedRevision_ = record_->revision();
    } catch (const FileError& error) {
        // The dictionary is whole without its record: only the review states are lost.
        record_.emplace();
        unreadable_ = true;
        if (problem)
            *problem = error.what();
    }
    return *record_;
}

void SourceRecordFile::swapRecord(SourceRecord& other) {
    std::swap(*record_, other);
    savedRevision_.reset(); // the file holds neither
    replacedWhole_ = true;
}

std::optional<PreparedReplacement> SourceRecordFile::prepareSave() const {
    if (!unsaved())
        return std::nullopt;
    // Written a piece at a time: at a million records the whole text would
    // be the largest block of memory the program ever holds.
    return PreparedReplacement::prepare(
        path_, [this](const std::function<void(std::string_view)>& pieces) { record_->write(pieces); }, keepsAside());
}

bool SourceRecordFile::keepsAside() const {
    // What could not be read may still be recovered: it is kept, whatever it is.
    std::error_code statError;
    return unreadable_ && std::filesystem::exists(path_, statError);
}

void SourceRecordFile::putInPlace(PreparedReplacement written) {
    if (keepsAside())
        keptAside_ = moveAside(followLinks(path_), unreadablePath());
    identity_ = written.putInPlace();
    // The file is this record's now: the next save keeps nothing aside.
    unreadable_ = false;
    savedRevision_ = record_->revision();
    record_->markSaved();
    replacedWhole_ = false;
}

bool SourceRecordFile::changedOnDisk() const {
    return record_ && regularFileIdentity(path_) != identity_;
}

void SourceRecordFile::mergeWithDisk() {
    if (!record_ || replacedWhole_ || record_->clearedSinceSaved())
        return;
    const std::optional<FileIdentity> identity = regularFileIdentity(path_);
    SourceRecord merged;
    try {
        merged = SourceRecord::load(path_);
    } catch (const FileError&) {
        unreadable_ = true;
        return;
    }
    for (const std::string_view key : record_->changedKeys())
        merged.restore(key, record_->find(key));
    // The undo history's changes refer to the texts this run set.
    merged.keepTextsOf(*record_);
    merged.setJournal(record_->journal());
    *record_ = std::move(merged);
    identity_ = identity;
    savedRevision_.reset();
}

} // namespace ini
