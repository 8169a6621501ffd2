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

std::string_view RecordTable::set(std::string_view key, std::string_view english) {
    if (key.empty())
        return key;
    constexpr std::size_t longest = std::numeric_limits<std::uint32_t>::max();
    if (key.size() > longest || english.size() > longest)
        throw std::length_error("a record of sources longer than 4 GB");
    const auto [record, inserted] = records_.insert(Record{key.data(), static_cast<std::uint32_t>(key.size()),
                                                           static_cast<std::uint32_t>(english.size()), english.data()});
    if (!inserted) {
        record->english = english.data();
        record->englishLength = static_cast<std::uint32_t>(english.size());
    }
    return record->keyView();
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
