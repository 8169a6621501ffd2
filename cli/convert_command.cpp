/*
 * Converts one dictionary file to the format --encoding names and tells on err what became of it.
 * Mistakes in the arguments leave as UsageError before the file is touched, while a FileError from
 * the conversion is reported here and turns into exit code 1.
 */
#include <array>
#include <ostream>

#include "command.h"
#include "diagnostics.h"
#include "dictionary/format_conversion.h"
#include "encoding_option.h"
#include "io/file_error.h"

namespace ini::cli {

namespace {

constexpr std::array options = {encodingOption};

int runConvert(CommandContext& context, const Arguments& arguments) {
    const std::optional<DictionaryFormat> format = chosenFormat(arguments);
    // The option is mandatory here: there is no fallback to the settings, as takeChosenFormat has.
    if (!format)
        throw UsageError("--encoding utf-8 or --encoding windows-1250 is needed");
    if (arguments.paths.size() != 1)
        throw UsageError("one DICTIONARY at a time");
    const std::string& path = arguments.paths.front();
    try {
        const DictionaryConversion conversion = convertDictionaryFile(path, *format);
        // An empty keptAs means the file had the wanted format already, which still counts as
        // success.
        if (conversion.keptAs)
            context.err << path << ": now " << formatName(*format) << ", the " << formatName(conversion.from)
                        << " file kept as " << *conversion.keptAs << "\n";
        else
            context.err << path << ": " << formatName(*format) << " already, left as it is\n";
    } catch (const FileError& error) {
        reportFailure(context.err, path, error.what());
        return 1;
    }
    return 0;
}

} // namespace

Command convertCommand() {
    return {"convert", options, "store a dictionary in another format, keeping the old file beside it", runConvert,
            "Here PATH is one dictionary (database.ini); its old bytes stay beside it as PATH.windows-1250 or\n"
            "PATH.utf-8, and a letter Windows-1250 lacks is kept as \\u{XXXX} in a Windows-1250 one.\n"};
}

} // namespace ini::cli
