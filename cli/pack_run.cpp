#include "pack_run.h"

#include <filesystem>

#include "io/file_system.h"

#include "diagnostics.h"
#include "dictionary/dictionary_file.h"

namespace ini::cli {

std::string dictionaryPath(const CommandContext& context, const Arguments& arguments) {
    return arguments.value("--dictionary", context.programDir + "database.ini");
}

bool loadProgramFiles(const CommandContext& context, const std::string& dictionaryFile, EntryList& dictionary,
                      SymbolTable& symbols) {
    std::string path = dictionaryFile;
    try {
        if (!isMissing(path))
            dictionary.assign(loadDictionaryFile(path));
        dictionary.setSorted();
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
        reportFailure(context.err, error.folder(), error.what());
    } catch (const FileError& error) {
        reportFailure(context.err, path, error.what());
    }
    ++failures;
    return {};
}

LanguagePack readPaths(const CommandContext& context, const Arguments& arguments, const SymbolTable& symbols,
                       std::size_t& failures, TerminalProgress* progress) {
    std::vector<PackFile> files;
    for (const std::string& path : arguments.paths) {
        std::vector<PackFile> listed = listReported(context, path, arguments.has(recursiveOption.name), failures);
        files.insert(files.end(), std::make_move_iterator(listed.begin()), std::make_move_iterator(listed.end()));
    }
    LanguagePack pack =
        LanguagePack::read(std::move(files), symbols, progress ? progress->step("reading") : PackProgress{});
    if (progress)
        progress->clear();
    for (const PackMember& member : pack.members())
        if (member.error) {
            reportFailure(context.err, member.file.path, member.error->what());
            ++failures;
        }
    return pack;
}

std::optional<PackRun> startPackRun(const CommandContext& context, const Arguments& arguments, DictionaryUse use,
                                    TerminalProgress* progress) {
    PackRun run;
    run.dictionaryFile = dictionaryPath(context, arguments);
    run.newDictionary = isMissing(run.dictionaryFile);
    if (run.newDictionary && use == DictionaryUse::Read && arguments.values.contains(dictionaryOption.name)) {
        reportFailure(context.err, run.dictionaryFile, fileErrorMessage(2));
        return std::nullopt;
    }
    if (!loadProgramFiles(context, run.dictionaryFile, run.dictionary, run.symbols))
        return std::nullopt;
    run.pack = readPaths(context, arguments, run.symbols, run.failures, progress);
    return run;
}

} // namespace ini::cli
