#pragma once

#include <QWidget>

class EntryListModel;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;

namespace ini {
class AppState;
class UserDialogs;
} // namespace ini

// The symbol table window: shows the table and edits it. Closing it only
// hides it; it never ends the program.
class TForm2 : public QWidget {
    Q_OBJECT

public:
    TForm2(ini::AppState& state, ini::UserDialogs& dialogs, QWidget* parent = nullptr);

    // Redraws the table after it changed elsewhere (a reload of translation.ini).
    void refresh();

public slots:
    void Button1Click(); // "Add"
    void Button3Click(); // "Delete Selected"
    void Button4Click(); // "Delete All"
    void Button2Click(); // "Save"

private:
    void command(const std::function<void()>& action);

    ini::AppState& state_;
    ini::UserDialogs& dialogs_;
    EntryListModel* listBox1Model_;

    QLineEdit* Edit1;
    QLabel* Label3;
    QLineEdit* Edit2;
    QLabel* Label2;
    QPushButton* Button1;
    QPushButton* Button3;
    QPushButton* Button4;
    QPushButton* Button2;
    QListView* ListBox1;
};
