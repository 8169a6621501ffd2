#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "dictionary/record_table.h"
#include "entry/entry_list.h"

namespace ini {

class GatheredWrite;

// For each dictionary key, the English its translation was made from. It is
// kept beside the dictionary in a file of its own, KEY="English" lines in
// UTF-8 (a language file itself), so the dictionary's own file stays as it is.
//
// Keys are Windows-1250 like the dictionary's. The English is held in its
// record form, the UTF-8 text the file holds: English read now is compared
// in that form too, so a record written by one run matches what another run
// reads from the same English file.
class SourceRecord {
public:
    SourceRecord() = default;
    // Moved, never copied: the records are views into its own texts.
    SourceRecord(SourceRecord&&) = default;
    SourceRecord& operator=(SourceRecord&&) = default;

    // The file beside a dictionary: X.ini gives X.sources.ini.
    static std::string pathBeside(const std::string& dictionaryPath);

    // The record a file's text holds; a later line for a key wins, a line
    // without an equals sign is left out.
    static SourceRecord parse(std::string text);
    // The record in the file at path: empty when there is no file; throws
    // FileError when it cannot be read.
    static SourceRecord load(const std::string& path);

    // The record form of English as the program holds it (Windows-1250).
    static std::string recordForm(std::string_view english);

    std::size_t size() const { return english_.size(); }
    // The recorded English of the key (record form), if any.
    std::optional<std::string_view> find(std::string_view key) const;
    // Whether the key has a record that differs from englishNow (Windows-1250).
    bool differs(std::string_view key, std::string_view englishNow) const;
    // differs for the key and value of every entry, in their order.
    std::vector<bool> differing(std::span<const std::string> entries) const;
    std::vector<bool> differing(std::span<const std::string_view> entries) const;
    // The same for the entries whose flag is set, in place (a flag left set:
    // the entry differs); the others are not looked up. Allocates nothing:
    // parts of one list are looked up on threads at once.
    void keepDiffering(std::span<const std::string> entries, std::span<unsigned char> flags) const;
    void keepDiffering(std::span<const std::string_view> entries, std::span<unsigned char> flags) const;

    // Records the English (Windows-1250) of a key's translation.
    void set(std::string_view key, std::string_view english);
    // set for the key and English (EntryParts) at(i) of every i below count,
    // in order. A bulk add sets hundreds of thousands, each a cache miss in
    // the table: their places are asked for a few keys ahead.
    template <class At> void setEach(std::size_t count, At at);
    // The changes of keys' records (record forms, before and after), as undo
    // and redo need them. A bulk add makes hundreds of thousands: a change
    // holds views of the texts the record keeps, which last as long as it and
    // pass to the record that merges it with its file, never copies of them.
    class Journal {
    public:
        bool empty() const { return changes_.empty(); }
        // visit(key, record before) for every change, the last first.
        template <class Visit> void backwards(Visit visit) const {
            std::size_t before = befores_.size();
            for (std::size_t i = changes_.size(); i-- > 0;) {
                std::optional<std::string_view> was;
                if (before > 0 && befores_[before - 1].change == i) {
                    --before;
                    was.emplace(befores_[before].text, befores_[before].length);
                }
                visit(changes_[i].keyView(), was);
            }
        }
        // visit(key, record after) for every change, the first first.
        template <class Visit> void forwards(Visit visit) const {
            for (const Change& change : changes_)
                visit(change.keyView(), change.after());
        }

    private:
        friend class SourceRecord;
        // Views into the record's lasting texts. A change's record after is
        // kept just after its key; the records before, which a bulk add of
        // new keys has none of, are listed apart.
        struct Change {
            static constexpr std::uint32_t erased = 0xFFFFFFFFu; // as the length of the record after
            const char* key;
            std::uint32_t keyLength;
            std::uint32_t afterLength;

            std::string_view keyView() const { return {key, keyLength}; }
            std::optional<std::string_view> after() const {
                if (afterLength == erased)
                    return std::nullopt;
                return std::string_view(key + keyLength, afterLength);
            }
        };
        struct Before {
            std::size_t change;
            const char* text;
            std::size_t length;
        };
        // after, if any, starts where key ends.
        void add(std::string_view key, std::optional<std::string_view> before, std::optional<std::string_view> after);
        std::vector<Change> changes_;
        std::vector<Before> befores_;
    };
    // Where set and erase tell their changes from now on; null for nowhere.
    void setJournal(Journal* journal) { journal_ = journal; }
    Journal* journal() const { return journal_; }
    // Puts a key's record (record form) back as a change left it, or none.
    void restore(std::string_view key, std::optional<std::string_view> recorded);
    void erase(std::string_view key);
    // Drops every record; the texts set stay, for the journals that refer to them.
    void clear();
    // Takes over the texts other set (other is going), so that the journals
    // made on other may be undone and redone on this record.
    void keepTextsOf(SourceRecord& other);

    // Grows by one with every change.
    std::uint64_t revision() const { return revision_; }
    // What changed since markSaved: the keys whose record was set, restored
    // or erased (a key may come more than once), and whether the whole record
    // was cleared. A save that merges with the file as another run left it
    // takes these from this record.
    std::vector<std::string_view> changedKeys() const;
    bool clearedSinceSaved() const { return cleared_; }
    void markSaved();

    // The file's text: one KEY="English" line for every key with a record,
    // those read from the file first in the file's order, then those set
    // since in the order they were set.
    std::string text() const;
    // The same text handed to write a piece at a time.
    void write(const std::function<void(std::string_view)>& write) const;
    // Writes that text to path, atomically; throws FileError.
    void save(const std::string& path) const;

private:
    // Whether every record read from the file and every one set since is the
    // one its key has now (nothing superseded or erased), counted along the
    // table instead of looking each up.
    bool everyRecordStands() const;
    // write when every record stands.
    void writeStanding(GatheredWrite& out) const;
    template <class Entry> void keepDifferingOf(std::span<const Entry> entries, std::span<unsigned char> flags) const;
    // A copy of text that lasts as long as the record.
    std::string_view keep(std::string_view text);
    // Room for a text of at most size bytes to be kept, and the text of
    // length bytes written there taken as kept.
    char* roomFor(std::size_t size);
    std::string_view take(std::size_t length);
    // A key kept with its English right after it, as the table holds a record.
    struct Kept {
        std::string_view key;
        std::string_view english;
    };
    // Keeps the key with the recorded text, or with the record form of English (Windows-1250).
    Kept keepTogether(std::string_view key, std::string_view recorded);
    Kept keepWithRecordForm(std::string_view key, std::string_view english);
    // The text itself, or a kept copy of one in the file's text, which the
    // record merged with its file no longer holds: what a journal refers to.
    std::string_view lasting(std::string_view text);
    // Puts a kept record in the table and in the order of records set;
    // returns the English it replaced.
    std::optional<std::string_view> store(const Kept& kept);

    // The records are views into the file's text as read, and into the
    // texts set since: as two strings each, a million records took more
    // memory than the program may (bench/README.md, "The record of sources").
    std::unique_ptr<const std::string> fileText_;
    // The texts set since, end to end in large blocks, not strings of their own.
    std::vector<std::unique_ptr<char[]>> setBlocks_;
    char* blockNext_ = nullptr;
    std::size_t blockFree_ = 0;
    // Every record set or erased since, in order, superseded or not; the
    // English of one set is kept after its key.
    struct SetRecord {
        static constexpr std::uint32_t erased = 0xFFFFFFFFu; // as the length of its English
        const char* key;
        std::uint32_t keyLength;
        std::uint32_t englishLength;

        std::string_view keyView() const { return {key, keyLength}; }
        const char* englishAt() const { return englishLength == erased ? nullptr : key + keyLength; }
    };
    std::vector<SetRecord> setRecords_;
    std::size_t fileRecords_ = 0; // record lines of the file's text
    // Whether the file's text is exactly what write makes of its records:
    // nothing but KEY="English" lines, each ending in a line feed.
    bool fileTextAsWritten_ = false;
    // Where the English of each of them read under a converted key is kept
    // with it, in the file's order.
    std::vector<const char*> convertedEnglish_;
    std::size_t savedSetRecords_ = 0; // those of setRecords_ made before markSaved
    RecordTable english_;
    Journal* journal_ = nullptr;
    std::uint64_t revision_ = 0;
    bool cleared_ = false;
};

template <class At> void SourceRecord::setEach(std::size_t count, At at) {
    for (std::size_t i = 0; i < std::min(RecordTable::lookAhead, count); ++i)
        english_.prefetch(at(i).key);
    for (std::size_t i = 0; i < count; ++i) {
        if (i + RecordTable::lookAhead < count)
            english_.prefetch(at(i + RecordTable::lookAhead).key);
        const auto [key, english] = at(i);
        set(key, english);
    }
}

} // namespace ini
