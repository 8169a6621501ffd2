/*
 * Prepares what the pack commands share: the dictionary, the symbol table and the language files
 * named on the command line. startPackRun drives the rest: it checks and holds the dictionary,
 * loads the program's files, then reads the paths. Trouble with the dictionary or symbol table
 * ends the run with a null pointer, whereas trouble with a language file is only reported and
 * counted, so the command can go on with the others.
 */
#include "pack_run.h"

#include <filesystem>

#include "diagnostics.h"
#include "io/file_system.h"

namespace ini::cli {

std::string dictionaryPath(const CommandContext& context, const Arguments& arguments) {
    return arguments.value("--dictionary", context.programDir + "database.ini");
}

bool loadProgramFiles(const CommandContext& context, Dictionary& dictionary, SymbolTable& symbols) {
    // Follows the file being loaded, so the handler names the right one: the dictionary first,
    // translation.ini once that is loaded.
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

namespace {

bool hasSubFolders(const std::string& folder) {
    std::error_code error;
    // The error_code overloads keep this from throwing on a folder that cannot be read; the loop
    // ends and the answer is false, which only drops the hint about --recursive.
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        if (it->is_directory(error))
            return true;
    return false;
}

} // namespace

std::vector<PackFile> listReported(const CommandContext& context, const std::string& path, bool recursive,
                                   std::size_t& failures, bool withTranslatedCopies) {
    try {
        std::vector<PackFile> files = listPack(path, recursive, withTranslatedCopies);
        if (files.empty()) {
            reportFailure(context.err, path,
                          !recursive && hasSubFolders(path)
                              ? "no language files (*.ini); add " + std::string(recursiveOption.name) +
                                    " to take its sub-folders"
                              : std::string("no language files (*.ini)"));
            ++failures;
        }
        return files;
    } catch (const UnreadableFolder& error) {
        // Names the folder that failed, which can be one below path.
        reportFailure(context.err, error.folder(), error.what());
    } catch (const FileError& error) {
        reportFailure(context.err, path, error.what());
    }
    // Both handlers fall through to here, so a path that cannot be listed counts as one failure
    // and gives no files.
    ++failures;
    return {};
}

LanguagePack readPaths(const CommandContext& context, const Arguments& arguments, const SymbolTable& symbols,
                       std::size_t& failures, TerminalProgress* progress) {
    std::vector<PackFile> files;
    for (const std::string& path : arguments.paths) {
        std::vector<PackFile> listed = listReported(context, path, arguments.has(recursiveOption.name), failures);
        // Files keep the order of the paths, and a path given twice is listed twice.
        files.insert(files.end(), std::make_move_iterator(listed.begin()), std::make_move_iterator(listed.end()));
    }
    LanguagePack pack =
        LanguagePack::read(std::move(files), symbols, progress ? progress->step("reading") : PackProgress{});
    // Takes the progress line away first, or the messages below would be written onto it.
    if (progress)
        progress->clear();
    for (const PackMember& member : pack.members())
        if (member.error) {
            reportFailure(context.err, member.file.path, member.error->what());
            ++failures;
        }
    return pack;
}

std::unique_ptr<PackRun> startPackRun(const CommandContext& context, const Arguments& arguments, DictionaryUse use,
                                      TerminalProgress* progress) {
    auto run = std::make_unique<PackRun>(dictionaryPath(context, arguments));
    // A missing default dictionary passes, and so does any missing one when learning, which is to
    // create it.
    if (use != DictionaryUse::Learn && arguments.values.contains(dictionaryOption.name) &&
        isMissing(run->dictionary.path())) {
        reportFailure(context.err, run->dictionary.path(), fileErrorMessage(2));
        return nullptr;
    }
    // Held before the load: otherwise another run could save between this load and our save, and
    // its changes would be overwritten.
    if (use != DictionaryUse::Read) {
        try {
            run->dictionary.holdFiles();
        } catch (const FileError& error) {
            reportFailure(context.err, run->dictionary.path(), error.what());
            return nullptr;
        }
    }
    if (!loadProgramFiles(context, run->dictionary, run->symbols))
        return nullptr;
    run->pack = readPaths(context, arguments, run->symbols, run->failures, progress);
    return run;
}

} // namespace ini::cli
