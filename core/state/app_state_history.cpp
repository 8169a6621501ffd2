#include "state/app_state.h"

#include "dictionary/key_index.h"

namespace ini {

EditMarks AppState::marks() const {
    return {listBox3Selection_, edit1_, edit2_};
}

void AppState::undo() {
    if (dictionary_.history().canUndo())
        showMarks(dictionary_.undo());
}

void AppState::redo() {
    if (dictionary_.history().canRedo())
        showMarks(dictionary_.redo());
}

void AppState::showMarks(EditMarks marks) {
    // The comparison of porownajzbaza without its sort: undoing the step that
    // first sorted the dictionary gives back its order from the file.
    loaded_.compareWith(dictionary_);
    rebuildSearchHits();
    edit1_ = std::move(marks.key);
    edit2_ = std::move(marks.value);
    setListBox3Selection(marks.selection);
}

} // namespace ini
