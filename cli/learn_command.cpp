#include <array>
#include <ostream>

#include "command.h"
#include "diagnostics.h"
#include "dictionary/dictionary_file.h"
#include "dictionary/key_index.h"
#include "encoding_option.h"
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
    OptionSpec{encodingOption.name, encodingOption.valueName,
               "utf-8 or windows-1250 (the default): the format of a dictionary this creates"},
};

int runLearn(CommandContext& context, const Arguments& arguments) {
    const std::optional<DictionaryFormat> chosen = chosenFormat(arguments);
    std::optional<PackRun> run = startPackRun(context, arguments);
    if (!run)
        return 1;
    auto& [dictionaryFile, dictionary, dictionaryFormat, symbols, pack, failures] = *run;
    // A dictionary keeps its format; changing it is convert's work, which keeps the old file.
    if (chosen && dictionaryFormat && chosen != dictionaryFormat) {
        reportFailure(context.err, dictionaryFile,
                      "is a " + std::string(formatName(*dictionaryFormat)) + " dictionary; 'convert --encoding " +
                          std::string(formatName(*chosen)) + "' changes it");
        return 1;
    }
    const LearnedSources sources(pack, arguments.value("--source"), symbols);
    for (const auto& failure : sources.failures()) {
        reportFailure(context.err, failure.path, failure.message);
        ++failures;
    }
    SourceRecordFile recordFile(dictionaryFile);
    std::string problem;
    SourceRecord& record = recordFile.record(&problem);
    if (!problem.empty())
        reportFailure(context.err, recordFile.path(), problem + "; kept as " + recordFile.unreadablePath());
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
        saveDictionaryFile(dictionaryFile, dictionary.lines(),
                           dictionaryFormat.value_or(chosen.value_or(DictionaryFormat::Windows1250)));
    } catch (const FileError& error) {
        reportFailure(context.err, saving, error.what());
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
