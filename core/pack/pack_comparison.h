#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "checks/check_names.h"
#include "io/file_error.h"
#include "pack/language_pack.h"

// How far a folder of translations is from a pack of English files, file by
// file, counted as check --against counts it.
namespace ini {

// The English name a translated file pairs with: "sub/translated__NAME", a
// copy "save as:" wrote, pairs with "sub/NAME"; any other name with itself.
std::string copySourceName(const std::string& relativeName);
// The name by which an English file and its translation pair: copySourceName
// without the language tag that older packs put before a file's name
// ("en-GB.com_content.ini" and "pl-PL.com_content.ini" are both
// "com_content.ini").
std::string pairingName(const std::string& relativeName);

struct FileCompletion {
    std::string translatedPath;     // empty when no file of the folder pairs with the English
    std::optional<FileError> error; // the English or the translation could not be read
    bool refused = false;           // Joomla refuses the translation
    std::size_t missing = 0;
    std::size_t obsolete = 0;
    std::size_t unchanged = 0;
};

// For each member of the pack, in order, its translation in folder (the file
// of the same relative name, else its copy "translated__NAME") checked
// against it. Throws FileError when the folder cannot be listed.
std::vector<FileCompletion> compareWithFolder(const LanguagePack& pack, const std::string& folder,
                                              const CheckSelection& checks = {});

} // namespace ini
