#pragma once

#include <cstddef>
#include <iosfwd>
#include <string>
#include <vector>

#include "command.h"
#include "memory/translation_memory.h"
#include "pack/language_pack.h"
#include "pack_run.h"

namespace ini::cli {

// The options of the commands that suggest translations made before.
inline constexpr OptionSpec memoryOption{"--memory", "DIR",
                                         "suggest the translations of this translated folder too (with --source)"};
inline constexpr OptionSpec memorySourceOption{"--source", "EN", "the English the --memory folder was translated from"};

// What suggestions come from: the run's dictionary with the English its
// record of sources holds for its translations, and the entries of the
// --memory folder with its English. Holds the folder the memory's pairs are
// views of; the dictionary must stay as it is while the memory is used.
struct MemoryRun {
    LanguagePack folder;
    TranslationMemory memory;
};

// Whether --memory and --source are given; throws UsageError when only one is.
bool hasMemoryFolder(const Arguments& arguments);

// The memory for a pack run; a file that cannot be read is reported and
// counted in the run's failures.
std::unique_ptr<MemoryRun> startMemoryRun(const CommandContext& context, const Arguments& arguments, PackRun& run);

// One line of its own kind for each suggestion, under the entry at where
// ("PATH:LINE"): where: suggestion: 100% "text" from KEY in FILE.
void printSuggestions(std::ostream& out, const std::string& where, const std::vector<Suggestion>& suggestions);

} // namespace ini::cli
