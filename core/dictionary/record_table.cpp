#include "dictionary/record_table.h"

#include <limits>
#include <stdexcept>

namespace ini {

std::optional<std::string_view> RecordTable::find(std::string_view key) const {
    if (key.empty())
        return std::nullopt;
    const auto found = records_.find(key);
    if (found == records_.end())
        return std::nullopt;
    return found->englishView();
}

void RecordTable::checkLengths(std::string_view key, std::string_view english) {
    constexpr std::size_t longest = std::numeric_limits<std::uint32_t>::max();
    if (key.size() > longest || english.size() > longest)
        throw std::length_error("a record of sources longer than 4 GB");
}

std::optional<std::string_view> RecordTable::erase(std::string_view key) {
    if (key.empty())
        return std::nullopt;
    const auto found = records_.find(key);
    if (found == records_.end())
        return std::nullopt;
    const std::string_view held = found->keyView();
    records_.erase(found);
    return held;
}

} // namespace ini
