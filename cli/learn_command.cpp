#include <array>
#include <ostream>

#include "command.h"
#include "diagnostics.h"
#include "dictionary/dictionary_file.h"
#include "dictionary/key_index.h"
#include "entry/entry_rules.h"
#include "pack/pack_learning.h"
#include "pack_run.h"
#include "review/learned_sources.h"
#include "review/source_record_file.h"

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
    TerminalProgress progress(context.err, context.errIsTerminal);
    std::optional<PackRun> run = startPackRun(context, arguments, DictionaryUse::Learn, &progress);
    if (!run)
        return 1;
    auto& [dictionaryFile, newDictionary, dictionary, symbols, pack, failures] = *run;
    const LearnedSources sources(pack, arguments.value("--source"), symbols);
    for (const auto& failure : sources.failures()) {
        reportFailure(context.err, failure.path, failure.message);
        ++failures;
    }
    SourceRecordFile recordFile(dictionaryFile);
    std::string problem;
    SourceRecord& record = recordFile.record(&problem);
    const EntryList words = packEntries(pack);
    const LearnSummary summary =
        learnEntries(words, dictionary, KeyIndex::over(dictionary),
                     arguments.has("--replace") ? MergePolicy::Replace : MergePolicy::Keep,
                     [&](std::size_t word) { sources.recordWentIn(word, splitEntry(words[word]).key, record); });
    // The record goes first: the dictionary is never saved without it.
    std::string saving = recordFile.path();
    try {
        recordFile.save();
        saving = dictionaryFile;
        saveDictionaryFile(dictionaryFile, dictionary.lines());
    } catch (const FileError& error) {
        if (!problem.empty())
            reportFailure(context.err, recordFile.path(), problem);
        reportFailure(context.err, saving, error.what());
        return 1;
    }
    if (!problem.empty())
        reportFailure(context.err, recordFile.path(),
                      recordFile.keptAside().empty() ? problem
                                                     : problem + "; kept as " + shownPath(recordFile.keptAside()));
    if (newDictionary && arguments.values.contains(dictionaryOption.name))
        context.err << "created the dictionary " << shownPath(dictionaryFile) << "\n";
    context.err << summary.added << " added, " << summary.kept << " kept, " << summary.replaced << " replaced\n";
    return failures > 0 ? 1 : 0;
}

} // namespace

Command learnCommand() {
    return {"learn", options, "add the entries of translated files to the dictionary", runLearn};
}

} // namespace ini::cli
