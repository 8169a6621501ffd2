#include "state/app_state.h"

#include <exception>
#include <functional>

#include "dictionary/dictionary_editing.h"
#include "encoding/list_text.h"
#include "entry/entry_rules.h"
#include "state/app_shell.h"
#include "state/user_dialogs.h"

namespace ini {

template <class List> void AppState::fillFieldsFrom(const List& list, long row) {
    edit1_.clear();
    edit2_.clear();
    reviewRow_ = -1;
    reviewing_ = false;
    if (row < 0 || static_cast<std::size_t>(row) >= list.size())
        return;
    const auto& entry = list[static_cast<std::size_t>(row)];
    edit1_ = loadedEntryKey(entry);
    edit2_ = lewyprawy('p', entry);
}

// Selecting from "All words:" is also how review and the pane beside fill the fields.
template void AppState::fillFieldsFrom(const EntryList& list, long row);

void AppState::selectEntry(long row) {
    fillFieldsFrom(loaded_.entries(), row);
}

void AppState::selectUnknownEntry(long row) {
    fillFieldsFrom(loaded_.unknown(), row);
}

void AppState::setCheckBox1(bool checked) {
    checkBox1_ = checked;
}

void AppState::addOneWord() {
    // A blank key adds nothing: no list changes, and nothing is said.
    if (pusty(edit1_))
        return;
    const auto step = recordStep("Add One Word to database");
    // The translator has just reviewed the translation: it goes in whatever the policy.
    const MergePolicy policy = reviewing_ ? MergePolicy::Replace : mergePolicy(checkBox1_, checkBox2_);
    SourceRecord& record = sourceRecord();
    if (dodajdolistboxa(edit1_, edit2_, dictionary_, policy, std::bind_front(&AppState::askReplace, this))) {
        if (const auto english = loaded_.englishOf(edit1_, reviewRow_)) {
            record.set(edit1_, *english);
            // The record now holds the English this file has: an English of
            // the file's own would go on flagging the entry for review.
            dictionary_.fileTranslations().eraseEnglish(loaded_.place(), edit1_);
        } else {
            record.erase(edit1_);
        }
        reviewing_ = false;
    }
    porownajzbaza();
}

template <class Words> void AppState::addWithPolicy(const Words& words) {
    SourceRecord& record = sourceRecord();
    // The words that went in are recorded together once the walk ends (or a
    // question fails), as setting them one by one in the walk would, while
    // their lines are merged into the dictionary.
    std::vector<std::size_t> wentIn;
    addAllEntries(
        words, dictionary_, mergePolicy(checkBox1_, checkBox2_), std::bind_front(&AppState::askReplace, this),
        [&](std::size_t word, bool) { wentIn.push_back(word); },
        [&] { record.setEach(wentIn.size(), [&](std::size_t i) { return splitEntry(words[wentIn[i]]); }); });
    porownajzbaza();
}

void AppState::addAllWords() {
    const auto step = recordStep("Add All Words To Database As New Dictionary");
    addWithPolicy(loaded_.entries());
}

void AppState::addUnknownWords() {
    const auto step = recordStep("Add All Unknown Words To Database");
    // The walk leaves the list alone: it is rebuilt only once the walk is done.
    addWithPolicy(loaded_.unknown());
}

bool AppState::askReplace(const std::string& key, const std::string& oldValue, const std::string& newValue) {
    const bool yes = dialogs_.confirm(listTextToUtf8(replaceQuestionText(key, oldValue, newValue)));
    // Closing the dialog activates the main window again, and activation
    // reloads the symbol table. A reload that fails is the table's own
    // trouble: the answer stands and the add goes on.
    try {
        reloadChangedSymbolTable();
    } catch (const std::exception& failure) { // FileError among them
        dialogs_.error(standardErrorText(failure.what()));
    }
    return yes;
}

void AppState::setListBox3Selection(long row) {
    if (row < 0 || static_cast<std::size_t>(row) >= dictionary_.lines().size()) {
        listBox3Selection_ = -1;
        selectionAnchor_ = {};
        return;
    }
    listBox3Selection_ = row;
    selectionAnchor_ = LineAnchor(dictionary_.lines(), static_cast<std::size_t>(row));
}

void AppState::followSelection() {
    if (listBox3Selection_ < 0)
        return;
    listBox3Selection_ = selectionAnchor_.follow(dictionary_.lines());
    if (listBox3Selection_ < 0)
        selectionAnchor_ = {};
}

void AppState::deleteSelected() {
    const auto step = recordStep("Delete Selected");
    followSelection();
    if (listBox3Selection_ >= 0) {
        const auto pos = static_cast<std::size_t>(listBox3Selection_);
        sourceRecord().erase(splitEntry(dictionary_.lines()[pos]).key);
        dictionary_.lines().remove(pos);
    }
    setListBox3Selection(-1);
    // The comparison puts the dictionary into sorted mode first.
    porownajzbaza();
}

void AppState::deleteAll() {
    const auto step = recordStep("Delete All");
    sourceRecord(); // read first, its failure shown
    dictionary_.clear();
    setListBox3Selection(-1);
    porownajzbaza();
}

} // namespace ini
