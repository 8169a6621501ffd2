/*
 * Turns --encoding into a dictionary format and applies it to a dictionary. chosenFormat needs
 * only the arguments, but takeChosenFormat must run after the load, because it compares the choice
 * with the format the file has.
 */
#include "encoding_option.h"

#include <string>

#include "diagnostics.h"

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

bool takeChosenFormat(const CommandContext& context, const std::optional<DictionaryFormat>& chosen,
                      Dictionary& dictionary) {
    if (!chosen) {
        dictionary.setNewFileFormat(newFormatOfSettingsFile(context.programDir + std::string(settingsFileName)));
        return true;
    }
    // A dictionary with no stored format passes and takes the chosen one. A utf-8 file with
    // --encoding windows-1250 is refused, not rewritten.
    if (const auto& stored = dictionary.fileFormat(); stored && stored != chosen) {
        reportFailure(context.err, dictionary.path(),
                      "is a " + std::string(formatName(*stored)) + " dictionary; 'convert --encoding " +
                          std::string(formatName(*chosen)) + "' changes it");
        return false;
    }
    dictionary.setNewFileFormat(*chosen);
    return true;
}

} // namespace ini::cli
