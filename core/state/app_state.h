#pragma once

#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dictionary/key_index.h"
#include "entry/entry_list.h"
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

    // Start-up and activation.
    void LoadDictionary();    // database.ini into the dictionary when it exists
    void FormCreate();        // LoadDictionary, then RefreshCounters
    void FormActivate();      // ReloadSymbolTable
    void ReloadSymbolTable(); // translation.ini into the symbol table when it exists
    void SaveSymbolTable();
    void RefreshCounters();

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
    // The value field as typed (UTF-8); characters outside the code page are refused on Add.
    void setEdit2(std::string_view utf8);
    bool checkBox1() const { return checkBox1_; }
    bool checkBox2() const { return checkBox2_; }
    bool checkBox2Visible() const { return checkBox1_; }
    bool checkBox3() const { return checkBox3_; }
    void setCheckBox2(bool checked) { checkBox2_ = checked; }
    void setCheckBox3(bool checked) { checkBox3_ = checked; }

    // Selection in the dictionary list, -1 for none.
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
    void Button7Click(); // "save as:"
    void Button2Click(); // "Change to orginal name"

    // The clock and the locale's time separator of the translated file's header.
    void setClock(std::function<std::tm()> clock) { clock_ = std::move(clock); }
    void setTimeSeparator(std::string separator) { timeSeparator_ = std::move(separator); }

private:
    void fillFieldsFrom(const EntryList& list, long row);
    void addWithPolicy(const EntryList& words);
    bool askReplace(const std::string& key, const std::string& oldValue, const std::string& newValue);
    // After every change of the dictionary (porownajzbaza runs after each):
    // the hits follow the current search text, as if it had been typed again.
    void rebuildSearchHits();
    // What every add command ends with: RefreshCounters, then porownajzbaza.
    void afterDictionaryEdit();
    // The key index over listBox3_ as it stands, built again only when the
    // list changed since (its revision grows with every change): the
    // comparison, a bulk add after it and "save as:" share one index.
    const KeyIndex& dictionaryIndex();

    std::string programDir_;
    UserDialogs& dialogs_;

    EntryList listBox1_;
    EntryList listBox2_;
    EntryList listBox3_;
    std::vector<std::size_t> l3_;
    KeyIndex dictionaryIndex_;
    std::optional<std::uint64_t> dictionaryIndexRevision_;
    SymbolTable symbols_;
    bool unreadableDictionary_ = false;

    std::string label6_ = "Load file";
    std::string label8_;
    std::string licznik1_ = "0";
    std::string licznik2_ = "0";
    std::string licznik3_ = "0";
    std::string edit1_;
    std::string edit2_;
    std::optional<char32_t> edit2Unencodable_;
    std::string edit3_;
    bool edit3Unencodable_ = false;
    bool checkBox1_ = false;
    bool checkBox2_ = false;
    bool checkBox3_ = true;
    long listBox3Selection_ = -1;
    bool panel1Visible_ = false;
    std::string panel1Caption_;
    long searchPos_ = 0;

    std::function<std::tm()> clock_;
    std::string timeSeparator_ = ":";
};

} // namespace ini
