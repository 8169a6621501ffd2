#pragma once

#include <optional>

#include "arguments.h"
#include "dictionary/dictionary_file.h"

namespace ini::cli {

inline constexpr OptionSpec encodingOption{"--encoding", "ENC", "utf-8 or windows-1250: the format of a dictionary"};

// The format --encoding names, or nothing when it was not given; throws
// UsageError for any other name.
std::optional<DictionaryFormat> chosenFormat(const Arguments& arguments);

} // namespace ini::cli
