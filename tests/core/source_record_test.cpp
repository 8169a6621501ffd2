// The record of sources beside the dictionary: its file form, what reads
// back from it, and which of its records a save keeps.

#include "dictionary/file_translations.h"
#include "dictionary/key_index.h"
#include "dictionary/source_record.h"
#include "encoding/windows1250.h"
#include "entry/entry_list.h"
#include "entry/entry_rules.h"
#include "io/file_error.h"
#include "langfile/language_file_reader.h"
#include "review/entry_states.h"
#include "symbols/symbol_table.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using ini::SourceRecord;
using Lines = std::vector<std::string>;

// An entry's state: the dictionary decides whether it is translated at all,
// the record only whether a translation needs review.
TEST(SourceRecord, StatesOfEntriesComeFromTheDictionaryFirst) {
    const ini::EntryList dictionary{Lines{"A=Zapisz", "B=Nowy", "E=Bez zapisu"}};
    const SourceRecord record = SourceRecord::parse("A=\"Save\"\nB=\"Old\"\nC=\"Old\"\nD=\"Same\"\n");
    const std::vector<std::string_view> words = {"A=Save", "B=New", "C=Gone", "D=Same", "E=Unrecorded", "F=x"};
    const std::vector<ini::EntryState> states = ini::entryStates(words, ini::KeyIndex::over(dictionary), record);
    using enum ini::EntryState;
    // C and D are recorded but no longer in the dictionary: untranslated, not to review.
    EXPECT_EQ(states, (std::vector<ini::EntryState>{Translated, NeedsReview, Untranslated, Untranslated, Translated,
                                                    Untranslated}));
    const ini::StateCounts counts = ini::countStates(states);
    EXPECT_EQ(counts.translated, 2u);
    EXPECT_EQ(counts.needsReview, 1u);
    EXPECT_EQ(counts.untranslated, 3u);
}

// A list long enough to be looked up in parts at once gives every entry the
// state that looking it up alone gives: at the parts' edges too, with the
// file's own English taking the record's place for its keys.
TEST(SourceRecord, StatesOfALongListAreThoseOfEachEntryAlone) {
    constexpr std::size_t count = 100'003;
    Lines words;
    std::vector<bool> known;
    std::string file;
    ini::FileTranslations::Own ownEnglish;
    for (std::size_t i = 0; i < count; ++i) {
        const std::string key = "K" + std::to_string(i);
        words.push_back(key + "=English " + std::to_string(i % 7));
        known.push_back(i % 3 != 0);
        if (i % 5 != 0) // recorded from this English or from one of the others
            file += key + "=\"English " + std::to_string(i % 11 == 0 ? 8 : i % 7) + "\"\n";
        if (i % 13 == 0)
            ownEnglish[key] = key + "=English " + std::to_string(i % 2);
    }
    const SourceRecord record = SourceRecord::parse(file);
    const ini::LineStore entries(words);
    const std::vector<const ini::FileTranslations::Own*> owns = {nullptr, &ownEnglish};
    for (const ini::FileTranslations::Own* own : owns) {
        const std::vector<ini::EntryState> states = ini::entryStates(entries.views(), known, record, own);
        ASSERT_EQ(states.size(), count);
        for (std::size_t i = 0; i < count; ++i) {
            const auto [key, english] = ini::splitEntry(words[i]);
            const auto ownFound = own == nullptr ? ownEnglish.end() : own->find(key);
            const bool differs = ownFound != ownEnglish.end() ? ini::splitEntry(ownFound->second).value != english
                                                              : record.differs(key, english);
            using enum ini::EntryState;
            const ini::EntryState alone = !known[i] ? Untranslated : differs ? NeedsReview : Translated;
            ASSERT_EQ(states[i], alone) << i;
        }
        // The list holds thousands of each state.
        const ini::StateCounts counts = ini::countStates(states);
        EXPECT_GT(std::min({counts.untranslated, counts.needsReview, counts.translated}), 1000u);
    }
}

TEST(SourceRecord, LivesBesideItsDictionary) {
    const std::pair<std::string, std::string> cases[] = {
        {"/opt/tool/database.ini", "/opt/tool/database.sources.ini"},
        {"pl.ini", "pl.sources.ini"},
        {"/data/dictionary", "/data/dictionary.sources.ini"},
        {"/data/.ini", "/data/.ini.sources.ini"},
    };
    for (const auto& [dictionary, record] : cases)
        EXPECT_EQ(SourceRecord::pathBeside(dictionary), record) << dictionary;
}

TEST(SourceRecord, FileIsJoomlaFormInUtf8InTheOrderRecorded) {
    SourceRecord record = SourceRecord::parse("OLD=\"from the file\"\nGONE=\"erased\"\n");
    record.set("A", "first");
    record.set("Z", "Click \\\"Save\\\" \x96 now"); // an escaped quote and an en dash
    record.set("B", "Bee");
    record.set("A", "Za\xBF\xF3\xB3\xE6"); // Zażółć in Windows-1250, set again
    record.erase("GONE");
    EXPECT_EQ(record.text(), "OLD=\"from the file\"\n"
                             "Z=\"Click \\\"Save\\\" \xE2\x80\x93 now\"\n"
                             "B=\"Bee\"\n"
                             "A=\"Za\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87\"\n");
}

// A character the code page lacks (held as an escape) is written as itself.
TEST(SourceRecord, CharactersTheCodePageLacksAreWrittenAsThemselves) {
    SourceRecord record;
    record.set("K\\u{2192}", "a \\u{2192} \\u{005C}u{2192}");
    const std::string text = record.text();
    EXPECT_EQ(text, "K\xE2\x86\x92=\"a \xE2\x86\x92 \\u{2192}\"\n");
    EXPECT_FALSE(SourceRecord::parse(text).differs("K\\u{2192}", "a \\u{2192} \\u{005C}u{2192}"));
}

// Every byte a line can hold (all but NUL, CR and LF) reads back as it was
// recorded, quotes and equals signs included.
TEST(SourceRecord, EveryByteReadsBack) {
    std::string english = "\"starts with a quote = and ends with one\"";
    for (int b = 1; b < 256; ++b)
        if (b != '\r' && b != '\n')
            english += static_cast<char>(b);
    const std::string key = "K\xB9Y ";
    SourceRecord record;
    record.set(key, english);
    const SourceRecord back = SourceRecord::parse(record.text());
    ASSERT_TRUE(back.find(key));
    EXPECT_EQ(*back.find(key), SourceRecord::recordForm(english));
    EXPECT_FALSE(back.differs(key, english));
    EXPECT_TRUE(back.differs(key, english + " "));
}

// The comparison with a record, made without the record form, says what
// comparing the record form would, and a text set is held in that form:
// every byte alone, escapes, backslashes that open none, prefixes of one
// another.
TEST(SourceRecord, DiffersExactlyWhenTheRecordFormDiffers) {
    std::vector<std::string> texts = {
        "plain",       "Za\xBF\xF3\xB3\xE6", "a \\u{2192} b", "\\u{005C}u{2192}", "\\", "\\u{", "\\u{41}",
        "x\\u{1F600}", "plain and more",     "Za\xBF"};
    for (int b = 1; b < 256; ++b)
        if (b != '\r' && b != '\n' && b != ' ' && b != '=')
            texts.emplace_back(1, static_cast<char>(b));
    std::string file;
    std::vector<std::string> entries;
    std::vector<bool> expected;
    for (std::size_t r = 0; r < texts.size(); ++r) {
        const std::string key = "K" + std::to_string(r);
        file += key + "=\"" + SourceRecord::recordForm(texts[r]) + "\"\n";
        for (const std::string& text : texts) {
            entries.push_back(key + "=" + text);
            // Only the comparison is tested here: an entry is what the line holds.
            ASSERT_EQ(ini::splitEntry(entries.back()).value, text);
            expected.push_back(SourceRecord::recordForm(text) != SourceRecord::recordForm(texts[r]));
        }
    }
    EXPECT_EQ(SourceRecord::parse(file).differing(entries), expected);
    // Set, each is held in its record form.
    SourceRecord set;
    for (const std::string& text : texts) {
        set.set("K", text);
        EXPECT_EQ(set.find("K"), SourceRecord::recordForm(text)) << text;
    }
}

TEST(SourceRecord, ParsingTakesTheLastLineOfAKeyAndSkipsTheRest) {
    const SourceRecord record = SourceRecord::parse("\xEF\xBB\xBF"
                                                    "A=\"first\"\r\n"
                                                    "; a comment\n"
                                                    "no equals sign\n"
                                                    "=\"no key\"\n"
                                                    "\n"
                                                    "B=bare text\n"
                                                    "A=\"second\"\n"
                                                    "\xC5\x81=\"Polish key\"\n"
                                                    "Z=\"after it\"");
    EXPECT_EQ(record.size(), 4u);
    EXPECT_EQ(record.find("A"), "second");
    EXPECT_EQ(record.find("B"), "bare text");
    EXPECT_EQ(record.find("\xA3"), "Polish key"); // Ł as the dictionary holds it
    EXPECT_FALSE(record.find("C"));
    EXPECT_FALSE(record.differs("C", "anything"));
    // Saved again, each key once, where its record stands.
    EXPECT_EQ(record.text(), "B=\"bare text\"\nA=\"second\"\n\xC5\x81=\"Polish key\"\nZ=\"after it\"\n");
}

// A save that finds every record standing writes them without looking any
// up, the file's text as it is when it is what a save writes: the same bytes
// as the lookups give, on files of every shape and after every kind of change.
TEST(SourceRecord, EveryRecordStandingIsWrittenAsLookingEachUpWrites) {
    const std::vector<std::string> files = {
        "",
        "A=\"a\"\nB=\"\"\nC=\"x \\\"q\\\" = y\"\n",
        "A=\"a\"\nB=\"b\"",
        "A=\"a\"\r\nB=\"b\"\r\n",
        "A=\"a\"\nB=\"b\"\r",
        "\xEF\xBB\xBF"
        "A=\"a\"\n",
        "A=\"a\"\n\n; comment\nB=\"b\"\n",
        "A=a\nB=\"b\"\n",
        "A=\"a\nB=\"\n",
        "A=\"a\"\nno equals sign\n=\"no key\"\n",
        "\xC5\x81=\"Polish key\"\nA=\"a\"\n",
        "A=\"first\"\nA=\"second\"\n",
    };
    const std::vector<std::function<void(SourceRecord&)>> changes = {
        [](SourceRecord&) {},
        [](SourceRecord& r) {
            r.set("N", "new");
            r.set("M", "Za\xBF\xF3\xB3\xE6");
        },
        [](SourceRecord& r) { r.set("A", "changed"); },
        [](SourceRecord& r) { r.erase("A"); },
        [](SourceRecord& r) {
            r.set("N", "once");
            r.set("N", "twice");
        },
    };
    for (const std::string& file : files)
        for (std::size_t c = 0; c < changes.size(); ++c) {
            SourceRecord record = SourceRecord::parse(file);
            changes[c](record);
            // A key set and erased again leaves the records as they were but
            // is not one standing: the save looks every key up.
            SourceRecord lookedUp = SourceRecord::parse(file);
            changes[c](lookedUp);
            lookedUp.set("LOOKED_UP", "x");
            lookedUp.erase("LOOKED_UP");
            EXPECT_EQ(record.text(), lookedUp.text()) << file << " change " << c;
        }
    const std::string asWritten = files[1];
    EXPECT_EQ(SourceRecord::parse(asWritten).text(), asWritten);
}

// Records set, replaced, erased and set again while the table grows: each key
// finds what was set for it last, and an erased one nothing.
TEST(SourceRecord, SetEraseAndSetAgainAcrossGrowth) {
    SourceRecord record;
    constexpr int keys = 5000;
    const auto key = [](int i) { return "K" + std::to_string(i); };
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < keys; ++i)
            record.set(key(i), "E" + std::to_string(i + round));
        for (int i = 0; i < keys; i += 2)
            record.erase(key(i));
    }
    EXPECT_EQ(record.size(), static_cast<std::size_t>(keys / 2));
    for (int i = 0; i < keys; ++i) {
        if (i % 2 == 0)
            EXPECT_FALSE(record.find(key(i))) << i;
        else
            EXPECT_EQ(record.find(key(i)), "E" + std::to_string(i + 2)) << i;
    }
    const ini::EntryList entries({"K1=E3", "K3=other", "K4=E6", "K9999=E10001", "=x"});
    EXPECT_EQ(record.differing(entries), (std::vector<bool>{false, true, false, false, false}));
    record.clear();
    EXPECT_EQ(record.size(), 0u);
    record.set("EMPTY", "x");
    record.set("EMPTY", "");
    record.set("EMPTY", "");
    EXPECT_EQ(record.text(), "EMPTY=\"\"\n");
    EXPECT_FALSE(record.find(key(1)));
}

// A step's journal, as undo and redo walk it: records from the file and set
// since, replaced, erased and new, go back to what they were and come again
// as the step left them, saved as it saved them.
TEST(SourceRecord, JournalTakesTheChangesBackAndDoesThemAgain) {
    SourceRecord record = SourceRecord::parse("A=\"from the file\"\nB=\"erased\"\nC=\"kept\"\n");
    record.set("S", "set before");
    const std::vector<std::pair<std::string, std::optional<std::string>>> before = {
        {"A", "from the file"}, {"B", "erased"}, {"C", "kept"}, {"S", "set before"}, {"N", std::nullopt}};
    SourceRecord::Journal journal;
    record.setJournal(&journal);
    record.set("A", "Za\xBF\xF3\xB3\xE6");
    record.erase("B");
    record.set("N", "new");
    record.set("S", "set again");
    record.erase("N");
    record.set("N", "new again");
    record.erase("missing");
    record.setJournal(nullptr);
    const std::string after = record.text();
    for (int round = 0; round < 2; ++round) {
        journal.backwards([&](std::string_view key, std::optional<std::string_view> was) { record.restore(key, was); });
        for (const auto& [key, english] : before)
            EXPECT_EQ(record.find(key), english) << key;
        journal.forwards([&](std::string_view key, std::optional<std::string_view> now) { record.restore(key, now); });
        EXPECT_EQ(record.text(), after);
    }
    EXPECT_EQ(after, "C=\"kept\"\nA=\"Za\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87\"\nS=\"set again\"\nN=\"new again\"\n");
}

TEST(SourceRecord, MissingFileIsNoRecordAndAFolderCannotBeRead) {
    TempDir dir;
    EXPECT_EQ(SourceRecord::load(dir.file("database.sources.ini")).size(), 0u);
    EXPECT_THROW(SourceRecord::load(dir.path()), ini::FileError);
}

// English read from a language file, recorded and saved, then loaded by
// another run, matches the English that run reads from the same file: the
// symbol table's letters, characters the code page lacks, quotes inside.
TEST(SourceRecord, RecordOfOneRunMatchesTheEnglishAnotherReads) {
    TempDir dir;
    const std::string english =
        dir.write("en-GB.com_test.ini", "A=\"Za\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87 g\xC4\x99\xC5\x9Bl\xC4\x85\"\n"
                                        "B=\"Arrow \xE2\x86\x92 and zero\xE2\x80\x8Bwidth\"\n"
                                        "C=\"Click \\\"Save\\\" ; not a comment\" ; a comment\n"
                                        "D=\"<a href=\"x\">link</a>\"\n"
                                        "E=\xC2\xAB\x63ut\xC2\xBB \xE2\x80\x94 em\n");
    const ini::SymbolTable symbols;
    const ini::LineStore entries = ini::wczytajzpliku(english, symbols).entries;
    ASSERT_EQ(entries.size(), 5u);
    SourceRecord learned;
    for (const std::string_view entry : entries) {
        const auto [key, value] = ini::splitEntry(entry);
        learned.set(key, value);
    }
    const std::string path = dir.file("database.sources.ini");
    learned.save(path);

    const SourceRecord loaded = SourceRecord::load(path);
    for (const std::string_view entry : ini::wczytajzpliku(english, symbols).entries) {
        const auto [key, value] = ini::splitEntry(entry);
        EXPECT_FALSE(loaded.differs(key, value)) << entry;
    }
    // The record is a language file this program reads like any other.
    EXPECT_EQ(ini::wczytajzpliku(path, symbols).entries.size(), 5u);
}

} // namespace
