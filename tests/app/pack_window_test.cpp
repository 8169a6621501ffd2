// The pack window: a folder's files in a sortable table with counts that
// follow the dictionary, rows that open in the main window, learning and
// saving from the window.

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QStatusBar>
#include <QTest>
#include <QTreeView>

#include <cerrno>
#include <filesystem>

#include "io/file_system.h"

#include "pack/pack_table_model.h"
#include "pack/pack_window.h"
#include "program_fixture.h"

namespace {

namespace fs = std::filesystem;

// TempDir hands out std::string paths, while the folder chooser, openFolder and the settings work
// with QString, so the tests convert here.
QString fromPath(const std::string& path) {
    return QString::fromStdString(path);
}

// The main window with its pack window, over a small pack: en-GB/ with a
// file in a sub-folder, and pl-PL/ with translations.
struct PackProgram {
    // Must stay declared before pack: members are initialised in declaration order, and pack's
    // initialiser already reads program.form1 and program.dialogs. The dictionary starts with one
    // key, COM_A_SAVE, so just the two files that hold this key begin with something translated.
    Program program{{{"database.ini", "COM_A_SAVE=Zapisz\r\n"}}};
    PackWindow pack{program.form1.state(), program.dialogs, program.form1.settings()};
    QStringList folders; // next answers of the folder dialog

    PackProgram() {
        const TempDir& dir = program.dir;
        fs::create_directories(dir.file("en-GB/site"));
        fs::create_directories(dir.file("pl-PL"));
        // The counts in the tests rest on these files. The English is 3 + 2 + 1 = 6 entries, of
        // which COM_A_SAVE in com_a and com_c is translated and the other 4 are not. The Polish
        // file brings two new keys and one, COM_A_SAVE, whose "Zachowaj" differs from the
        // dictionary's "Zapisz". Adding a key or file here changes rows, totals and questions in
        // many tests.
        dir.write("en-GB/en-GB.com_b.ini", "COM_B_ONE=\"One\"\nCOM_B_TWO=\"Two\"\nCOM_B_THREE=\"Three\"\n");
        dir.write("en-GB/en-GB.com_a.ini", "COM_A_SAVE=\"Save\"\nCOM_A_CLOSE=\"Close\"\n");
        dir.write("en-GB/site/en-GB.com_c.ini", "COM_A_SAVE=\"Save\"\n");
        dir.write("pl-PL/pl-PL.com_b.ini", "COM_B_ONE=\"Jeden\"\nCOM_B_TWO=\"Dwa\"\nCOM_A_SAVE=\"Zachowaj\"\n");
        program.form1.setPackWindow(&pack);
        // The answers are taken from the front of the list when the window asks, so a test can
        // queue them after construction, in the order of its clicks. With none left the chooser
        // returns a null QString. The lambda holds this, so a PackProgram must stay where it was
        // built.
        pack.setFolderChooser(
            [this](const QString&, const QString&) { return folders.isEmpty() ? QString() : folders.takeFirst(); });
    }
    QTreeView* table() const { return pack.table(); }
    // Reads through the view's own model, so a row number means the row as now sorted, not the
    // order in which files were found. After a sort the same number can name another file.
    QString cell(int row, int column) const { return table()->model()->index(row, column).data().toString(); }
    // Buttons are found by object name, so renaming one in the window breaks the tests that click
    // it.
    void click(const char* name) { QTest::mouseClick(pack.findChild<QPushButton*>(name), Qt::LeftButton); }
};

// QTest runs each private slot as a test of its own. Each builds a new PackProgram, with its own
// folder, dictionary and settings, so the tests don't depend on their order. The file fault hook
// is the exception: it lives outside the fixture and has to be cleared by the test that sets it.
class PackWindowTest : public QObject {
    Q_OBJECT

private slots:
    void packMenuComesAfterTranslation() {
        PackProgram p;
        const QList<QAction*> bar = p.program.form1.menuBar()->actions();
        QVERIFY(bar.size() >= 2);
        QCOMPARE(bar[0]->text(), QStringLiteral("Translation"));
        QCOMPARE(bar[1]->text(), QStringLiteral("Pack"));
        // Pack is an entry of the bar itself that opens the window when triggered. The closing
        // test below relies on the same position, index 1.
        bar[1]->trigger();
        QVERIFY(p.pack.isVisible());
    }

    // Closing the main window ends the program: no other window of it stays
    // open with the dictionary; a cancelled close keeps them all.
    void closingTheMainWindowClosesTheOthers() {
        PackProgram p;
        p.program.form1.show();
        p.program.form2.show();
        p.program.form1.menuBar()->actions()[1]->trigger();
        p.folders << fromPath(p.program.dir.file("pl-PL"));
        p.click("LearnFolder"); // unsaved: closing asks, and no answer is Cancel
        QVERIFY(!p.program.form1.close());
        QVERIFY(p.pack.isVisible());
        QVERIFY(p.program.form2.isVisible());
        // With No queued the same close goes through without saving, and takes the two other
        // windows with it.
        p.program.dialogs.choices.push_back(ini::UserDialogs::Answer::No);
        QVERIFY(p.program.form1.close());
        QVERIFY(!p.pack.isVisible());
        QVERIFY(!p.program.form2.isVisible());
    }

    // At the size it opens with, every column shows whole, the bar included.
    void everyColumnShowsAtTheOpeningSize() {
        PackProgram p;
        p.pack.show();
        // The widths are final only once the window is laid out on screen, so measuring before
        // this would test provisional sizes.
        QVERIFY(QTest::qWaitForWindowExposed(&p.pack));
        const QHeaderView* header = p.table()->header();
        const int last = PackTableModel::Progress;
        // The right edge of the Progress section bounds the whole table as long as that section is
        // the rightmost. A section at 700 that is 180 wide ends at 880, and the viewport must be
        // at least that wide.
        QVERIFY2(header->sectionViewportPosition(last) + header->sectionSize(last) <= p.table()->viewport()->width(),
                 qPrintable(QStringLiteral("columns end at %1, the table shows %2")
                                .arg(header->sectionViewportPosition(last) + header->sectionSize(last))
                                .arg(p.table()->viewport()->width())));
        // Without a lower limit the check above could be met by squeezing the bar to nothing.
        QVERIFY(header->sectionSize(last) >= 160);
    }

    void openFolderFillsTheTableAndRemembersTheFolder() {
        PackProgram p;
        const QString folder = fromPath(p.program.dir.file("en-GB"));
        p.folders << folder;
        p.click("OpenFolder");
        // Unsorted by the user, the rows stand by name, and a file in a sub-folder shows its path
        // from the pack folder. com_a has COM_A_SAVE in the dictionary and COM_A_CLOSE not, hence
        // 2 entries, 1 translated and 1 untranslated.
        QCOMPARE(p.table()->model()->rowCount(), 3);
        QCOMPARE(p.cell(0, PackTableModel::Name), QStringLiteral("en-GB.com_a.ini"));
        QCOMPARE(p.cell(0, PackTableModel::Entries), QStringLiteral("2"));
        QCOMPARE(p.cell(0, PackTableModel::Translated), QStringLiteral("1"));
        QCOMPARE(p.cell(0, PackTableModel::Untranslated), QStringLiteral("1"));
        QCOMPARE(p.cell(2, PackTableModel::Name), QStringLiteral("site/en-GB.com_c.ini"));
        QCOMPARE(p.program.form1.settings().packFolder(), folder);

        // Sorted by the untranslated count, most first.
        p.table()->sortByColumn(PackTableModel::Untranslated, Qt::DescendingOrder);
        // The untranslated counts are 3 for com_b, 1 for com_a and 0 for com_c.
        QCOMPARE(p.cell(0, PackTableModel::Name), QStringLiteral("en-GB.com_b.ini"));
        QCOMPARE(p.cell(2, PackTableModel::Name), QStringLiteral("site/en-GB.com_c.ini"));
    }

    // Under the table, the sums of the pack, following the dictionary.
    void theTotalsFollowTheDictionary() {
        PackProgram p;
        // The first answer goes to OpenFolder and the second to LearnFolder, so they have to be
        // queued in the order of the clicks.
        p.folders << fromPath(p.program.dir.file("en-GB")) << fromPath(p.program.dir.file("pl-PL"));
        p.click("OpenFolder");
        const QLabel* totals = p.pack.findChild<QLabel*>("PackTotals");
        QCOMPARE(totals->text(),
                 QStringLiteral("Total: 3 files, 6 entries, 4 untranslated, 0 to review, 0 errors, 0 warnings"));
        // Learning adds COM_B_ONE and COM_B_TWO, which takes the untranslated from 4 to 2.
        // COM_A_SAVE was translated already, so it changes no total whichever translation is kept.
        // The label found before the click is read again, so it must be updated in place and not
        // replaced.
        p.click("LearnFolder");
        QCOMPARE(totals->text(),
                 QStringLiteral("Total: 3 files, 6 entries, 2 untranslated, 0 to review, 0 errors, 0 warnings"));
    }

    // The first click on a count column sorts the largest first, the next
    // the smallest; the file names sort from A.
    void theFirstClickOnACountSortsTheLargestFirst() {
        PackProgram p;
        p.pack.openFolder(fromPath(p.program.dir.file("en-GB")));
        p.pack.show();
        QVERIFY(QTest::qWaitForWindowExposed(&p.pack));
        QHeaderView* header = p.table()->header();
        // The header takes its mouse events in its viewport, so both the position and the click
        // refer to that. The middle of the section is used because a press near its edge would
        // start a resize instead of a sort.
        const auto clickHeader = [&](int column) {
            const QPoint middle(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                                header->height() / 2);
            QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, middle);
        };
        clickHeader(PackTableModel::Untranslated);
        QCOMPARE(p.cell(0, PackTableModel::Name), QStringLiteral("en-GB.com_b.ini"));
        clickHeader(PackTableModel::Untranslated);
        QCOMPARE(p.cell(0, PackTableModel::Name), QStringLiteral("site/en-GB.com_c.ini"));
        // The click before left the order ascending, yet Entries starts with its largest, com_b
        // with 3: a column clicked anew begins with its own first order and doesn't inherit the
        // last one. The same holds for Name below, which starts from A.
        clickHeader(PackTableModel::Entries);
        QCOMPARE(p.cell(0, PackTableModel::Name), QStringLiteral("en-GB.com_b.ini"));
        clickHeader(PackTableModel::Name);
        QCOMPARE(p.cell(0, PackTableModel::Name), QStringLiteral("en-GB.com_a.ini"));
    }

    void enterOnARowOpensItInTheMainWindow() {
        PackProgram p;
        p.pack.openFolder(fromPath(p.program.dir.file("en-GB")));
        p.pack.show();
        // Row 1 by name is en-GB.com_b.ini; the key press acts on the current row, so this has to
        // be set first.
        p.table()->setCurrentIndex(p.table()->model()->index(1, 0));
        QTest::keyClick(p.table(), Qt::Key_Return);
        const ini::AppState& state = p.program.form1.state();
        // label6 holds the path of the opened file, and label8 the path beside it with the
        // translated__ prefix. The count is kept as text, and com_b has three entries.
        QCOMPARE(state.label6(), p.program.dir.file("en-GB/en-GB.com_b.ini"));
        QCOMPARE(state.label8(), p.program.dir.file("en-GB/translated__en-GB.com_b.ini"));
        QCOMPARE(state.licznik2(), std::string("3"));
    }

    // A progress dialog left open under a message or a question blocks it
    // until Cancel is pressed on the finished progress.
    void noProgressStandsUnderTheMessagesAndQuestionsOfACommand() {
        PackProgram p;
        std::vector<qsizetype> progressDialogs;
        // Runs each time a scripted dialog is shown and notes how many progress dialogs the pack
        // window owns at that moment. Looking only after the command would miss one that was still
        // open under a question.
        p.program.dialogs.whileShown = [&] {
            progressDialogs.push_back(p.pack.findChildren<QProgressDialog*>().size());
        };
        p.pack.openFolder(fromPath(p.program.dir.file("en-GB")));
        p.program.form1.state().setCheckBox1(true);
        p.program.form1.state().setCheckBox2(true); // ask before each change: one question
        p.folders << fromPath(p.program.dir.file("pl-PL"));
        p.click("LearnFolder");
        // The question is about COM_A_SAVE, the one learned key that the dictionary already has
        // with another text.
        QCOMPARE(p.program.dialogs.questions.size(), std::size_t(1));
        // pl-PL.com_b.ini has no English of its name: one message.
        QCOMPARE(p.program.dialogs.messages.size(), std::size_t(1));
        p.folders << fromPath(p.program.dir.file("en-GB")); // every file refused: one message
        p.click("SaveIntoFolder");
        QCOMPARE(p.program.dialogs.messages.size(), std::size_t(2));
        // One zero each for the question, the message after learning and the message after saving.
        // The length matters too: a dialog that was not shown, or one too many, also fails here.
        QCOMPARE(progressDialogs, (std::vector<qsizetype>{0, 0, 0}));
        QVERIFY(p.pack.findChildren<QProgressDialog*>().isEmpty());
    }

    void countsFollowTheDictionaryAndLearningAsksOnce() {
        PackProgram p;
        p.pack.openFolder(fromPath(p.program.dir.file("en-GB")));
        p.program.form1.state().setCheckBox1(true);
        p.program.form1.state().setCheckBox2(true);
        // Yes to the one question, so "Zachowaj" takes the place of "Zapisz". The two new keys go
        // in without being asked about.
        p.program.dialogs.answers.push_back(true);
        p.folders << fromPath(p.program.dir.file("pl-PL"));
        p.click("LearnFolder");
        QCOMPARE(p.program.dialogs.questions,
                 std::vector<std::string>{"1 key already in the dictionary has another translation. Replace them?"});
        QCOMPARE(p.cell(1, PackTableModel::Translated), QStringLiteral("2"));
        // Two of three entries make 66.67 percent, and the column shows the whole part, 66.
        QCOMPARE(p.cell(1, PackTableModel::Progress), QStringLiteral("66"));
        // The main window shows the learned dictionary.
        QCOMPARE(rowsOf(p.program.list("ListBox3")).size(), 3);

        // An add in the main window redraws the pack's counts.
        p.program.form1.state().openFile(p.program.dir.file("en-GB/en-GB.com_b.ini"));
        // ONE and TWO are learned, so the first unknown entry is COM_B_THREE. The entry has to be
        // selected before the text is given, and the button then puts both into the dictionary,
        // making 3 of 3.
        p.program.form1.state().selectUnknownEntry(0);
        p.program.form1.Edit2Change(QStringLiteral("Trzy"));
        p.program.form1.Button10Click();
        QCOMPARE(p.cell(1, PackTableModel::Progress), QStringLiteral("100"));
    }

    void learningReportsTheFilesItCannotRead() {
        PackProgram p;
        const std::string unread = p.program.dir.write("pl-PL/pl-PL.com_x.ini", "COM_X=\"Iks\"\n");
        // The hook returns an errno value to make the operation fail, or 0 to let it run. Only
        // opening this one file fails; the path is compared as a string, so the window must form
        // it just as TempDir does.
        ini::setFileFaultHook([&](ini::FileOperation op, const std::string& path) {
            return op == ini::FileOperation::Open && path == unread ? EACCES : 0;
        });
        p.folders << fromPath(p.program.dir.file("pl-PL"));
        p.click("LearnFolder");
        // Cleared before the first QCOMPARE, because a failed one returns from the method at once.
        // The hook would then stay set for the later tests while it refers to locals that are
        // gone.
        ini::setFileFaultHook({});
        QCOMPARE(p.program.dialogs.messages.size(), std::size_t(1));
        QCOMPARE(p.program.dialogs.messages[0].title, std::string("Learn from folder"));
        QCOMPARE(QString::fromStdString(p.program.dialogs.messages[0].text),
                 QStringLiteral("1 file could not be read:\npl-PL.com_x.ini: File access denied"));
        // The files that could be read are learned all the same.
        QCOMPARE(rowsOf(p.program.list("ListBox3")).size(), 3);
    }

    void saveAllIntoAFolderWritesEveryFile() {
        PackProgram p;
        p.pack.openFolder(fromPath(p.program.dir.file("en-GB")));
        // The folder "out" doesn't exist yet, so saving has to create it, and "site" within it.
        p.folders << fromPath(p.program.dir.file("out"));
        p.click("SaveIntoFolder");
        QVERIFY(fs::exists(p.program.dir.file("out/site/en-GB.com_c.ini")));
        // COM_A_SAVE comes first in the English file but last in the saved one, with its quotes
        // kept and the line ended by CRLF though the source uses LF.
        QVERIFY(readBytes(p.program.dir.file("out/en-GB.com_a.ini")).ends_with("COM_A_SAVE=\"Zapisz\"\r\n"));
        // This way of saving asks for no folder: the output goes next to each source and needs the
        // translated__ prefix to keep apart from it. Files in a chosen folder keep their own
        // names.
        p.click("SaveBeside");
        QVERIFY(fs::exists(p.program.dir.file("en-GB/site/translated__en-GB.com_c.ini")));
        QVERIFY(p.program.dialogs.messages.empty());

        // Into the pack's own folder: every file refused, one message.
        p.folders << fromPath(p.program.dir.file("en-GB"));
        p.click("SaveIntoFolder");
        QCOMPARE(p.program.dialogs.messages.size(), std::size_t(1));
        QVERIFY(p.program.dialogs.messages[0].text.starts_with("3 files could not be saved:"));
    }

    void reviewColumnCountsTheEnglishChangedSinceTranslating() {
        PackProgram p;
        const std::string file = p.program.dir.write("en-GB/en-GB.com_d.ini", "COM_D_SAVED=\"%s saved\"\n");
        ini::AppState& state = p.program.form1.state();
        state.openFile(file);
        state.selectUnknownEntry(0);
        p.program.form1.Edit2Change(QStringLiteral("Zapisano %s"));
        p.program.form1.Button10Click();
        // The order matters: the translation is entered while the English is "%s saved", then the
        // file changes, and only after that does the pack read it. Opened earlier, the pack would
        // have loaded the old text.
        p.program.dir.write("en-GB/en-GB.com_d.ini", "COM_D_SAVED=\"%s was saved\"\n");
        p.pack.openFolder(fromPath(p.program.dir.file("en-GB")));
        QCOMPARE(p.table()->model()->headerData(PackTableModel::Review, Qt::Horizontal).toString(),
                 QStringLiteral("To review"));
        for (int row = 0; row < p.table()->model()->rowCount(); ++row)
            QCOMPARE(p.cell(row, PackTableModel::Review),
                     p.cell(row, PackTableModel::Name) == QStringLiteral("en-GB.com_d.ini") ? QStringLiteral("1")
                                                                                            : QStringLiteral("0"));
    }

    void checkColumnsAndTheSummaryAfterSavingAll() {
        PackProgram p;
        p.program.dir.write("en-GB/en-GB.com_d.ini", "COM_D_SAVED=\"%s saved\"\nCOM_D_OF=\"%s of %s\"\n");
        p.pack.openFolder(fromPath(p.program.dir.file("en-GB")));
        QCOMPARE(p.cell(2, PackTableModel::Name), QStringLiteral("en-GB.com_d.ini"));
        QCOMPARE(p.cell(2, PackTableModel::Errors), QStringLiteral("0"));
        QCOMPARE(p.table()->model()->headerData(PackTableModel::Errors, Qt::Horizontal).toString(),
                 QStringLiteral("Errors"));

        // Translations that break a page and lose a value, typed in the main window.
        ini::AppState& state = p.program.form1.state();
        state.openFile(p.program.dir.file("en-GB/en-GB.com_d.ini"));
        // Each added entry leaves the unknown list, so index 0 is the next one in the second
        // round. COM_D_OF comes first although the file has it second: "%s" drops one of the two
        // values of "%s of %s", a warning. "Zapisano %s %s" then asks for two values where "%s
        // saved" passes one, an error.
        for (const char* typed : {"%s", "Zapisano %s %s"}) {
            state.selectUnknownEntry(0);
            p.program.form1.Edit2Change(QString::fromLatin1(typed));
            p.program.form1.Button10Click();
        }
        QCOMPARE(p.cell(2, PackTableModel::Errors), QStringLiteral("1"));
        QCOMPARE(p.cell(2, PackTableModel::Warnings), QStringLiteral("1"));
        QCOMPARE(p.cell(0, PackTableModel::Errors), QStringLiteral("0"));

        // Drops whatever was recorded so far, so that the count below is that of the save alone.
        p.program.dialogs.messages.clear();
        p.click("SaveBeside");
        // An error doesn't hold the file back: it is written and then named in the summary. The
        // lost value, a mere warning, isn't mentioned there.
        QVERIFY(fs::exists(p.program.dir.file("en-GB/translated__en-GB.com_d.ini")));
        QCOMPARE(p.program.dialogs.messages.size(), std::size_t(1));
        QCOMPARE(p.program.dialogs.messages[0].text,
                 std::string("1 file written with strings that stop a page on PHP 8:\n"
                             "en-GB.com_d.ini: 1 string stops a page"));

        // A check left out counts no more.
        p.pack.findChild<QAction*>("placeholders")->trigger();
        QCOMPARE(p.cell(2, PackTableModel::Errors), QStringLiteral("0"));
        QCOMPARE(p.cell(2, PackTableModel::Warnings), QStringLiteral("0"));
    }

    void consistencyIsCountedOnlyWhenChosen() {
        PackProgram p;
        const std::string file = p.program.dir.write("en-GB/en-GB.com_f.ini", "COM_F_SAVE=\"Save\"\n");
        p.pack.openFolder(fromPath(p.program.dir.file("en-GB")));
        ini::AppState& state = p.program.form1.state();
        state.openFile(file);
        state.selectUnknownEntry(0);
        p.program.form1.Edit2Change(QStringLiteral("Zachowaj"));
        p.program.form1.Button10Click();
        QCOMPARE(p.cell(2, PackTableModel::Name), QStringLiteral("en-GB.com_f.ini"));
        QCOMPARE(p.cell(2, PackTableModel::Warnings), QStringLiteral("0"));
        QAction* consistency = p.pack.findChild<QAction*>("consistency");
        QVERIFY(!consistency->isChecked());
        // Both files say "Save", but COM_F_SAVE is now "Zachowaj". The warning falls on com_f in
        // row 2 and not on com_a, which came first. com_c in row 3 uses COM_A_SAVE itself, so it
        // agrees and stays at 0.
        consistency->trigger();
        // "Save" is "Zapisz" under COM_A_SAVE in the file before.
        QCOMPARE(p.cell(2, PackTableModel::Warnings), QStringLiteral("1"));
        QCOMPARE(p.cell(0, PackTableModel::Warnings), QStringLiteral("0"));
        QCOMPARE(p.cell(3, PackTableModel::Warnings), QStringLiteral("0"));
        // The settings keep only departures from the default: a check that is off at first is
        // listed as added, one that is on at first as left out, as "obsolete" is in the next test.
        QCOMPARE(p.program.form1.settings().packChecksAdded(), QStringList{"consistency"});
    }

    void comparingWithAFolderShowsWhatEachTranslationLacks() {
        PackProgram p;
        const TempDir& dir = p.program.dir;
        dir.write("en-GB/en-GB.com_e.ini",
                  "COM_E_SAVE=\"Save item\"\nCOM_E_CLOSE=\"Close\"\nCOM_E_N=\"%d items\"\nCOM_E_N_1=\"One item\"\n");
        fs::create_directories(dir.file("compared/site"));
        dir.write("compared/en-GB.com_a.ini", "YES=\"Tak\"\n");
        // COM_E_SAVE repeats the English, so it is unchanged; COM_E_CLOSE is missing and COM_E_OLD
        // obsolete. COM_E_N and COM_E_N_1 don't count as missing, nor COM_E_N_ONE as obsolete:
        // plural forms are not matched by exact name.
        dir.write("compared/en-GB.com_e.ini", "COM_E_SAVE=\"Save item\"\nCOM_E_N_ONE=\"Jedna\"\nCOM_E_OLD=\"Stare\"\n");
        dir.write("compared/site/en-GB.com_c.ini", "COM_A_SAVE=\"Zapisz\"\n");
        p.pack.openFolder(fromPath(dir.file("en-GB")));
        QCOMPARE(p.cell(2, PackTableModel::Name), QStringLiteral("en-GB.com_e.ini"));
        QCOMPARE(p.cell(2, PackTableModel::Missing), QString());

        p.folders << fromPath(dir.file("compared"));
        p.click("CompareFolder");
        // Only com_b counts as having no translation. com_a has a file that was refused, which the
        // table shows but this sum leaves out.
        QVERIFY(p.pack.statusBar()->currentMessage().endsWith(
            ": 1 missing, 1 obsolete, 1 unchanged; 1 of 4 files have no translation"));
        const QStringList expected[] = {{"refused", "", ""}, {"no file", "", ""}, {"1", "1", "1"}, {"0", "0", "0"}};
        for (int row = 0; row < 4; ++row)
            QCOMPARE((QStringList{p.cell(row, PackTableModel::Missing), p.cell(row, PackTableModel::Obsolete),
                                  p.cell(row, PackTableModel::Unchanged)}),
                     expected[row]);
        QVERIFY(p.table()
                    ->model()
                    ->index(1, PackTableModel::Missing)
                    .data(Qt::ToolTipRole)
                    .toString()
                    .startsWith("No translation in "));
        // The rows with "refused" and "no file" sort above any count, so com_e with 1 is third and
        // com_c with 0 last.
        p.table()->sortByColumn(PackTableModel::Missing, Qt::DescendingOrder);
        QCOMPARE(p.cell(2, PackTableModel::Name), QStringLiteral("en-GB.com_e.ini"));
        p.table()->sortByColumn(PackTableModel::Name, Qt::AscendingOrder);

        // The choice of checks blanks a column left out, and the next window starts with it.
        QAction* obsolete = p.pack.findChild<QAction*>("obsolete");
        QVERIFY(obsolete->isChecked());
        obsolete->trigger();
        QCOMPARE(p.cell(2, PackTableModel::Obsolete), QString());
        QCOMPARE(p.cell(2, PackTableModel::Missing), QStringLiteral("1"));
        QCOMPARE(p.program.form1.settings().packChecksLeftOut(), QStringList{"obsolete"});
        // A second window over the same settings object, which takes its choice of checks from
        // there when it is built.
        PackWindow next{p.program.form1.state(), p.program.dialogs, p.program.form1.settings()};
        QVERIFY(!next.findChild<QAction*>("obsolete")->isChecked());
        QVERIFY(next.findChild<QAction*>("missing")->isChecked());
    }
};

} // namespace

// Makes the main function with a QApplication, which widgets need before they are created.
QTEST_MAIN(PackWindowTest)
#include "pack_window_test.moc"
