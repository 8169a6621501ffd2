#include "pack_run.h"

#include "io/file_system.h"

#include "diagnostics.h"
#include "dictionary/dictionary_file.h"

namespace ini::cli {

std::string dictionaryPath(const CommandContext& context, const Arguments& arguments) {
    return arguments.value("--dictionary", context.programDir + "database.ini");
}

bool loadProgramFiles(const CommandContext& context, const std::string& dictionaryFile, EntryList& dictionary,
                      std::optional<DictionaryFormat>& dictionaryFormat, SymbolTable& symbols) {
    std::string path = dictionaryFile;
    try {
        if (!isMissing(path)) {
            DictionaryFileContent content = readDictionaryFile(path);
            dictionary.assign(std::move(content.lines));
            dictionaryFormat = content.format;
        }
        dictionary.setSorted();
        path = context.programDir + "translation.ini";
        symbols.reload(path);
    } catch (const FileError& error) {
        reportFailure(context.err, path, error.what());
        return false;
    }
    return true;
}

LanguagePack readPaths(const CommandContext& context, const Arguments& arguments, const SymbolTable& symbols,
                       std::size_t& failures) {
    std::vector<PackFile> files;
    for (const std::string& path : arguments.paths) {
        try {
            std::vector<PackFile> listed = listPack(path, arguments.has(recursiveOption.name));
            files.insert(files.end(), std::make_move_iterator(listed.begin()), std::make_move_iterator(listed.end()));
        } catch (const FileError& error) {
            reportFailure(context.err, path, error.what());
            ++failures;
        }
    }
    LanguagePack pack = LanguagePack::read(std::move(files), symbols);
    for (const PackMember& member : pack.members())
        if (member.error) {
            reportFailure(context.err, member.file.path, member.error->what());
            ++failures;
        }
    return pack;
}

std::optional<PackRun> startPackRun(const CommandContext& context, const Arguments& arguments) {
    PackRun run;
    run.dictionaryFile = dictionaryPath(context, arguments);
    if (!loadProgramFiles(context, run.dictionaryFile, run.dictionary, run.dictionaryFormat, run.symbols))
        return std::nullopt;
    run.pack = readPaths(context, arguments, run.symbols, run.failures);
    return run;
}

} // namespace ini::cli
