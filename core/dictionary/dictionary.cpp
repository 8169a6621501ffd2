#include "dictionary/dictionary.h"

#include "dictionary/dictionary_file.h"
#include "io/file_system.h"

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

const std::string* Dictionary::lineFor(std::string_view key) {
    const long pos = index().find(key);
    return pos < 0 ? nullptr : &lines_[static_cast<std::size_t>(pos)];
}

SourceRecord& Dictionary::sources(std::string* problem) {
    SourceRecord& record = sources_.record(problem);
    // A record read in the middle of a step tells the step what it changes.
    record.setJournal(openSources_ ? &openSources_->changes : nullptr);
    return record;
}

std::string Dictionary::load(CutShort cutShort) {
    // Only a missing file means an empty dictionary; a folder of that name, or
    // one that cannot even be looked at, is reported like any file that cannot
    // be read.
    if (isMissing(path()))
        return {};
    // The files' own translations are read first: a failure leaves all as it was.
    FileTranslations files;
    if (!isMissing(filesPath_))
        files = FileTranslations::fromLines(loadDictionaryFile(filesPath_));
    DictionaryRead read;
    try {
        if (cutShort == CutShort::Refuse)
            read.lines = loadDictionaryFile(path());
        else
            read = readDictionaryFile(path());
        lines_.assign(std::move(read.lines));
    } catch (...) {
        unread_.unread = true;
        throw;
    }
    files_ = std::move(files);
    filesSavedRevision_ = files_.revision();
    unread_.unread = read.nulOnLine.has_value();
    savedRevision_ = lines_.revision();
    return dictionaryReadWarning(path(), read);
}

void Dictionary::save(const std::function<void(const std::string& message)>& keptAside, UnreadFile* alsoUnread) {
    saving_ = path();
    if (const auto message = keepUnreadAside(path(), {&unread_, alsoUnread}); message && keptAside)
        keptAside(*message);
    saving_ = sources_.path();
    sources_.save();
    if (files_.revision() != filesSavedRevision_ && (!files_.empty() || !isMissing(filesPath_))) {
        saving_ = filesPath_;
        saveDictionaryFile(filesPath_, files_.lines());
    }
    filesSavedRevision_ = files_.revision();
    saving_ = path();
    saveDictionaryFile(path(), lines_.lines());
    unread_.unread = false;
    savedRevision_ = lines_.revision();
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
}

void Dictionary::endStep(EditMarks after) {
    if (--stepDepth_ == 0) {
        if (sources_.isRead())
            sources_.record().setJournal(nullptr);
        if (!openSources_->empty())
            history_.attach(std::move(openSources_));
        openSources_.reset();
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
    if (!lines_.empty())
        lines_.clear();
    SourceRecord& record = sources_.record();
    record.setJournal(nullptr);
    SourceRecord empty;
    if (!openSources_) {
        sources_.swapRecord(empty);
        return;
    }
    openSources_->cleared.emplace();
    sources_.swapRecord(*openSources_->cleared);
}

} // namespace ini
