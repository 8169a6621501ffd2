// The translation memory on any texts: each line of the input is an English
// text of a pair. For the first lines asked for, the memory offers exactly
// the texts equal after trimming blanks as the same English, and exactly the
// texts a comparison with every text scores at 75 % and above as similar,
// the best three first.

#include "fuzz_check.h"
#include "memory/text_similarity.h"
#include "memory/translation_memory.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    const std::string_view bytes = cappedBytesOf(data, size, 4096);
    std::vector<std::string> texts;
    for (std::string_view rest = bytes; !rest.empty();) {
        const std::size_t end = rest.find('\n');
        texts.emplace_back(rest.substr(0, end));
        // A last line without a line end takes all that is left; npos + 1 would wrap to 0, remove
        // nothing and loop forever. "a\n" gives one text, "a\n\nb" three with an empty one
        // between.
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    }
    ini::TranslationMemory memory;
    const std::uint32_t file = memory.addFile("f");
    std::vector<std::string> entries;
    // With the room reserved, later push_backs do not move the strings, so a view of an entry
    // passed to add stays valid.
    entries.reserve(texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        // The number ties a suggestion back to its text, "K7" to texts[7], and makes each
        // translation different, so pairs with the same English remain distinct.
        entries.push_back("K" + std::to_string(i) + "=T" + std::to_string(i));
        memory.add(texts[i], entries.back(), file);
    }
    // Comes after the last add and before the first suggest.
    memory.build();

    const auto textOfKey = [&](std::string_view key) {
        return std::string(ini::trimBlanks(texts[std::stoul(std::string(key.substr(1)))]));
    };
    for (std::size_t q = 0; q < std::min<std::size_t>(texts.size(), 8); ++q) {
        const std::string query(ini::trimBlanks(texts[q]));
        // A limit of texts.size() leaves room for every pair, so a suggestion missing here was not
        // cut off by the limit.
        const std::vector<ini::Suggestion> all = memory.suggest(texts[q], texts.size());
        std::set<std::string> same;
        std::set<std::string> similar;
        std::size_t exactCount = 0;
        for (const ini::Suggestion& suggestion : all) {
            const std::string text = textOfKey(suggestion.key);
            if (suggestion.exact) {
                require(text == query && suggestion.percent == 100, "the same English is offered as such");
                // Counted rather than put in a set, since each pair with this English has its own
                // translation: "a" and " a " give two.
                ++exactCount;
            } else {
                // A text that differs from the query may not show as 100, however close it is.
                require(suggestion.percent >= 75 && suggestion.percent <= 99, "a similar score is 75 to 99");
                require(similar.insert(text).second, "one similar suggestion per text");
            }
        }
        std::set<std::string> scanned;
        std::size_t sameCount = 0;
        for (const std::string& each : texts) {
            const std::string text(ini::trimBlanks(each));
            // Blank texts are expected nowhere, so a blank query must get no exact suggestion even
            // when several lines are blank.
            if (text.empty())
                continue;
            if (text == query)
                ++sameCount;
            else if (ini::similarity(query, text) >= 0.75)
                scanned.insert(text);
        }
        require(exactCount == sameCount, "every pair of the same English is offered (translations all differ)");
        require(similar == scanned, "the similar texts are those a scan finds");
        // The default limit is held against the full list, where exact and similar suggestions
        // count alike: with two in all, both must come back, in the same order.
        const std::vector<ini::Suggestion> best = memory.suggest(texts[q]);
        require(best.size() == std::min<std::size_t>(all.size(), 3), "three suggestions when there are three");
        for (std::size_t i = 0; i < best.size(); ++i)
            require(best[i].key == all[i].key, "the best three are the first three of them all");
    }
    return 0;
}
