// The translation memory: how alike two English texts score, which pairs a
// memory offers for an English, in what order, and that its index finds every
// text a scan of all of them would.

#include "dictionary/source_record.h"
#include "memory/memory_sources.h"
#include "memory/suggestion_mark.h"
#include "memory/text_similarity.h"
#include "memory/translation_memory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

// Checks the translation memory from the bottom up: the score for two English texts and the word
// folding come first, then what a memory offers, then the code that fills it from dictionaries and
// translated files. The Memory fixture feeds KEY=translation entries into one memory and flattens
// its suggestions into strings, so one comparison covers percent, order and origin. Texts have to
// be added before build, and lookups come after it. The randomized test holds the indexed lookup
// against a plain scan that uses the same scoring function.
struct Likeness {
    const char* name;
    const char* a;
    const char* b;
    double low;
    double high;
};
void PrintTo(const Likeness& c, std::ostream* os) {
    *os << c.name;
}

// The bounds are ranges, so the scoring can be tuned without rewriting the table, but 1.0 is
// pinned for identical texts. A difference in letter case alone has to stay at or below 0.99,
// which keeps it distinguishable from an identical text.
TEST(TextSimilarity, ScoresWordsAndCharacters) {
    const Likeness cases[] = {
        {"same text", "Save & Close", "Save & Close", 1.0, 1.0},
        {"case of letters only", "Save & Close", "save & close", 0.75, 0.99},
        {"one word more", "Save & Close", "Save & Close Now", 0.8, 0.95},
        {"a word changed", "Items to Display", "Items to Show", 0.6, 0.75},
        {"other words", "Feed Image", "Published Articles", 0.0, 0.2},
        {"words in another order", "Close and Save", "Save and Close", 0.75, 0.95},
        {"no words, same signs", "...", "...", 1.0, 1.0},
        {"no words against words", "...", "... items", 0.0, 0.0},
        {"letters outside ASCII", "Zurück zur Übersicht", "Zurück zur Übersicht!", 0.95, 0.99},
        {"empty", "", "Save", 0.0, 0.0},
    };
    for (const Likeness& c : cases) {
        const double score = ini::similarity(c.a, c.b);
        EXPECT_GE(score, c.low) << c.name;
        EXPECT_LE(score, c.high) << c.name;
        // The score must not depend on which text is the query and which is stored, so the
        // arguments are swapped and compared again.
        EXPECT_DOUBLE_EQ(score, ini::similarity(c.b, c.a)) << c.name;
    }
}

TEST(TextSimilarity, WordsAreFoldedAndDistinct) {
    // The apostrophe splits "it's" into "it" and "s", the ampersand yields no word, and "Save" and
    // "save" fold into one. The result comes back sorted, with "2x" first because digits sort
    // before letters.
    EXPECT_EQ(ini::distinctWords("Save, save & CLOSE it's 2x"),
              (std::vector<std::string>{"2x", "close", "it", "s", "save"}));
    // Folding touches ASCII letters only: "Z" becomes "z" while the capital "Ü" stays. The order
    // is by bytes, so "Übersicht", whose first UTF-8 byte is 0xC3, follows "zurück".
    EXPECT_EQ(ini::distinctWords("Zurück Übersicht"), (std::vector<std::string>{"zurück", "Übersicht"}));
    EXPECT_EQ(ini::trimBlanks(" \t Save \t"), "Save");
    EXPECT_EQ(ini::trimBlanks("  "), "");
}

// A memory over entries held by the test, so the views stay valid.
class Memory : public ::testing::Test {
protected:
    // Declared before the memory, so it is destroyed after it and the entries outlive the object
    // built over them.
    std::vector<std::string> entries;
    ini::TranslationMemory memory;

    // The parameter english ends with this call, and a growing vector may relocate its strings, so
    // both texts go through keep before they are added. The memory itself splits the entry into
    // key and translation at the equals sign.
    void add(std::string english, std::string entry, std::uint32_t file) {
        entries.push_back(std::move(entry));
        memory.add(memory.keep(english), memory.keep(entries.back()), file);
    }
    // Each suggestion as "percent translation key file".
    std::vector<std::string> offered(const std::string& english, std::size_t most = 3) {
        // Keys, translations and files are copied into owned strings, so the result can be
        // compared after the suggestions are gone.
        std::vector<std::string> out;
        for (const ini::Suggestion& s : memory.suggest(english, most))
            out.push_back(std::to_string(s.percent) + (s.exact ? " exact " : " like ") + std::string(s.translation) +
                          " " + std::string(s.key) + " " + std::string(s.file));
        return out;
    }
};

TEST_F(Memory, SameEnglishFirstThenSimilarOnePerTranslation) {
    const auto db = memory.addFile("database.ini");
    const auto folder = memory.addFile("pl-PL/com_a.ini");
    // A and B give "Zapisz i zamknij" for the same English once outer blanks are ignored, so this
    // translation counts two times. C to F give the other one four times and must rank first,
    // although A was added earlier.
    add("Save & Close", "A_SAVE_CLOSE=Zapisz i zamknij", db);
    add("  Save & Close ", "B_SAVE_CLOSE=Zapisz i zamknij", db);
    add("Save & Close", "C_SAVE_CLOSE=Zapisz & zamknij", folder);
    add("Save & Close", "D_SAVE_CLOSE=Zapisz & zamknij", db);
    add("Save & Close", "E_SAVE_CLOSE=Zapisz & zamknij", db);
    add("Save & Close", "F_SAVE_CLOSE=Zapisz & zamknij", db);
    add("Save & Close All", "G_SAVE_ALL=Zapisz i zamknij wszystko", folder);
    // Similar to the main query, but its translation is already offered there as an exact match,
    // so it must not appear a second time. The query "Save & close all" further down does bring it
    // out.
    add("Save & Close all", "H_SAVE_ALL=Zapisz i zamknij", db);
    add("Save", "I_SAVE=Zapisz", db);
    // The last three additions must be dropped: one has a blank English, one a blank translation,
    // one an empty key.
    add("   ", "J_BLANK=Pusty", db);
    add("Save", "K_BLANK= ", db);
    add("Feed Image", "=no key", db);
    memory.build();
    // Twelve entries were added and three dropped, which leaves A to I. Repeated pairs are still
    // counted one by one.
    EXPECT_EQ(memory.size(), 9u);

    // The translation given most often first; similar texts after, one per
    // translation not offered yet.
    EXPECT_EQ(offered(" Save & Close"), (std::vector<std::string>{
                                            "100 exact Zapisz & zamknij C_SAVE_CLOSE pl-PL/com_a.ini",
                                            "100 exact Zapisz i zamknij A_SAVE_CLOSE database.ini",
                                            "80 like Zapisz i zamknij wszystko G_SAVE_ALL pl-PL/com_a.ini",
                                        }));
    // The limit covers exact and similar suggestions together, so one of the three above remains.
    EXPECT_EQ(offered("Save & Close", 1).size(), 1u);
    EXPECT_EQ(offered("Save & close all"),
              (std::vector<std::string>{"94 like Zapisz i zamknij H_SAVE_ALL database.ini",
                                        "88 like Zapisz i zamknij wszystko G_SAVE_ALL pl-PL/com_a.ini"}));
    // An exact match respects letter case: the stored "Save & Close all" is offered as similar at
    // 94 percent, but is not the same text.
    EXPECT_TRUE(memory.exact("Save & close all").empty());
    EXPECT_EQ(memory.exact("Save").size(), 1u);
    // Nothing near enough, nothing at all, and no blank English.
    EXPECT_TRUE(offered("Feed Image").empty());
    // "Save & Close" contains this word, yet one shared word is not enough to be offered.
    EXPECT_TRUE(offered("Close").empty());
    EXPECT_TRUE(offered("").empty());
    EXPECT_TRUE(offered("  ").empty());
}

// Entries added after a build become findable with the next one, and the earlier entries are
// neither lost nor counted twice.
TEST_F(Memory, FindsAfterASecondBuild) {
    const auto db = memory.addFile("database.ini");
    add("Feed Image", "A=Obraz kanału", db);
    memory.build();
    add("Items to Display", "B=Liczba pozycji", db);
    memory.build();
    EXPECT_EQ(memory.exact("Feed Image").size(), 1u);
    EXPECT_EQ(memory.exact("Items to Display").size(), 1u);
    EXPECT_EQ(memory.size(), 2u);
}

// The index finds exactly the texts a comparison with every text finds (one
// suggestion for each text like the one asked for), and the best three of
// them without scoring them all.
TEST_F(Memory, IndexFindsWhatAScanFinds) {
    const std::vector<std::string> vocabulary = {"the",   "item",   "items",    "save",    "close",   "article",
                                                 "field", "label",  "category", "select",  "show",    "hide",
                                                 "user",  "users",  "to",       "of",      "display", "new",
                                                 "edit",  "delete", "a",        "options", "menu",    "module"};
    // A fixed seed and plain modulo, with no library distribution, give the same texts with every
    // standard library, so a failure can be repeated.
    std::mt19937 random(24);
    std::vector<std::string> texts;
    for (int i = 0; i < 2000; ++i) {
        std::string text;
        const int words = 1 + static_cast<int>(random() % 7);
        for (int w = 0; w < words; ++w)
            text += (w ? " " : "") + vocabulary[random() % vocabulary.size()];
        texts.push_back(text);
    }
    const auto file = memory.addFile("f");
    // Each text gets a translation of its own (K5 goes with T5), so the rule of one suggestion per
    // translation cannot hide a similar text. The number in the key leads back to the text.
    for (std::size_t i = 0; i < texts.size(); ++i)
        add(texts[i], "K" + std::to_string(i) + "=T" + std::to_string(i), file);
    memory.build();
    // Every twentieth text is asked for, which makes 100 queries out of 2000 texts.
    for (std::size_t q = 0; q < texts.size(); q += 20) {
        const std::string& query = texts[q];
        // The best three are the first three of them all.
        const std::vector<ini::Suggestion> all = memory.suggest(query, texts.size());
        const std::vector<ini::Suggestion> best = memory.suggest(query);
        // Three is the default limit of suggest. The sizes must agree before the loop below
        // indexes both lists.
        ASSERT_EQ(best.size(), std::min<std::size_t>(all.size(), 3)) << query;
        for (std::size_t i = 0; i < best.size(); ++i)
            EXPECT_EQ(best[i].key, all[i].key) << query;
        // A key such as "K123" is cut to 123 and used as an index into the texts. Exact
        // suggestions are left out here, as the scan leaves out texts equal to the query.
        std::vector<std::string> found;
        for (const ini::Suggestion& s : all)
            if (!s.exact)
                found.push_back(texts[std::stoul(std::string(s.key.substr(1)))]);
        // The reference result, made without the index. The 0.75 must match the lowest score at
        // which the memory still offers a text, or the two lists differ.
        std::vector<std::string> scanned;
        for (const std::string& text : texts)
            if (text != query && ini::similarity(query, text) >= 0.75)
                scanned.push_back(text);
        std::sort(found.begin(), found.end());
        std::sort(scanned.begin(), scanned.end());
        // Random texts repeat, so the scan is reduced to distinct ones. The found list is
        // deliberately compared without this step: a similar text offered twice fails the test.
        scanned.erase(std::unique(scanned.begin(), scanned.end()), scanned.end());
        ASSERT_EQ(found, scanned) << query;
    }
}

// A pair needs a key present in both the dictionary and the record, so C and E drop out, as does
// the entry with an empty key. D has a record, but it is a suggestion mark and not an English
// text.
TEST(MemorySources, DictionaryPairsAreTheRecordedTranslations) {
    const ini::EntryList dictionary({"A=Zapisz", "B=Zapisz i zamknij", "C=Bez zapisu", "D=Zamknij", "=bez klucza"});
    ini::SourceRecord record;
    record.set("A", "Save");
    record.set("B", "Save & Close");
    record.set("D", ini::suggestionMark("B", "Close"));
    record.set("E", "Not in the dictionary");
    ini::TranslationMemory memory;
    ini::addDictionary(memory, dictionary, record, "database.ini");
    memory.build();
    EXPECT_EQ(memory.size(), 2u); // C has no English, D is an unconfirmed suggestion
    const auto found = memory.exact("Save & Close");
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].key, "B");
    EXPECT_EQ(found[0].translation, "Zapisz i zamknij");
    EXPECT_EQ(found[0].file, "database.ini");
}

TEST(MemorySources, TranslatedFilePairsWithItsEnglish) {
    // List text: "\xB3" is "ł" in Windows-1250, \u{2192} a character it lacks.
    const std::vector<std::string_view> translated = {"A=Wr\xF3\xE6", "B=Dalej \\u{2192}", "C=Tylko tu"};
    const std::vector<std::string_view> english = {"A=Back \\u{2192}", "B=Next", "D=Only in English"};
    ini::TranslationMemory memory;
    ini::addTranslatedFile(memory, translated, english, "pl-PL/com_a.ini");
    memory.build();
    EXPECT_EQ(memory.size(), 2u);
    const auto back = memory.exact("Back \u2192"); // asked in UTF-8
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0].translation, "Wr\xF3\xE6");
    EXPECT_EQ(back[0].file, "pl-PL/com_a.ini");
}

TEST(SuggestionMark, NamesItsSourceAndNeverEqualsTheEnglish) {
    const std::string mark = ini::suggestionMark("COM_A_SAVE", "Save & Close");
    EXPECT_EQ(mark, "(suggested from COM_A_SAVE) Save & Close");
    EXPECT_EQ(ini::suggestedFrom(mark), "COM_A_SAVE");
    EXPECT_EQ(ini::suggestedFrom("Save & Close"), std::nullopt);
    // A mark without a key names no source, so it is read as ordinary text.
    EXPECT_EQ(ini::suggestedFrom("(suggested from ) Save"), std::nullopt);
    ini::SourceRecord record;
    record.set("B", mark);
    // A recorded mark has to count as different from the plain English it wraps, and from a text
    // only one character shorter than itself, so a partial match is not enough.
    EXPECT_TRUE(record.differs("B", "Save & Close"));
    EXPECT_TRUE(record.differs("B", mark.substr(0, mark.size() - 1)));
}

} // namespace
