/*
 * Merges the entries of translated files into the dictionary, together with the English each was
 * made from. The arguments are checked first, then the pack run is started, the English is paired
 * with the files, the entries are merged in memory, and one save at the end writes the result. An
 * early return before that save therefore leaves nothing learnt. Problems with single files are
 * reported and counted but do not stop the rest.
 */
#include <array>
#include <ostream>

#include "command.h"
#include "diagnostics.h"
#include "encoding_option.h"
#include "entry/entry_rules.h"
#include "io/file_system.h"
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
    newDictionaryEncodingOption,
};

int runLearn(CommandContext& context, const Arguments& arguments) {
    const std::optional<DictionaryFormat> chosen = chosenFormat(arguments);
    // Asked before the save, which would make the file exist. Only a dictionary named with
    // --dictionary is announced as created.
    const bool creating =
        arguments.values.contains(dictionaryOption.name) && isMissing(dictionaryPath(context, arguments));
    // A --source that cannot be read at all is a mistake of the command:
    // every line would go in without its English, so nothing is learnt. A
    // file a folder of English lacks is told, and its lines go in without one.
    const std::string source = arguments.value("--source");
    const auto stopOnSource = [&](const std::string& message) {
        reportFailure(context.err, source, message);
        context.err << "nothing learnt: the English of --source cannot be read\n";
        return 1;
    };
    // Tested before the dictionary is loaded and the files are read, so a mistyped path fails
    // early.
    if (!source.empty() && isMissing(source))
        return stopOnSource(fileErrorMessage(2));
    TerminalProgress progress(context.err, context.errIsTerminal);
    const std::unique_ptr<PackRun> run = startPackRun(context, arguments, DictionaryUse::Learn, &progress);
    if (!run)
        return 1;
    // These names refer to the members of *run, so raising failures below adds to what
    // startPackRun has counted already.
    auto& [dictionary, symbols, pack, failures] = *run;
    if (!takeChosenFormat(context, chosen, dictionary))
        return 1;
    std::size_t refused = 0;
    for (const PackMember& member : pack.members())
        if (member.refusal) {
            context.err << shownPath(member.file.path) << ':' << member.refusal->line
                        << ": error: Joomla 5 would not load this file: " << member.refusal->reason
                        << "; nothing of it was learned\n";
            ++refused;
        }
    // A refused file makes the exit code 1 even when the other files were learnt.
    failures += refused;
    const LearnedSources sources(pack, source, symbols);
    for (const auto& failure : sources.failures()) {
        // A failure at source itself stops the run while the dictionary has no new entries yet.
        // One at a file below it is only counted.
        if (failure.path == source)
            return stopOnSource(failure.message);
        reportFailure(context.err, failure.path, failure.message);
        ++failures;
    }
    for (const auto& file : sources.withoutEnglish())
        context.err << shownPath(file.translated) << ": no English file " << shownPath(file.english)
                    << "; learned without a source\n";
    std::string problem;
    // problem is not reported at once: the message also tells where the old record was kept aside,
    // which is asked after the save.
    SourceRecord& record = dictionary.sources(&problem);
    TakenEntries taken = takePackEntries(pack);
    const std::vector<std::string>& words = taken.words;
    // The callback gets the position of an entry in words and whether it changed the dictionary,
    // so the English is recorded under the key of that same entry.
    LearnSummary summary =
        learnEntries(taken, dictionary, arguments.has("--replace") ? MergePolicy::Replace : MergePolicy::Keep,
                     [&](std::size_t word, bool changed) {
                         sources.recordWentIn(word, splitEntry(words[word]).key, changed, record);
                     });
    // Follows the merge and fills the last count of the summary line.
    summary.ownKept = keepFileTranslations(pack, taken, dictionary, &sources);
    try {
        dictionary.save();
    } catch (const FileError& error) {
        // The trouble with the sources is told here too, since this return skips the report below.
        if (!problem.empty())
            reportFailure(context.err, dictionary.sourcesPath(), problem);
        reportFailure(context.err, dictionary.savingPath(), error.what());
        return 1;
    }
    if (!problem.empty())
        reportFailure(context.err, dictionary.sourcesPath(),
                      dictionary.sourcesKeptAside().empty()
                          ? problem
                          : problem + "; kept as " + shownPath(dictionary.sourcesKeptAside()));
    if (creating)
        context.err << "created the dictionary " << shownPath(dictionary.path()) << "\n";
    context.err << summary.added << " added, " << summary.kept << " kept, " << summary.replaced << " replaced";
    if (summary.ownKept > 0)
        context.err << ", " << summary.ownKept << " kept as their file's own";
    if (refused > 0)
        context.err << ", " << refused << (refused == 1 ? " file" : " files") << " refused";
    context.err << "\n";
    // A translated file without an English one was told above but is not a failure, so it alone
    // leaves the exit code 0.
    return failures > 0 ? 1 : 0;
}

} // namespace

Command learnCommand() {
    return {"learn", options, "add the entries of translated files to the dictionary", runLearn};
}

} // namespace ini::cli
