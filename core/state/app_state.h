#pragma once

#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dictionary/dictionary.h"
#include "entry/entry_list.h"
#include "entry/entry_subset.h"
#include "history/edit_history.h"
#include "pack/language_pack.h"
#include "pack/learned_sources.h"
#include "pack/pack_learning.h"
#include "pack/pack_output.h"
#include "review/entry_states.h"
#include "state/line_anchor.h"
#include "state/loaded_file.h"
#include "state/search.h"
#include "state/suggestion_memory.h"
#include "symbols/symbol_table_file.h"

namespace ini {

class UserDialogs;

// Everything the main window shows and every command behind its controls:
// the form's own fields over its parts (the dictionary, the loaded file, the
// search, the symbol table). The window draws this state and forwards each
// handler here; the lists, fields and captions are Windows-1250 byte strings,
// paths are as the file system spells them. A command that fails throws
// FileError after leaving the state as the failing step found it.
class AppState {
public:
    // programDir ends with a separator; database.ini and translation.ini live there.
    AppState(std::string programDir, UserDialogs& dialogs);

    const std::string& programDir() const { return programDir_; }
    std::string databasePath() const { return dictionary_.path(); }
    std::string translationPath() const { return symbols_.path(); }
    // Where "Save database" keeps a database.ini that could not be read at start-up.
    std::string unreadableDictionaryPath() const { return dictionary_.unreadablePath(); }
    // The record of the English each translation was made from, beside
    // database.ini, and where "Save database" keeps one that could not be read.
    std::string sourcesPath() const { return dictionary_.sourcesPath(); }
    std::string unreadableSourcesPath() const { return dictionary_.unreadableSourcesPath(); }

    // Start-up (FormCreate), activation (FormActivate) and the symbol window's "Save".
    void loadDictionary();    // database.ini into the dictionary when it exists
    void reloadSymbolTable(); // translation.ini into the symbol table when it exists
    // reloadSymbolTable when translation.ini changed since last read or written.
    void reloadChangedSymbolTable();
    void saveSymbolTable();

    // Changes not yet saved: the dictionary since database.ini was loaded or
    // saved (sorting alone changes nothing), the symbol table since
    // translation.ini was read or written.
    bool dictionaryUnsaved() const { return dictionary_.unsaved(); }
    bool symbolTableUnsaved() const { return symbols_.unsaved(); }
    // Closing the program (FormCloseQuery): with changes not saved, asks whether to save them
    // first. Returns whether the program may close; a failed save throws and
    // the program stays open.
    bool mayClose();

    // The lists of the window.
    const EntryList& listBox1() const { return loaded_.entries(); }   // "All words:"
    const EntrySubset& listBox2() const { return loaded_.unknown(); } // "Unknown words:"
    const EntryList& listBox3() const { return dictionary_.lines(); } // "Database:"
    const std::vector<std::size_t>& l3() const { return search_.hits(); }
    SymbolTable& symbolTable() { return symbols_.table(); }
    const SymbolTable& symbolTable() const { return symbols_.table(); }
    // The symbol window's Add of a pair typed as UTF-8; a pair it may not
    // take is refused with a message.
    void addSymbolPair(std::string_view fromUtf8, std::string_view toUtf8);

    // The parts, for the windows and commands beside the main one.
    Dictionary& dictionary() { return dictionary_; }
    DictionaryFormat dictionaryFormat() const { return dictionary_.format(); }
    const LoadedFile& loadedFile() const { return loaded_; }

    // Captions and fields.
    std::string label6() const { return loaded_.isLoaded() ? loaded_.source() : "Load file"; } // source path
    const std::string& label8() const { return loaded_.target(); }                             // target path
    std::string licznik1() const { return std::to_string(listBox1().size()); }
    std::string licznik2() const { return std::to_string(listBox2().size()); }
    std::string licznik3() const { return std::to_string(listBox3().size()); }
    const std::string& edit1() const { return edit1_; }         // key field
    const std::string& edit2() const { return edit2_; }         // value field
    const std::string& edit3() const { return search_.text(); } // search text
    // The value field as typed (UTF-8), every character kept.
    void setEdit2(std::string_view utf8);
    bool checkBox1() const { return checkBox1_; }
    bool checkBox2() const { return checkBox2_; }
    bool checkBox2Visible() const { return checkBox1_; }
    bool checkBox3() const { return checkBox3_; }
    void setCheckBox2(bool checked) { checkBox2_ = checked; }
    void setCheckBox3(bool checked) { checkBox3_ = checked; }

    // Selection in the dictionary list, -1 for none. It stays on its line
    // when the commands put lines in, take them out or sort the list.
    long listBox3Selection() const { return listBox3Selection_; }
    void setListBox3Selection(long row);

    // Search state.
    bool button1Enabled() const { return !search_.hits().empty(); }
    bool panel1Visible() const { return search_.panelVisible(); }
    const std::string& panel1Caption() const { return search_.caption(); }
    long searchPos() const { return search_.position(); }

    // Commands of the main window, each run by the handler of the window's
    // design named beside it.
    bool openWithDialog();                  // Button6Click "...": returns whether a file was opened
    void openFile(const std::string& path); // what closing the open dialog on path does
    void porownajzbaza();
    void selectEntry(long row);        // ListBox1Click: the row's key and value in the fields
    void selectUnknownEntry(long row); // ListBox2Click
    void setCheckBox1(bool checked);   // CheckBox1Click
    void addOneWord();                 // Button10Click "Add One Word to database"
    void addAllWords();                // Button9Click "Add All Words To Database As New Dictionary"
    void addUnknownWords();            // Button11Click "Add All Unknown Words To Database"
    void deleteSelected();             // Button13Click "Delete Selected"
    void deleteAll();                  // Button3Click "Delete All"
    // Button12Click "Save database": when another run wrote the files since
    // they were read, asks whether to merge (Yes), overwrite (No) or not
    // save; returns whether it saved.
    bool saveDictionary();
    void setEdit3(std::string_view utf8); // Edit3Change: the search text as typed (UTF-8)
    void searchNext();                    // Button1Click ">>"
    // Button7Click "save as:"; then lists the strings of the written file that
    // stop a page, and the one the user goes to is selected. Returns whether
    // it wrote (nothing is written with no file loaded).
    bool saveTranslation();
    long findingRow() const { return findingRow_; } // the entry it selected, or -1
    void replaceSource();                           // Button2Click "Change to orginal name"

    // Review: what the dictionary's translations were made from, against the
    // English of the loaded file. The record of sources is read at the first
    // call that needs it (a record that cannot be read is reported and counts
    // as none).
    const std::vector<EntryState>& entryStates(); // one per entry of listBox1
    StateCounts stateCounts();
    // The recorded English (UTF-8) of the key of listBox1's row, if any.
    std::optional<std::string> recordedEnglish(std::size_t row);
    // The dictionary's translation of the key of listBox1's row, if any.
    std::optional<std::string> translationOf(std::size_t row);
    // The next entry of listBox1 after row (wrapping) that is untranslated or
    // needs review, its key and value in the fields; for one that needs review
    // the value field gets the dictionary's translation and "Add One Word to
    // database" then replaces that line whatever the policy.
    void selectNextToReview(long row);
    long reviewRow() const { return reviewRow_; } // the entry it selected, or -1
    bool reviewing() const { return reviewing_; } // that entry needs review

    // Beside the lists: the entry of the key field, its English and the
    // translation "save as:" writes for it (list text), and what was
    // translated before from the same or a like English.
    std::optional<std::string> selectedEnglish() const;
    std::optional<std::string> selectedTranslation();
    // For an entry the dictionary lacks; the views last until the dictionary changes.
    std::vector<Suggestion> selectedSuggestions();
    // Whether the dictionary holds a translation of the same English as listBox2's row.
    bool hasExactSuggestion(std::size_t unknownRow);
    // The translation into the value field, for editing: "Add One Word to
    // database" then replaces its line whatever the policy.
    void editTranslation();
    // The best suggestion into the value field.
    void useBestSuggestion();

    // Checks: the dictionary's translation of listBox1's row against its
    // English, and the value field against the English of the key field's entry.
    std::vector<EntryFinding> translationFindings(std::size_t row);
    // The findings of a dictionary line against the English of the loaded file.
    std::vector<EntryFinding> dictionaryLineFindings(std::size_t row);
    std::vector<EntryFinding> valueFieldFindings();

    // Undo and redo of the commands that change the dictionary, a step a
    // command; each brings back the selection, the fields and the counters
    // as they were.
    void undo();
    void redo();
    const EditHistory& history() const { return dictionary_.history(); }
    // The dictionary line that translates the key (the last that carries
    // it), nullptr when there is none.
    const std::string* dictionaryLineFor(std::string_view key);
    // The line the loaded file keeps of its own for the key, which "save as:"
    // writes in place of the dictionary's; nullptr when it keeps none.
    const std::string* ownLineFor(std::string_view key);

    // The pack window's commands on the dictionary and the translated copies.
    // The counts of every file of the pack against the dictionary.
    std::vector<PackCounts> countPack(const LanguagePack& pack);
    // Learns every entry of the pack under the policy of the check boxes; under
    // the ask policy one question decides for every key whose translation
    // would change. sources records the English of each line that goes in.
    LearnSummary learnPack(const LanguagePack& pack, const LearnedSources& sources);
    // "save as:" for every file of the pack, beside each source or into
    // folder, with the quotes of CheckBox3.
    PackSaveResult savePack(const LanguagePack& pack, const std::optional<std::string>& folder,
                            const PackProgress& progress);

    // The clock and the locale's time separator of the translated file's header.
    void setClock(std::function<std::tm()> clock) { clock_ = std::move(clock); }
    void setTimeSeparator(std::string separator) { timeSeparator_ = std::move(separator); }
    // The translator's own header lines (UTF-8) for every translated file; nothing for the program's own.
    void setHeaderLines(std::optional<std::vector<std::string>> lines) { headerLines_ = std::move(lines); }
    // How "save as:" and the pack's saving order the translated file's lines.
    FileLayout fileLayout() const { return fileLayout_; }
    void setFileLayout(FileLayout layout) { fileLayout_ = layout; }

private:
    // Makes the changes of a command to the dictionary, up to its end, one step.
    Dictionary::Step recordStep(std::string name) {
        return {dictionary_, std::move(name), [this] { return marks(); }};
    }
    EditMarks marks() const;
    void showMarks(EditMarks marks);

    // Of "All words:" or "Unknown words:" (an EntryList or an EntrySubset).
    template <class List> void fillFieldsFrom(const List& list, long row);
    // The row of the first entry of listBox1 with the key, its key and value in the fields; -1 for none.
    long selectEntryOf(std::string_view key);
    // The row of listBox1 holding the key field's key, -1 for none.
    long selectedEntryRow() const;
    template <class Words> void addWithPolicy(const Words& words);
    // The date of a translated file's header, now.
    std::string headerDate() const;
    HeaderSettings headerSettings() const;
    bool askReplace(const std::string& key, const std::string& oldValue, const std::string& newValue);
    // After every change of the dictionary (porownajzbaza runs after each):
    // the search follows it.
    void rebuildSearchHits() { search_.follow(dictionary_.lines()); }
    // The selection moved to where the dictionary now holds its line.
    void followSelection();
    // Shows the message of a file that could not be read kept aside.
    void tellKeptAside(const std::string& message);
    SourceRecord& sourceRecord(); // read at the first call, its failure shown

    std::string programDir_;
    UserDialogs& dialogs_;
    Dictionary dictionary_;
    LoadedFile loaded_;
    Search search_;
    SymbolTableFile symbols_;
    SuggestionMemory suggestions_;

    std::string edit1_;
    std::string edit2_;
    bool checkBox1_ = false;
    bool checkBox2_ = false;
    bool checkBox3_ = true;
    long listBox3Selection_ = -1;
    LineAnchor selectionAnchor_;
    long reviewRow_ = -1;
    bool reviewing_ = false;
    long findingRow_ = -1;

    std::function<std::tm()> clock_;
    std::string timeSeparator_ = ":";
    std::optional<std::vector<std::string>> headerLines_;
    FileLayout fileLayout_ = FileLayout::Sorted;
};

} // namespace ini
