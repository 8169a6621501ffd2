/*
 * Finds entries the dictionary lacks whose English was translated before, and lists them or, with
 * --apply, adds them to the dictionary. Both ways share the start: the pack run is loaded, the
 * format settled, and the memory built from the dictionary and the optional --memory folder.
 * Listing writes the entries to out and the count to err, so the list can be piped on its own.
 */
#include <array>
#include <ostream>

#include "command.h"
#include "diagnostics.h"
#include "dictionary/key_index.h"
#include "encoding/list_text.h"
#include "encoding_option.h"
#include "entry/entry_rules.h"
#include "memory/applied_suggestions.h"
#include "memory_run.h"
#include "pack/pack_learning.h"
#include "pack_run.h"

namespace ini::cli {

namespace {

constexpr std::array options = {
    dictionaryOption,
    recursiveOption,
    memoryOption,
    memorySourceOption,
    OptionSpec{"--apply", "", "add the suggestions to the dictionary, each marked as needing review"},
    newDictionaryEncodingOption,
};

// Lists each entry the dictionary lacks that has a translation of the same
// English, with that translation; returns how many.
std::size_t listExact(CommandContext& context, const LanguagePack& pack, const KeyIndex& index,
                      const TranslationMemory& memory) {
    std::size_t count = 0;
    for (const PackMember& member : pack.members()) {
        // One lookup for the whole file: found runs parallel to the entries, and a negative value
        // marks an entry the dictionary lacks.
        const std::vector<long> found = index.findEntries(member.entries.views());
        for (std::size_t i = 0; i < member.entries.size(); ++i) {
            if (found[i] >= 0)
                continue;
            const EntryParts parts = splitEntry(member.entries[i]);
            // The value is brought to the form the record of sources uses, so that equal English
            // compares equal.
            const std::vector<Suggestion> best = memory.exact(SourceRecord::recordForm(parts.value), 1);
            // An entry with no earlier translation is passed over silently and not counted.
            if (best.empty())
                continue;
            const std::string where = member.file.path + ':' + std::to_string(member.lineNumbers[i]);
            context.out << where << ": untranslated: " << listTextToUtf8(parts.key) << "=\""
                        << listTextToUtf8(parts.value) << "\"\n";
            printSuggestions(context.out, where, best);
            ++count;
        }
    }
    return count;
}

int runSuggest(CommandContext& context, const Arguments& arguments) {
    // Called for its check alone: it throws when only one of --memory and --source is given,
    // before any file is read.
    hasMemoryFolder(arguments);
    const std::optional<DictionaryFormat> chosen = chosenFormat(arguments);
    // Change makes startPackRun hold the dictionary's files; a mere listing does not need to wait
    // for other runs.
    const std::unique_ptr<PackRun> run =
        startPackRun(context, arguments, arguments.has("--apply") ? DictionaryUse::Change : DictionaryUse::Read);
    // The order matters, as a run that failed to start has no dictionary to look at.
    if (!run || !takeChosenFormat(context, chosen, run->dictionary))
        return 1;
    const std::unique_ptr<MemoryRun> memory = startMemoryRun(context, arguments, *run);
    if (!arguments.has("--apply")) {
        const std::size_t count = listExact(context, run->pack, run->dictionary.index(), memory->memory);
        context.err << count << (count == 1 ? " entry has" : " entries have")
                    << " a translation of the same English; --apply adds them\n";
        return run->failures > 0 ? 1 : 0;
    }
    const std::size_t added = applyExactSuggestions(packEntries(run->pack), memory->memory, run->dictionary);
    try {
        // With nothing to add the file is not written, so a run without matches does not create a
        // missing default dictionary.
        if (added > 0)
            run->dictionary.save();
    } catch (const FileError& error) {
        reportFailure(context.err, run->dictionary.savingPath(), error.what());
        return 1;
    }
    context.err << added << (added == 1 ? " suggestion" : " suggestions") << " added, each marked as needing review\n";
    // Failures of the --memory folder count here as well, so the exit code can be 1 although
    // suggestions were added.
    return run->failures > 0 ? 1 : 0;
}

} // namespace

Command suggestCommand() {
    return {"suggest", options, "add the translations made before of the same English to the dictionary", runSuggest};
}

} // namespace ini::cli
