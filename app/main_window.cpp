/*
 * Draws one application state in the main window and turns the user's input into calls on that
 * state. Commands pass through command(), which runs the state's method, redraws with refresh()
 * and then reports in the status bar, while a few handlers only store a value in the state. On the
 * way back refresh() copies the state into the widgets, the list models and the attached symbol
 * and pack windows. Filling a widget can fire its own change signal, so followingState_ keeps the
 * entries list quiet when the code, not the user, moves its selection.
 */
#include "main_window.h"

#include <QAction>
#include <QBrush>
#include <QCheckBox>
#include <QCloseEvent>
#include <QColor>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListView>
#include <QLocale>
#include <QMimeData>
#include <QPushButton>
#include <QShortcut>
#include <QStatusBar>
#include <QToolButton>

#include "activation_watch.h"
#include "beside/beside_pane.h"
#include "checks/checked_entry_model.h"
#include "checks/field_verdict.h"
#include "command_guard.h"
#include "controls.h"
#include "dictionary/format_conversion.h"
#include "entry/entry_rules.h"
#include "entry_list_model.h"
#include "keyboard_flow.h"
#include "line_tooltip.h"
#include "locale_time.h"
#include "pack/pack_window.h"
#include "settings/settings_dialog.h"
#include "state/user_dialogs.h"
#include "status_line.h"
#include "stretch_area.h"
#include "symbols/symbol_window.h"
#include "text_conversions.h"
#include "value_editor.h"

namespace {

// How far the width toggle widens the Database panel.
constexpr int databaseWidening = 400;

// The window's designed place.
constexpr QPoint designedPlace{0, 0};

} // namespace

// Members are initialised in the order the header declares them, not the order written here.
// state_ has to stay declared before settings_, which takes the program folder from it, and before
// the models and review marks, which are built on it.
TForm1::TForm1(std::string programDir, ini::UserDialogs& dialogs, QWidget* parent)
    : QMainWindow(parent), dialogs_(dialogs), state_(std::move(programDir), dialogs),
      settings_(fromFileSystem(state_.programDir())),
      listBox1Model_(new CheckedEntryListModel(CheckedEntryListModel::Shows::FileEntries, state_, this)),
      listBox2Model_(new EntryListModel(state_.listBox2(), this)),
      listBox3Model_(new CheckedEntryListModel(CheckedEntryListModel::Shows::DictionaryLines, state_, this)),
      activation_(new ActivationWatch(this)), reviewMarks_(state_) {
    // The widget pointers have no value until this has run, so it comes before everything below
    // that touches a control.
    createControls();
    status_ = new StatusLine(statusBar());
    // The label is looked up by its object name. findChild gives null when no label has that name,
    // so the name here and the one given to the label must change together.
    verdict_ = new FieldVerdict(statusBar(), statusBar()->findChild<QLabel*>(QStringLiteral("StatusResult")));
    listBox1Model_->setToolTip([this](std::string_view line) {
        const std::string_view key = ini::loadedEntryKey(line);
        return lineToolTip(line, state_.dictionaryLineFor(key), state_.ownLineFor(key));
    });
    for (EntryListModel* model : {listBox2Model_, listBox3Model_})
        model->setToolTip([](std::string_view line) { return lineToolTip(line); });
    // The lambda reads reviewMarks_ at each call, so the marks follow the member and nothing is
    // copied into the model.
    listBox1Model_->setRowExtras([this](std::size_t row, int role) { return reviewMarks_.data(row, role); });
    // With the pane open, the unknown words the dictionary has translated under another key stand out.
    listBox2Model_->setRowExtras([this](std::size_t row, int role) -> QVariant {
        // The cheap tests come first, so the state is asked about a suggestion only for the two
        // roles that show one. An empty QVariant leaves the row as it is.
        if (!besidePane_->isVisible() || (role != Qt::BackgroundRole && role != Qt::ToolTipRole) ||
            !state_.hasExactSuggestion(row))
            return {};
        if (role == Qt::BackgroundRole)
            return QBrush(QColor(0xDD, 0xF4, 0xDD));
        return QStringLiteral("<p><i>Translated before under another key: F5 puts it in</i></p>");
    });
    // Connected before the settings are applied below: checking besideAction_ there can already
    // fire showBesidePane, which ends in a full refresh, so the status line, verdict and models
    // must exist by then.
    connectHandlers();
    keyboard_ = new KeyboardFlow(this, state_,
                                 {Button6, ListBox1, ListBox2, Edit2, Button10, ListBox3, Edit3, Button1, Button13,
                                  Button12, Button7, findChild<QAction*>(QStringLiteral("Zamknij1")), Label10},
                                 {[this] { Undo(); }, [this] { Redo(); }, [this] { openValueEditor(); }});
    setAcceptDrops(true);
    // Until the window itself is shown, isVisible() of the pane stays false even after this call.
    // The pane is therefore first filled by the refresh that showEvent causes through
    // FormActivate.
    besidePane_->setVisible(settings_.besidePaneOpen());
    besideAction_->setChecked(settings_.besidePaneOpen());
    placeOnScreen();
    state_.setTimeSeparator(timeSeparatorOf(QLocale::system()));
    // Format, time separator and header lines reach the state before FormCreate loads the
    // dictionary.
    state_.dictionary().setNewFileFormat(settings_.newDictionaryFormat());
    applyHeaderLines();
    FormCreate();
}

// Until this is called symbolWindow_ is null, and its users test for that. The activation watch
// needs the same window to tell when the user comes back from it.
void TForm1::setSymbolWindow(TForm2* symbolWindow) {
    symbolWindow_ = symbolWindow;
    activation_->setSymbolWindow(symbolWindow);
}

// Call it once for a window: Qt keeps repeated connections, so a second call would open a chosen
// file twice.
void TForm1::setPackWindow(PackWindow* packWindow) {
    packWindow_ = packWindow;
    connect(packWindow, &PackWindow::fileChosen, this, &TForm1::openChosenFile);
    connect(packWindow, &PackWindow::dictionaryChanged, this, &TForm1::refresh);
}

void TForm1::connectHandlers() {
    connect(activation_, &ActivationWatch::returnedFromSymbolWindow, this, &TForm1::FormActivate);
    connect(Button6, &QPushButton::clicked, this, &TForm1::Button6Click);
    // These three connect to the selection models the lists have at this moment. Calling setModel
    // on a list later gives it a new selection model, and its clicks would no longer arrive here.
    connect(ListBox1->selectionModel(), &QItemSelectionModel::selectionChanged, this, &TForm1::ListBox1Click);
    connect(ListBox2->selectionModel(), &QItemSelectionModel::selectionChanged, this, &TForm1::ListBox2Click);
    connect(ListBox3->selectionModel(), &QItemSelectionModel::selectionChanged, this, &TForm1::ListBox3Click);
    connect(CheckBox1, &QCheckBox::toggled, this, &TForm1::CheckBox1Click);
    connect(CheckBox2, &QCheckBox::toggled, this, &TForm1::CheckBox2Click);
    connect(CheckBox3, &QCheckBox::toggled, this, &TForm1::CheckBox3Click);
    // Only what the user types goes to the state; a redraw of the field does not.
    connect(Edit2, &QLineEdit::textEdited, this, &TForm1::Edit2Change);
    // textChanged is enough here because refresh() does not write to Edit3, so no redraw can come
    // back through this signal.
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
    auto* f8 = new QShortcut(QKeySequence(Qt::Key_F8), this);
    connect(f8, &QShortcut::activated, this, &TForm1::nextToReview);
    connect(besideAction_, &QAction::toggled, this, &TForm1::showBesidePane);
    connect(besidePane_, &BesidePane::editTranslationRequested, this, &TForm1::editTranslation);
    connect(besidePane_, &BesidePane::useBestSuggestionRequested, this, &TForm1::useBestSuggestion);
    connect(besidePane_, &BesidePane::largerEditorRequested, this, &TForm1::openValueEditor);
    connect(new QShortcut(QKeySequence(Qt::Key_F4), this), &QShortcut::activated, this, &TForm1::editTranslation);
    connect(new QShortcut(QKeySequence(Qt::Key_F5), this), &QShortcut::activated, this, &TForm1::useBestSuggestion);
}

// The redraw happens after a failure too, since the action may have changed part of the state.
// Action and result both run before this returns, so callers may capture their locals by
// reference. Without a name a failure leaves no report in the status bar.
void TForm1::command(const std::function<void()>& action, const QString& name, const std::function<QString()>& result) {
    const std::string failure = runCommand(dialogs_, action);
    refresh();
    if (!failure.empty() && !name.isEmpty())
        status_->report(StatusLine::failed(name, failure));
    else if (failure.empty() && result)
        if (const QString text = result(); !text.isEmpty())
            status_->report(text);
}

void TForm1::refresh() {
    // The models are refreshed before any selection is restored below, so that row numbers from
    // the state refer to the rows now in the list.
    listBox1Model_->refresh();
    listBox2Model_->refresh();
    listBox3Model_->refresh();
    controls::setCaption(licznik1, QString::fromStdString(state_.licznik1()));
    controls::setCaption(licznik2, QString::fromStdString(state_.licznik2()));
    controls::setCaption(licznik3, QString::fromStdString(state_.licznik3()));
    // File names and list text are converted by different functions: fromFileSystem for paths,
    // fromListText for words. Swapping them would garble letters outside ASCII.
    controls::setCaption(Label6, fromFileSystem(state_.label6()));
    controls::setCaption(Label8, fromFileSystem(state_.label8()));
    Edit1->setText(fromListText(state_.edit1()));
    // The field shows what the state holds; text it already shows stays, so
    // the cursor stays where the user typed.
    if (const QString value = fromListText(state_.edit2()); Edit2->text() != value)
        Edit2->setText(value);
    // setChecked emits toggled only when the value changes. The handler then hands the state the
    // value it already holds, so the exchange ends there.
    CheckBox1->setChecked(state_.checkBox1());
    CheckBox2->setChecked(state_.checkBox2());
    CheckBox2->setVisible(state_.checkBox2Visible());
    CheckBox3->setChecked(state_.checkBox3());
    Button1->setEnabled(state_.button1Enabled());
    Panel1->setText(fromListText(state_.panel1Caption()));
    Panel1->setVisible(state_.panel1Visible());
    // Leave the list where the user scrolled it unless the selection moved.
    if (controls::selectedRow(ListBox3) != state_.listBox3Selection())
        controls::selectRow(ListBox3, state_.listBox3Selection());
    // The states are asked for here, so the record of sources is read (and a
    // failure to read it shown) before any row is drawn.
    status_->show(state_, state_.stateCounts().needsReview);
    verdict_->show(state_.valueFieldFindings());
    // The marks of the entries follow the dictionary, and those of the
    // dictionary follow the file.
    listBox1Model_->redrawRows();
    listBox3Model_->redrawRows();
    refreshBesidePane();
    if (symbolWindow_)
        symbolWindow_->refresh();
    if (packWindow_)
        packWindow_->refresh();
}

// A hidden pane costs nothing: the suggestions are not looked up at all.
void TForm1::refreshBesidePane() {
    if (!besidePane_->isVisible())
        return;
    // The green rows depend on the dictionary, which may have changed although the unknown words
    // themselves did not.
    listBox2Model_->redrawRows();
    const auto english = state_.selectedEnglish();
    const auto translation = state_.selectedTranslation();
    QStringList suggestions;
    for (const ini::Suggestion& suggestion : state_.selectedSuggestions())
        suggestions << QStringLiteral("%1 %  %2   (%3 in %4)")
                           .arg(QString::number(suggestion.percent), fromListText(suggestion.translation),
                                fromListText(suggestion.key), QString::fromStdString(std::string(suggestion.file)));
    // nullopt says that there is no text to show, which the pane can tell from an entry whose text
    // is empty.
    besidePane_->showEntry(english ? std::optional(fromListText(*english)) : std::nullopt,
                           translation ? std::optional(fromListText(*translation)) : std::nullopt, suggestions);
}

void TForm1::showBesidePane(bool open) {
    // Also ends the call when the action is toggled to what the pane already shows.
    if (besidePane_->isVisible() == open)
        return;
    // The designed area keeps its size: the window grows by the pane, or gives its width back.
    const int areaWidth = client_->width();
    besidePane_->setVisible(open);
    settings_.setBesidePaneOpen(open);
    // Lays out at once, so that client_->width() below is the width with the pane's change and not
    // the old one.
    layout()->activate();
    // For example a window of 920 holds an area of 900. Opening a pane that takes 300 leaves the
    // area 600, so the window becomes 920 + 900 - 600 = 1220. Closing it stretches the area to
    // 1200, and 1220 + 900 - 1200 = 920 again.
    resize(width() + areaWidth - client_->width(), height());
    if (isVisible())
        fitIntoScreen(this);
    refresh();
}

void TForm1::editTranslation() {
    command([this] { state_.editTranslation(); });
    focusValueField();
}

void TForm1::useBestSuggestion() {
    command([this] { state_.useBestSuggestion(); });
    focusValueField();
}

void TForm1::openValueEditor() {
    ValueEditor editor(this, Edit1->text(), Edit2->text(), [this](const QString& text) {
        Edit2->setText(text);
        // setText does not emit textEdited, the signal Edit2Change is connected to, so the state
        // has to be told by hand. The findings returned are those of the text just stored.
        Edit2Change(text);
        return state_.valueFieldFindings();
    });
    const bool add = editor.exec() == QDialog::Accepted;
    focusValueField();
    // Comes after exec() has returned and the field has the focus, so the step runs from the field
    // just as Enter there would.
    if (add)
        keyboard_->addAndGoOn();
}

void TForm1::focusValueField() {
    Edit2->setFocus();
    Edit2->selectAll();
}

// The constructor calls this last, when controls, handlers and settings are ready, because loading
// ends in a full redraw. Refused settings are told after the dictionary has been loaded.
void TForm1::FormCreate() {
    command([this] { state_.loadDictionary(); });
    if (!settings_.refusal().empty())
        dialogs_.message("Warning", settings_.refusal());
}

void TForm1::FormActivate() {
    command([this] { state_.reloadChangedSymbolTable(); });
}

void TForm1::placeOnScreen() {
    // restoreGeometry returns false for empty or unusable data, as when nothing has been
    // remembered yet. Both cases are then fitted, since a remembered place may lie on a screen no
    // longer there.
    if (!restoreGeometry(settings_.windowGeometry())) {
        resize(sizeHint());
        move(designedPlace);
    }
    fitIntoScreen(this);
}

// Closing a window hides it, so this also remembers the geometry when the program ends.
void TForm1::hideEvent(QHideEvent* event) {
    QMainWindow::hideEvent(event);
    settings_.setWindowGeometry(saveGeometry());
}

void TForm1::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // The first activation follows start-up at once; do not wait for the
    // window manager to hand over the focus.
    if (!shown_) {
        // Set before FormActivate, which may show an error box: a show event arriving meanwhile
        // must not start it again.
        shown_ = true;
        fitIntoScreen(this); // now with the frame the window manager gave it
        FormActivate();
    }
}

void TForm1::Button6Click() {
    openWith([this] { return state_.openWithDialog(); });
}

void TForm1::openChosenFile(const QString& path) {
    openWith([this, file = toFileSystem(path)] {
        state_.openFile(file);
        // openFile has no result of its own, so reaching this line counts as opened.
        return true;
    });
    activateWindow();
    raise();
}

void TForm1::openWith(const std::function<bool()>& open) {
    bool opened = false;
    command([&] { opened = open(); }, QStringLiteral("Open"),
            [this, &opened] {
                // Nothing was opened, as after a cancelled dialog: the empty text leaves the
                // status bar without a report and the remembered folder unchanged.
                if (!opened)
                    return QString();
                settings_.setOpenFolderOf(fromFileSystem(state_.label6()));
                return StatusLine::opened(state_);
            });
}

void TForm1::ListBox1Click() {
    if (followingState_)
        return;
    command([this] { state_.selectEntry(controls::selectedRow(ListBox1)); });
    // Asked after the command, whose refresh would otherwise update the status line after this
    // report.
    if (const QString review = reviewMarks_.englishThenAndNow(controls::selectedRow(ListBox1)); !review.isEmpty())
        status_->report(review);
}

void TForm1::ListBox2Click() {
    command([this] { state_.selectUnknownEntry(controls::selectedRow(ListBox2)); });
}

// Stores the row without command(): refresh() itself selects rows in this list, and a redraw from
// here would re-enter it.
void TForm1::ListBox3Click() {
    state_.setListBox3Selection(controls::selectedRow(ListBox3));
}

void TForm1::CheckBox1Click(bool checked) {
    command([this, checked] { state_.setCheckBox1(checked); });
}

void TForm1::CheckBox2Click(bool checked) {
    state_.setCheckBox2(checked);
}

void TForm1::CheckBox3Click(bool checked) {
    state_.setCheckBox3(checked);
}

void TForm1::Edit2Change(const QString& text) {
    state_.setEdit2(text.toStdString());
    // Typing updates only the verdict, not the whole window. openValueEditor relies on this too,
    // calling the handler for each text it passes on.
    verdict_->show(state_.valueFieldFindings());
}

void TForm1::Edit3Change(const QString& text) {
    command([this, &text] { state_.setEdit3(text.toStdString()); });
}

void TForm1::Button10Click() {
    dictionaryCommand("Add One Word to database", &ini::AppState::addOneWord);
}

void TForm1::Button9Click() {
    dictionaryCommand("Add All Words To Database As New Dictionary", &ini::AppState::addAllWords);
}

void TForm1::Button11Click() {
    dictionaryCommand("Add All Unknown Words To Database", &ini::AppState::addUnknownWords);
}

void TForm1::Button13Click() {
    dictionaryCommand("Delete Selected", &ini::AppState::deleteSelected);
}

void TForm1::Button3Click() {
    dictionaryCommand("Delete All", &ini::AppState::deleteAll);
}

// The caption serves twice, as the name over a failure and as the name in the count after a
// success. The counts are read once the action has run, so they belong to this step.
void TForm1::dictionaryCommand(const char* caption, void (ini::AppState::*action)()) {
    const QString name = QString::fromLatin1(caption);
    command([this, action] { (state_.*action)(); }, name,
            [this, name] { return StatusLine::dictionaryStep(name, state_.history().lastCounts()); });
}

void TForm1::Undo() {
    // Read before the undo, because afterwards the history names the step before it. With nothing
    // to undo the name is empty and nothing is reported; a step named "Delete All" gives "Undone:
    // Delete All".
    const QString name = QString::fromStdString(state_.history().undoName());
    command([this] { state_.undo(); }, QStringLiteral("Undo"),
            [name] { return name.isEmpty() ? QString() : QStringLiteral("Undone: %1").arg(name); });
}

void TForm1::Redo() {
    // Read first for the same reason as in Undo: after the redo the name would be that of the
    // following step.
    const QString name = QString::fromStdString(state_.history().redoName());
    command([this] { state_.redo(); }, QStringLiteral("Redo"),
            [name] { return name.isEmpty() ? QString() : QStringLiteral("Redone: %1").arg(name); });
}

void TForm1::Button12Click() {
    command([this] { state_.saveDictionary(); }, QStringLiteral("Save database"),
            [] { return StatusLine::savedDictionary(); });
}

void TForm1::Button1Click() {
    command([this] { state_.searchNext(); });
    // Every step brings its hit into view, also when it is already selected.
    controls::selectRow(ListBox3, state_.listBox3Selection());
}

void TForm1::Button7Click() {
    bool written = false;
    command([this, &written] { written = state_.saveTranslation(); }, QStringLiteral("save as:"),
            [this, &written] { return written ? StatusLine::savedTranslation(state_) : QString(); });
    // Tested whether or not the file was written. Rows count from 0, so a negative value means
    // there is no entry to go to.
    if (state_.findingRow() >= 0) {
        followEntry(state_.findingRow());
        ListBox1->setFocus();
    }
}

void TForm1::Button2Click() {
    command([this] { state_.replaceSource(); }, QStringLiteral("Change to orginal name"),
            [this] { return StatusLine::replacedSource(state_); });
}

void TForm1::SpeedButton2Click() {
    // The result is the new state, so the arrows show what the next click will do: "<<" while the
    // panel is wide.
    const bool widened = client_->toggleDatabaseWidth(databaseWidening);
    SpeedButton2->setText(widened ? QStringLiteral("<<") : QStringLiteral(">>"));
}

void TForm1::ranslation1Click() {
    // An open symbol window stays where it is, not brought to the front.
    if (symbolWindow_ && !symbolWindow_->isVisible())
        symbolWindow_->show();
}

void TForm1::PackClick() {
    if (packWindow_) {
        packWindow_->show();
        packWindow_->raise();
    }
}

void TForm1::SettingsClick() {
    SettingsDialog dialog(this, settings_.headerLines(), settings_.fileLayout(), settings_.newDictionaryFormat(),
                          [this](ini::DictionaryFormat chosen) {
                              return QString::fromStdString(
                                  ini::newFormatNote(state_.dictionary().fileFormat(), chosen));
                          });
    // Cancelling leaves both the settings and the state untouched, as nothing is stored before
    // this point.
    if (dialog.exec() != QDialog::Accepted)
        return;
    settings_.setHeaderLines(dialog.headerLines());
    settings_.setFileLayout(dialog.fileLayout());
    settings_.setNewDictionaryFormat(dialog.newDictionaryFormat());
    // The state is given what settings_ returns, not the dialog's value, so the two agree.
    state_.dictionary().setNewFileFormat(settings_.newDictionaryFormat());
    applyHeaderLines();
    refresh();
    if (packWindow_)
        packWindow_->refresh();
}

void TForm1::applyHeaderLines() {
    state_.setFileLayout(settings_.fileLayout());
    const QStringList lines = settings_.headerLines();
    if (lines.isEmpty()) {
        // nullopt tells the state that there are no header lines of the user's own, instead of
        // passing a list with no lines.
        state_.setHeaderLines(std::nullopt);
        return;
    }
    std::vector<std::string> own;
    for (const QString& line : lines)
        own.push_back(line.toStdString());
    state_.setHeaderLines(std::move(own));
}

void TForm1::Zamknij1Click() {
    close();
}

void TForm1::closeEvent(QCloseEvent* event) {
    // Starts as false, so a failure while asking keeps the window open and the unsaved changes
    // with it.
    bool mayClose = false;
    command([this, &mayClose] { mayClose = state_.mayClose(); });
    event->setAccepted(mayClose);
    // Closing the main window ends the program: an open symbol or pack window
    // would otherwise keep it running with no window to save the dictionary from.
    if (mayClose) {
        if (symbolWindow_)
            symbolWindow_->close();
        if (packWindow_)
            packWindow_->close();
    }
}

void TForm1::nextToReview() {
    // The search starts from the row selected in the entries list, so pressing F8 again goes on
    // from the last entry found.
    command([this] { state_.selectNextToReview(controls::selectedRow(ListBox1)); });
    if (state_.reviewRow() < 0)
        return;
    // The state has already selected the entry and command() has filled the fields; only the list
    // still has to follow.
    followEntry(state_.reviewRow());
    // Typing replaces the offered text at once.
    focusValueField();
    const QString review = reviewMarks_.englishThenAndNow(state_.reviewRow());
    status_->report(review.isEmpty() ? QStringLiteral("Untranslated: %1").arg(Edit1->text()) : review);
}

void TForm1::followEntry(long row) {
    // The selection signal is delivered inside selectRow, not later, so the flag needs to be set
    // only around that call.
    followingState_ = true;
    controls::selectRow(ListBox1, row);
    followingState_ = false;
}

void TForm1::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void TForm1::dropEvent(QDropEvent* event) {
    QStringList paths;
    // dragEnterEvent accepts a drag with URLs of whatever kind, so those that are not local files
    // are left out here.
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
