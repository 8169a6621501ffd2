#pragma once

#include <cstddef>
#include <string>
#include <vector>

// Generated language files and dictionaries for the benchmarks, the same for
// every run (fixed seed). Keys look like Joomla's (COM_CONTENT_FIELD_X_LABEL),
// values are about 60 bytes of Polish text.
namespace bench {

// Dictionary lines KEY=value in Windows-1250, count of them, in random order.
std::vector<std::string> dictionaryLines(std::size_t count, unsigned seed);

// A program folder holding database.ini with size lines and its record of
// sources, and beside it a UTF-8 language file with size entries; half of the
// file's keys are in the dictionary, a tenth of those translated from English
// that has changed since. Written once per size and kept until the process ends.
struct Workspace {
    std::string programDir;       // ends with a separator
    std::string languageFile;     // the file to open
    std::string pristineDatabase; // database.ini as generated, to put it back
    std::string pristineSources;  // database.sources.ini (its record of sources) as generated
};
const Workspace& workspace(std::size_t size);

// Puts database.ini and its record back as generated (after a command saved over it).
void restoreDatabase(const Workspace& space);

// Peak resident memory: resetPeakResident() starts a new measurement (where
// the kernel allows it), peakResidentMiB() reads the peak since then in MiB.
void resetPeakResident();
double peakResidentMiB();

} // namespace bench
