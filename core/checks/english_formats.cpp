#include "checks/english_formats.h"

namespace ini {

void EnglishFormats::add(std::string_view key, std::string_view value) {
    Added added{text_.size(), key.size(), 0, 0};
    text_.insert(text_.end(), key.begin(), key.end());
    if (value.find('%') != std::string_view::npos) {
        added.valueAt = text_.size();
        added.valueLength = value.size();
        text_.insert(text_.end(), value.begin(), value.end());
    }
    added_.push_back(added);
}

void EnglishFormats::finish() {
    // The views are taken only now that the text no longer moves.
    const std::string_view text(text_.data(), text_.size());
    keys_.reserve(added_.size());
    for (const Added& added : added_) {
        const std::string_view key = text.substr(added.keyAt, added.keyLength);
        const std::string_view value = text.substr(added.valueAt, added.valueLength);
        keys_.insert(key);
        if (value.empty())
            formats_.erase(key);
        else
            formats_[key] = value;
        families_.add(key, value);
    }
    added_ = {};
}

std::optional<std::string_view> EnglishFormats::englishOf(std::string_view key) const {
    if (!keys_.contains(key))
        return std::nullopt;
    const auto found = formats_.find(key);
    return found == formats_.end() ? std::string_view{} : found->second;
}

} // namespace ini
