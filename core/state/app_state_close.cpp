/*
 * Decides whether the program may close, asking one question for the dictionary and the symbol
 * table together and saving only what has changes.
 */
#include "state/app_state.h"

#include "state/user_dialogs.h"

namespace ini {

bool AppState::mayClose() {
    const bool dictionary = dictionaryUnsaved();
    const bool symbols = symbolTableUnsaved();
    if (!dictionary && !symbols)
        return true;
    const std::string what = dictionary && symbols ? "The Database list and the symbol table have"
                             : dictionary          ? "The Database list has"
                                                   : "The symbol table has";
    switch (dialogs_.askYesNoCancel("Close Program", what + " changes that are not saved. Save them before closing?")) {
    case UserDialogs::Answer::Yes:
        // A failed save throws: the program stays open with the work in it.
        if (dictionary && !saveDictionary())
            return false;
        // Comes after the dictionary, so a Cancel in saveDictionary's own question leaves the
        // symbol table unwritten too.
        if (symbols)
            saveSymbolTable();
        return true;
    case UserDialogs::Answer::No:
        return true;
    case UserDialogs::Answer::Cancel:
        // Leaves the switch for the refusal below; nothing has been saved.
        break;
    }
    return false;
}

} // namespace ini
