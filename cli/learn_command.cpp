#include <array>
#include <ostream>

#include "command.h"
#include "diagnostics.h"
#include "entry/entry_rules.h"
#include "pack/learned_sources.h"
#include "pack/pack_learning.h"
#include "pack_run.h"

namespace ini::cli {

namespace {

constexpr std::array options = {
    dictionaryOption,
    OptionSpec{"--replace", "", "a key already in the dictionary takes the new translation"},
    OptionSpec{"--source", "SRC",
               "the English the translations were made from: a file, or a folder of files of the same names"},
    recursiveOption,
};

int runLearn(CommandContext& context, const Arguments& arguments) {
    const std::unique_ptr<PackRun> run = startPackRun(context, arguments);
    if (!run)
        return 1;
    auto& [dictionary, symbols, pack, failures] = *run;
    const LearnedSources sources(pack, arguments.value("--source"), symbols);
    for (const auto& failure : sources.failures()) {
        reportFailure(context.err, failure.path, failure.message);
        ++failures;
    }
    std::string problem;
    SourceRecord& record = dictionary.sources(&problem);
    if (!problem.empty())
        reportFailure(context.err, dictionary.sourcesPath(),
                      problem + "; kept as " + dictionary.unreadableSourcesPath());
    const EntryList words = packEntries(pack);
    const LearnSummary summary =
        learnEntries(words, dictionary, arguments.has("--replace") ? MergePolicy::Replace : MergePolicy::Keep,
                     [&](std::size_t word) { sources.recordWentIn(word, splitEntry(words[word]).key, record); });
    try {
        dictionary.save();
    } catch (const FileError& error) {
        reportFailure(context.err, dictionary.savingPath(), error.what());
        return 1;
    }
    context.err << summary.added << " added, " << summary.kept << " kept, " << summary.replaced << " replaced\n";
    return failures > 0 ? 1 : 0;
}

} // namespace

Command learnCommand() {
    return {"learn", options, "add the entries of translated files to the dictionary", runLearn};
}

} // namespace ini::cli
