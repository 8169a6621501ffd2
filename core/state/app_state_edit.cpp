#include "state/app_state.h"

#include <functional>

#include "dictionary/dictionary_editing.h"
#include "encoding/windows1250.h"
#include "entry/entry_rules.h"
#include "state/user_dialogs.h"

namespace ini {

void AppState::ListBox1Click(long row) {
    fillFieldsFrom(listBox1_, row);
}

void AppState::ListBox2Click(long row) {
    fillFieldsFrom(listBox2_, row);
}

void AppState::fillFieldsFrom(const EntryList& list, long row) {
    edit1_.clear();
    edit2_.clear();
    edit2Unencodable_.reset();
    if (row < 0 || static_cast<std::size_t>(row) >= list.size())
        return;
    const std::string& entry = list[static_cast<std::size_t>(row)];
    edit1_ = lewyprawy('l', entry);
    edit2_ = lewyprawy('p', entry);
}

void AppState::CheckBox1Click(bool checked) {
    checkBox1_ = checked;
}

void AppState::Button10Click() {
    if (edit2Unencodable_) {
        // Storing a stand-in would put a wrong translation into the dictionary.
        dialogs_.message("Add One Word to database", "The translation holds the character " +
                                                         describeCharacter(*edit2Unencodable_) +
                                                         ", which Windows-1250 cannot hold. Nothing was added.");
        return;
    }
    dodajdolistboxa(edit1_, edit2_, listBox3_, mergePolicy(checkBox1_, checkBox2_),
                    std::bind_front(&AppState::askReplace, this));
    afterDictionaryEdit();
}

void AppState::Button9Click() {
    addWithPolicy(listBox1_);
}

void AppState::Button11Click() {
    // The walk leaves the list alone: it is rebuilt only once the walk is done.
    addWithPolicy(listBox2_);
}

void AppState::addWithPolicy(const EntryList& words) {
    addAllEntries(words, listBox3_, dictionaryIndex(), mergePolicy(checkBox1_, checkBox2_),
                  std::bind_front(&AppState::askReplace, this));
    afterDictionaryEdit();
}

bool AppState::askReplace(const std::string& key, const std::string& oldValue, const std::string& newValue) {
    const bool yes = dialogs_.confirm(windows1250ToUtf8(replaceQuestionText(key, oldValue, newValue)));
    // Closing the dialog activates the main window again, and activation
    // reloads the symbol table.
    FormActivate();
    return yes;
}

void AppState::Button13Click() {
    if (listBox3Selection_ >= 0 && static_cast<std::size_t>(listBox3Selection_) < listBox3_.size())
        listBox3_.remove(static_cast<std::size_t>(listBox3Selection_));
    listBox3Selection_ = -1;
    // The comparison puts the dictionary into sorted mode first.
    porownajzbaza();
}

void AppState::Button3Click() {
    listBox3_.clear();
    listBox3Selection_ = -1;
    porownajzbaza();
}

} // namespace ini
