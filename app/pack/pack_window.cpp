#include "pack_window.h"

#include <QCloseEvent>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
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
          return QFileDialog::getExistingDirectory(this, caption, start);
      }),
      model_(new PackTableModel(pack_, this)), sorted_(new QSortFilterProxyModel(this)) {
    createControls();
    drawnRevision_ = state_.listBox3().revision();
}

PackWindow::~PackWindow() = default;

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
    buttons->addStretch();
    folderLabel_ = new QLabel(client);
    folderLabel_->setObjectName(QStringLiteral("PackFolder"));
    column->addWidget(folderLabel_);

    sorted_->setSourceModel(model_);
    table_ = new QTreeView(client);
    table_->setObjectName(QStringLiteral("PackTable"));
    table_->setModel(sorted_);
    table_->setRootIsDecorated(false);
    table_->setUniformRowHeights(true);
    table_->setSortingEnabled(true);
    table_->sortByColumn(PackTableModel::Name, Qt::AscendingOrder);
    table_->setItemDelegateForColumn(PackTableModel::Progress, new PackBarDelegate(table_));
    table_->header()->setStretchLastSection(true);
    table_->setColumnWidth(PackTableModel::Name, 260);
    for (const int number : {PackTableModel::Entries, PackTableModel::Translated, PackTableModel::Untranslated})
        table_->setColumnWidth(number, 80);
    table_->setColumnWidth(PackTableModel::Progress, 160);
    for (const int checks : {PackTableModel::Errors, PackTableModel::Warnings, PackTableModel::Review})
        table_->setColumnWidth(checks, 60);
    // Opens wide enough for every column at its width, the bar included.
    const QMargins margins = column->contentsMargins();
    resize(std::max(720, table_->header()->length() + 2 * table_->frameWidth() +
                             table_->verticalScrollBar()->sizeHint().width() + margins.left() + margins.right()),
           520);
    if (const QByteArray columns = settings_.packColumns(); !columns.isEmpty())
        table_->header()->restoreState(columns);
    column->addWidget(table_);
    connect(table_, &QTreeView::doubleClicked, this, &PackWindow::chooseRow);
    table_->installEventFilter(this);
    statusBar();
}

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
    progressDialog_.reset();
}

ini::PackProgress PackWindow::progress(const QString& label) {
    progressDialog_ = std::make_shared<QProgressDialog>(label, QStringLiteral("Cancel"), 0, 0, this);
    // The files are worked on by other threads while this one shows the
    // progress: no other window may take input and change the dictionary, so
    // the dialog is modal to the whole program, and no event is handled
    // before it shows (setValue of a modal dialog handles them).
    progressDialog_->setWindowModality(Qt::ApplicationModal);
    progressDialog_->setMinimumDuration(0);
    std::weak_ptr<QProgressDialog> dialog = progressDialog_;
    QElapsedTimer started;
    started.start();
    return [this, dialog, started](std::size_t done, std::size_t total) {
        if (done == total && dialog.lock() == progressDialog_) {
            closeProgress(); // a question may follow the work
            return true;
        }
        const auto shown = dialog.lock();
        if (!shown || started.elapsed() < 500)
            return true;
        shown->setMaximum(static_cast<int>(total));
        shown->setValue(static_cast<int>(done));
        return !shown->wasCanceled();
    };
}

QString PackWindow::chosenFolder(const QString& caption) {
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
        closeProgress();
        if (!read)
            return;
        settings_.setPackFolder(folder);
        model_->reset();
        folderLabel_->setText(folder);
        statusBar()->showMessage(QStringLiteral("%1 files").arg(pack_.pack().size()));
        if (const std::string failures = ini::readFailuresText(pack_.pack()); !failures.empty())
            dialogs_.message("Open folder", failures);
    });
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
        const std::string said = summary->unreadFiles +
                                 (summary->unreadFiles.empty() || summary->notes.empty() ? "" : "\n\n") +
                                 summary->notes;
        if (!said.empty())
            dialogs_.message("Learn from folder", said);
    });
    emit dictionaryChanged();
    refresh();
}

void PackWindow::saveBesideClick() {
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
        if (const std::string errors = ini::packErrorsText(pack_.pack(), pack_.checkCounts()); !errors.empty())
            summary += (summary.empty() ? "" : "\n\n") + errors;
        if (!summary.empty())
            dialogs_.message("Save all", summary);
    });
    // Saving puts the dictionary in sorted mode, as an open does.
    emit dictionaryChanged();
}

void PackWindow::refresh() {
    if (state_.listBox3().revision() == drawnRevision_)
        return;
    drawnRevision_ = state_.listBox3().revision();
    model_->recount();
}

void PackWindow::chooseRow(const QModelIndex& index) {
    if (!index.isValid())
        return;
    const int row = sorted_->mapToSource(index).row();
    emit fileChosen(fromFileSystem(pack_.pack().members()[static_cast<std::size_t>(row)].file.path));
}

bool PackWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == table_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            chooseRow(table_->currentIndex());
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void PackWindow::closeEvent(QCloseEvent* event) {
    settings_.setPackColumns(table_->header()->saveState());
    QMainWindow::closeEvent(event);
}
