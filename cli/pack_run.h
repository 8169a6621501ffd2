#pragma once

#include <memory>
#include <string>

#include "command.h"
#include "dictionary/dictionary.h"
#include "pack/language_pack.h"
#include "symbols/symbol_table.h"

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

// Every file the paths name, read; each path that does not exist or cannot be
// read, and each file that cannot, is reported on err and counted in failures.
LanguagePack readPaths(const CommandContext& context, const Arguments& arguments, const SymbolTable& symbols,
                       std::size_t& failures);

// What every pack command starts from: its dictionary and symbol table, and
// every file its paths name, read, with the failures so far reported.
struct PackRun {
    explicit PackRun(std::string dictionaryFile) : dictionary(std::move(dictionaryFile)) {}
    Dictionary dictionary;
    SymbolTable symbols;
    LanguagePack pack;
    std::size_t failures = 0;
};
// Nothing when the dictionary or the symbol table cannot be read (reported).
std::unique_ptr<PackRun> startPackRun(const CommandContext& context, const Arguments& arguments);

} // namespace ini::cli
