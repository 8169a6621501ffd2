// unknown --suggest and suggest: the translations made before of the same or
// similar English, from the dictionary and from a translated folder, on lines
// of their own under each entry; suggest --apply adds the same-English ones,
// each for review.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "command_run.h"

namespace {

namespace fs = std::filesystem;

class SuggestCommands : public testing::Test {
protected:
    SuggestCommands() {
        fs::create_directories(work.file("en-GB.1"));
        fs::create_directories(work.file("pl-PL"));
        fs::create_directories(work.file("en-GB.2"));
        work.write("en-GB.1/com_a.ini", "A_SAVE=\"Save\"\nA_CLOSE=\"Save & Close\"\nA_NEXT=\"Next\"\n");
        // "→" is a character Windows-1250 lacks.
        work.write("pl-PL/com_a.ini", "A_SAVE=\"Zapisz\"\nA_CLOSE=\"Zapisz i zamknij\"\nA_NEXT=\"Dalej →\"\n");
        // A new extension: one English translated before, one like it, one new, one known key.
        b = work.write("en-GB.2/com_b.ini", "B_CLOSE=\"Save & Close\"\nB_CLOSE_ALL=\"Save & Close all\"\n"
                                            "B_FEED=\"Feed Image\"\nA_SAVE=\"Save\"\nB_NEXT=\"Next\"\n");
        learned = runIn(program, {"learn", "--source", work.file("en-GB.1"), work.file("pl-PL")});
    }
    TempDir program;
    TempDir work;
    std::string b;
    CommandRun learned;
};

TEST_F(SuggestCommands, UnknownSuggestsUnderEachEntry) {
    ASSERT_EQ(learned.status, 0) << learned.err;
    const std::string db = program.file("database.ini");
    const CommandRun run = runIn(program, {"unknown", "--suggest", b});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, b + ":1: untranslated: B_CLOSE=\"Save & Close\"\n" +                               //
                           b + ":1: suggestion: 100% \"Zapisz i zamknij\" from A_CLOSE in " + db + "\n" + //
                           b + ":2: untranslated: B_CLOSE_ALL=\"Save & Close all\"\n" +                   //
                           b + ":2: suggestion: 80% \"Zapisz i zamknij\" from A_CLOSE in " + db + "\n" +  //
                           b + ":3: untranslated: B_FEED=\"Feed Image\"\n" +                              //
                           b + ":5: untranslated: B_NEXT=\"Next\"\n" +                                    //
                           b + ":5: suggestion: 100% \"Dalej →\" from A_NEXT in " + db + "\n");
    EXPECT_EQ(run.err, "4 entries untranslated in 1 of 1 file\n");
}

TEST_F(SuggestCommands, AMemoryFolderSuggestsWithItsFiles) {
    // A dictionary without a record of sources knows no English: only the folder suggests.
    TempDir other;
    const std::string folder = work.file("pl-PL");
    const CommandRun run =
        runIn(other, {"unknown", "--suggest", "--memory", folder, "--source", work.file("en-GB.1"), b});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.out.find(b + ":1: suggestion: 100% \"Zapisz i zamknij\" from A_CLOSE in " + folder + "/com_a.ini\n"),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find(b + ":4: untranslated: A_SAVE=\"Save\"\n" + b + ":4: suggestion: 100% \"Zapisz\""),
              std::string::npos)
        << run.out;

    // Each option of the pair needs the other; --memory means suggesting. The
    // command says so before it reads anything (the missing file is not reported).
    const std::string missing = work.file("missing.ini");
    for (const auto& wrong : {std::initializer_list<std::string>{"unknown", "--suggest", "--memory", folder, missing},
                              {"unknown", "--suggest", "--source", work.file("en-GB.1"), missing},
                              {"unknown", "--memory", folder, "--source", work.file("en-GB.1"), missing},
                              {"suggest", "--memory", folder, missing}}) {
        const CommandRun refused = runIn(other, wrong);
        EXPECT_EQ(refused.status, 2) << refused.err;
        EXPECT_EQ(refused.out, "");
        EXPECT_EQ(std::count(refused.err.begin(), refused.err.end(), '\n'), 1) << refused.err;
    }
    // An English file the folder's file cannot be paired with fails the run, and says so.
    const CommandRun unpaired =
        runIn(other, {"unknown", "--suggest", "--memory", folder, "--source", work.file("en-GB.2"), b});
    EXPECT_NE(unpaired.err.find(work.file("en-GB.2/com_a.ini")), std::string::npos) << unpaired.err;
}

TEST_F(SuggestCommands, ApplyAddsTheSameEnglishForReview) {
    ASSERT_EQ(learned.status, 0) << learned.err;
    const CommandRun listed = runIn(program, {"suggest", b});
    EXPECT_EQ(listed.status, 0) << listed.err;
    EXPECT_EQ(listed.err, "2 entries have a translation of the same English; --apply adds them\n");
    const std::string before = readBytes(program.file("database.ini"));

    const CommandRun applied = runIn(program, {"suggest", "--apply", b});
    EXPECT_EQ(applied.status, 0) << applied.err;
    EXPECT_EQ(applied.err, "2 suggestions added, each marked as needing review\n");
    EXPECT_NE(readBytes(program.file("database.ini")), before);
    EXPECT_NE(readBytes(program.file("database.ini")).find("B_CLOSE=Zapisz i zamknij\r\n"), std::string::npos);

    const CommandRun review = runIn(program, {"unknown", "--review", b});
    EXPECT_EQ(review.out, b + ":2: untranslated: B_CLOSE_ALL=\"Save & Close all\"\n" + //
                              b + ":3: untranslated: B_FEED=\"Feed Image\"\n" +        //
                              b + ":1: review: B_CLOSE=\"Save & Close\"\n" +           //
                              b + ":1: note: taken from the suggestion of A_CLOSE\n" + //
                              b + ":5: review: B_NEXT=\"Next\"\n" +                    //
                              b + ":5: note: taken from the suggestion of A_NEXT\n");
    // Nothing more to add the second time; nothing to add writes nothing.
    EXPECT_EQ(runIn(program, {"suggest", "--apply", b}).err, "0 suggestions added, each marked as needing review\n");
    TempDir empty;
    EXPECT_EQ(runIn(empty, {"suggest", "--apply", b}).status, 0);
    EXPECT_FALSE(fs::exists(empty.file("database.ini")));
}

} // namespace
