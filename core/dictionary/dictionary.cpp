#include "dictionary/dictionary.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "dictionary/dictionary_file.h"
#include "entry/entry_rules.h"
#include "io/file_error.h"
#include "io/file_system.h"
#include "io/in_threads.h"

namespace ini {

// What a step changed in the record of sources, taken back and done again
// with the step's lines.
class Dictionary::SourcesStep : public StepPart {
public:
    explicit SourcesStep(SourceRecordFile& file) : file_(file) {}

    SourceRecord::Journal changes;
    std::optional<SourceRecord> cleared; // the whole record, set aside by deleting every line

    bool empty() const { return changes.empty() && !cleared; }

    void undo() override {
        SourceRecord& record = file_.record();
        changes.backwards(
            [&](std::string_view key, std::optional<std::string_view> before) { record.restore(key, before); });
        if (cleared)
            file_.swapRecord(*cleared);
    }
    void redo() override {
        if (cleared)
            file_.swapRecord(*cleared);
        SourceRecord& record = file_.record();
        changes.forwards(
            [&](std::string_view key, std::optional<std::string_view> after) { record.restore(key, after); });
    }

private:
    SourceRecordFile& file_;
};

// What a step changed in the files' own translations: the translations from
// before it while it stands, from after it while it is taken back.
class Dictionary::FilesStep : public StepPart {
public:
    explicit FilesStep(FileTranslations& files) : files_(files) {}

    std::optional<FileTranslations> other;

    void undo() override { files_.swapTranslations(*other); }
    void redo() override { files_.swapTranslations(*other); }

private:
    FileTranslations& files_;
};

Dictionary::Dictionary(std::string path)
    : unread_{std::move(path), "The dictionary file"}, sources_(unread_.path),
      filesPath_(FileTranslations::pathBeside(unread_.path)) {}

Dictionary::~Dictionary() = default;

std::string Dictionary::unreadablePath() const {
    return followLinks(path()) + ".unreadable";
}

const KeyIndex& Dictionary::index() {
    if (indexRevision_ != lines_.revision() || !index_.isOver(lines_)) {
        // The old index goes before the new one is built: two of a million
        // keys at once would double the memory this takes. The index reads
        // the keys from the list's lines, which stay as they are until the
        // revision changes.
        index_ = KeyIndex();
        index_ = KeyIndex::over(lines_);
        indexRevision_ = lines_.revision();
    }
    return index_;
}

void Dictionary::appendLines(LineStore lines) {
    insertion_.reset();
    const bool indexed = indexRevision_ == lines_.revision() && index_.isOver(lines_);
    const std::uint64_t revision = lines_.revision();
    const std::size_t keys = index_.size();
    std::vector<std::size_t> inserted = lines_.appendAll(std::move(lines));
    if (indexed && indexRevision_ != lines_.revision()) {
        index_.followInsertion(inserted);
        indexRevision_ = lines_.revision();
        // Each new line brought a key of its own that the index lacked
        // exactly when the index grew by a key a line.
        if (index_.size() == keys + inserted.size())
            insertion_ = Insertion{revision, lines_.revision(), std::move(inserted)};
    }
}

std::optional<std::vector<std::size_t>> Dictionary::takeInsertionSince(std::uint64_t revision) {
    std::optional<Insertion> taken = std::exchange(insertion_, std::nullopt);
    if (!taken || taken->from != revision || taken->to != lines_.revision())
        return std::nullopt;
    return std::move(taken->positions);
}

std::optional<std::string_view> Dictionary::lineFor(std::string_view key) {
    const long pos = index().find(key);
    if (pos < 0)
        return std::nullopt;
    return lines_[static_cast<std::size_t>(pos)];
}

SourceRecord& Dictionary::sources(std::string* problem) {
    SourceRecord& record = sources_.record(problem);
    // A record read in the middle of a step tells the step what it changes.
    record.setJournal(openSources_ ? &openSources_->changes : nullptr);
    return record;
}

Dictionary::Held::Held(Dictionary& dictionary, std::chrono::milliseconds wait) : dictionary_(dictionary) {
    if (dictionary_.lock_)
        return;
    dictionary_.lock_ = std::make_unique<FileLock>(dictionary_.path(), wait);
    took_ = true;
}

Dictionary::Held::~Held() {
    if (took_)
        dictionary_.lock_.reset();
}

void Dictionary::holdFiles(std::chrono::milliseconds wait) {
    if (!lock_)
        lock_ = std::make_unique<FileLock>(path(), wait);
}

std::string Dictionary::load(CutShort cutShort) {
    // Only a missing file means an empty dictionary; a folder of that name, or
    // one that cannot even be looked at, is reported like any file that cannot
    // be read.
    if (isMissing(path())) {
        disk_ = {};
        return {};
    }
    // The files' own translations are read first: a failure leaves all as it was.
    FileTranslations files;
    if (!isMissing(filesPath_))
        files = FileTranslations::fromLines(loadDictionaryFile(filesPath_));
    DictionaryRead read;
    try {
        // Opened before the lines are read: a change while they are read shows as one later.
        KeptFile file = KeptFile::open(path());
        read = readDictionaryFile(path());
        if (cutShort == CutShort::Refuse)
            read = wholeDictionary(std::move(read));
        lines_.assign(std::move(read.lines));
        fileFormat_ = read.format;
        disk_ = OnDisk{.known = !read.nulOnLine, .file = std::move(file)};
    } catch (...) {
        unread_.unread = true;
        disk_ = OnDisk{.known = false, .file = {}};
        throw;
    }
    files_ = std::move(files);
    filesSavedRevision_ = files_.revision();
    unread_.unread = read.nulOnLine.has_value();
    savedRevision_ = lines_.revision();
    return dictionaryReadWarning(path(), read);
}

namespace {

// A file written for a save, or the failure that stopped it, told once all are written.
struct Prepared {
    std::optional<PreparedReplacement> file;
    std::exception_ptr failure;

    void make(const std::function<std::optional<PreparedReplacement>()>& prepare) {
        try {
            file = prepare();
        } catch (...) {
            failure = std::current_exception();
        }
    }
};

// Puts the file at path back as before holds it (no file when it is not
// open), after a save that could not finish; false when that failed too.
bool putBack(const std::string& path, const KeptFile& before) {
    try {
        if (before.isOpen())
            replaceFileAtomically(path, before.bytes());
        else
            std::filesystem::remove(followLinks(path));
        return true;
    } catch (...) {
        return false;
    }
}

} // namespace

void Dictionary::save(const std::function<void(const std::string& message)>& keptAside, UnreadFile* alsoUnread) {
    saving_ = path();
    const Held held(*this);
    if (const auto message = keepUnreadAside(path(), {&unread_, alsoUnread}); message) {
        disk_ = {};
        if (keptAside)
            keptAside(*message);
    }
    const bool savesFiles = files_.revision() != filesSavedRevision_ && (!files_.empty() || !isMissing(filesPath_));
    // Every file is written and made durable before any is put in place, the
    // record on a thread of its own beside the lines and the files' own
    // translations, their syncs at once: one after another, each file waited
    // for the other's writing and sync (bench/README.md, "Saving the
    // dictionary with its record").
    Prepared lines;
    Prepared files;
    Prepared record;
    runBeside(
        [&] {
            lines.make([&] { return prepareDictionaryFile(path(), lines_.lines(), format()); });
            if (savesFiles && !lines.failure)
                files.make([&] { return prepareDictionaryFile(filesPath_, files_.lines(), format()); });
        },
        [&] { record.make([&] { return sources_.prepareSave(); }); });
    const auto throwFailure = [this](const Prepared& prepared, const std::string& file) {
        if (prepared.failure) {
            saving_ = file;
            std::rethrow_exception(prepared.failure);
        }
    };
    throwFailure(lines, path());
    throwFailure(record, sources_.path());
    throwFailure(files, filesPath_);
    const std::optional<DictionaryFormat> formatBefore = fileFormat_;
    lines.file->putInPlace();
    fileFormat_ = format();
    unread_.unread = false;
    OnDisk before = std::exchange(disk_, OnDisk{.known = true, .file = KeptFile::open(path())});
    // The files' own translations before the record, which is never newer
    // than the lines: a failure of either puts back what was put in place.
    KeptFile filesBefore;
    bool filesPlaced = false;
    try {
        if (files.file) {
            saving_ = filesPath_;
            filesBefore = KeptFile::open(filesPath_);
            files.file->putInPlace();
            filesPlaced = true;
        }
        if (record.file) {
            saving_ = sources_.path();
            sources_.putInPlace(std::move(*record.file));
        }
    } catch (...) {
        if (filesPlaced)
            putBack(filesPath_, filesBefore);
        restoreFile(std::move(before));
        fileFormat_ = formatBefore;
        throw;
    }
    saving_ = path();
    filesSavedRevision_ = files_.revision();
    savedRevision_ = lines_.revision();
}

void Dictionary::restoreFile(OnDisk before) {
    // A dictionary that could not be read was kept aside: there is nothing to
    // put back. Should putting back fail, the new lines stay with the old
    // record, which marks for review at worst.
    if (before.known && putBack(path(), before.file))
        disk_.file = KeptFile::open(path());
}

bool Dictionary::changedOnDisk() const {
    // Only another dictionary, or none, is a change: what is no regular file
    // any more the save refuses.
    const auto now = regularFileIdentity(path());
    const bool changed = disk_.known && now != disk_.file.identity() && (now || isMissing(path()));
    return changed || sources_.changedOnDisk();
}

void Dictionary::mergeWithDisk() {
    const Held held(*this);
    if (!isMissing(path()) && !regularFileIdentity(path()))
        throw FileError::notRegularFile(path());
    OnDisk now{.known = true, .file = KeptFile::open(path())};
    const LineStore baseLines = dictionaryFromBytes(disk_.file.bytes()).lines;
    DictionaryRead onDisk = dictionaryFromBytes(now.file.bytes());
    const LineStore diskLines = std::move(onDisk.lines);
    // Saved over, the file keeps the format it has now (converted meanwhile, say).
    if (now.file.isOpen())
        fileFormat_ = onDisk.format;
    // The line that translates each key: the last that carries it.
    using LineOfKey = std::unordered_map<std::string_view, std::string_view>;
    const auto byKey = [](const LineStore& lines) {
        LineOfKey found;
        for (const std::string_view line : lines)
            if (const std::string_view key = splitEntry(line).key; !key.empty())
                found[key] = line;
        return found;
    };
    const LineOfKey base = byKey(baseLines);
    const LineOfKey disk = byKey(diskLines);

    std::vector<std::pair<std::size_t, std::string>> replaced;
    std::unordered_set<std::string_view> removed;
    std::vector<std::string> added;
    for (const auto& [key, baseLine] : base) {
        const long pos = index().find(key);
        // A key this dictionary changed or deleted keeps what it has.
        if (pos < 0 || lines_[static_cast<std::size_t>(pos)] != baseLine)
            continue;
        if (const auto onDisk = disk.find(key); onDisk == disk.end())
            removed.insert(key);
        else if (onDisk->second != baseLine)
            replaced.emplace_back(static_cast<std::size_t>(pos), onDisk->second);
    }
    // In the file's order, as another run added them.
    for (const std::string_view line : diskLines) {
        const std::string_view key = splitEntry(line).key;
        if (!key.empty() && disk.at(key).data() == line.data() && !base.contains(key) && index().find(key) < 0)
            added.emplace_back(line);
    }
    for (auto& [pos, line] : replaced)
        lines_.replace(pos, std::move(line));
    if (!removed.empty())
        for (std::size_t pos = lines_.size(); pos-- > 0;)
            if (removed.contains(splitEntry(lines_[pos]).key))
                lines_.remove(pos);
    appendLines(std::move(added));
    disk_ = std::move(now);
    sources_.mergeWithDisk();
    // The files' own translations another run kept join this run's.
    if (!isMissing(filesPath_))
        files_.takeMissingFrom(FileTranslations::fromLines(loadDictionaryFile(filesPath_)));
}

void Dictionary::sortKeepingSaved() {
    const bool saved = !unsaved();
    lines_.setSorted();
    if (saved)
        savedRevision_ = lines_.revision();
}

void Dictionary::beginStep(std::string name, EditMarks before) {
    history_.begin(std::move(name), std::move(before));
    if (stepDepth_++ > 0)
        return;
    openSources_ = std::make_unique<SourcesStep>(sources_);
    if (sources_.isRead())
        sources_.record().setJournal(&openSources_->changes);
    openFiles_ = std::make_unique<FilesStep>(files_);
    files_.keepBeforeChangesIn(&openFiles_->other);
}

void Dictionary::endStep(EditMarks after) {
    if (--stepDepth_ == 0) {
        if (sources_.isRead())
            sources_.record().setJournal(nullptr);
        if (!openSources_->empty())
            history_.attach(std::move(openSources_));
        openSources_.reset();
        files_.keepBeforeChangesIn(nullptr);
        if (openFiles_->other)
            history_.attach(std::move(openFiles_));
        openFiles_.reset();
    }
    history_.end(std::move(after));
}

Dictionary::Step::Step(Dictionary& dictionary, std::string name, std::function<EditMarks()> marks)
    : dictionary_(dictionary), marks_(std::move(marks)) {
    dictionary_.beginStep(std::move(name), marks_());
}

Dictionary::Step::~Step() {
    dictionary_.endStep(marks_());
}

EditMarks Dictionary::undo() {
    return history_.undo();
}

EditMarks Dictionary::redo() {
    return history_.redo();
}

void Dictionary::clear() {
    insertion_.reset();
    if (!lines_.empty())
        lines_.clear();
    files_.clear();
    SourceRecord& record = sources_.record();
    record.setJournal(nullptr);
    SourceRecord empty;
    if (!openSources_) {
        sources_.swapRecord(empty);
        // The steps before may still be undone on the record now empty.
        sources_.record().keepTextsOf(empty);
        return;
    }
    openSources_->cleared.emplace();
    sources_.swapRecord(*openSources_->cleared);
}

} // namespace ini
