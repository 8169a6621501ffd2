#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "entry/line_store.h"

namespace ini {

class SymbolTable;
struct JoomlaString;

// Why Joomla 5 would load none of a file: the line it stops at (from 1) and
// the reason, in a translator's words.
struct FileRefusal {
    std::size_t line = 0;
    std::string reason;
};

// "line N: reason".
std::string refusalText(const FileRefusal& refusal);

// The entries read from a language file, in file order, and what could not be
// held in Windows-1250. The entries lie in blocks, not a string each: a file
// of a million entries read into strings took a million allocations, then a
// copy into the list's blocks.
struct LanguageFileContent {
    LineStore entries;
    // The line of the file (from 1) that each entry was read from.
    std::vector<std::size_t> lineNumbers;
    // Entries that still hold a character Windows-1250 lacks, and the keys of
    // the first few of them (at most unencodableKeysShown).
    std::size_t unencodableEntries = 0;
    std::vector<std::string> unencodableKeys;
    static constexpr std::size_t unencodableKeysShown = 5;
    // Set when Joomla 5 would not load the file (one without strings loads
    // nothing, but is not refused for it).
    std::optional<FileRefusal> refusal;
};

// One line of a language file as an entry: its key and value as Joomla 5
// reads them (joomla_reader), substitution, then every remaining UTF-8
// character the code page holds narrowed to its byte. An escaped quote stays
// as the file spells it; a value that starts and ends with a quote of its own
// keeps them inside one more pair, as the writer needs it. A key with an empty
// value gives "KEY=". Empty when the line yields no entry; the first entry
// when it yields two (a value that starts with a NUL ends there, and the rest
// of the line is read again).
// Sets holdsUnencodable when a character outside Windows-1250 is left.
std::string readLanguageLine(std::string_view line, const SymbolTable& table, bool& holdsUnencodable);

// The entries of a whole file's bytes, as Joomla 5 reads the file (a leading
// byte-order mark dropped; LF, CR LF and a lone CR end lines). Where Joomla
// would refuse the file, each line is read on its own instead. Each string
// of the whole file's reading (up to where Joomla stops) is also handed to
// alsoEach, when given, as Joomla reads it.
LanguageFileContent readLanguageText(std::string_view bytes, const SymbolTable& table,
                                     const std::function<void(const JoomlaString&)>& alsoEach = {});

// Reads the file at path; throws FileError.
LanguageFileContent wczytajzpliku(const std::string& path, const SymbolTable& table,
                                  const std::function<void(const JoomlaString&)>& alsoEach = {});

// The message shown after a load whose entries hold characters the code page
// lacks (UTF-8 text), or empty when there were none.
std::string unencodableWarning(const LanguageFileContent& content);

} // namespace ini
