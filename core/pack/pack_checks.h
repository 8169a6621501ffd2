#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "dictionary/dictionary_view.h"
#include "entry/entry_list.h"
#include "pack/language_pack.h"

// The checks of a pack: for each file, the dictionary's translations of its
// entries against their English, as the translated copy would hold them.
namespace ini {

struct PackCheckCounts {
    std::size_t errors = 0;
    std::size_t warnings = 0;
};

PackCheckCounts checkMember(const PackMember& member, const DictionaryView& dictionary);

// The message after saving the pack when some of its files have errors, empty
// when none has (UTF-8 file names).
std::string packErrorsText(const LanguagePack& pack, const std::vector<PackCheckCounts>& counts);

} // namespace ini
