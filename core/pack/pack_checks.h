#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "checks/check_names.h"
#include "dictionary/dictionary_view.h"
#include "dictionary/file_translations.h"
#include "entry/entry_list.h"
#include "pack/language_pack.h"

// The checks of a pack: for each file, the translations of its entries (its
// own among files, or the dictionary's) against their English, as the
// translated copy would hold them.
namespace ini {

// The findings of a file, by check, so that a choice of checks counts only its own.
struct PackCheckCounts {
    std::array<std::size_t, static_cast<std::size_t>(Check::Count)> errorsOf{};
    std::array<std::size_t, static_cast<std::size_t>(Check::Count)> warningsOf{};

    std::size_t errors(const CheckSelection& checks = {}) const;
    std::size_t warnings(const CheckSelection& checks = {}) const;
};

PackCheckCounts checkMember(const PackMember& member, const DictionaryView& dictionary,
                            FileTranslations::ForFile own = {});
// checkMember of every file of the pack with its own translations among
// files, and the dictionary's translations of one English two ways within it.
std::vector<PackCheckCounts> checkPackMembers(const LanguagePack& pack, const DictionaryView& dictionary,
                                              const FileTranslations& files);

// The message after saving the pack when some of its files have errors, empty
// when none has (UTF-8 file names).
std::string packErrorsText(const LanguagePack& pack, const std::vector<PackCheckCounts>& counts);

} // namespace ini
