/*
 * Prints the entries of a language pack that the dictionary's key index does not find and, on
 * request, those whose translation was made from other English. runUnknown opens pack and
 * dictionary together through startPackRun, looks up each file's entries in one call and counts
 * the misses; with --suggest, matches from the translation memory follow each miss. With --review,
 * listNeedingReview walks the same pack a second time. Listings go to context.out, while the
 * totals go to context.err and also decide the exit status.
 */
#include <array>
#include <ostream>

#include "command.h"
#include "diagnostics.h"
#include "dictionary/key_index.h"
#include "encoding/list_text.h"
#include "entry/entry_rules.h"
#include "memory/suggestion_mark.h"
#include "memory_run.h"
#include "pack_run.h"
#include "review/entry_states.h"

namespace ini::cli {

namespace {

constexpr std::array options = {
    dictionaryOption,
    recursiveOption,
    OptionSpec{"--review", "", "list too the entries whose English changed since they were translated"},
    OptionSpec{"--suggest", "", "under each entry, the translations made before of the same or similar English"},
    memoryOption,
    memorySourceOption,
};

// The value of a loaded entry, empty for an entry that has none.
std::string_view entryValueOf(std::string_view entry) {
    // The 1 steps over the separator after the key. An entry that is only its key ends before that
    // point, and substr throws when it starts past the end, so the start is capped at the entry's
    // size.
    return entry.substr(std::min(entry.size(), loadedEntryKey(entry).size() + 1));
}

// "PATH:LINE: word: KEY="value"", the value empty for an entry that has none.
void printEntry(CommandContext& context, const std::string& where, std::string_view word, std::string_view entry) {
    const std::string_view key = loadedEntryKey(entry);
    const std::string_view value = entryValueOf(entry);
    context.out << where << ": " << word << ": " << listTextToUtf8(key) << "=\"" << listTextToUtf8(value) << "\"\n";
}

// "PATH:LINE" of an entry.
std::string placeOf(const PackMember& member, std::size_t entry) {
    return shownPath(member.file.path) + ':' + std::to_string(member.lineNumbers[entry]);
}

// Each entry the dictionary has, made from English other than the entry's now,
// with the English then as a note; returns how many.
std::size_t listNeedingReview(CommandContext& context, Dictionary& dictionary, const LanguagePack& pack) {
    std::string problem;
    const SourceRecord& record = dictionary.sources(&problem);
    // A problem with the record of sources is reported but does not end the listing: the walk goes
    // on with the record that was returned.
    if (!problem.empty())
        reportFailure(context.err, dictionary.sourcesPath(), problem);
    const KeyIndex& index = dictionary.index();
    std::size_t count = 0;
    for (const PackMember& member : pack.members()) {
        const LineStore& entries = member.entries;
        const FileTranslations::Own* ownEnglish = dictionary.fileTranslations().englishOf(member.file.place);
        // The states come back in the order of the entries, so states[i] belongs to entries[i]
        // below.
        const std::vector<EntryState> states = entryStates(member.entries.views(), index, record, ownEnglish);
        for (std::size_t i = 0; i < entries.size(); ++i) {
            if (states[i] != EntryState::NeedsReview)
                continue;
            const std::string where = placeOf(member, i);
            printEntry(context, where, "review", entries[i]);
            const std::string_view key = loadedEntryKey(entries[i]);
            // The empty iterator only stands in when the file has no English of its own; the test
            // of ownEnglish below keeps it from being compared or read.
            const auto own = ownEnglish ? ownEnglish->find(key) : FileTranslations::Own::const_iterator();
            // The file's own English is list text; the record's is UTF-8 already.
            const std::string recorded = ownEnglish && own != ownEnglish->end()
                                             ? listTextToUtf8(std::string_view(own->second).substr(key.size() + 1))
                                             : std::string(*record.find(key));
            // The recorded text can name a suggestion's source instead of holding English, and
            // then the note says where the translation came from.
            if (const auto from = suggestedFrom(recorded))
                context.out << where << ": note: taken from the suggestion of " << *from << "\n";
            else
                context.out << where << ": note: was \"" << recorded << "\"\n";
            ++count;
        }
    }
    return count;
}

int runUnknown(CommandContext& context, const Arguments& arguments) {
    const bool suggest = arguments.has("--suggest");
    // Checked before anything is loaded, so a wrong command line fails at once.
    if (hasMemoryFolder(arguments) && !suggest)
        throw UsageError("--memory needs --suggest");
    TerminalProgress progress(context.err, context.errIsTerminal);
    const std::unique_ptr<PackRun> run = startPackRun(context, arguments, DictionaryUse::Read, &progress);
    if (!run)
        return 1;
    // Bound by reference: the names stand for the members of *run, which has to live until the
    // function returns.
    auto& [dictionary, symbols, pack, failures] = *run;
    const KeyIndex& index = dictionary.index();
    // Stays null without --suggest, and the loop below takes null to mean that no suggestions are
    // printed.
    const std::unique_ptr<MemoryRun> memory = suggest ? startMemoryRun(context, arguments, *run) : nullptr;
    std::size_t untranslated = 0;
    std::size_t filesWithUntranslated = 0;
    for (const PackMember& member : pack.members()) {
        const std::size_t before = untranslated;
        const std::vector<long> found = index.findEntries(member.entries.views());
        for (std::size_t i = 0; i < member.entries.size(); ++i) {
            // A negative number marks an entry the index does not have; zero is already a hit.
            if (found[i] >= 0)
                continue;
            const std::string where = placeOf(member, i);
            printEntry(context, where, "untranslated", member.entries[i]);
            // The memory is asked with the value in the form the source record uses, not with the
            // raw list text.
            if (memory)
                printSuggestions(context.out, where,
                                 memory->memory.suggest(SourceRecord::recordForm(entryValueOf(member.entries[i]))));
            ++untranslated;
        }
        // Comparing with the count from before the file adds the file once, however many of its
        // entries are missing.
        if (untranslated > before)
            ++filesWithUntranslated;
    }
    const bool review = arguments.has("--review");
    // Runs after the loop above, so the review lines follow all the untranslated ones. Without
    // --review the count stays 0 and cannot change the exit status.
    const std::size_t needReview = review ? listNeedingReview(context, dictionary, pack) : 0;
    context.err << untranslated << (untranslated == 1 ? " entry" : " entries") << " untranslated in "
                << filesWithUntranslated << " of " << pack.size() << (pack.size() == 1 ? " file" : " files");
    if (review)
        context.err << ", " << needReview << (needReview == 1 ? " needs" : " need") << " review";
    context.err << "\n";
    // 1 means there is something left to do as well as something that failed: a pack that loads
    // without failures but has one untranslated entry still gives 1.
    return failures > 0 || untranslated > 0 || needReview > 0 ? 1 : 0;
}

} // namespace

Command unknownCommand() {
    return {"unknown", options, "list every entry the dictionary lacks", runUnknown};
}

} // namespace ini::cli
