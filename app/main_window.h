#pragma once

#include <QMainWindow>

#include <string>

#include "review/review_marks.h"
#include "settings/program_settings.h"
#include "state/app_state.h"

class ActivationWatch;
class BesidePane;
class EntryListModel;
class FieldVerdict;
class KeyboardFlow;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QToolButton;
class StatusLine;
class StretchArea;
class PackWindow;
class TForm2;

namespace ini {
class UserDialogs;
}

// The main window. It draws the application state and forwards every handler
// to it; after each command it redraws what the command may have changed.
class TForm1 : public QMainWindow {
    Q_OBJECT

public:
    // programDir ends with a separator; the dialogs answer every question the
    // commands ask. Runs FormCreate, showing its errors.
    TForm1(std::string programDir, ini::UserDialogs& dialogs, QWidget* parent = nullptr);

    ini::AppState& state() { return state_; }
    ProgramSettings& settings() { return settings_; }
    // The window "Translation" shows; it is redrawn with this one.
    void setSymbolWindow(TForm2* symbolWindow);
    // The window "Pack" shows: its rows open files here, its commands redraw this window.
    void setPackWindow(PackWindow* packWindow);

public slots:
    void FormCreate();
    void FormActivate();
    void Button6Click();
    void ListBox1Click();
    void ListBox2Click();
    void ListBox3Click();
    void CheckBox1Click(bool checked);
    void CheckBox2Click(bool checked);
    void CheckBox3Click(bool checked);
    void Edit2Change(const QString& text);
    void Edit3Change(const QString& text);
    void Button10Click();
    void Button9Click();
    void Button11Click();
    void Button13Click();
    void Button3Click();
    void Button12Click();
    void Button1Click();
    void Button7Click();
    void Button2Click();
    void SpeedButton2Click();
    void ranslation1Click();
    void PackClick();
    // "Settings": the header of the translated files.
    void SettingsClick();
    // What choosing path in the open dialog does.
    void openChosenFile(const QString& path);
    // "Close Program": every way of closing the window goes through close()
    // and closeEvent, which asks about changes not saved.
    void Zamknij1Click();
    void Undo();
    void Redo();
    // F8: the next entry that is untranslated or needs review.
    void nextToReview();
    // F9: the pane beside the lists, the window growing to hold it.
    void showBesidePane(bool open);
    // F4: the selected entry's translation into the value field.
    void editTranslation();
    // F5: the best suggestion into the value field.
    void useBestSuggestion();
    // Shift+Enter in the value field: the larger editor; Enter there adds as in the field.
    void openValueEditor();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void createControls();
    // At the size and place remembered, or designed, inside the screen.
    void placeOnScreen();
    // The header lines remembered, to the state.
    void applyHeaderLines();
    void connectHandlers();
    // Runs a state command, shows its failure, then redraws. The status bar
    // tells the result: the failure under the command's name, or the text
    // result gives after a success (nothing when that is empty).
    void command(const std::function<void()>& action, const QString& name = {},
                 const std::function<QString()>& result = {});
    void refresh();
    void refreshBesidePane();
    // "All words" selects the entry the state selected, without filling the fields again.
    void followEntry(long row);
    // The value field takes the focus with its text selected, so typing replaces it.
    void focusValueField();
    // A command that changes the dictionary: the status bar counts what it changed.
    void dictionaryCommand(const char* caption, void (ini::AppState::*action)());
    // An open (the dialog's or a file chosen elsewhere), remembered and reported.
    void openWith(const std::function<bool()>& open);

    ini::UserDialogs& dialogs_;
    ini::AppState state_;
    ProgramSettings settings_;
    EntryListModel* listBox1Model_;
    EntryListModel* listBox2Model_;
    EntryListModel* listBox3Model_;
    ActivationWatch* activation_;
    StatusLine* status_;
    FieldVerdict* verdict_;
    KeyboardFlow* keyboard_;
    ReviewMarks reviewMarks_;
    BesidePane* besidePane_;
    QAction* besideAction_;
    // Set while the entries list follows a selection the state made, so that
    // the list's selection signal does not fill the fields again.
    bool followingState_ = false;
    TForm2* symbolWindow_ = nullptr;
    PackWindow* packWindow_ = nullptr;
    bool shown_ = false;

    StretchArea* client_;
    QFrame* Panel2;
    QPushButton* Button6;
    QLabel* Label6;
    QFrame* Panel3;
    QLabel* Label12;
    QLabel* Label9;
    QListView* ListBox1;
    QListView* ListBox2;
    QLineEdit* Edit1;
    QLabel* Label11;
    QLineEdit* Edit2;
    QLabel* licznik1;
    QCheckBox* CheckBox1;
    QCheckBox* CheckBox2;
    QPushButton* Button10;
    QLabel* licznik2;
    QPushButton* Button9;
    QPushButton* Button11;
    QFrame* Panel4;
    QPushButton* Button7;
    QLabel* Label8;
    QCheckBox* CheckBox3;
    QPushButton* Button2;
    QFrame* Panel5;
    QLabel* Label10;
    QToolButton* SpeedButton2;
    QListView* ListBox3;
    QLineEdit* Edit3;
    QPushButton* Button1;
    QLabel* Panel1;
    QListView* l3;
    QPushButton* Button13;
    QPushButton* Button12;
    QLabel* licznik3;
    QPushButton* Button3;
};
