#include "dictionary/source_record.h"

#include <algorithm>
#include <array>

#include "encoding/list_text.h"
#include "encoding/windows1250.h"
#include "entry/entry_rules.h"
#include "io/file_system.h"
#include "io/text_lines.h"

namespace ini {

namespace {

constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view dictionaryExtension = ".ini";
// How far ahead a walk along a list asks for the lines' bytes: the lines are
// strings of their own, scattered over the heap.
constexpr std::size_t lookAhead = 32;

// Text whose list form is itself: ASCII with no backslash that could open an escape.
bool isPlainAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(), isPlainListByte);
}

// Whether the record form of the list text is the recorded text, without making that form.
bool sameAsRecorded(std::string_view text, std::string_view recorded) {
    std::size_t at = 0;
    return forEachUtf8Piece(text,
                            [&](std::string_view piece) {
                                if (recorded.substr(at, piece.size()) != piece)
                                    return false;
                                at += piece.size();
                                return true;
                            }) &&
           at == recorded.size();
}

} // namespace

std::string SourceRecord::pathBeside(const std::string& dictionaryPath) {
    std::string_view stem = dictionaryPath;
    if (stem.ends_with(dictionaryExtension) && stem.size() > dictionaryExtension.size() &&
        stem[stem.size() - dictionaryExtension.size() - 1] != '/')
        stem.remove_suffix(dictionaryExtension.size());
    return std::string(stem) + ".sources.ini";
}

namespace {

// The record lines of a file's text, one after another: a key as the
// dictionary holds it (one the code page cannot hold stays as written and so
// matches no dictionary key), the English as written.
class FileRecordReader {
public:
    explicit FileRecordReader(std::string_view text) : rest_(text) {
        if (rest_.starts_with(byteOrderMark))
            rest_.remove_prefix(byteOrderMark.size());
    }

    // The next record; false at the end. A converted key lasts until the next call.
    bool next(std::string_view& key, std::string_view& english) {
        while (!rest_.empty()) {
            const std::size_t end = rest_.find('\n');
            std::string_view line = rest_.substr(0, end);
            rest_.remove_prefix(end == std::string_view::npos ? rest_.size() : end + 1);
            if (line.ends_with('\r'))
                line.remove_suffix(1);
            if (uncommented(line).empty())
                continue;
            const std::size_t equals = line.find('=');
            if (equals == std::string_view::npos || equals == 0)
                continue;
            key = line.substr(0, equals);
            // A key as the dictionary holds it.
            if (!isPlainAscii(key)) {
                converted_ = utf8ToListText(key);
                key = converted_;
            }
            // One pair of quotes removed, nothing else, so that any text
            // between them reads back as it was.
            english = withoutQuotes(line.substr(equals + 1));
            return true;
        }
        return false;
    }

private:
    std::string_view rest_;
    std::string converted_;
};

// The lines of a text, counted by memchr: std::count took most of reading a million records.
std::size_t linesOf(std::string_view text) {
    std::size_t lines = 1;
    for (std::size_t at = 0; (at = text.find('\n', at)) != std::string_view::npos; ++at)
        ++lines;
    return lines;
}

void writeLine(GatheredWrite& out, std::string_view key, std::string_view english) {
    if (isPlainAscii(key))
        out << key;
    else
        out << listTextToUtf8(key);
    out << "=\"" << english << "\"\n";
}

// Whether the record read at key, English after it, stands in the text as
// writeLine writes it: KEY="English" and a line feed.
bool isWrittenLine(std::string_view key, std::string_view english, const char* textEnd) {
    const char* const after = english.data() + english.size();
    return english.data() == key.data() + key.size() + 2 && key.data()[key.size() + 1] == '"' && textEnd - after >= 2 &&
           after[0] == '"' && after[1] == '\n';
}

} // namespace

SourceRecord SourceRecord::parse(std::string text) {
    SourceRecord record;
    record.fileText_ = std::make_unique<const std::string>(std::move(text));
    // A line a record: the table is sized once instead of growing a million times.
    record.english_.reserve(linesOf(*record.fileText_));
    FileRecordReader reader(*record.fileText_);
    std::string_view key;
    std::string_view english;
    const char* const textEnd = record.fileText_->data() + record.fileText_->size();
    const char* lineStart = record.fileText_->data();
    bool asWritten = true;
    while (reader.next(key, english)) {
        // A converted key is not in the text; a line left out lies before it.
        asWritten = asWritten && key.data() == lineStart && isWrittenLine(key, english, textEnd);
        lineStart = english.data() + english.size() + 2;
        // A key as written is a view into the file's text, its English after it;
        // a converted key is a text of its own, kept with a copy of its English.
        if (key.data() >= record.fileText_->data() && key.data() < record.fileText_->data() + record.fileText_->size())
            record.english_.set(key, english);
        else {
            const Kept kept = record.keepTogether(key, english);
            record.english_.set(kept.key, kept.english);
            record.convertedEnglish_.push_back(kept.english.data());
        }
        ++record.fileRecords_;
    }
    record.fileTextAsWritten_ = asWritten && lineStart == textEnd;
    return record;
}

char* SourceRecord::roomFor(std::size_t size) {
    constexpr std::size_t blockSize = 1 << 20;
    // Even an empty text takes a byte: every text kept has a place of its own,
    // by which saving tells the record standing for a key from those before it.
    const std::size_t room = std::max<std::size_t>(size, 1);
    if (room > blockFree_) {
        const std::size_t block = std::max(blockSize, room);
        setBlocks_.push_back(std::make_unique_for_overwrite<char[]>(block));
        blockNext_ = setBlocks_.back().get();
        blockFree_ = block;
    }
    return blockNext_;
}

std::string_view SourceRecord::take(std::size_t length) {
    const std::size_t room = std::max<std::size_t>(length, 1);
    char* const place = blockNext_;
    blockNext_ += room;
    blockFree_ -= room;
    return {place, length};
}

std::string_view SourceRecord::keep(std::string_view text) {
    text.copy(roomFor(text.size()), text.size());
    return take(text.size());
}

SourceRecord::Kept SourceRecord::keepTogether(std::string_view key, std::string_view recorded) {
    char* const start = roomFor(key.size() + recorded.size());
    key.copy(start, key.size());
    recorded.copy(start + key.size(), recorded.size());
    const std::string_view both = take(key.size() + recorded.size());
    return {both.substr(0, key.size()), both.substr(key.size())};
}

SourceRecord SourceRecord::load(const std::string& path) {
    // Only a missing file means no record; a folder of that name cannot be read.
    if (isMissing(path))
        return {};
    return parse(readFileBytes(path));
}

std::string SourceRecord::recordForm(std::string_view english) {
    return listTextToUtf8(english);
}

std::optional<std::string_view> SourceRecord::find(std::string_view key) const {
    return english_.find(key);
}

bool SourceRecord::differs(std::string_view key, std::string_view englishNow) const {
    const auto found = english_.find(key);
    return found && !sameAsRecorded(englishNow, *found);
}

template <class Entry>
void SourceRecord::keepDifferingOf(std::span<const Entry> entries, std::span<unsigned char> flags) const {
    english_.findEach(
        entries.size(),
        [&](std::size_t i) {
            if (i + lookAhead < entries.size() && flags[i + lookAhead])
                __builtin_prefetch(entries[i + lookAhead].data());
            // An empty key is looked up in no table.
            return flags[i] ? splitEntry(entries[i]).key : std::string_view();
        },
        [&](std::size_t i, std::optional<std::string_view> recorded) {
            flags[i] = recorded && !sameAsRecorded(splitEntry(entries[i]).value, *recorded);
        });
}

namespace {

template <class Entry> std::vector<bool> differingOf(const SourceRecord& record, std::span<const Entry> entries) {
    std::vector<unsigned char> flags(entries.size(), 1);
    record.keepDiffering(entries, flags);
    return {flags.begin(), flags.end()};
}

} // namespace

std::vector<bool> SourceRecord::differing(std::span<const std::string> entries) const {
    return differingOf(*this, entries);
}

std::vector<bool> SourceRecord::differing(std::span<const std::string_view> entries) const {
    return differingOf(*this, entries);
}

void SourceRecord::keepDiffering(std::span<const std::string> entries, std::span<unsigned char> flags) const {
    keepDifferingOf(entries, flags);
}

void SourceRecord::keepDiffering(std::span<const std::string_view> entries, std::span<unsigned char> flags) const {
    keepDifferingOf(entries, flags);
}

SourceRecord::Kept SourceRecord::keepWithRecordForm(std::string_view key, std::string_view english) {
    if (isPlainAscii(english))
        return keepTogether(key, english);
    // Made in place, as recordForm makes it.
    char* const start = roomFor(key.size() + utf8Room(english.size()));
    key.copy(start, key.size());
    char* const end = writeListTextAsUtf8(start + key.size(), english);
    const std::string_view both = take(static_cast<std::size_t>(end - start));
    return {both.substr(0, key.size()), both.substr(key.size())};
}

std::string_view SourceRecord::lasting(std::string_view text) {
    const bool inFile =
        fileText_ && text.data() >= fileText_->data() && text.data() < fileText_->data() + fileText_->size();
    return inFile ? keep(text) : text;
}

void SourceRecord::set(std::string_view key, std::string_view english) {
    if (key.empty())
        return;
    const Kept kept = keepWithRecordForm(key, english);
    const std::optional<std::string_view> before = store(kept);
    if (journal_)
        journal_->add(kept.key, before ? std::optional(lasting(*before)) : std::nullopt, kept.english);
}

std::optional<std::string_view> SourceRecord::store(const Kept& kept) {
    const std::optional<std::string_view> before = english_.set(kept.key, kept.english);
    setRecords_.push_back({kept.key.data(), static_cast<std::uint32_t>(kept.key.size()),
                           static_cast<std::uint32_t>(kept.english.size())});
    ++revision_;
    return before;
}

void SourceRecord::erase(std::string_view key) {
    const std::optional<std::string_view> before = english_.find(key);
    if (!before)
        return;
    restore(key, std::nullopt);
    if (journal_)
        journal_->add(lasting(setRecords_.back().keyView()), lasting(*before), std::nullopt);
}

void SourceRecord::markSaved() {
    savedSetRecords_ = setRecords_.size();
    cleared_ = false;
}

std::vector<std::string_view> SourceRecord::changedKeys() const {
    std::vector<std::string_view> keys;
    keys.reserve(setRecords_.size() - savedSetRecords_);
    for (std::size_t i = savedSetRecords_; i < setRecords_.size(); ++i)
        keys.push_back(setRecords_[i].keyView());
    return keys;
}

void SourceRecord::Journal::add(std::string_view key, std::optional<std::string_view> before,
                                std::optional<std::string_view> after) {
    if (before)
        befores_.push_back({changes_.size(), before->data(), before->size()});
    changes_.push_back({key.data(), static_cast<std::uint32_t>(key.size()),
                        after ? static_cast<std::uint32_t>(after->size()) : Change::erased});
}

void SourceRecord::restore(std::string_view key, std::optional<std::string_view> recorded) {
    if (!recorded) {
        if (const std::optional<std::string_view> held = english_.erase(key)) {
            setRecords_.push_back({held->data(), static_cast<std::uint32_t>(held->size()), SetRecord::erased});
            ++revision_;
        }
        return;
    }
    if (!key.empty())
        store(keepTogether(key, *recorded));
}

void SourceRecord::clear() {
    english_.clear();
    setRecords_.clear();
    savedSetRecords_ = 0;
    fileRecords_ = 0;
    convertedEnglish_.clear();
    fileText_.reset();
    ++revision_;
    cleared_ = true;
}

void SourceRecord::keepTextsOf(SourceRecord& other) {
    std::move(other.setBlocks_.begin(), other.setBlocks_.end(), std::back_inserter(setBlocks_));
    other.setBlocks_.clear();
    other.blockNext_ = nullptr;
    other.blockFree_ = 0;
}

std::string SourceRecord::text() const {
    std::string out;
    write([&](std::string_view piece) { out += piece; });
    return out;
}

bool SourceRecord::everyRecordStands() const {
    // A record of the table whose English lies in the file's text is that
    // line's, any other one set since (a converted key's English is kept
    // apart, so such a file is not counted): when the counts are those of
    // the file's records and of the records set, each of them stands.
    if (!convertedEnglish_.empty())
        return false;
    const std::size_t fromFile = fileText_ ? english_.countWithin(*fileText_) : 0;
    const auto set =
        static_cast<std::size_t>(std::count_if(setRecords_.begin(), setRecords_.end(), [](const SetRecord& r) {
            return r.englishLength != SetRecord::erased;
        }));
    return fromFile == fileRecords_ && english_.size() == fromFile + set;
}

void SourceRecord::writeStanding(GatheredWrite& out) const {
    if (fileText_ && fileTextAsWritten_) {
        // At a hundred thousand records, reading the text again and looking
        // each key up took most of "Save database" (bench/README.md, "Saving
        // the dictionary with its record").
        out << *fileText_;
    } else if (fileText_) {
        FileRecordReader reader(*fileText_);
        std::string_view key;
        std::string_view english;
        while (reader.next(key, english))
            writeLine(out, key, english);
    }
    for (const SetRecord& set : setRecords_)
        if (set.englishLength != SetRecord::erased)
            writeLine(out, set.keyView(), {set.englishAt(), set.englishLength});
}

void SourceRecord::write(const std::function<void(std::string_view)>& write) const {
    GatheredWrite out(write);
    if (everyRecordStands()) {
        writeStanding(out);
        out.finish();
        return;
    }
    // The records in the order they were stored, the file's first: each one
    // still standing (the table's English is this one) is written, so every
    // key once. The keys come in order along the texts, and the table is
    // asked for a group at a time.
    if (fileText_) {
        // The keys are read as the table asks for them, into a ring that
        // holds each until it has been looked up.
        struct Read {
            std::string key;
            std::string_view keyView;
            std::string_view english;
        };
        std::array<Read, RecordTable::lookAhead * 2> ring;
        FileRecordReader reader(*fileText_);
        std::size_t converted = 0;
        english_.findEach(
            fileRecords_,
            [&](std::size_t i) {
                Read& read = ring[i % ring.size()];
                reader.next(read.keyView, read.english);
                if (!read.keyView.empty() && (read.keyView.data() < fileText_->data() ||
                                              read.keyView.data() >= fileText_->data() + fileText_->size())) {
                    read.key = read.keyView; // a converted key, which the next read replaces
                    read.keyView = read.key;
                    // Its English is a copy kept with it.
                    read.english = {convertedEnglish_[converted++], read.english.size()};
                }
                return read.keyView;
            },
            [&](std::size_t i, std::optional<std::string_view> english) {
                const Read& read = ring[i % ring.size()];
                if (english && english->data() == read.english.data())
                    writeLine(out, read.keyView, read.english);
            });
    }
    english_.findEach(
        setRecords_.size(), [&](std::size_t i) { return setRecords_[i].keyView(); },
        [&](std::size_t i, std::optional<std::string_view> english) {
            if (english && english->data() == setRecords_[i].englishAt())
                writeLine(out, setRecords_[i].keyView(), *english);
        });
    out.finish();
}

void SourceRecord::save(const std::string& path) const {
    // Written a piece at a time: at a million records the whole text would
    // be the largest block of memory the program ever holds.
    replaceFileAtomically(path, [this](const std::function<void(std::string_view)>& pieces) { write(pieces); });
}

} // namespace ini
