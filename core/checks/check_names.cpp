/*
 * Holds the one table that ties each check to its printed name, its help text and whether it runs
 * by default. Names are found from checks by position and checks from names by search, and a
 * default CheckSelection takes its switches from the same table.
 */
#include "checks/check_names.h"

#include <algorithm>
#include <array>

namespace ini {

namespace {

// The rows must stand in the order of the Check enum, because checkName uses the enum value as the
// index. The assert below compares only the number of rows, so a swapped pair would compile and
// print wrong names.
constexpr std::array infos = {
    CheckInfo{Check::Refused, "refused", "Joomla 5 refuses the whole file (error)", true},
    CheckInfo{Check::Duplicate, "duplicate", "a key given again: the last one wins", true},
    CheckInfo{Check::Placeholders, "placeholders", "sprintf stops the page (error) or a value of the English is lost",
              true},
    CheckInfo{Check::Tags, "tags", "the HTML tags differ from the English", true},
    CheckInfo{Check::Missing, "missing", "a key of the English that the translation lacks", true},
    CheckInfo{Check::Obsolete, "obsolete", "a key that the English no longer has", true},
    CheckInfo{Check::Unchanged, "unchanged", "a translation still equal to its English", true},
    CheckInfo{Check::MissingFile, "missing-file", "an English file with no translation", true},
    CheckInfo{Check::ObsoleteFile, "obsolete-file", "a translated file with no English file", true},
    CheckInfo{Check::Review, "review", "the dictionary's translation was made from another English", true},
    CheckInfo{Check::Consistency, "consistency",
              "one English translated two ways within the pack (off unless asked for)", false},
};
static_assert(infos.size() == static_cast<std::size_t>(Check::Count));

} // namespace

std::span<const CheckInfo> checkInfos() {
    return infos;
}

std::string_view checkName(Check check) {
    return infos[static_cast<std::size_t>(check)].name;
}

std::optional<Check> checkNamed(std::string_view name) {
    // The match is exact, case included; an unknown name gives nothing, which leaves the reply to
    // the caller.
    const auto found =
        std::find_if(infos.begin(), infos.end(), [&](const CheckInfo& info) { return info.name == name; });
    if (found == infos.end())
        return std::nullopt;
    return found->check;
}

CheckSelection::CheckSelection() {
    for (const CheckInfo& info : infos)
        set(info.check, info.onByDefault);
}

CheckSelection CheckSelection::only(std::initializer_list<Check> checks) {
    CheckSelection selection;
    // The constructor has already switched on the defaults. Without the reset,
    // only({Check::Consistency}) would hold all eleven checks instead of one.
    selection.on_.reset();
    for (const Check check : checks)
        selection.set(check, true);
    return selection;
}

} // namespace ini
