#include "state/app_state.h"

#include "dictionary/key_index.h"

namespace ini {

AppState::RecordedStep::RecordedStep(AppState& state, std::string name) : state_(state) {
    state_.dictionary_.beginStep(std::move(name), state_.marks());
}

AppState::RecordedStep::~RecordedStep() {
    state_.dictionary_.endStep(state_.marks());
}

EditMarks AppState::marks() const {
    return {listBox3Selection_, edit1_, edit2_};
}

void AppState::Undo() {
    if (dictionary_.history().canUndo())
        showMarks(dictionary_.undo());
}

void AppState::Redo() {
    if (dictionary_.history().canRedo())
        showMarks(dictionary_.redo());
}

void AppState::showMarks(EditMarks marks) {
    // The comparison of porownajzbaza without its sort: undoing the step that
    // first sorted the dictionary gives back its order from the file.
    listBox2_.assign(unknownEntries(listBox1_, dictionary_.index()));
    RefreshCounters();
    rebuildSearchHits();
    edit1_ = std::move(marks.key);
    edit2_ = std::move(marks.value);
    setListBox3Selection(marks.selection);
}

} // namespace ini
