#pragma once

#include <optional>

#include "arguments.h"
#include "command.h"
#include "dictionary/dictionary.h"
#include "dictionary/dictionary_file.h"

namespace ini::cli {

inline constexpr OptionSpec encodingOption{"--encoding", "ENC", "utf-8 or windows-1250: the format of a dictionary"};

// The format --encoding names, or nothing when it was not given; throws
// UsageError for any other name.
std::optional<DictionaryFormat> chosenFormat(const Arguments& arguments);

// The help of --encoding for a command that may create the dictionary.
inline constexpr OptionSpec newDictionaryEncodingOption{
    encodingOption.name, encodingOption.valueName,
    "utf-8 or windows-1250: the format of a dictionary this creates (default: as \"Settings\" chose)"};

// Makes chosen the format a new file of the loaded dictionary takes; without
// one, the format the window's settings (ini-translator.conf in the program's
// folder) choose for a new dictionary. A dictionary keeps its format: when its
// file has another than chosen, that is reported on err (changing it is
// convert's work, which keeps the old file) and false returned.
bool takeChosenFormat(const CommandContext& context, const std::optional<DictionaryFormat>& chosen,
                      Dictionary& dictionary);

} // namespace ini::cli
