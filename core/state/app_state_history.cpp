#include "state/app_state.h"

#include "dictionary/key_index.h"

namespace ini {

AppState::RecordedStep::RecordedStep(AppState& state, std::string name) : state_(state) {
    state_.history_.begin(std::move(name), state_.marks());
    // The record tells the step what it changes once sourceRecord() hands it out.
    if (state_.stepDepth_++ == 0) {
        state_.stepStartId_ = state_.history_.stateId();
        state_.openSourceStep_ = {};
    }
}

AppState::RecordedStep::~RecordedStep() {
    // Also when the command failed: what it did before the failure stays done, as one step.
    state_.history_.end(state_.marks());
    if (--state_.stepDepth_ == 0)
        state_.closeSourceStep();
}

void AppState::closeSourceStep() {
    if (sources_.isRead())
        sources_.record().setJournal(nullptr);
    // The history kept the step when it names a new state.
    const std::uint64_t id = history_.stateId();
    if (id != stepStartId_ && (!openSourceStep_.changes.empty() || openSourceStep_.cleared))
        sourceSteps_[id] = std::move(openSourceStep_);
    openSourceStep_ = {};
    // Steps the history let go (beyond its depth, or redo given up for a new
    // step) can be undone no more.
    std::erase_if(sourceSteps_, [this](const auto& step) { return !history_.holdsStep(step.first); });
}

void AppState::undoSources(std::uint64_t stateId) {
    const auto step = sourceSteps_.find(stateId);
    if (step == sourceSteps_.end())
        return;
    SourceRecord& record = sourceRecord();
    step->second.changes.backwards(
        [&](std::string_view key, std::optional<std::string_view> before) { record.restore(key, before); });
    if (step->second.cleared)
        sources_.swapRecord(*step->second.cleared);
}

void AppState::redoSources(std::uint64_t stateId) {
    const auto step = sourceSteps_.find(stateId);
    if (step == sourceSteps_.end())
        return;
    if (step->second.cleared)
        sources_.swapRecord(*step->second.cleared);
    SourceRecord& record = sourceRecord();
    step->second.changes.forwards(
        [&](std::string_view key, std::optional<std::string_view> after) { record.restore(key, after); });
}

EditMarks AppState::marks() const {
    return {listBox3Selection_, edit1_, edit2_};
}

void AppState::Undo() {
    if (!history_.canUndo())
        return;
    const std::uint64_t undone = history_.stateId();
    EditMarks marks = history_.undo();
    undoSources(undone);
    showMarks(std::move(marks));
}

void AppState::Redo() {
    if (!history_.canRedo())
        return;
    EditMarks marks = history_.redo();
    redoSources(history_.stateId());
    showMarks(std::move(marks));
}

void AppState::showMarks(EditMarks marks) {
    // The comparison of porownajzbaza without its sort: undoing the step that
    // first sorted the dictionary gives back its order from the file.
    listBox2_.assign(unknownEntries(listBox1_, dictionaryIndex()));
    RefreshCounters();
    rebuildSearchHits();
    edit1_ = std::move(marks.key);
    edit2_ = std::move(marks.value);
    setListBox3Selection(marks.selection);
}

} // namespace ini
