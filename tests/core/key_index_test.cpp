// The key index against a plain map, on sizes that make its table grow.

#include "dictionary/key_index.h"
#include "entry/entry_list.h"
#include "entry/entry_rules.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

TEST(KeyIndex, AgreesWithAPlainMapAsItGrows) {
    std::mt19937 random(97);
    // Few letters, so keys repeat, share prefixes and differ in length.
    const auto randomKey = [&] {
        std::string key(std::uniform_int_distribution<std::size_t>(0, 6)(random), 'a');
        for (char& c : key)
            c = "ab=_"[std::uniform_int_distribution<int>(0, 3)(random)];
        return key;
    };
    // An index keeping copies of the keys, and one reading them from the
    // list until a key is set.
    for (const bool over : {false, true})
        for (const std::size_t size : {0u, 1u, 7u, 40u, 3000u}) {
            std::vector<std::string> lines(size);
            for (auto& line : lines)
                line = randomKey() + "=" + randomKey();
            const ini::EntryList dictionary(lines);
            ini::KeyIndex index = over ? ini::KeyIndex::over(dictionary) : ini::KeyIndex(dictionary);
            std::map<std::string, std::size_t> expected;
            for (std::size_t pos = 0; pos < lines.size(); ++pos) {
                if (const std::string key = ini::lewyprawy('l', lines[pos]); !key.empty())
                    expected[key] = pos;
            }
            // Entries looked up all at once, known and unknown ones.
            std::vector<std::string> wordLines(size + 50);
            for (auto& line : wordLines)
                line = randomKey() + "=" + randomKey();
            const ini::EntryList words(wordLines);
            const std::vector<long> found = index.findEntries(words);
            ASSERT_EQ(found.size(), words.size());
            for (std::size_t i = 0; i < words.size(); ++i) {
                const auto it = expected.find(std::string(ini::loadedEntryKey(words[i])));
                ASSERT_EQ(found[i], it == expected.end() ? -1 : static_cast<long>(it->second)) << words[i];
            }
            for (int n = 0; n < 2000; ++n) {
                const std::string key = randomKey();
                if (n % 3 == 0) {
                    index.set(key, static_cast<std::size_t>(n));
                    if (!key.empty())
                        expected[key] = static_cast<std::size_t>(n);
                }
                const auto it = expected.find(key);
                ASSERT_EQ(index.find(key), it == expected.end() ? -1 : static_cast<long>(it->second))
                    << (over ? "over the list, " : "") << "size " << size << ", key \"" << key << "\"";
            }
        }
}

// After lines are merged in, the index moved along is the index built again:
// short lines, whose text moves with their string, keys the new lines share
// with old ones (the later line wins) and lines without a key among them.
TEST(KeyIndex, FollowingAnInsertionGivesTheIndexBuiltAgain) {
    std::mt19937 random(23);
    const auto randomLine = [&] {
        if (std::uniform_int_distribution<int>(0, 7)(random) == 0)
            return std::string(std::array{"", "; c", "=v", "a=", "b= "}[random() % 5]);
        // Mostly short lines, held inside their strings; some long ones.
        std::string key(std::uniform_int_distribution<std::size_t>(1, 3)(random), 'a');
        for (char& c : key)
            c = "abc"[std::uniform_int_distribution<int>(0, 2)(random)];
        const bool longLine = std::uniform_int_distribution<int>(0, 3)(random) == 0;
        return key + "=" + (longLine ? std::string(40, 'v') : "v") + std::to_string(random() % 10);
    };
    for (const bool sorted : {false, true})
        for (const std::size_t size : {0u, 1u, 30u, 2000u})
            for (const std::size_t added : {0u, 1u, 5u, 3000u}) {
                std::vector<std::string> lines(size);
                for (auto& line : lines)
                    line = randomLine();
                ini::EntryList dictionary(lines);
                if (sorted)
                    dictionary.setSorted();
                ini::KeyIndex index = ini::KeyIndex::over(dictionary);
                std::vector<std::string> newLines(added);
                for (auto& line : newLines)
                    line = randomLine();
                index.followInsertion(dictionary.appendAll(newLines));
                const ini::KeyIndex built = ini::KeyIndex::over(dictionary);
                std::vector<std::string> keys;
                for (const std::string_view line : dictionary)
                    keys.push_back(ini::lewyprawy('l', line) + "=");
                keys.push_back("zzz=");
                EXPECT_EQ(index.findEntries(keys), built.findEntries(keys))
                    << (sorted ? "sorted, " : "") << size << " lines, " << added << " added";
            }
}

// A key set on an index over a list names a line as the list's own do: it
// moves with that line, and a later line with the key wins over it; in a
// table that grows and in one with room to spare (lines after the rest).
TEST(KeyIndex, KeysSetOverAListFollowAnInsertion) {
    for (const std::size_t more : {0u, 20u}) {
        Lines lines{"B=1", "D=1"};
        for (std::size_t i = 0; i < more; ++i)
            lines.push_back("Z" + std::to_string(i) + "=1");
        ini::EntryList dictionary(lines);
        dictionary.setSorted();
        ini::KeyIndex index = ini::KeyIndex::over(dictionary);
        index.set("X", 1);
        index.set("D", 0);
        index.followInsertion(dictionary.appendAll(Lines{"A=2", "D=2"}));
        ASSERT_EQ(dictionary[3], "D=2");
        EXPECT_EQ(index.find("A"), 0) << more;
        EXPECT_EQ(index.find("B"), 1) << more;
        EXPECT_EQ(index.find("X"), 2) << more;
        EXPECT_EQ(index.find("D"), 3) << more;
        EXPECT_EQ(index.find("Z0"), more == 0 ? -1 : 4) << more;
    }
}

} // namespace
