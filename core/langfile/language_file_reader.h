#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace ini {

class SymbolTable;

// The entries read from a language file, in file order, and what could not be
// held in Windows-1250.
struct LanguageFileContent {
    std::vector<std::string> entries;
    // The line of the file (from 1) that each entry was read from.
    std::vector<std::size_t> lineNumbers;
    // Entries that still hold a character Windows-1250 lacks, and the keys of
    // the first few of them (at most unencodableKeysShown).
    std::size_t unencodableEntries = 0;
    std::vector<std::string> unencodableKeys;
    static constexpr std::size_t unencodableKeysShown = 5;
};

// One line of a language file as an entry: comment filter, key and value,
// a trailing "; note" after the closing quote dropped, one pair of quotes
// removed, substitution, then every remaining UTF-8 character the code page
// holds narrowed to its byte. A key with an empty (or blank unquoted) value
// gives "KEY=". Empty when the line yields no entry.
// Sets holdsUnencodable when a character outside Windows-1250 is left.
std::string readLanguageLine(std::string_view line, const SymbolTable& table, bool& holdsUnencodable);

// The entries of a whole file's bytes (a leading byte-order mark dropped; LF,
// CR LF and a lone CR end lines).
LanguageFileContent readLanguageText(std::string_view bytes, const SymbolTable& table);

// Reads the file at path; throws FileError.
LanguageFileContent wczytajzpliku(const std::string& path, const SymbolTable& table);

// The message shown after a load whose entries hold characters the code page
// lacks (UTF-8 text), or empty when there were none.
std::string unencodableWarning(const LanguageFileContent& content);

} // namespace ini
