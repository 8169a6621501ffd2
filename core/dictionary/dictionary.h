#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "dictionary/dictionary_view.h"
#include "dictionary/file_translations.h"
#include "dictionary/key_index.h"
#include "dictionary/source_record_file.h"
#include "entry/entry_list.h"
#include "history/edit_history.h"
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
    // The line that translates the key (the last that carries it), nullptr when there is none.
    const std::string* lineFor(std::string_view key);

    // The translations files keep of their own (database.files.ini), read
    // and saved with the lines.
    const std::string& fileTranslationsPath() const { return filesPath_; }
    FileTranslations& fileTranslations() { return files_; }
    const FileTranslations& fileTranslations() const { return files_; }

    // The record of sources, read at the first call. A record that cannot be
    // read counts as empty; problem (when given) gets the reason, once.
    SourceRecord& sources(std::string* problem = nullptr);

    // What load does with a database.ini a NUL byte cuts short (a list ends
    // there): refuse it, or take the lines above it and keep the whole file
    // aside at the next save, as a file that could not be read.
    enum class CutShort { Refuse, KeepAside };
    // Reads database.ini whole, then puts it in place of the lines, so a
    // failure part-way leaves them as they were; no file means no change. A
    // failure makes the next save keep the file aside, and throws FileError.
    // Returns what to tell the user of the file read (UTF-8), empty when all is well.
    std::string load(CutShort cutShort = CutShort::Refuse);
    // Writes the record of sources and the files' own translations, then database.ini, so the lines are
    // never saved without it. A database.ini (or, under another name of the
    // same file, alsoUnread) that could not be loaded is kept aside first and
    // keptAside told the message. Throws FileError; savingPath() then names
    // the file that failed.
    void save(const std::function<void(const std::string& message)>& keptAside = {}, UnreadFile* alsoUnread = nullptr);
    const std::string& savingPath() const { return saving_; }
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
    // Takes out every line and sets the whole record aside, for undo to give back.
    void clear();

private:
    class SourcesStep;

    void beginStep(std::string name, EditMarks before);
    void endStep(EditMarks after);

    UnreadFile unread_;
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
    int stepDepth_ = 0;
    std::unique_ptr<SourcesStep> openSources_; // the record's changes in the open step
};

} // namespace ini
