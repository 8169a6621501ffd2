#pragma once

#include <array>
#include <ctime>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "checks/loaded_file_checks.h"
#include "checks/pack_checks.h"
#include "dictionary/dictionary_file.h"
#include "dictionary/key_index.h"
#include "entry/entry_list.h"
#include "history/edit_history.h"
#include "io/file_system.h"
#include "langfile/translated_file.h"
#include "pack/language_pack.h"
#include "pack/pack_learning.h"
#include "pack/pack_output.h"
#include "review/entry_states.h"
#include "review/source_record_file.h"
#include "state/line_anchor.h"
#include "symbols/symbol_table.h"

namespace ini {

class UserDialogs;

// Everything the main window shows and every command behind its controls.
// The window draws this state and forwards each handler here; the lists,
// fields and captions are Windows-1250 byte strings, paths are as the file
// system spells them. A command that fails throws FileError after leaving the
// state as the failing step found it.
class AppState {
public:
    // programDir ends with a separator; database.ini and translation.ini live there.
    AppState(std::string programDir, UserDialogs& dialogs);

    const std::string& programDir() const { return programDir_; }
    std::string databasePath() const;
    std::string translationPath() const;
    // Where "Save database" keeps a database.ini that could not be read at start-up.
    std::string unreadableDictionaryPath() const;
    // The record of the English each translation was made from, beside
    // database.ini, and where "Save database" keeps one that could not be read.
    std::string sourcesPath() const;
    std::string unreadableSourcesPath() const;

    // Start-up and activation.
    void LoadDictionary();    // database.ini into the dictionary when it exists
    void FormCreate();        // LoadDictionary, then RefreshCounters
    void FormActivate();      // ReloadSymbolTable when translation.ini changed since last read or written
    void ReloadSymbolTable(); // translation.ini into the symbol table when it exists
    void SaveSymbolTable();
    void RefreshCounters();

    // The format "Save database" writes: database.ini's own once loaded, the
    // one given here (before FormCreate) for a dictionary that has no file yet.
    DictionaryFormat dictionaryFormat() const { return dictionaryFormat_; }
    void setNewDictionaryFormat(DictionaryFormat format) { dictionaryFormat_ = format; }

    // Changes not yet saved: the dictionary since database.ini was loaded or
    // saved (sorting alone changes nothing), the symbol table since
    // translation.ini was read or written.
    bool dictionaryUnsaved() const;
    bool symbolTableUnsaved() const;
    // Closing the program: with changes not saved, asks whether to save them
    // first. Returns whether the program may close; a failed save throws and
    // the program stays open.
    bool FormCloseQuery();

    // The lists of the window.
    const EntryList& listBox1() const { return listBox1_; } // "All words:"
    const EntryList& listBox2() const { return listBox2_; } // "Unknown words:"
    const EntryList& listBox3() const { return listBox3_; } // "Database:"
    const std::vector<std::size_t>& l3() const { return l3_; }
    SymbolTable& symbolTable() { return symbols_; }
    const SymbolTable& symbolTable() const { return symbols_; }

    // Captions and fields.
    const std::string& label6() const { return label6_; } // source path, "Load file" at start
    const std::string& label8() const { return label8_; } // target path
    const std::string& licznik1() const { return licznik1_; }
    const std::string& licznik2() const { return licznik2_; }
    const std::string& licznik3() const { return licznik3_; }
    const std::string& edit1() const { return edit1_; } // key field
    const std::string& edit2() const { return edit2_; } // value field
    const std::string& edit3() const { return edit3_; } // search text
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
    bool button1Enabled() const { return !l3_.empty(); }
    bool panel1Visible() const { return panel1Visible_; }
    const std::string& panel1Caption() const { return panel1Caption_; }
    long searchPos() const { return searchPos_; }

    // Commands of the main window.
    void Button6Click();                    // "...": the open dialog
    void openFile(const std::string& path); // what closing the dialog on path does
    void porownajzbaza();
    void ListBox1Click(long row);
    void ListBox2Click(long row);
    void CheckBox1Click(bool checked);
    void Button10Click(); // "Add One Word to database"
    void Button9Click();  // "Add All Words To Database As New Dictionary"
    void Button11Click(); // "Add All Unknown Words To Database"
    void Button13Click(); // "Delete Selected"
    void Button3Click();  // "Delete All"
    void Button12Click(); // "Save database"
    void Edit3Change(std::string_view utf8);
    void Button1Click(); // ">>" search step
    void Button7Click(); // "save as:"; then lists the strings of the written file that stop a page
    void Button2Click(); // "Change to orginal name"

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

    // Checks: the dictionary's translation of listBox1's row against its
    // English, and the value field against the English of the key field's entry.
    std::vector<EntryFinding> translationFindings(std::size_t row);
    // The findings of a dictionary line against the English of the loaded file.
    std::vector<EntryFinding> dictionaryLineFindings(std::size_t row);
    std::vector<EntryFinding> valueFieldFindings();

    // Undo and redo of the commands that change the dictionary, a step a
    // command; each brings back the selection, the fields and the counters
    // as they were.
    void Undo();
    void Redo();
    const EditHistory& history() const { return history_; }
    // The dictionary line that translates the key (the last that carries
    // it), nullptr when there is none.
    const std::string* dictionaryLineFor(std::string_view key);

    // The pack window's commands on the dictionary and the translated copies.
    // The counts of every file of the pack against the dictionary.
    std::vector<PackCounts> countPack(const LanguagePack& pack);
    // The checks of every file of the pack against the dictionary.
    std::vector<PackCheckCounts> checkPack(const LanguagePack& pack);
    // Learns every entry of words under the policy of the check boxes; under
    // the ask policy one question decides for every key whose translation
    // would change.
    LearnSummary learnPack(const EntryList& words);
    // "save as:" for every file of the pack, beside each source or into
    // folder, with the quotes of CheckBox3.
    PackSaveResult savePack(const LanguagePack& pack, const std::optional<std::string>& folder,
                            const PackProgress& progress);

    // The clock and the locale's time separator of the translated file's header.
    void setClock(std::function<std::tm()> clock) { clock_ = std::move(clock); }
    void setTimeSeparator(std::string separator) { timeSeparator_ = std::move(separator); }

private:
    // Makes the changes of a command to the dictionary, up to its end, one step.
    class RecordedStep {
    public:
        RecordedStep(AppState& state, std::string name);
        ~RecordedStep();
        RecordedStep(const RecordedStep&) = delete;
        RecordedStep& operator=(const RecordedStep&) = delete;

    private:
        AppState& state_;
    };
    RecordedStep recordStep(std::string name) { return RecordedStep(*this, std::move(name)); }
    // What a step of the history changed in the record of sources, so that
    // undo and redo take the record back and forth with the dictionary.
    struct SourceStep {
        SourceRecord::Journal changes;
        std::optional<SourceRecord> cleared; // the whole record, set aside by deleting every line
    };
    void closeSourceStep();
    void undoSources(std::uint64_t stateId);
    void redoSources(std::uint64_t stateId);
    EditMarks marks() const;
    void showMarks(EditMarks marks);

    void fillFieldsFrom(const EntryList& list, long row);
    void addWithPolicy(const EntryList& words);
    // The date of a translated file's header, now.
    std::string headerDate() const;
    bool askReplace(const std::string& key, const std::string& oldValue, const std::string& newValue);
    // After every change of the dictionary (porownajzbaza runs after each):
    // the hits follow the current search text, as if it had been typed again,
    // and the position stays on its line while that is a hit.
    void rebuildSearchHits();
    // The selection moved to where the dictionary now holds its line.
    void followSelection();
    // What every add command ends with: RefreshCounters, then porownajzbaza.
    void afterDictionaryEdit();
    // Before a save over path: when the file it leads to is database.ini or
    // translation.ini (under that name or as another name for it) and failed
    // to load, moves it to its name + ".unreadable" (or the first free name
    // after) and says where.
    void keepUnreadFileAside(const std::string& path);
    // The key index over listBox3_ as it stands, built again only when the
    // list changed since (its revision grows with every change): the
    // comparison, a bulk add after it and "save as:" share one index.
    const KeyIndex& dictionaryIndex();
    // After "save as:": a message listing the errors of the file written (its
    // bytes), if any.
    void reportPageErrors(std::string_view written);
    SourceRecord& sourceRecord(); // read at the first call, its failure shown
    // The English of the key in the loaded file (the last entry with it).
    std::optional<std::string_view> englishInLoadedFile(std::string_view key) const;

    std::string programDir_;
    UserDialogs& dialogs_;
    LoadedFileChecks loadedFileChecks_;

    EntryList listBox1_;
    EntryList listBox2_;
    EntryList listBox3_;
    EditHistory history_{listBox3_};
    std::vector<std::size_t> l3_;
    KeyIndex dictionaryIndex_;
    std::optional<std::uint64_t> dictionaryIndexRevision_;
    SymbolTable symbols_;
    // database.ini failed to load: the next save keeps it aside first.
    bool unreadableDictionary_ = false;
    DictionaryFormat dictionaryFormat_ = DictionaryFormat::Windows1250;
    bool unreadableSymbolTable_ = false; // the same for translation.ini
    // The loaded source as it was read (nothing when it changed while being
    // read), and the translated copy "save as:" wrote from it.
    std::optional<FileIdentity> loadedSource_;
    std::optional<WrittenTranslation> writtenTranslation_;
    std::uint64_t savedDictionaryRevision_ = listBox3_.revision();
    std::uint64_t savedSymbolRevision_ = symbols_.lines().revision();
    // translation.ini as the program last read or wrote it.
    std::optional<FileIdentity> symbolFileIdentity_;
    SourceRecordFile sources_;
    // By the history's id of the state each step left.
    std::map<std::uint64_t, SourceStep> sourceSteps_;
    SourceStep openSourceStep_;
    int stepDepth_ = 0;
    std::uint64_t stepStartId_ = 0;
    std::vector<EntryState> states_;
    std::optional<std::array<std::uint64_t, 3>> statesRevisions_; // of listBox1, listBox3 and the record
    long reviewRow_ = -1;
    bool reviewing_ = false;

    std::string label6_ = "Load file";
    std::string label8_;
    std::string licznik1_ = "0";
    std::string licznik2_ = "0";
    std::string licznik3_ = "0";
    std::string edit1_;
    std::string edit2_;
    std::string edit3_;
    bool checkBox1_ = false;
    bool checkBox2_ = false;
    bool checkBox3_ = true;
    long listBox3Selection_ = -1;
    LineAnchor selectionAnchor_;
    bool panel1Visible_ = false;
    std::string panel1Caption_;
    long searchPos_ = 0;
    LineAnchor searchAnchor_; // the line of the search position

    std::function<std::tm()> clock_;
    std::string timeSeparator_ = ":";
};

} // namespace ini
