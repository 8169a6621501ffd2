/*
 * Builds a window that lists the symbol table and lets the user change it. The button slots wrap
 * their work on the shared state in an action and hand it to command, which runs it and then
 * redraws the list. Saving is an action of its own, started from one slot.
 */
#include "symbols/symbol_window.h"

#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>

#include "command_guard.h"
#include "controls.h"
#include "encoding/windows1250.h"
#include "entry_list_model.h"
#include "state/app_state.h"
#include "state/user_dialogs.h"

using namespace controls;

// The model is made in the initializer list because the list box at the end of the body is built
// on it.
TForm2::TForm2(ini::AppState& state, ini::UserDialogs& dialogs, QWidget* parent)
    : QWidget(parent, Qt::Window), state_(state), dialogs_(dialogs),
      listBox1Model_(new EntryListModel(state.symbolTable().lines(), this, ini::windows1250ToUtf8)) {
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("Change Your Language Symbols"));
    setFont(tahoma(11));
    resize(304, 286);
    // Only the main window's closing ends the program.
    setAttribute(Qt::WA_QuitOnClose, false);

    Edit1 = edit(this, "Edit1", {8, 8, 57, 21});
    const QFont equals = tahoma(13, true);
    Label3 = label(this, "Label3", QStringLiteral("="), {72, 12}, &equals);
    Edit2 = edit(this, "Edit2", {87, 8, 59, 21});
    Label2 = label(this, "Label2", QStringLiteral("For example:    #d2=ć"), {8, 32});
    Button1 = button(this, "Button1", QStringLiteral("Add"), {89, 51, 57, 25});
    Button3 = button(this, "Button3", QStringLiteral("Delete Selected"), {55, 104, 91, 25});
    Button4 = button(this, "Button4", QStringLiteral("Delete All"), {55, 144, 91, 25});
    Button2 = button(this, "Button2", QStringLiteral("Save"), {48, 253, 65, 25});
    ListBox1 = listBox(this, "ListBox1", {152, 0, 145, 281}, listBox1Model_);

    connect(Button1, &QPushButton::clicked, this, &TForm2::Button1Click);
    connect(Button3, &QPushButton::clicked, this, &TForm2::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &TForm2::Button4Click);
    connect(Button2, &QPushButton::clicked, this, &TForm2::Button2Click);
}

void TForm2::refresh() {
    listBox1Model_->refresh();
}

// The redraw follows whatever the action did, so a slot need not tell whether the table changed.
void TForm2::command(const std::function<void()>& action) {
    runCommand(dialogs_, action);
    refresh();
}

void TForm2::Button1Click() {
    // The fields' text leaves here as UTF-8, while the list's lines are shown through a conversion
    // from Windows-1250.
    command([this] { state_.addSymbolPair(Edit1->text().toStdString(), Edit2->text().toStdString()); });
}

void TForm2::Button3Click() {
    const long row = selectedRow(ListBox1);
    // Without this test a negative row, cast to size_t, would become a huge index; such a click
    // does nothing.
    if (row >= 0)
        command([this, row] { state_.symbolTable().removeAt(static_cast<std::size_t>(row)); });
}

void TForm2::Button4Click() {
    command([this] { state_.symbolTable().clear(); });
}

void TForm2::Button2Click() {
    command([this] { state_.saveSymbolTable(); });
}
