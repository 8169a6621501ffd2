#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "dictionary/dictionary_file.h"
#include "dictionary/dictionary_view.h"
#include "dictionary/file_translations.h"
#include "dictionary/key_index.h"
#include "dictionary/source_record_file.h"
#include "entry/entry_list.h"
#include "history/edit_history.h"
#include "io/file_lock.h"
#include "io/file_system.h"
#include "io/kept_file.h"
#include "io/unread_file.h"

namespace ini {

// The dictionary: database.ini's lines, the index of their keys, the record
// of sources beside it (database.sources.ini, read when first needed), the
// undo history of the lines and the record together, and what its files hold.
// Files that go with the dictionary belong here, beside database.ini.
class Dictionary {
public:
    // path: database.ini; nothing is read or written until load or save.
    explicit Dictionary(std::string path);
    ~Dictionary();
    Dictionary(const Dictionary&) = delete;
    Dictionary& operator=(const Dictionary&) = delete;

    const std::string& path() const { return unread_.path; }
    // Where save keeps a database.ini that could not be loaded.
    std::string unreadablePath() const;
    // The record of sources beside database.ini, and where save keeps one that could not be read.
    const std::string& sourcesPath() const { return sources_.path(); }
    std::string unreadableSourcesPath() const { return sources_.unreadablePath(); }
    // Where save put the record that could not be read (unreadableSourcesPath()
    // or the first free name after it), empty when it put none there.
    const std::string& sourcesKeptAside() const { return sources_.keptAside(); }

    // The lines: every change to them goes through the list, so the index,
    // the history and whether anything is unsaved follow it.
    EntryList& lines() { return lines_; }
    const EntryList& lines() const { return lines_; }
    // The index over the lines as they stand, built again only after they
    // changed: every command after a change shares one.
    const KeyIndex& index();
    DictionaryView view() { return DictionaryView(lines_, index()); }
    // lines().appendAll, with the index moved along to the lines' new places
    // when it stood for the lines before, instead of built again: at a
    // million lines building it took a fifth of a bulk add.
    void appendLines(std::vector<std::string> lines);
    // The line that translates the key (the last that carries it), nullptr when there is none.
    std::optional<std::string_view> lineFor(std::string_view key);

    // The translations files keep of their own (database.files.ini), read
    // and saved with the lines.
    const std::string& fileTranslationsPath() const { return filesPath_; }
    FileTranslations& fileTranslations() { return files_; }
    const FileTranslations& fileTranslations() const { return files_; }

    // The record of sources, read at the first call. A record that cannot be
    // read counts as empty; problem (when given) gets the reason, once.
    SourceRecord& sources(std::string* problem = nullptr);
    // Reads the record of sources ahead of its first need, on any thread
    // while nothing else uses this dictionary (SourceRecordFile::readAhead).
    void readSourcesAhead() { sources_.readAhead(); }

    // How long a run waits for another run to finish with the dictionary's files.
    static constexpr std::chrono::seconds lockWait{10};
    // The dictionary's files held against every other run while it lasts
    // (database.ini.lock beside database.ini), for a read-change-write: a
    // run that loads, changes and saves holds it throughout, and save takes
    // it for itself when it is not held. Throws FileError naming the process
    // that holds it when it is still held after wait. Nested holds share one.
    class Held {
    public:
        explicit Held(Dictionary& dictionary, std::chrono::milliseconds wait = lockWait);
        ~Held();
        Held(const Held&) = delete;
        Held& operator=(const Held&) = delete;

    private:
        Dictionary& dictionary_;
        bool took_ = false;
    };

    // Holds the files as Held does, until this dictionary goes: for a run
    // that reads, changes and saves it once.
    void holdFiles(std::chrono::milliseconds wait = lockWait);

    // What load does with a database.ini a NUL byte cuts short (a list ends
    // there): refuse it, or take the lines above it and keep the whole file
    // aside at the next save, as a file that could not be read.
    enum class CutShort { Refuse, KeepAside };
    // Reads database.ini whole, then puts it in place of the lines, so a
    // failure part-way leaves them as they were; no file means no change. A
    // failure makes the next save keep the file aside, and throws FileError.
    // Returns what to tell the user of the file read (UTF-8), empty when all is well.
    std::string load(CutShort cutShort = CutShort::Refuse);
    // Writes database.ini, the files' own translations and the record of
    // sources, all of them before any is put in place, then puts them in
    // place in that order; when one cannot be, those before it are put back
    // as they were, so a failure leaves the files as they stood (and a kill
    // between them leaves the new lines with the old record, which marks for
    // review at worst, never clears a mark). A database.ini (or, under another name of the same
    // file, alsoUnread) that could not be loaded is kept aside first and
    // keptAside told the message. Throws FileError; savingPath() then names
    // the file that failed.
    void save(const std::function<void(const std::string& message)>& keptAside = {}, UnreadFile* alsoUnread = nullptr);
    // Whether database.ini or the record of sources is no longer the file
    // loaded or saved: another run wrote it since.
    bool changedOnDisk() const;
    // Reads both files again and keeps this dictionary's changes since they
    // were loaded or saved: its additions, changes and deletions of keys win,
    // a key it left as it was takes the file's line (or none), and the
    // record merges the same way. Throws FileError when database.ini cannot
    // be read.
    void mergeWithDisk();
    const std::string& savingPath() const { return saving_; }
    // The format save writes: database.ini's own once loaded or saved, until
    // then the one a new file takes (Windows-1250 unless set).
    DictionaryFormat format() const { return fileFormat_.value_or(newFileFormat_); }
    // The format of the file as loaded or saved last; nothing before either.
    const std::optional<DictionaryFormat>& fileFormat() const { return fileFormat_; }
    void setNewFileFormat(DictionaryFormat format) { newFileFormat_ = format; }
    UnreadFile& unreadFile() { return unread_; }
    // The lines changed since they were loaded or saved.
    bool unsaved() const { return lines_.revision() != savedRevision_ || files_.revision() != filesSavedRevision_; }
    // Sorts the lines; sorting alone leaves nothing new to save.
    void sortKeepingSaved();

    // Undo and redo: every change of the lines and the record while a Step
    // lasts is one step (also when a command fails: what it did before the
    // failure stays done, as one step), with the marks at its start and end.
    // Nested steps belong to the outermost.
    const EditHistory& history() const { return history_; }
    class Step {
    public:
        Step(Dictionary& dictionary, std::string name, std::function<EditMarks()> marks);
        ~Step();
        Step(const Step&) = delete;
        Step& operator=(const Step&) = delete;

    private:
        Dictionary& dictionary_;
        std::function<EditMarks()> marks_;
    };
    EditMarks undo();
    EditMarks redo();
    // Takes out every line, the files' own translations and the whole record,
    // for undo to give back.
    void clear();

private:
    class SourcesStep;
    class FilesStep;

    void beginStep(std::string name, EditMarks before);
    void endStep(EditMarks after);

    // database.ini as this dictionary last read or wrote it, kept open: what
    // a merge compares both sides with, and what a failed save puts back.
    struct OnDisk {
        bool known = true; // false after a failed load
        KeptFile file;     // not open: no file
    };
    // Puts database.ini back as it was before a save that could not finish.
    void restoreFile(OnDisk before);

    UnreadFile unread_;
    std::unique_ptr<FileLock> lock_;
    OnDisk disk_;
    EntryList lines_;
    EditHistory history_{lines_};
    KeyIndex index_;
    std::optional<std::uint64_t> indexRevision_;
    SourceRecordFile sources_;
    std::uint64_t savedRevision_ = lines_.revision();
    std::string filesPath_;
    FileTranslations files_;
    std::uint64_t filesSavedRevision_ = files_.revision();
    std::string saving_;
    std::optional<DictionaryFormat> fileFormat_;
    DictionaryFormat newFileFormat_ = DictionaryFormat::Windows1250;
    int stepDepth_ = 0;
    std::unique_ptr<SourcesStep> openSources_; // the record's changes in the open step
    std::unique_ptr<FilesStep> openFiles_;     // the files' own translations before the open step
};

} // namespace ini
