#include "dictionary/record_table.h"

#include <stdexcept>

namespace ini {

std::size_t RecordTable::slotsFor(std::size_t records) {
    std::size_t slots = 16;
    while (slots * 3 < records * 4)
        slots *= 2;
    return slots;
}

void RecordTable::reserve(std::size_t records) {
    if (const std::size_t slots = slotsFor(records); slots > slots_.size())
        rebuild(slots);
}

void RecordTable::clear() {
    slots_.clear();
    used_ = 0;
    live_ = 0;
}

std::size_t RecordTable::slotOf(std::string_view key, std::size_t hash) const {
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t at = hash & mask;; at = (at + 1) & mask)
        if (slots_[at].key == nullptr || slots_[at].keyView() == key)
            return at;
}

std::optional<std::string_view> RecordTable::found(std::string_view key, std::size_t hash) const {
    if (slots_.empty() || key.empty())
        return std::nullopt;
    const Slot& slot = slots_[slotOf(key, hash)];
    if (slot.key == nullptr || slot.erased())
        return std::nullopt;
    return std::string_view(slot.english, slot.englishLength);
}

std::optional<std::string_view> RecordTable::find(std::string_view key) const {
    return found(key, hashOf(key));
}

std::string_view RecordTable::set(std::string_view key, std::string_view english) {
    if (key.empty())
        return key;
    if (key.size() >= erasedMark || english.size() >= erasedMark)
        throw std::length_error("a record of sources longer than 2 GB");
    // Growing purges the erased records too.
    if ((used_ + 1) * 4 > slots_.size() * 3)
        rebuild(slotsFor(live_ + 1));
    Slot& slot = slots_[slotOf(key, hashOf(key))];
    if (slot.key == nullptr) {
        slot.key = key.data();
        slot.keyLength = static_cast<std::uint32_t>(key.size());
        ++used_;
        ++live_;
    } else if (slot.erased()) {
        ++live_;
    }
    slot.english = english.data();
    slot.englishLength = static_cast<std::uint32_t>(english.size());
    return slot.keyView();
}

std::optional<std::string_view> RecordTable::erase(std::string_view key) {
    if (slots_.empty() || key.empty())
        return std::nullopt;
    Slot& slot = slots_[slotOf(key, hashOf(key))];
    if (slot.key == nullptr || slot.erased())
        return std::nullopt;
    // The key stays in its slot, so the keys placed after it are still found.
    slot.englishLength |= erasedMark;
    --live_;
    return slot.keyView();
}

void RecordTable::rebuild(std::size_t slots) {
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(slots, Slot{});
    used_ = 0;
    for (const Slot& slot : old) {
        if (slot.key == nullptr || slot.erased())
            continue;
        slots_[slotOf(slot.keyView(), hashOf(slot.keyView()))] = slot;
        ++used_;
    }
    live_ = used_;
}

} // namespace ini
