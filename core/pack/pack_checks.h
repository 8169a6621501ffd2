#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "checks/check_names.h"
#include "dictionary/dictionary_view.h"
#include "entry/entry_list.h"
#include "pack/language_pack.h"

// The checks of a pack: for each file, the dictionary's translations of its
// entries against their English, as the translated copy would hold them.
namespace ini {

// The findings of a file, by check, so that a choice of checks counts only its own.
struct PackCheckCounts {
    std::array<std::size_t, static_cast<std::size_t>(Check::Count)> errorsOf{};
    std::array<std::size_t, static_cast<std::size_t>(Check::Count)> warningsOf{};

    std::size_t errors(const CheckSelection& checks = {}) const;
    std::size_t warnings(const CheckSelection& checks = {}) const;
};

PackCheckCounts checkMember(const PackMember& member, const DictionaryView& dictionary);
// checkMember of every file of the pack, and the dictionary's translations of
// one English two ways within it.
std::vector<PackCheckCounts> checkPackMembers(const LanguagePack& pack, const DictionaryView& dictionary);

// The message after saving the pack when some of its files have errors, empty
// when none has (UTF-8 file names).
std::string packErrorsText(const LanguagePack& pack, const std::vector<PackCheckCounts>& counts);

} // namespace ini
