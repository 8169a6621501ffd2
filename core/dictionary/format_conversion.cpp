/*
 * Rewrites a dictionary file in another encoding and words the note on which encoding the next
 * save will use. The bytes are read once: the same buffer is decoded into lines and written out as
 * the kept copy. The file's identity, taken before that read, is compared again before each write.
 */
#include "dictionary/format_conversion.h"

#include "io/file_error.h"
#include "io/file_system.h"

namespace ini {

namespace {

// Another save between the read and the replacement would be lost.
void requireUnchanged(const std::string& path, const std::optional<FileIdentity>& read) {
    // An identity present on only one side counts as a change too.
    if (regularFileIdentity(path) != read)
        throw FileError(5, "\"" + path + "\" changed while it was being converted; it was left as it is now");
}

} // namespace

std::string convertedFromPath(const std::string& dictionaryPath, DictionaryFormat from) {
    return followLinks(dictionaryPath) + "." + std::string(formatName(from));
}

DictionaryConversion convertDictionaryFile(const std::string& path, DictionaryFormat format) {
    // Taken before the read, so a save that lands during the read shows up as a change.
    const std::optional<FileIdentity> identity = regularFileIdentity(path);
    std::string bytes;
    try {
        bytes = readFileBytes(path);
    } catch (const FileError& error) {
        throw FileError::cannotOpen(path, error);
    }
    // A file not read whole would lose the rest in its new format.
    const DictionaryRead read = wholeDictionary(dictionaryFromBytes(bytes));
    DictionaryConversion conversion{read.format, std::nullopt};
    if (conversion.from == format)
        return conversion;
    const std::string keptAs = convertedFromPath(path, conversion.from);
    requireUnchanged(path, identity);
    // The copy comes first: if the save below throws, the old bytes already stand under keptAs.
    replaceFileAtomically(keptAs, bytes);
    // Writing the copy took time in which another save could land.
    requireUnchanged(path, identity);
    saveDictionaryFile(path, read.lines, format);
    conversion.keptAs = keptAs;
    return conversion;
}

std::string newFormatNote(const std::optional<DictionaryFormat>& fileFormat, DictionaryFormat chosen) {
    const auto shown = [](DictionaryFormat format) {
        return std::string(format == DictionaryFormat::Utf8 ? "UTF-8" : "Windows-1250");
    };
    if (!fileFormat)
        return "There is no database.ini yet: the next save creates it in " + shown(chosen) + ".";
    if (*fileFormat == chosen)
        return "database.ini is in " + shown(chosen) + " already.";
    return "database.ini stays in " + shown(*fileFormat) +
           ", the format it has; to change it: ini-translator convert --encoding " + std::string(formatName(chosen)) +
           " database.ini";
}

} // namespace ini
