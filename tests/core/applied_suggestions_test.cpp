// Suggestions of the same English added to the dictionary: each goes in
// marked as needing review, a copy of the program that knows nothing of
// suggestions reads both files as ordinary, and confirming the translation in
// the window's review walk leaves it translated.

#include "dictionary/dictionary.h"
#include "dictionary/dictionary_file.h"
#include "dictionary/key_index.h"
#include "dictionary/source_record.h"
#include "entry/entry_list.h"
#include "io/text_lines.h"
#include "memory/applied_suggestions.h"
#include "memory/memory_sources.h"
#include "memory/translation_memory.h"
#include "review/entry_states.h"
#include "scripted_dialogs.h"
#include "state/app_state.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

TEST(AppliedSuggestions, GoInForReviewAndAreConfirmedByTheReviewWalk) {
    TempDir dir;
    const std::string database = dir.file("database.ini");
    const std::string sources = ini::SourceRecord::pathBeside(database);
    {
        ini::Dictionary dictionary(database);
        dictionary.lines().assign({"A_SAVE=Zapisz i zamknij", "E_FEED=Obraz kana\xB3u"});
        dictionary.lines().setSorted();
        ini::SourceRecord& record = dictionary.sources();
        record.set("A_SAVE", "Save & Close");
        record.set("E_FEED", "Feed Image");
        ini::TranslationMemory memory;
        ini::addDictionary(memory, dictionary.lines(), record, database);
        memory.build();
        // The same key in two files goes in once; only the same English goes in.
        const ini::EntryList words({"A_SAVE=Save & Close", "B_SAVE=Save & Close ", "C_OTHER=Published",
                                    "D_SIMILAR=Save & Close all", "B_SAVE=Save & Close", "F_EMPTY="});
        EXPECT_EQ(ini::applyExactSuggestions(words, memory, dictionary), 1u);
        EXPECT_EQ(dictionary.lines().lines(),
                  (Lines{"A_SAVE=Zapisz i zamknij", "B_SAVE=Zapisz i zamknij", "E_FEED=Obraz kana\xB3u"}));
        dictionary.save();
    }

    // The files as any copy reads them: an ordinary line, an ordinary record
    // whose English is not the entry's.
    EXPECT_EQ(ini::loadDictionaryFile(database),
              (Lines{"A_SAVE=Zapisz i zamknij", "B_SAVE=Zapisz i zamknij", "E_FEED=Obraz kana\xB3u"}));
    const ini::SourceRecord stored = ini::SourceRecord::load(sources);
    EXPECT_EQ(stored.find("B_SAVE"), "(suggested from A_SAVE) Save & Close ");
    const ini::EntryList dictionary(ini::loadDictionaryFile(database));
    EXPECT_EQ(ini::entryStates(std::vector<std::string_view>{"B_SAVE=Save & Close ", "A_SAVE=Save & Close"},
                               ini::KeyIndex(dictionary), stored),
              (std::vector<ini::EntryState>{ini::EntryState::NeedsReview, ini::EntryState::Translated}));

    ScriptedDialogs dialogs;
    {
        ini::AppState state(dir.path(), dialogs);
        state.loadDictionary();
        state.openFile(
            dir.write("en-GB.com_test.ini", ini::joinCrLf({"A_SAVE=\"Save & Close\"", "B_SAVE=\"Save & Close \""})));
        EXPECT_EQ(state.stateCounts().needsReview, 1u);
        state.selectNextToReview(-1);
        EXPECT_EQ(state.edit1(), "B_SAVE");
        EXPECT_EQ(state.edit2(), "Zapisz i zamknij");
        state.addOneWord();
        EXPECT_EQ(state.stateCounts().needsReview, 0u);
        state.saveDictionary();
    }
    EXPECT_EQ(ini::SourceRecord::load(sources).find("B_SAVE"), "Save & Close ");
    EXPECT_TRUE(dialogs.messages.empty());
}

} // namespace
