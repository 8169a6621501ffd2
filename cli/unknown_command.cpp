#include <array>
#include <ostream>

#include "command.h"
#include "diagnostics.h"
#include "dictionary/key_index.h"
#include "encoding/list_text.h"
#include "entry/entry_rules.h"
#include "pack_run.h"
#include "review/entry_states.h"

namespace ini::cli {

namespace {

constexpr std::array options = {
    dictionaryOption,
    recursiveOption,
    OptionSpec{"--review", "", "list too the entries whose English changed since they were translated"},
};

// Each entry the dictionary has, made from English other than the entry's now,
// with the English then as a note; returns how many.
std::size_t listNeedingReview(CommandContext& context, Dictionary& dictionary, const LanguagePack& pack) {
    std::string problem;
    const SourceRecord& record = dictionary.sources(&problem);
    if (!problem.empty())
        reportFailure(context.err, dictionary.sourcesPath(), problem);
    const KeyIndex& index = dictionary.index();
    std::size_t count = 0;
    for (const PackMember& member : pack.members()) {
        const EntryList entries(member.entries);
        const std::vector<EntryState> states = entryStates(entries, index, record);
        for (std::size_t i = 0; i < entries.size(); ++i) {
            if (states[i] != EntryState::NeedsReview)
                continue;
            const EntryParts parts = splitEntry(entries[i]);
            const std::string where = member.file.path + ':' + std::to_string(member.lineNumbers[i]);
            context.out << where << ": review: " << listTextToUtf8(parts.key) << "=\"" << listTextToUtf8(parts.value)
                        << "\"\n"
                        << where << ": note: was \"" << *record.find(parts.key) << "\"\n";
            ++count;
        }
    }
    return count;
}

int runUnknown(CommandContext& context, const Arguments& arguments) {
    const std::unique_ptr<PackRun> run = startPackRun(context, arguments);
    if (!run)
        return 1;
    auto& [dictionary, symbols, pack, failures] = *run;
    const KeyIndex& index = dictionary.index();
    std::size_t untranslated = 0;
    std::size_t filesWithUntranslated = 0;
    for (const PackMember& member : pack.members()) {
        const std::size_t before = untranslated;
        const std::vector<long> found = index.findEntries(member.entries);
        for (std::size_t i = 0; i < member.entries.size(); ++i) {
            if (found[i] >= 0)
                continue;
            const EntryParts parts = splitEntry(member.entries[i]);
            context.out << member.file.path << ':' << member.lineNumbers[i]
                        << ": untranslated: " << listTextToUtf8(parts.key) << "=\"" << listTextToUtf8(parts.value)
                        << "\"\n";
            ++untranslated;
        }
        if (untranslated > before)
            ++filesWithUntranslated;
    }
    const bool review = arguments.has("--review");
    const std::size_t needReview = review ? listNeedingReview(context, dictionary, pack) : 0;
    context.err << untranslated << (untranslated == 1 ? " entry" : " entries") << " untranslated in "
                << filesWithUntranslated << " of " << pack.size() << (pack.size() == 1 ? " file" : " files");
    if (review)
        context.err << ", " << needReview << (needReview == 1 ? " needs" : " need") << " review";
    context.err << "\n";
    return failures > 0 || untranslated > 0 || needReview > 0 ? 1 : 0;
}

} // namespace

Command unknownCommand() {
    return {"unknown", options, "list every entry the dictionary lacks", runUnknown};
}

} // namespace ini::cli
