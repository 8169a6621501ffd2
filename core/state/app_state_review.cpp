#include "state/app_state.h"

#include "entry/entry_rules.h"
#include "state/user_dialogs.h"

namespace ini {

SourceRecord& AppState::sourceRecord() {
    std::string problem;
    SourceRecord& record = dictionary_.sources(&problem);
    if (!problem.empty())
        dialogs_.message("Warning",
                         "The record of sources \"" + sourcesPath() + "\" cannot be read (" + problem +
                             "). No translation is marked for review; \"Save database\" keeps the file as \"" +
                             unreadableSourcesPath() + "\".");
    return record;
}

std::optional<std::string_view> AppState::englishInLoadedFile(std::string_view key) const {
    if (reviewRow_ >= 0 && static_cast<std::size_t>(reviewRow_) < listBox1_.size()) {
        const auto [rowKey, english] = splitEntry(listBox1_[static_cast<std::size_t>(reviewRow_)]);
        if (rowKey == key)
            return english;
    }
    std::optional<std::string_view> found;
    for (const std::string& entry : listBox1_) {
        const auto [entryKey, english] = splitEntry(entry);
        if (entryKey == key)
            found = english;
    }
    return found;
}

const std::vector<EntryState>& AppState::entryStates() {
    if (listBox1_.empty()) {
        states_.clear();
        statesRevisions_.reset();
        return states_;
    }
    const KeyIndex& index = dictionary_.index();
    const SourceRecord& record = sourceRecord();
    const std::array<std::uint64_t, 3> revisions = {listBox1_.revision(), dictionary_.lines().revision(),
                                                    record.revision()};
    if (statesRevisions_ != revisions) {
        states_ = ini::entryStates(listBox1_, index, record);
        statesRevisions_ = revisions;
    }
    return states_;
}

StateCounts AppState::stateCounts() {
    return countStates(entryStates());
}

std::optional<std::string> AppState::recordedEnglish(std::size_t row) {
    if (row >= listBox1_.size())
        return std::nullopt;
    const auto english = sourceRecord().find(entryKeyView(listBox1_[row]));
    if (!english)
        return std::nullopt;
    return std::string(*english);
}

std::optional<std::string> AppState::translationOf(std::size_t row) {
    if (row >= listBox1_.size())
        return std::nullopt;
    const long line = szukajwl3(listBox1_[row], dictionary_.index());
    if (line < 0)
        return std::nullopt;
    return entryValue(dictionary_.lines()[static_cast<std::size_t>(line)]);
}

void AppState::selectNextToReview(long row) {
    const std::vector<EntryState>& states = entryStates();
    const auto next = nextToReview(states, row);
    if (!next)
        return;
    fillFieldsFrom(listBox1_, static_cast<long>(*next));
    reviewRow_ = static_cast<long>(*next);
    if (states[*next] == EntryState::NeedsReview) {
        reviewing_ = true;
        edit2_ = translationOf(*next).value_or(std::string());
    }
}

} // namespace ini
