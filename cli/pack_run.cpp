#include "pack_run.h"

#include "diagnostics.h"

namespace ini::cli {

std::string dictionaryPath(const CommandContext& context, const Arguments& arguments) {
    return arguments.value("--dictionary", context.programDir + "database.ini");
}

bool loadProgramFiles(const CommandContext& context, Dictionary& dictionary, SymbolTable& symbols) {
    std::string path = dictionary.path();
    try {
        dictionary.load();
        dictionary.sortKeepingSaved();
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

std::unique_ptr<PackRun> startPackRun(const CommandContext& context, const Arguments& arguments) {
    auto run = std::make_unique<PackRun>(dictionaryPath(context, arguments));
    if (!loadProgramFiles(context, run->dictionary, run->symbols))
        return nullptr;
    run->pack = readPaths(context, arguments, run->symbols, run->failures);
    return run;
}

} // namespace ini::cli
