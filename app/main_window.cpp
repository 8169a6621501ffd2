#include "main_window.h"

#include <QCheckBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListView>
#include <QLocale>
#include <QMimeData>
#include <QPushButton>
#include <QToolButton>

#include "activation_watch.h"
#include "command_guard.h"
#include "controls.h"
#include "encoding/windows1250.h"
#include "entry_list_model.h"
#include "locale_time.h"
#include "state/user_dialogs.h"
#include "symbols/symbol_window.h"

namespace {

// How far the width toggle widens the Database panel.
constexpr int databaseWidening = 400;

QString fromCodePage(const std::string& bytes) {
    return QString::fromStdString(ini::windows1250ToUtf8(bytes));
}

QString fromFileSystem(const std::string& path) {
    return QFile::decodeName(QByteArray::fromStdString(path));
}

} // namespace

TForm1::TForm1(std::string programDir, ini::UserDialogs& dialogs, QWidget* parent)
    : QMainWindow(parent), dialogs_(dialogs), state_(std::move(programDir), dialogs),
      listBox1Model_(new EntryListModel(state_.listBox1(), this)),
      listBox2Model_(new EntryListModel(state_.listBox2(), this)),
      listBox3Model_(new EntryListModel(state_.listBox3(), this)), activation_(new ActivationWatch(this)) {
    createControls();
    connectHandlers();
    setAcceptDrops(true);
    state_.setTimeSeparator(timeSeparatorOf(QLocale::system()));
    FormCreate();
}

void TForm1::setSymbolWindow(TForm2* symbolWindow) {
    symbolWindow_ = symbolWindow;
    activation_->setSymbolWindow(symbolWindow);
}

void TForm1::connectHandlers() {
    connect(activation_, &ActivationWatch::returnedFromSymbolWindow, this, &TForm1::FormActivate);
    connect(Button6, &QPushButton::clicked, this, &TForm1::Button6Click);
    connect(ListBox1->selectionModel(), &QItemSelectionModel::selectionChanged, this, &TForm1::ListBox1Click);
    connect(ListBox2->selectionModel(), &QItemSelectionModel::selectionChanged, this, &TForm1::ListBox2Click);
    connect(ListBox3->selectionModel(), &QItemSelectionModel::selectionChanged, this, &TForm1::ListBox3Click);
    connect(CheckBox1, &QCheckBox::toggled, this, &TForm1::CheckBox1Click);
    connect(CheckBox2, &QCheckBox::toggled, this, &TForm1::CheckBox2Click);
    connect(CheckBox3, &QCheckBox::toggled, this, &TForm1::CheckBox3Click);
    // Only what the user types goes to the state; a redraw of the field does not.
    connect(Edit2, &QLineEdit::textEdited, this, &TForm1::Edit2Change);
    connect(Edit3, &QLineEdit::textChanged, this, &TForm1::Edit3Change);
    connect(Button10, &QPushButton::clicked, this, &TForm1::Button10Click);
    connect(Button9, &QPushButton::clicked, this, &TForm1::Button9Click);
    connect(Button11, &QPushButton::clicked, this, &TForm1::Button11Click);
    connect(Button13, &QPushButton::clicked, this, &TForm1::Button13Click);
    connect(Button3, &QPushButton::clicked, this, &TForm1::Button3Click);
    connect(Button12, &QPushButton::clicked, this, &TForm1::Button12Click);
    connect(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    connect(Button7, &QPushButton::clicked, this, &TForm1::Button7Click);
    connect(Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
    connect(SpeedButton2, &QToolButton::clicked, this, &TForm1::SpeedButton2Click);
}

void TForm1::command(const std::function<void()>& action) {
    runCommand(dialogs_, action);
    refresh();
}

void TForm1::refresh() {
    listBox1Model_->refresh();
    listBox2Model_->refresh();
    listBox3Model_->refresh();
    controls::setCaption(licznik1, QString::fromStdString(state_.licznik1()));
    controls::setCaption(licznik2, QString::fromStdString(state_.licznik2()));
    controls::setCaption(licznik3, QString::fromStdString(state_.licznik3()));
    controls::setCaption(Label6, fromFileSystem(state_.label6()));
    controls::setCaption(Label8, fromFileSystem(state_.label8()));
    Edit1->setText(fromCodePage(state_.edit1()));
    if (state_.edit2() != shownEdit2_) {
        shownEdit2_ = state_.edit2();
        Edit2->setText(fromCodePage(shownEdit2_));
    }
    CheckBox1->setChecked(state_.checkBox1());
    CheckBox2->setChecked(state_.checkBox2());
    CheckBox2->setVisible(state_.checkBox2Visible());
    CheckBox3->setChecked(state_.checkBox3());
    Button1->setEnabled(state_.button1Enabled());
    Panel1->setText(fromCodePage(state_.panel1Caption()));
    Panel1->setVisible(state_.panel1Visible());
    // Leave the list where the user scrolled it unless the selection moved.
    if (controls::selectedRow(ListBox3) != state_.listBox3Selection())
        controls::selectRow(ListBox3, state_.listBox3Selection());
    if (symbolWindow_)
        symbolWindow_->refresh();
}

void TForm1::FormCreate() {
    command([this] { state_.FormCreate(); });
}

void TForm1::FormActivate() {
    command([this] { state_.FormActivate(); });
}

void TForm1::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // The first activation follows start-up at once; do not wait for the
    // window manager to hand over the focus.
    if (!shown_) {
        shown_ = true;
        FormActivate();
    }
}

void TForm1::Button6Click() {
    command([this] { state_.Button6Click(); });
}

void TForm1::ListBox1Click() {
    command([this] { state_.ListBox1Click(controls::selectedRow(ListBox1)); });
}

void TForm1::ListBox2Click() {
    command([this] { state_.ListBox2Click(controls::selectedRow(ListBox2)); });
}

void TForm1::ListBox3Click() {
    state_.setListBox3Selection(controls::selectedRow(ListBox3));
}

void TForm1::CheckBox1Click(bool checked) {
    command([this, checked] { state_.CheckBox1Click(checked); });
}

void TForm1::CheckBox2Click(bool checked) {
    state_.setCheckBox2(checked);
}

void TForm1::CheckBox3Click(bool checked) {
    state_.setCheckBox3(checked);
}

void TForm1::Edit2Change(const QString& text) {
    state_.setEdit2(text.toStdString());
    shownEdit2_ = state_.edit2();
}

void TForm1::Edit3Change(const QString& text) {
    command([this, &text] { state_.Edit3Change(text.toStdString()); });
}

void TForm1::Button10Click() {
    command([this] { state_.Button10Click(); });
}

void TForm1::Button9Click() {
    command([this] { state_.Button9Click(); });
}

void TForm1::Button11Click() {
    command([this] { state_.Button11Click(); });
}

void TForm1::Button13Click() {
    command([this] { state_.Button13Click(); });
}

void TForm1::Button3Click() {
    command([this] { state_.Button3Click(); });
}

void TForm1::Button12Click() {
    command([this] { state_.Button12Click(); });
}

void TForm1::Button1Click() {
    command([this] { state_.Button1Click(); });
    // Every step brings its hit into view, also when it is already selected.
    controls::selectRow(ListBox3, state_.listBox3Selection());
}

void TForm1::Button7Click() {
    command([this] { state_.Button7Click(); });
}

void TForm1::Button2Click() {
    command([this] { state_.Button2Click(); });
}

void TForm1::SpeedButton2Click() {
    const bool widen = SpeedButton2->text() == QStringLiteral(">>");
    const int change = widen ? databaseWidening : -databaseWidening;
    client_->setFixedWidth(client_->width() + change);
    layout()->activate(); // the window takes the new width now, not on the next layout pass
    Panel5->resize(Panel5->width() + change, Panel5->height());
    ListBox3->resize(ListBox3->width() + change, ListBox3->height());
    SpeedButton2->setText(widen ? QStringLiteral("<<") : QStringLiteral(">>"));
}

void TForm1::ranslation1Click() {
    // An open symbol window stays where it is, not brought to the front.
    if (symbolWindow_ && !symbolWindow_->isVisible())
        symbolWindow_->show();
}

void TForm1::Zamknij1Click() {
    close();
}

void TForm1::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void TForm1::dropEvent(QDropEvent* event) {
    QStringList paths;
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile())
            paths << QDir::toNativeSeparators(url.toLocalFile());
    event->acceptProposedAction();
    // The boxes come after the drop has finished, so the program the files
    // came from is not kept waiting while they are read.
    QMetaObject::invokeMethod(
        this,
        [this, paths] {
            for (const QString& path : paths)
                dialogs_.message(std::string(), path.toStdString());
        },
        Qt::QueuedConnection);
}
