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
    std::optional<std::uint32_t> number = numberOf(key);
    if (!number) {
        number = static_cast<std::uint32_t>(numbers_.size());
        keys_->text += key;
        keys_->starts.push_back(keys_->text.size());
        numbers_.insert(*number);
        if (!pluralStem(key).empty())
            pluralForms_.push_back(*number);
    }
    // The last of equal keys is the one Joomla keeps.
    if (value.find('%') != std::string_view::npos)
        formats_[*number] = std::string(value);
    else if (!formats_.empty())
        formats_.erase(*number);
}

void EnglishFormats::finish() {
    keys_->text.shrink_to_fit();
    keys_->starts.shrink_to_fit();
    // Only the plural forms and the English holding a '%' make families; each
    // key once, with the English Joomla keeps, in the order the keys came.
    std::vector<std::uint32_t> members = pluralForms_;
    for (const auto& [number, english] : formats_)
        members.push_back(number);
    std::sort(members.begin(), members.end());
    members.erase(std::unique(members.begin(), members.end()), members.end());
    for (const std::uint32_t number : members) {
        const auto format = formats_.find(number);
        families_.add(keys_->at(number), format == formats_.end() ? std::string_view{} : format->second);
    }
    pluralForms_ = {};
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
