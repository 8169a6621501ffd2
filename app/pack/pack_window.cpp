/*
 * Runs work on a whole folder of files: opening it, learning translations, saving, and comparing
 * with another folder. A button's slot gets a folder if it needs one, then calls PackState inside
 * command(), which routes errors to the dialogs and takes down the progress dialog on either
 * outcome. The table reads the same PackState through model_ and the sorting proxy, and the
 * model's signals redraw the totals line. The dictionary is shared with the rest of the program:
 * dictionaryChanged announces changes made here, while refresh() takes in those made elsewhere,
 * using drawnRevision_ to skip needless recounts.
 */
#include "pack_window.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QProgressDialog>
#include <QPushButton>
#include <QScrollBar>
#include <QSortFilterProxyModel>
#include <QStatusBar>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>

#include "command_guard.h"
#include "pack_bar_delegate.h"
#include "pack_table_model.h"
#include "settings/layout_choice.h"
#include "settings/program_settings.h"
#include "state/app_state.h"
#include "state/user_dialogs.h"
#include "text_conversions.h"

namespace {

QPushButton* button(QWidget* parent, QLayout* layout, const char* name, const QString& text) {
    auto* created = new QPushButton(text, parent);
    created->setObjectName(QString::fromLatin1(name));
    layout->addWidget(created);
    return created;
}

} // namespace

PackWindow::PackWindow(ini::AppState& state, ini::UserDialogs& dialogs, ProgramSettings& settings, QWidget* parent)
    : QMainWindow(parent), state_(state), dialogs_(dialogs), settings_(settings), pack_(state),
      chooseFolder_([this](const QString& caption, const QString& start) {
          // The folder dialog is held as a function, so another source of folders can take its
          // place; chosenFolder() also copes with an empty one.
          return QFileDialog::getExistingDirectory(this, caption, start);
      }),
      model_(new PackTableModel(pack_, this)), sorted_(new QSortFilterProxyModel(this)) {
    createControls();
    // The table has been built against this revision, so the first refresh() recounts only if the
    // dictionary has changed since.
    drawnRevision_ = state_.listBox3().revision();
}

PackWindow::~PackWindow() {
    // The table is closed after the members are gone, and the pack the model
    // reads is one of them: the table must not ask it for rows any more.
    sorted_->setSourceModel(nullptr);
}

void PackWindow::createControls() {
    setWindowTitle(QStringLiteral("Pack"));
    setObjectName(QStringLiteral("PackWindow"));
    auto* client = new QWidget(this);
    setCentralWidget(client);
    auto* column = new QVBoxLayout(client);
    auto* buttons = new QHBoxLayout();
    column->addLayout(buttons);
    connect(button(client, buttons, "OpenFolder", QStringLiteral("Open folder…")), &QPushButton::clicked, this,
            &PackWindow::openFolderClick);
    connect(button(client, buttons, "LearnFolder", QStringLiteral("Learn from folder…")), &QPushButton::clicked, this,
            &PackWindow::learnFolderClick);
    connect(button(client, buttons, "SaveBeside", QStringLiteral("Save all beside sources")), &QPushButton::clicked,
            this, &PackWindow::saveBesideClick);
    connect(button(client, buttons, "SaveIntoFolder", QStringLiteral("Save all into folder…")), &QPushButton::clicked,
            this, &PackWindow::saveIntoFolderClick);
    connect(button(client, buttons, "CompareFolder", QStringLiteral("Compare with folder…")), &QPushButton::clicked,
            this, &PackWindow::compareFolderClick);
    // Creating the menu also puts the stored check selection into pack_, so it is in force before
    // the table asks for its first cell.
    button(client, buttons, "Checks", QStringLiteral("Checks"))->setMenu(createChecksMenu());
    auto* layoutLabel = new QLabel(QStringLiteral("Layout:"), client);
    buttons->addWidget(layoutLabel);
    layout_ = createLayoutChoice(client, state_.fileLayout());
    layoutLabel->setBuddy(layout_);
    buttons->addWidget(layout_);
    // Connected after the box has been given the current layout, so filling it doesn't count as a
    // choice. A later choice goes to state_ for the work at hand and to settings_ to be kept.
    connect(layout_, &QComboBox::currentIndexChanged, this, [this] {
        state_.setFileLayout(chosenLayout(layout_));
        settings_.setFileLayout(chosenLayout(layout_));
    });
    buttons->addStretch();
    folderLabel_ = new QLabel(client);
    folderLabel_->setObjectName(QStringLiteral("PackFolder"));
    column->addWidget(folderLabel_);

    sorted_->setSourceModel(model_);
    // Set before the first sort below; otherwise the proxy would compare display values, and the
    // comparison columns would mix numbers with words.
    sorted_->setSortRole(PackTableModel::SortRole);
    table_ = new QTreeView(client);
    table_->setObjectName(QStringLiteral("PackTable"));
    table_->setModel(sorted_);
    table_->setRootIsDecorated(false);
    table_->setUniformRowHeights(true);
    table_->setSortingEnabled(true);
    table_->sortByColumn(PackTableModel::Name, Qt::AscendingOrder);
    // The view doesn't take ownership of a delegate, so the table is made its parent to have it
    // deleted.
    table_->setItemDelegateForColumn(PackTableModel::Progress, new PackBarDelegate(table_));
    table_->header()->setStretchLastSection(true);
    table_->setColumnWidth(PackTableModel::Name, 260);
    for (const int number : {PackTableModel::Entries, PackTableModel::Translated, PackTableModel::Untranslated})
        table_->setColumnWidth(number, 80);
    table_->setColumnWidth(PackTableModel::Progress, 160);
    for (const int checks : {PackTableModel::Errors, PackTableModel::Warnings})
        table_->setColumnWidth(checks, 60);
    for (const int compared :
         {PackTableModel::Review, PackTableModel::Missing, PackTableModel::Obsolete, PackTableModel::Unchanged})
        table_->setColumnWidth(compared, 80);
    // Opens wide enough for every column at its width, the bar included.
    const QMargins margins = column->contentsMargins();
    // The widths set above add up to 260 + 3 * 80 + 160 + 2 * 60 + 4 * 80 = 1100, well over the
    // floor of 720. Measured before the stored columns are restored, so the opening size comes
    // from these widths and not from the user's.
    resize(std::max(720, table_->header()->length() + 2 * table_->frameWidth() +
                             table_->verticalScrollBar()->sizeHint().width() + margins.left() + margins.right()),
           520);
    // Replaces the widths and the sort set above with the stored ones. This has to precede the
    // connection to sortChanged() below, which would take a restored sort column for a click and
    // could turn its order round; sortedColumn_ is likewise read after it.
    if (const QByteArray columns = settings_.packColumns(); !columns.isEmpty())
        table_->header()->restoreState(columns);
    column->addWidget(table_);
    totalsLabel_ = new QLabel(client);
    totalsLabel_->setObjectName(QStringLiteral("PackTotals"));
    column->addWidget(totalsLabel_);
    // With these two connections a reset() or recount() of the model is enough to bring the totals
    // up to date; no slot has to call showTotals() itself.
    connect(model_, &QAbstractItemModel::modelReset, this, &PackWindow::showTotals);
    connect(model_, &QAbstractItemModel::dataChanged, this, &PackWindow::showTotals);
    sortedColumn_ = table_->header()->sortIndicatorSection();
    connect(table_->header(), &QHeaderView::sortIndicatorChanged, this, &PackWindow::sortChanged);
    connect(table_, &QTreeView::doubleClicked, this, &PackWindow::chooseRow);
    table_->installEventFilter(this);
    // The first call creates the bar, so its height is part of the layout before any message is
    // shown.
    statusBar();
}

QMenu* PackWindow::createChecksMenu() {
    // The checks of a translation the window counts: of each string (errors
    // and warnings), of the dictionary's record (to review) and of a compared folder.
    static constexpr ini::Check counted[] = {ini::Check::Placeholders, ini::Check::Tags,    ini::Check::Consistency,
                                             ini::Check::Review,       ini::Check::Missing, ini::Check::Obsolete,
                                             ini::Check::Unchanged};
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("ChecksMenu"));
    ini::CheckSelection chosen;
    // Names left out are switched off first and added ones switched on second, so a name found in
    // both lists ends up on. A stored name that checkNamed() doesn't know is skipped.
    for (const bool on : {false, true})
        for (const QString& name : on ? settings_.packChecksAdded() : settings_.packChecksLeftOut())
            if (const std::optional<ini::Check> check = ini::checkNamed(name.toStdString()))
                chosen.set(*check, on);
    pack_.setChecks(chosen);
    for (const ini::CheckInfo& info : ini::checkInfos()) {
        if (std::find(std::begin(counted), std::end(counted), info.check) == std::end(counted))
            continue;
        const QString name = QString::fromUtf8(info.name.data(), static_cast<qsizetype>(info.name.size()));
        QAction* action =
            menu->addAction(name + QStringLiteral(": ") +
                            QString::fromUtf8(info.about.data(), static_cast<qsizetype>(info.about.size())));
        action->setObjectName(name);
        action->setCheckable(true);
        // Set before the connection below, so showing the stored state doesn't call
        // setCheckChosen() and write the settings again.
        action->setChecked(pack_.checks().has(info.check));
        const ini::Check check = info.check;
        connect(action, &QAction::toggled, this, [this, check](bool chosen) { setCheckChosen(check, chosen); });
    }
    return menu;
}

// Changes one check in a copy of the current selection, so the others keep their state, including
// checks that the menu doesn't offer.
void PackWindow::setCheckChosen(ini::Check check, bool chosen) {
    ini::CheckSelection checks = pack_.checks();
    checks.set(check, chosen);
    pack_.setChecks(checks);
    QStringList leftOut;
    QStringList added;
    // The settings hold only departures from the defaults. A default check switched off goes to
    // leftOut, one that is off by default and switched on goes to added, and a check at its
    // default goes to neither, so it follows the default if that changes.
    for (const ini::CheckInfo& info : ini::checkInfos())
        if (info.onByDefault != checks.has(info.check))
            (info.onByDefault ? leftOut : added)
                .push_back(QString::fromUtf8(info.name.data(), static_cast<qsizetype>(info.name.size())));
    settings_.setPackChecksLeftOut(leftOut);
    settings_.setPackChecksAdded(added);
    model_->recount();
}

// Callers put their work in a lambda, and a return inside it leaves the lambda alone: what follows
// command() in the caller still runs when the work was cancelled.
void PackWindow::command(const std::function<void()>& action) {
    runCommand(dialogs_, [&] {
        try {
            action();
        } catch (...) {
            closeProgress(); // before the error box
            throw;
        }
    });
    closeProgress();
}

void PackWindow::closeProgress() {
    // Harmless when no dialog is open, so a slot may close it early, before its own message, and
    // command() may close it again. It also makes the weak pointer in the progress callback
    // expire.
    progressDialog_.reset();
}

// Opens the dialog and returns the callback that the work calls with its counts; true means go on,
// false means the user cancelled. The range 0 to 0 shows a busy bar until a total is known.
ini::PackProgress PackWindow::progress(const QString& label) {
    progressDialog_ = std::make_shared<QProgressDialog>(label, QStringLiteral("Cancel"), 0, 0, this);
    // The files are worked on by other threads while this one shows the
    // progress: no other window may take input and change the dictionary, so
    // the dialog is modal to the whole program, and no event is handled
    // before it shows (setValue of a modal dialog handles them).
    progressDialog_->setWindowModality(Qt::ApplicationModal);
    progressDialog_->setMinimumDuration(0);
    // A weak pointer, so the callback can outlive the dialog without keeping it on screen.
    std::weak_ptr<QProgressDialog> dialog = progressDialog_;
    QElapsedTimer started;
    started.start();
    return [this, dialog, started](std::size_t done, std::size_t total) {
        // Finished work closes the dialog, and so does a total of 0. The comparison keeps a late
        // call of an older callback from closing a newer dialog.
        if (done == total && dialog.lock() == progressDialog_) {
            closeProgress(); // a question may follow the work
            return true;
        }
        const auto shown = dialog.lock();
        // For the first half second the counts are not passed on, so short work runs without
        // handling events here, and a cancel is noticed after that time at the earliest. A dialog
        // already closed never stops the work.
        if (!shown || started.elapsed() < 500)
            return true;
        shown->setMaximum(static_cast<int>(total));
        shown->setValue(static_cast<int>(done));
        // Asked after setValue(), which handles the waiting events and so lets a click on Cancel
        // arrive. The shared pointer keeps the dialog alive meanwhile.
        return !shown->wasCanceled();
    };
}

QString PackWindow::chosenFolder(const QString& caption) {
    // The last opened pack folder is the starting point for every choice. An empty result means
    // that nothing was chosen, and callers then do nothing.
    return chooseFolder_ ? chooseFolder_(caption, settings_.packFolder()) : QString();
}

void PackWindow::openFolderClick() {
    const QString folder = chosenFolder(QStringLiteral("Open folder"));
    if (!folder.isEmpty())
        openFolder(folder);
}

void PackWindow::openFolder(const QString& folder) {
    command([&] {
        const bool read = pack_.openFolder(toFileSystem(folder), progress(QStringLiteral("Reading the pack…")));
        // Closed here because a message box may follow, which the program-modal dialog would
        // otherwise compete with.
        closeProgress();
        // When the read reports false, the stored folder, the table and the label stay as they
        // were.
        if (!read)
            return;
        settings_.setPackFolder(folder);
        // The rows themselves are different now, so a recount would not do. The reset also redraws
        // the totals through modelReset.
        model_->reset();
        folderLabel_->setText(folder);
        statusBar()->showMessage(QStringLiteral("%1 files").arg(pack_.pack().size()));
        if (const std::string failures = ini::readFailuresText(pack_.pack()); !failures.empty())
            dialogs_.message("Open folder", failures);
    });
    // Marks the present revision as drawn, so the next refresh() recounts only after a further
    // change of the dictionary.
    drawnRevision_ = state_.listBox3().revision();
}

void PackWindow::learnFolderClick() {
    const QString folder = chosenFolder(QStringLiteral("Learn from folder"));
    if (folder.isEmpty())
        return;
    command([&] {
        const auto summary =
            pack_.learnFolder(toFileSystem(folder), progress(QStringLiteral("Reading the translations…")));
        if (!summary)
            return;
        QString learned = QStringLiteral("Learned from %1: %2 added, %3 kept, %4 replaced")
                              .arg(folder)
                              .arg(summary->added)
                              .arg(summary->kept)
                              .arg(summary->replaced);
        if (summary->ownKept > 0)
            learned += QStringLiteral(", %1 kept as their file's own").arg(summary->ownKept);
        statusBar()->showMessage(learned);
        // The blank line goes in only between two texts that both exist, so a single one is shown
        // without empty lines around it.
        const std::string said = summary->unreadFiles +
                                 (summary->unreadFiles.empty() || summary->notes.empty() ? "" : "\n\n") +
                                 summary->notes;
        if (!said.empty())
            dialogs_.message("Learn from folder", said);
    });
    emit dictionaryChanged();
    // If a receiver of the signal has already called refresh(), the revision matches by now and no
    // second recount is sent.
    refresh();
}

void PackWindow::saveBesideClick() {
    // No folder stands for saving each file beside its source; saveIntoFolderClick() passes a
    // folder instead.
    saveAll(std::nullopt);
}

void PackWindow::saveIntoFolderClick() {
    const QString folder = chosenFolder(QStringLiteral("Save all into folder"));
    if (!folder.isEmpty())
        saveAll(toFileSystem(folder));
}

void PackWindow::saveAll(const std::optional<std::string>& folder) {
    if (pack_.pack().empty())
        return;
    command([&] {
        const ini::PackSaveResult result = pack_.saveAll(folder, progress(QStringLiteral("Saving the pack…")));
        closeProgress();
        statusBar()->showMessage(QStringLiteral("Saved %1 of %2 files%3")
                                     .arg(result.saved.size())
                                     .arg(pack_.pack().size())
                                     .arg(result.cancelled ? QStringLiteral(" (cancelled)") : QString()));
        std::string summary = ini::saveFailuresText(result);
        // Check errors are listed after the save failures, even when every file was saved, so a
        // clean write doesn't hide faulty translations.
        if (const std::string errors = ini::packErrorsText(pack_.pack(), pack_.checkCounts()); !errors.empty())
            summary += (summary.empty() ? "" : "\n\n") + errors;
        if (!summary.empty())
            dialogs_.message("Save all", summary);
    });
    // Saving puts the dictionary in sorted mode, as an open does.
    emit dictionaryChanged();
}

void PackWindow::compareFolderClick() {
    if (pack_.pack().empty())
        return;
    const QString folder = chosenFolder(QStringLiteral("Compare with folder"));
    if (folder.isEmpty())
        return;
    command([&] {
        pack_.compareWith(toFileSystem(folder));
        ini::FileCompletion total;
        std::size_t untranslatedFiles = 0;
        for (const ini::FileCompletion& completion : pack_.completions()) {
            // A file counts as untranslated by its empty path, not by its number of missing
            // entries: three files lacking 2, 0 and 5 entries add up to 7 missing, whether or not
            // each has a translation.
            untranslatedFiles += completion.translatedPath.empty() ? 1 : 0;
            total.missing += completion.missing;
            total.obsolete += completion.obsolete;
            total.unchanged += completion.unchanged;
        }
        statusBar()->showMessage(
            QStringLiteral(
                "Compared with %1: %2 missing, %3 obsolete, %4 unchanged; %5 of %6 files have no translation")
                .arg(folder)
                .arg(total.missing)
                .arg(total.obsolete)
                .arg(total.unchanged)
                .arg(untranslatedFiles)
                .arg(pack_.pack().size()));
    });
    // A comparison changes cells but not rows, so a recount is enough and the selection and scroll
    // position survive.
    model_->recount();
}

void PackWindow::showTotals() {
    if (pack_.pack().empty()) {
        totalsLabel_->clear();
        return;
    }
    const ini::PackState::Totals totals = pack_.totals();
    // Picks the word by the count: 1 gives "1 file", while 0 and 2 give "0 files" and "2 files".
    const auto counted = [](std::size_t count, const char* one, const char* many) {
        return QStringLiteral("%1 %2").arg(count).arg(QLatin1String(count == 1 ? one : many));
    };
    // Each arg() call fills the lowest numbers still open: the first pair takes %1 and %2, the
    // single values %3 and %4, the last pair %5 and %6. The order of the calls must therefore
    // match the text.
    totalsLabel_->setText(
        QStringLiteral("Total: %1, %2, %3 untranslated, %4 to review, %5, %6")
            .arg(counted(totals.files, "file", "files"), counted(totals.entries, "entry", "entries"))
            .arg(totals.untranslated)
            .arg(totals.needReview)
            .arg(counted(totals.errors, "error", "errors"), counted(totals.warnings, "warning", "warnings")));
}

// Gives a newly chosen column a useful first order: names from A, numbers from the largest. A
// click on Errors after Name arrives as ascending and is turned to descending; a second click on
// Errors returns at once and keeps the order the header chose.
void PackWindow::sortChanged(int column, Qt::SortOrder order) {
    if (column == sortedColumn_)
        return;
    // Stored before the call below, which raises this same signal again; the nested call then
    // finds the column unchanged and stops.
    sortedColumn_ = column;
    const Qt::SortOrder first = column == PackTableModel::Name ? Qt::AscendingOrder : Qt::DescendingOrder;
    if (order != first)
        table_->sortByColumn(column, first);
}

void PackWindow::refresh() {
    // The layout has no part in the dictionary's revision, so it is shown before the early return.
    showLayout(layout_, state_.fileLayout());
    if (state_.listBox3().revision() == drawnRevision_)
        return;
    drawnRevision_ = state_.listBox3().revision();
    model_->recount();
}

void PackWindow::chooseRow(const QModelIndex& index) {
    if (!index.isValid())
        return;
    // The view's row numbers follow the sort, while members() is in pack order: the top row on
    // screen may be member 5. Without the mapping the wrong file would be opened.
    const int row = sorted_->mapToSource(index).row();
    emit fileChosen(fromFileSystem(pack_.pack().members()[static_cast<std::size_t>(row)].file.path));
}

bool PackWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == table_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            chooseRow(table_->currentIndex());
            // Enter is used up here even when no row is current, in which case chooseRow() gets an
            // invalid index and does nothing. Other keys go on to the table.
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void PackWindow::closeEvent(QCloseEvent* event) {
    // Saves the widths, order and sort of the columns, which createControls() restores when a
    // window is next built.
    settings_.setPackColumns(table_->header()->saveState());
    QMainWindow::closeEvent(event);
}
