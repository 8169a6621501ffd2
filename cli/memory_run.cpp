/*
 * Builds the translation memory that suggestions are looked up in and prints what was found. The
 * dictionary's translations go in first, then, when --memory and --source are given, each
 * translated file paired with its English one. A file that fails is reported and left out, so the
 * caller gets a memory in any of these cases and sees the failures in the run's count.
 */
#include "memory_run.h"

#include <ostream>

#include "diagnostics.h"
#include "encoding/list_text.h"
#include "io/file_error.h"
#include "langfile/language_file_reader.h"
#include "memory/memory_sources.h"
#include "pack/learned_sources.h"

namespace ini::cli {

bool hasMemoryFolder(const Arguments& arguments) {
    const bool folder = arguments.values.contains(memoryOption.name);
    // Unequal means exactly one of the two was given.
    if (folder != arguments.values.contains(memorySourceOption.name))
        throw UsageError("--memory DIR and --source EN go together");
    return folder;
}

std::unique_ptr<MemoryRun> startMemoryRun(const CommandContext& context, const Arguments& arguments, PackRun& run) {
    const std::string folder = arguments.value(memoryOption.name);
    const std::string source = arguments.value(memorySourceOption.name);
    auto memoryRun = std::make_unique<MemoryRun>();
    std::string problem;
    const SourceRecord& record = run.dictionary.sources(&problem);
    // Reported but not counted in failures, unlike the file errors below; the record is used as it
    // stands.
    if (!problem.empty())
        reportFailure(context.err, run.dictionary.sourcesPath(), problem);
    addDictionary(memoryRun->memory, run.dictionary.lines(), record, run.dictionary.path());
    if (hasMemoryFolder(arguments)) {
        std::vector<PackFile> files;
        try {
            // Sub-folders are always taken here, whatever --recursive says. If the listing fails,
            // files stays empty and the memory holds the dictionary's pairs alone.
            files = listPack(folder, true);
        } catch (const FileError& error) {
            reportFailure(context.err, folder, error.what());
            ++run.failures;
        }
        // Read into the MemoryRun and not into a local, because the memory keeps views of these
        // entries.
        memoryRun->folder = LanguagePack::read(std::move(files), run.symbols);
        for (const PackMember& member : memoryRun->folder.members()) {
            if (member.error) {
                reportFailure(context.err, member.file.path, member.error->what());
                ++run.failures;
                continue;
            }
            const std::string englishPath = pairedEnglishPath(source, member.file);
            try {
                const LineStore english = wczytajzpliku(englishPath, run.symbols).entries;
                addTranslatedFile(memoryRun->memory, member.entries.views(), english.views(), member.file.path);
            } catch (const FileError& error) {
                reportFailure(context.err, englishPath, error.what());
                ++run.failures;
            }
        }
    }
    // Comes after the last pair is added and before the caller's first lookup.
    memoryRun->memory.build();
    return memoryRun;
}

void printSuggestions(std::ostream& out, const std::string& where, const std::vector<Suggestion>& suggestions) {
    for (const Suggestion& suggestion : suggestions)
        out << where << ": suggestion: " << suggestion.percent << "% \"" << listTextToUtf8(suggestion.translation)
            << "\" from " << listTextToUtf8(suggestion.key) << " in " << suggestion.file << "\n";
}

} // namespace ini::cli
