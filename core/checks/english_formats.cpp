#include "checks/english_formats.h"

#include "entry/plural_forms.h"

#include <absl/hash/hash.h>

#include <algorithm>

namespace ini {

std::size_t EnglishFormats::KeyHash::operator()(std::string_view key) const {
    return absl::Hash<std::string_view>{}(key);
}

EnglishFormats::EnglishFormats()
    : keys_(std::make_unique<Keys>()), numbers_(0, KeyHash{keys_.get()}, KeyEqual{keys_.get()}),
      formats_(0, KeyHash{keys_.get()}, KeyEqual{keys_.get()}) {}

std::optional<std::uint32_t> EnglishFormats::numberOf(std::string_view key) const {
    const auto found = numbers_.find(key);
    return found == numbers_.end() ? std::nullopt : std::optional<std::uint32_t>(*found);
}

void EnglishFormats::add(std::string_view key, std::string_view value) {
    const auto number = static_cast<std::uint32_t>(keys_->starts.size() - 1);
    keys_->text += key;
    keys_->starts.push_back(keys_->text.size());
    if (value.find('%') != std::string_view::npos)
        added_.emplace_back(number, value);
}

void EnglishFormats::finish() {
    // The table is built only now that the number of keys is known: growing
    // it string by string hashed every key again at each step.
    Keys& keys = *keys_;
    keys.text.shrink_to_fit();
    keys.starts.shrink_to_fit();
    const auto strings = static_cast<std::uint32_t>(keys.starts.size() - 1);
    numbers_.reserve(strings);
    std::vector<std::uint32_t> members; // the plural forms and the keys with an English holding a '%'
    auto format = added_.begin();
    for (std::uint32_t i = 0; i < strings; ++i) {
        const auto [first, added] = numbers_.insert(i);
        const bool holdsFormat = format != added_.end() && format->first == i;
        // The last of equal keys is the one Joomla keeps.
        if (holdsFormat) {
            formats_[*first] = std::move(format->second);
            members.push_back(*first);
            ++format;
        } else if (!added && !formats_.empty()) {
            formats_.erase(*first);
        }
        if (added && !pluralStem(keys.at(i)).empty())
            members.push_back(i);
    }
    decltype(added_)().swap(added_);
    // Each member once, with the English Joomla keeps, in the order the keys came.
    std::sort(members.begin(), members.end());
    members.erase(std::unique(members.begin(), members.end()), members.end());
    for (const std::uint32_t number : members) {
        const auto kept = formats_.find(number);
        families_.add(keys.at(number), kept == formats_.end() ? std::string_view{} : std::string_view(kept->second));
    }
}

std::optional<std::string_view> EnglishFormats::englishOf(std::string_view key) const {
    const std::optional<std::uint32_t> number = numberOf(key);
    if (!number)
        return std::nullopt;
    const auto format = formats_.find(*number);
    return format == formats_.end() ? std::string_view{} : std::string_view(format->second);
}

bool EnglishFormats::holdsFormat(std::string_view key) const {
    return !formats_.empty() && formats_.contains(key);
}

} // namespace ini
