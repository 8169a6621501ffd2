// The bulk adds ("Add All Words ...", "Add All Unknown Words ...") walk the
// dictionary once; they must give what adding the entries one by one gives.
//
// Input: a policy byte, an answers byte (its bits, in turn, answer the
// questions of the ask policy), then a language file, a NUL and a
// database.ini. The one exception, exact below: a line that this walk added
// and then replaced may stand elsewhere among the lines that begin with the
// same text up to the first equals sign, letter case aside (keys differing
// only in case, and lines without a key such as "KEY=a=" that begin so):
// one by one, a replaced line keeps its place, while the one merge puts it
// where its final text sorts, and only such lines can sort in between.

#include "dictionary/dictionary_editing.h"
#include "entry/collation.h"
#include "entry/entry_list.h"
#include "entry/entry_rules.h"
#include "fuzz_check.h"
#include "io/text_lines.h"
#include "langfile/language_file_reader.h"
#include "symbols/symbol_table.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

struct Question {
    std::string key, oldValue, newValue;
    bool operator==(const Question&) const = default;
};

// Answers from the bits of one byte, in turn, recording every question.
class Answers {
public:
    explicit Answers(unsigned char bits) : bits_(bits) {}
    bool operator()(const std::string& key, const std::string& oldValue, const std::string& newValue) {
        asked.push_back({key, oldValue, newValue});
        return (bits_ >> (asked.size() % 8)) & 1;
    }
    std::vector<Question> asked;

private:
    unsigned char bits_;
};

// A line's place in the order, up to the exception: its text up to the first
// equals sign, case-folded, or the whole line when it has none.
std::string orderClass(const std::string& line) {
    const std::size_t eq = line.find('=');
    if (eq == std::string::npos)
        return line;
    std::string prefix = line.substr(0, eq + 1);
    for (char& c : prefix)
        c = static_cast<char>(ini::foldCase(static_cast<unsigned char>(c)));
    return "=" + prefix;
}

std::vector<std::string> classes(const std::vector<std::string>& lines) {
    std::vector<std::string> out;
    for (const std::string& line : lines)
        out.push_back(orderClass(line));
    return out;
}

std::vector<std::string> sortedCopy(std::vector<std::string> lines) {
    std::sort(lines.begin(), lines.end());
    return lines;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    if (size < 2)
        return 0;
    const ini::MergePolicy policy = data[0] % 3 == 0   ? ini::MergePolicy::Keep
                                    : data[0] % 3 == 1 ? ini::MergePolicy::Replace
                                                       : ini::MergePolicy::Ask;
    // Adding one by one looks through the whole dictionary for every word.
    const std::string_view rest = cappedBytesOf(data + 2, size - 2, 384);
    const std::size_t nul = rest.find('\0');
    static const ini::SymbolTable table = [] {
        ini::SymbolTable t;
        t.clear();
        return t;
    }();
    const ini::EntryList words(ini::readLanguageText(rest.substr(0, nul), table).entries);
    ini::EntryList start(
        ini::splitListLines(nul == std::string_view::npos ? std::string_view() : rest.substr(nul + 1)));
    start.setSorted();

    ini::EntryList oneByOne = start;
    Answers oneByOneAnswers(data[1]);
    for (const std::string_view word : words)
        ini::dodajdolistboxa(ini::lewyprawy('l', word), ini::lewyprawy('p', word), oneByOne, policy,
                             std::ref(oneByOneAnswers));

    ini::EntryList bulk = start;
    Answers bulkAnswers(data[1]);
    ini::addAllEntries(words, bulk, policy, std::ref(bulkAnswers));

    require(bulkAnswers.asked == oneByOneAnswers.asked, "the same questions, in the same order");
    require(sortedCopy(bulk.lines().copied()) == sortedCopy(oneByOne.lines().copied()), "the same lines");
    require(classes(bulk.lines().copied()) == classes(oneByOne.lines().copied()),
            "the same order up to lines of one key");
    return 0;
}
