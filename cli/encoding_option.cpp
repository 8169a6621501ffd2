#include "encoding_option.h"

#include <string>

namespace ini::cli {

std::optional<DictionaryFormat> chosenFormat(const Arguments& arguments) {
    const auto given = arguments.values.find(encodingOption.name);
    if (given == arguments.values.end())
        return std::nullopt;
    const std::optional<DictionaryFormat> format = formatNamed(given->second);
    if (!format)
        throw UsageError("--encoding takes utf-8 or windows-1250, not '" + given->second + "'");
    return format;
}

} // namespace ini::cli
