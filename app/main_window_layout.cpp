// The main window's controls at their designed places, panel by panel.
#include "main_window.h"

#include <QAction>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListView>
#include <QMenuBar>
#include <QPushButton>
#include <QToolButton>

#include "beside/beside_pane.h"
#include "controls.h"
#include "entry_list_model.h"
#include "state/app_shell.h"
#include "stretch_area.h"

using namespace controls;

// Builds the window from the outside in: client_ first, since the four panels are its children,
// then each panel before the controls placed in it. Each rectangle is x, y, width, height within
// its parent, so moving a panel takes its controls along.
void TForm1::createControls() {
    setWindowTitle(QString::fromStdString(ini::windowCaption()));
    setFont(tahoma(11));

    client_ = new StretchArea(this);
    setCentralWidget(client_);

    auto* translation = menuBar()->addAction(QStringLiteral("Translation"));
    // The object name is a string of its own, not derived from the caption. A lookup by name
    // depends on this exact spelling, whatever the menu shows.
    translation->setObjectName(QStringLiteral("ranslation1"));
    connect(translation, &QAction::triggered, this, &TForm1::ranslation1Click);
    auto* pack = menuBar()->addAction(QStringLiteral("Pack"));
    pack->setObjectName(QStringLiteral("Pack1"));
    connect(pack, &QAction::triggered, this, &TForm1::PackClick);

    auto* settingsAction = menuBar()->addAction(QStringLiteral("Settings"));
    settingsAction->setObjectName(QStringLiteral("Settings1"));
    connect(settingsAction, &QAction::triggered, this, &TForm1::SettingsClick);

    besidePane_ = new BesidePane(this);
    addDockWidget(Qt::RightDockWidgetArea, besidePane_);
    // The pane gets its dock area before it is hidden, so showing it later opens it on the right.
    // Until then it takes no room from client_.
    besidePane_->hide();
    besideAction_ = menuBar()->addAction(QStringLiteral("Beside"));
    besideAction_->setObjectName(QStringLiteral("BesideAction"));
    besideAction_->setCheckable(true);
    besideAction_->setShortcut(QKeySequence(Qt::Key_F9));
    besideAction_->setToolTip(QStringLiteral("The English and its translation beside the lists (F9)"));

    auto* closeProgram = new QAction(QStringLiteral("Close Program"), this);
    closeProgram->setObjectName(QStringLiteral("Zamknij1"));
    connect(closeProgram, &QAction::triggered, this, &TForm1::Zamknij1Click);
    // Both calls are needed: the action must belong to client_, and the policy makes a right click
    // there list the widget's own actions. Without the policy the action would not appear as a
    // menu.
    client_->addAction(closeProgram);
    client_->setContextMenuPolicy(Qt::ActionsContextMenu);

    const QFont counter = tahoma(13, true);

    // Starts 6 above the top edge of client_, so of its 33 rows the lower 27 are in view. Button6,
    // at y 8 in the panel, therefore lies at y 2 in client_.
    Panel2 = panel(client_, "Panel2", {0, -6, 811, 33});
    Button6 = button(Panel2, "Button6", QStringLiteral("..."), {8, 8, 57, 20});
    Label6 = label(Panel2, "Label6", QString(), {71, 7});

    // The panels meet edge to edge: 33 + 585 = 618 is the top of Panel4, and the width of 538 is
    // the left edge of Panel5, whose 273 more reach 811, the width of Panel2 and Panel4. A change
    // of one size has to be carried over to its neighbours.
    Panel3 = panel(client_, "Panel3", {0, 33, 538, 585});
    Label12 = label(Panel3, "Label12", QStringLiteral("All words:"), {97, 6});
    Label9 = label(Panel3, "Label9", QStringLiteral("Unknown words:"), {352, 5});
    // The list models are read here, not created, so they must be set before createControls()
    // runs.
    ListBox1 = listBox(Panel3, "ListBox1", {8, 24, 241, 436}, listBox1Model_);
    ListBox2 = listBox(Panel3, "ListBox2", {255, 24, 277, 436}, listBox2Model_);
    Edit1 = edit(Panel3, "Edit1", {8, 466, 233, 21});
    // Disabled, so the user can't type in it, while code can still set its text.
    Edit1->setEnabled(false);
    const QFont equals = tahoma(15);
    // Sits in the gap between Edit1, which ends at 8 + 233 = 241, and Edit2, which starts at 264,
    // so the row reads as an equation.
    Label11 = label(Panel3, "Label11", QStringLiteral("="), {247, 466}, &equals);
    Edit2 = edit(Panel3, "Edit2", {264, 466, 232, 21});
    licznik1 = label(Panel3, "licznik1", QString(), {8, 493}, &counter);
    CheckBox1 = checkBox(Panel3, "CheckBox1", QStringLiteral("Change if exists"), {47, 493, 97, 17});
    CheckBox2 = checkBox(Panel3, "CheckBox2", QStringLiteral("Ask if change"), {150, 493, 90, 17});
    Button10 = button(Panel3, "Button10", QStringLiteral("Add One Word to database"), {312, 493, 145, 25});
    licznik2 = label(Panel3, "licznik2", QString(), {502, 493}, &counter);
    Button9 =
        button(Panel3, "Button9", QStringLiteral("Add All Words To Database As New Dictionary"), {8, 523, 228, 25});
    Button11 = button(Panel3, "Button11", QStringLiteral("Add All Unknown Words To Database"), {296, 540, 185, 25});

    Panel4 = panel(client_, "Panel4", {0, 618, 811, 50});
    Button7 = button(Panel4, "Button7", QStringLiteral("save as:"), {8, 4, 57, 20});
    Label8 = label(Panel4, "Label8", QString(), {80, 6});
    CheckBox3 = checkBox(Panel4, "CheckBox3", QStringLiteral("Save for joomla1.6"), {8, 30, 121, 17});
    CheckBox3->setToolTip(QStringLiteral("No \" \" are need"));
    Button2 = button(Panel4, "Button2", QStringLiteral("Change to orginal name"), {200, 22, 130, 25});

    Panel5 = panel(client_, "Panel5", {538, 33, 273, 585});
    // The button-shadow colour as the panel's own background, so its labels keep
    // the dark text of the other panels.
    QPalette shadow = Panel5->palette();
    shadow.setColor(QPalette::Window, shadow.color(QPalette::Dark));
    Panel5->setPalette(shadow);
    // A plain child widget doesn't paint its Window colour by default; without this the palette
    // set above would not show as a background.
    Panel5->setAutoFillBackground(true);
    const QFont bold = tahoma(11, true);
    Label10 = label(Panel5, "Label10", QStringLiteral("Database:"), {104, 6}, &bold);
    SpeedButton2 = speedButton(Panel5, "SpeedButton2", QStringLiteral(">>"), {240, 0, 23, 22});
    ListBox3 = listBox(Panel5, "ListBox3", {8, 24, 257, 486}, listBox3Model_);
    Edit3 = edit(Panel5, "Edit3", {6, 516, 121, 21});
    Button1 = button(Panel5, "Button1", QStringLiteral(">>"), {143, 516, 26, 25});
    Panel1 = captionPanel(Panel5, "Panel1", {175, 516, 90, 24});
    // The search hits live in the state; the hidden list keeps its designed place only.
    l3 = listBox(Panel5, "l3", {202, 0, 32, 20}, nullptr);
    l3->hide();
    Button13 = button(Panel5, "Button13", QStringLiteral("Delete Selected"), {6, 540, 82, 25});
    Button12 = button(Panel5, "Button12", QStringLiteral("Save database"), {182, 554, 81, 25});
    licznik3 = label(Panel5, "licznik3", QString(), {120, 563}, &counter);
    licznik3->setAlignment(Qt::AlignCenter);
    Button3 = button(Panel5, "Button3", QStringLiteral("Delete All"), {6, 565, 75, 20});
    // Stays last: by now the panels and their controls exist and have the places given above,
    // which is what this call is to record.
    client_->rememberDesignedPlaces();
}
