#pragma once

#include <QMainWindow>

#include <string>

#include "state/app_state.h"

class ActivationWatch;
class EntryListModel;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QToolButton;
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
    // The window "Translation" shows; it is redrawn with this one.
    void setSymbolWindow(TForm2* symbolWindow);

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
    void Zamknij1Click();

protected:
    void showEvent(QShowEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void createControls();
    void connectHandlers();
    // Runs a state command, shows its failure, then redraws.
    void command(const std::function<void()>& action);
    void refresh();

    ini::UserDialogs& dialogs_;
    ini::AppState state_;
    EntryListModel* listBox1Model_;
    EntryListModel* listBox2Model_;
    EntryListModel* listBox3Model_;
    ActivationWatch* activation_;
    TForm2* symbolWindow_ = nullptr;
    bool shown_ = false;
    // The value field as the state last held it, so a redraw only replaces
    // the field when a command changed it and never retypes what the user typed.
    std::string shownEdit2_;

    QWidget* client_;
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
