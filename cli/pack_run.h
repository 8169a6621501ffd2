#pragma once

#include <memory>
#include <string>

#include "command.h"
#include "dictionary/dictionary.h"
#include "pack/language_pack.h"
#include "symbols/symbol_table.h"
#include "terminal_progress.h"

namespace ini::cli {

// The options every pack command shares.
inline constexpr OptionSpec dictionaryOption{"--dictionary", "FILE",
                                             "the dictionary (default: database.ini beside the program)"};
inline constexpr OptionSpec recursiveOption{"--recursive", "", "take the sub-folders of a folder too"};

// The dictionary a command works with: --dictionary or database.ini in the program's folder.
std::string dictionaryPath(const CommandContext& context, const Arguments& arguments);

// The dictionary as the window holds it once a file is open (sorted; empty
// when the file does not exist) and the symbol table (translation.ini of the
// program's folder when it exists). A file that cannot be read is reported on
// err, and false returned.
bool loadProgramFiles(const CommandContext& context, Dictionary& dictionary, SymbolTable& symbols);

// The language files path names (listPack). A path that does not exist or
// cannot be read, and a folder that holds none, is reported on err (with the
// sub-folders a folder has when they were not asked for) and counted in
// failures.
std::vector<PackFile> listReported(const CommandContext& context, const std::string& path, bool recursive,
                                   std::size_t& failures, bool withTranslatedCopies = false);

// Every file the paths name, read (with its progress, when given); each path
// listReported reports, and each file that cannot be read, is reported on err
// and counted in failures.
LanguagePack readPaths(const CommandContext& context, const Arguments& arguments, const SymbolTable& symbols,
                       std::size_t& failures, TerminalProgress* progress = nullptr);

// What every pack command starts from: its dictionary and symbol table, and
// every file its paths name, read, with the failures so far reported.
struct PackRun {
    explicit PackRun(std::string dictionaryFile) : dictionary(std::move(dictionaryFile)) {}
    Dictionary dictionary;
    SymbolTable symbols;
    LanguagePack pack;
    std::size_t failures = 0;
};
// What the command does with its dictionary: a command that reads or changes
// it fails on a dictionary named with --dictionary that does not exist (the
// default one starts empty, as in the window); learning creates it.
enum class DictionaryUse { Read, Change, Learn };
// Nothing when the dictionary or the symbol table cannot be read (reported).
// A command that changes the dictionary holds its files first, waiting for
// another run that holds them; one that still does is reported the same way.
std::unique_ptr<PackRun> startPackRun(const CommandContext& context, const Arguments& arguments,
                                      DictionaryUse use = DictionaryUse::Read, TerminalProgress* progress = nullptr);

} // namespace ini::cli
