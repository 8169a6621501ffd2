/*
 * Keeps each record as a key pointer and two packed numbers, from which its views are rebuilt on
 * demand. Those views point into the callers' texts, so one returned by set or erase outlasts the
 * record it came from. Empty keys never enter the table.
 */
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

std::optional<std::string_view> RecordTable::set(std::string_view key, std::string_view english) {
    if (key.empty())
        return std::nullopt;
    // In KEY="English" the gap is 2. An English before the key's end wraps to a huge number, which
    // the same test refuses.
    const std::size_t gap = static_cast<std::size_t>(english.data() - (key.data() + key.size()));
    if (gap > 3)
        throw std::logic_error("a recorded English held apart from its key");
    constexpr std::size_t longest = std::numeric_limits<std::uint32_t>::max() >> 2;
    if (key.size() > longest || english.size() > longest)
        throw std::length_error("a record of sources longer than 1 GB");
    // Five bytes at gap 2 pack to 22; englishView reads back 22 & 3 = 2 and 22 >> 2 = 5.
    const auto packed = static_cast<std::uint32_t>(english.size() << 2 | gap);
    bool inserted = false;
    const auto record = records_.lazy_emplace(key, [&](const auto& construct) {
        inserted = true;
        construct(Record{key.data(), static_cast<std::uint32_t>(key.size()), packed});
    });
    if (inserted)
        return std::nullopt;
    // Read before the fields change, since the view is computed from them.
    const std::string_view before = record->englishView();
    record->key = key.data();
    record->english = packed;
    return before;
}

std::size_t RecordTable::countWithin(std::string_view text) const {
    const auto within = [&](const Record& record) {
        return record.key >= text.data() && record.key < text.data() + text.size();
    };
    return static_cast<std::size_t>(std::count_if(records_.begin(), records_.end(), within));
}

std::optional<std::string_view> RecordTable::erase(std::string_view key) {
    if (key.empty())
        return std::nullopt;
    const auto found = records_.find(key);
    if (found == records_.end())
        return std::nullopt;
    // Taken first: erasing ends the record, not the text.
    const std::string_view held = found->keyView();
    records_.erase(found);
    return held;
}

} // namespace ini
