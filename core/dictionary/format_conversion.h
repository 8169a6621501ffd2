#pragma once

#include <optional>
#include <string>

#include "dictionary/dictionary_file.h"

namespace ini {

// Where a conversion keeps a dictionary's bytes from before: the file beside
// it named after the format they were in (database.ini.windows-1250).
std::string convertedFromPath(const std::string& dictionaryPath, DictionaryFormat from);

// What converting a dictionary did: the format it was in, and where its old
// bytes went (nothing when it was in the format already and stays as it was).
struct DictionaryConversion {
    DictionaryFormat from = DictionaryFormat::Windows1250;
    std::optional<std::string> keptAs;
};

// Puts the dictionary at path into the format, in place: its bytes go to the
// file convertedFromPath names first (replacing an older one), then the
// dictionary is replaced by the same lines in the new format, each file
// atomically. Its record of sources is UTF-8 in either format and stays as it
// is. A dictionary changed by someone else meanwhile is left to them. Throws
// FileError.
DictionaryConversion convertDictionaryFile(const std::string& path, DictionaryFormat format);

// What choosing the format of a new dictionary means for the one whose file
// was last read or written in fileFormat (nothing: none yet), in a sentence
// for the user (UTF-8): its next save creates the file in chosen, or the file
// keeps its own format and the command that converts it is named.
std::string newFormatNote(const std::optional<DictionaryFormat>& fileFormat, DictionaryFormat chosen);

} // namespace ini
