#pragma once

#include <QMainWindow>

#include <functional>
#include <memory>

#include "state/pack_state.h"

class PackTableModel;
class QComboBox;
class ProgramSettings;
class QLabel;
class QMenu;
class QSortFilterProxyModel;
class QTreeView;

namespace ini {
class AppState;
class UserDialogs;
} // namespace ini

// The pack window: the language files of a folder with their counts against
// the main window's dictionary, and the commands on the whole pack. Closing
// it only hides it.
class PackWindow : public QMainWindow {
    Q_OBJECT

public:
    // Asked for a folder with a caption and the folder to start in; an empty
    // answer is a cancel.
    using FolderChooser = std::function<QString(const QString& caption, const QString& start)>;

    PackWindow(ini::AppState& state, ini::UserDialogs& dialogs, ProgramSettings& settings, QWidget* parent = nullptr);
    ~PackWindow() override;

    void setFolderChooser(FolderChooser chooser) { chooseFolder_ = std::move(chooser); }
    QTreeView* table() const { return table_; }

    // Redraws the counts when the dictionary changed since they were drawn,
    // and the layout chosen in the settings.
    void refresh();
    // What "Open folder…" does once its dialog chose folder.
    void openFolder(const QString& folder);

signals:
    // Double-click or Enter on a row: the file to open in the main window.
    void fileChosen(const QString& path);
    // A command of this window changed the dictionary.
    void dictionaryChanged();

public slots:
    void openFolderClick();
    void learnFolderClick();
    void saveBesideClick();
    void saveIntoFolderClick();
    void compareFolderClick();

protected:
    void closeEvent(QCloseEvent* event) override;
    // Enter on the table opens the current row.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createControls();
    // The "Checks" menu: one choice for each check the window counts.
    QMenu* createChecksMenu();
    void setCheckChosen(ini::Check check, bool chosen);
    void chooseRow(const QModelIndex& index);
    void saveAll(const std::optional<std::string>& folder);
    // Runs a command, showing its failure as the standard error box.
    void command(const std::function<void()>& action);
    // A progress callback for work that shows a dialog with Cancel when it
    // takes longer than half a second; the dialog closes when the work ends.
    ini::PackProgress progress(const QString& label);
    // Closes the progress dialog, before any message or question of the
    // command: a progress dialog left open blocks the box shown after it.
    void closeProgress();
    QString chosenFolder(const QString& caption);
    void showTotals();
    // The first click on a count column sorts the largest first; the file names start from A.
    void sortChanged(int column, Qt::SortOrder order);

    ini::AppState& state_;
    ini::UserDialogs& dialogs_;
    ProgramSettings& settings_;
    ini::PackState pack_;
    FolderChooser chooseFolder_;
    PackTableModel* model_;
    QSortFilterProxyModel* sorted_;
    QTreeView* table_;
    QComboBox* layout_;
    QLabel* folderLabel_;
    QLabel* totalsLabel_;
    int sortedColumn_ = -1; // the column sorted by, to know a first click on another
    std::uint64_t drawnRevision_ = 0;
    std::shared_ptr<class QProgressDialog> progressDialog_;
};
