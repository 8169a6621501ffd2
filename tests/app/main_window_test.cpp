// The main window driven as the user drives it, with scripted dialogs.
#include <QAction>
#include <QCheckBox>
#include <QDropEvent>
#include <QIdentityProxyModel>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QUrl>

#include <cerrno>
#include <filesystem>
#include <optional>
#include <set>

#include "encoding/windows1250.h"
#include "io/file_system.h"
#include "program_fixture.h"

// Drives the main window with synthetic clicks, key presses, drops and focus changes, then
// compares the list rows, labels and files on disk with what is expected. Each test builds its own
// Program from the files it needs, so tests share no window or dictionary. Dialog answers are
// queued in program.dialogs before the action that asks for them, and the questions, messages and
// errors shown are read back afterwards. The file fault hook is shared state outside Program, so a
// test that sets it also clears it. The declaration here lets Program::Files be a column of the
// start-up table.
Q_DECLARE_METATYPE(Program::Files)

namespace {

// A language file with a comment, quoted values and Polish letters, and a
// dictionary that knows one of its keys.
const char* const languageFile = "; comment\nCOM_B=\"Beta\"\nCOM_A=\"Zażółć\"\n";
// Alfa differs from the Zażółć of the language file, so a row or a saved line tells which of the
// two it came from. COM_B is missing here, which puts it among the unknown words.
const char* const dictionary = "COM_A=Alfa\r\n";

QString text(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

} // namespace

class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls a slot ending in _data before the slot of the same name, then runs that slot
    // once for each row. A slot without such a partner runs once.
    void startUp_data();
    void startUp();
    void widthToggle();
    void droppedFiles();
    void open_data();
    void open();
    void keyboardSelection_data();
    void keyboardSelection();
    void valueField();
    void askDialog_data();
    void askDialog();
    void failedCommand();
    void symbolTableReload_data();
    void symbolTableReload();
    void symbolTableEditSurvivesReturn();
    void search();
    void searchStepScrollsToTheHit();
    void selectionFollowsItsLine();
    void closing_data();
    void closing();
    void repaintDuringADialog();
    void saveAndReplace();
    void longDictionary();

private:
    // The program with the language file opened through the open dialog.
    static void openLanguageFile(Program& program) {
        // The name must be queued before the click: the dialog is asked for it while mouseClick is
        // still running.
        program.dialogs.fileNames.push_back(program.dir.write("pl-PL.test.ini", languageFile));
        QTest::mouseClick(program.control<QPushButton>("Button6"), Qt::LeftButton);
    }
    static void show(Program& program) {
        program.form1.show();
        // show() only requests the window. Waiting until it is exposed gives the later geometry
        // and visibility checks a window that is really on screen.
        QVERIFY(QTest::qWaitForWindowExposed(&program.form1));
    }
};

void MainWindowTest::startUp_data() {
    QTest::addColumn<Program::Files>("files");
    QTest::addColumn<QStringList>("dictionaryRows");
    QTest::addColumn<int>("symbolRows");
    QTest::addColumn<QString>("firstSymbol");

    // Without translation.ini the symbol table still has 20 rows. The empty first symbol tells
    // startUp to skip the check of the first row.
    QTest::newRow("nothing beside the program") << Program::Files{} << QStringList{} << 20 << QString();
    // The byte B9 is ą in Windows-1250, so this row also checks how the dictionary is decoded. One
    // symbol row, not 21, shows that translation.ini takes the place of the 20 rows instead of
    // adding to them.
    QTest::newRow("database and symbol table")
        << Program::Files{{"database.ini", "B=2\r\nA=\xB9\r\nC=3\r\n"}, {"translation.ini", "x=y\r\n"}}
        << QStringList{"B=2", "A=ą", "C=3"} << 1 << "x=y"; // file order until the first comparison
}

void MainWindowTest::startUp() {
    QFETCH(Program::Files, files);
    QFETCH(QStringList, dictionaryRows);
    QFETCH(int, symbolRows);
    QFETCH(QString, firstSymbol);

    Program program(files);
    show(program);

    // The labels licznik1 to licznik3 count the rows of ListBox1 to ListBox3. The first two are
    // zero because no language file is open yet.
    QCOMPARE(program.control<QLabel>("licznik1")->text(), QStringLiteral("0"));
    QCOMPARE(program.control<QLabel>("licznik2")->text(), QStringLiteral("0"));
    QCOMPARE(program.control<QLabel>("licznik3")->text(), QString::number(dictionaryRows.size()));
    QCOMPARE(rowsOf(program.list("ListBox3")), dictionaryRows);
    // Both windows have a ListBox1. The one looked up in form2 is the symbol table, while
    // program.list gives the main window's.
    const auto* symbols = program.form2.findChild<QListView*>("ListBox1");
    QCOMPARE(symbols->model()->rowCount(), symbolRows);
    if (!firstSymbol.isEmpty())
        QCOMPARE(rowsOf(symbols).first(), firstSymbol);
    QVERIFY(program.dialogs.errors.empty());
}

void MainWindowTest::widthToggle() {
    Program program;
    show(program);
    auto* toggle = program.control<QToolButton>("SpeedButton2");
    struct Widths {
        int window, panel, list;
        QString caption;
    };
    // The first click widens and the second must undo it exactly: 1213 - 813, 673 - 273 and 657 -
    // 257 are all 400. The order of the entries matters, as each click starts from the state the
    // one before it left.
    const Widths expected[] = {{1213, 673, 657, "<<"}, {813, 273, 257, ">>"}};
    for (const Widths& widths : expected) {
        QTest::mouseClick(toggle, Qt::LeftButton);
        QCOMPARE(program.form1.centralWidget()->width(), widths.window);
        QCOMPARE(program.form1.width(), widths.window);
        QCOMPARE(program.control<QWidget>("Panel5")->width(), widths.panel);
        QCOMPARE(program.list("ListBox3")->width(), widths.list);
        QCOMPARE(toggle->text(), widths.caption);
    }
}

void MainWindowTest::droppedFiles() {
    Program program(Program::Files{{"database.ini", dictionary}});
    show(program);
    openLanguageFile(program);
    // Dropped files are only named in messages and not loaded, so the three lists must be the same
    // at the end as they are here.
    const QStringList before[] = {rowsOf(program.list("ListBox1")), rowsOf(program.list("ListBox2")),
                                  rowsOf(program.list("ListBox3"))};

    QStringList paths;
    QList<QUrl> urls;
    // The space in the last name is percent-encoded in a URL, so the message shows whether it was
    // turned back into a local path. The .txt file shows that the extension makes no difference.
    for (const char* name : {"a.ini", "b.txt", "c d.ini"}) {
        paths << text(program.dir.write(name, "K=v\n"));
        urls << QUrl::fromLocalFile(paths.back());
    }
    QMimeData mime;
    mime.setUrls(urls);
    QDragEnterEvent enter(QPoint(400, 300), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&program.form1, &enter);
    // In a real drag Qt delivers no drop to a window that refused the enter event. Here the drop
    // is sent directly and would arrive anyway, so the acceptance needs a check of its own.
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(400, 300), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&program.form1, &drop);

    // Keeps the event loop running until the three messages are in, so the window may show them
    // after the drop event has returned.
    QTRY_COMPARE(program.dialogs.messages.size(), std::size_t(3));
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(text(program.dialogs.messages[i].title), QString());
        QCOMPARE(text(program.dialogs.messages[i].text), paths[i]);
    }
    QCOMPARE(rowsOf(program.list("ListBox1")), before[0]);
    QCOMPARE(rowsOf(program.list("ListBox2")), before[1]);
    QCOMPARE(rowsOf(program.list("ListBox3")), before[2]);
}

void MainWindowTest::open_data() {
    QTest::addColumn<bool>("loadFirst");
    QTest::addColumn<bool>("accept");
    QTest::addColumn<bool>("loaded");

    QTest::newRow("accepted") << false << true << true;
    QTest::newRow("cancelled") << false << false << false;
    // A cancelled dialog must leave the lists and labels of the earlier load alone, hence loaded
    // is true although accept is false.
    QTest::newRow("cancelled after a load") << true << false << true;
}

void MainWindowTest::open() {
    QFETCH(bool, loadFirst);
    QFETCH(bool, accept);
    QFETCH(bool, loaded);

    Program program(Program::Files{{"database.ini", dictionary}});
    show(program);
    const std::string path = program.dir.write("pl-PL.test.ini", languageFile);
    if (loadFirst)
        openLanguageFile(program);
    // An empty optional plays the user pressing Cancel. After loadFirst this is the second name
    // queued, the first having been used by openLanguageFile.
    program.dialogs.fileNames.push_back(accept ? std::optional(path) : std::nullopt);
    QTest::mouseClick(program.control<QPushButton>("Button6"), Qt::LeftButton);

    // The file has COM_B before COM_A, so this order shows that opening sorts the list.
    const QStringList all = loaded ? QStringList{"COM_A=Zażółć", "COM_B=Beta"} : QStringList{};
    const QStringList unknown = loaded ? QStringList{"COM_B=Beta"} : QStringList{};
    QCOMPARE(rowsOf(program.list("ListBox1")), all);
    QCOMPARE(rowsOf(program.list("ListBox2")), unknown);
    QCOMPARE(program.control<QLabel>("licznik1")->text(), QString::number(all.size()));
    QCOMPARE(program.control<QLabel>("licznik2")->text(), QString::number(unknown.size()));
    // Opening a file adds nothing to the dictionary: it still holds just COM_A.
    QCOMPARE(program.control<QLabel>("licznik3")->text(), QStringLiteral("1"));
    QCOMPARE(program.control<QLabel>("Label6")->text(), loaded ? text(path) : QStringLiteral("Load file"));
    // The output name is the opened file's name with translated__ in front. It stays empty until a
    // file is open.
    QCOMPARE(program.control<QLabel>("Label8")->text(),
             loaded ? text(program.dir.path() + "translated__pl-PL.test.ini") : QString());
    QVERIFY(program.dialogs.errors.empty());
}

void MainWindowTest::keyboardSelection_data() {
    QTest::addColumn<QString>("list");
    QTest::addColumn<int>("downPresses");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");

    // With no current row the first Down lands on row 0, so n presses pick row n - 1: one press
    // gives COM_A and two give COM_B.
    QTest::newRow("all words, first") << "ListBox1" << 1 << "COM_A"
                                      << "Zażółć";
    QTest::newRow("all words, second") << "ListBox1" << 2 << "COM_B"
                                       << "Beta";
    QTest::newRow("unknown words") << "ListBox2" << 1 << "COM_B"
                                   << "Beta";
}

void MainWindowTest::keyboardSelection() {
    QFETCH(QString, list);
    QFETCH(int, downPresses);
    QFETCH(QString, key);
    QFETCH(QString, value);

    Program program(Program::Files{{"database.ini", dictionary}});
    show(program);
    openLanguageFile(program);
    auto* view = program.form1.findChild<QListView*>(list);
    for (int i = 0; i < downPresses; ++i)
        QTest::keyClick(view, Qt::Key_Down);

    // The selected line is split between the two fields: COM_A=Zażółć puts COM_A in Edit1 and
    // Zażółć in Edit2.
    QCOMPARE(program.control<QLineEdit>("Edit1")->text(), key);
    QCOMPARE(program.control<QLineEdit>("Edit2")->text(), value);
}

// The value field shows what the state holds after every command, and a typed
// character the code page lacks goes into the dictionary as it was typed.
void MainWindowTest::valueField() {
    Program program;
    show(program);
    // The three bytes of C are the UTF-8 form of →, which Windows-1250 lacks. A and B share the
    // value a, which matters when the selection moves from one to the other below.
    program.dialogs.fileNames.push_back(program.dir.write("pl-PL.test.ini", "A=\"a\"\nB=\"a\"\nC=\"\xE2\x86\x92\"\n"));
    QTest::mouseClick(program.control<QPushButton>("Button6"), Qt::LeftButton);
    QCOMPARE(rowsOf(program.list("ListBox1")), (QStringList{"A=a", "B=a", "C=→"}));
    QVERIFY(program.dialogs.messages.size() == 1); // the load names C

    auto* value = program.control<QLineEdit>("Edit2");
    QTest::keyClick(program.list("ListBox1"), Qt::Key_Down);
    QCOMPARE(value->text(), QStringLiteral("a"));
    // Moves the cursor to the end with nothing selected, so the arrow is appended to a and does
    // not replace it.
    value->end(false);
    typeText(value, QStringLiteral("→"));
    QTest::mouseClick(program.control<QPushButton>("Button10"), Qt::LeftButton);
    QCOMPARE(rowsOf(program.list("ListBox3")), QStringList{"A=a→"});
    QCOMPARE(value->text(), QStringLiteral("a→"));

    // Moves on from A to B. The field must drop the edited a→ for B's own a, or the next click
    // would store B=a→.
    QTest::keyClick(program.list("ListBox1"), Qt::Key_Down);
    QCOMPARE(value->text(), QStringLiteral("a"));
    QTest::mouseClick(program.control<QPushButton>("Button10"), Qt::LeftButton);
    QCOMPARE(rowsOf(program.list("ListBox3")), (QStringList{"A=a→", "B=a"}));
    // Still only the message from the load: typing the arrow and adding it to the dictionary
    // raised none.
    QCOMPARE(program.dialogs.messages.size(), std::size_t(1));
}

void MainWindowTest::askDialog_data() {
    QTest::addColumn<bool>("yes");
    QTest::addColumn<QString>("dictionaryRow");

    QTest::newRow("yes replaces") << true << "COM_A=Żółw";
    QTest::newRow("no keeps") << false << "COM_A=Alfa";
}

void MainWindowTest::askDialog() {
    QFETCH(bool, yes);
    QFETCH(QString, dictionaryRow);

    Program program(Program::Files{{"database.ini", dictionary}});
    show(program);
    openLanguageFile(program);
    // CheckBox1 comes first because CheckBox2 has to be visible before a user could click it. With
    // both clicked, adding a key the dictionary already holds with another value asks before
    // replacing it.
    program.control<QCheckBox>("CheckBox1")->click();
    QVERIFY(program.control<QCheckBox>("CheckBox2")->isVisible());
    program.control<QCheckBox>("CheckBox2")->click();
    QTest::keyClick(program.list("ListBox1"), Qt::Key_Down);
    auto* value = program.control<QLineEdit>("Edit2");
    // The field holds Zażółć from the selected line, so it is selected whole for the typing to
    // replace it.
    value->selectAll();
    typeText(value, QStringLiteral("Żółw"));
    program.dialogs.answers.push_back(yes);
    QTest::mouseClick(program.control<QPushButton>("Button10"), Qt::LeftButton);

    QCOMPARE(program.dialogs.questions.size(), std::size_t(1));
    // The question quotes the key, then the value in the dictionary, then the typed one. Zażółć
    // from the file does not appear, as it was overwritten in the field.
    QCOMPARE(text(program.dialogs.questions.front()),
             QStringLiteral("\"COM_A\" is existing in database. Would You change \"Alfa\" to: \"Żółw\" ??"));
    QCOMPARE(rowsOf(program.list("ListBox3")), QStringList{dictionaryRow});
    // The typed text stays in the field after either answer, even after a no, when the dictionary
    // keeps Alfa.
    QCOMPARE(value->text(), QStringLiteral("Żółw"));
}

void MainWindowTest::failedCommand() {
    Program program(Program::Files{{"database.ini", dictionary}});
    show(program);
    // Every file operation fails, whatever its path. The hook is cleared right after the click, as
    // it would otherwise also fail the files of later tests.
    ini::setFileFaultHook([](ini::FileOperation, const std::string&) { return EACCES; });
    QTest::mouseClick(program.control<QPushButton>("Button12"), Qt::LeftButton);
    ini::setFileFaultHook({});

    // The error code must reach the user once and as readable text. The file and the list then
    // have to be as they were before the click.
    QCOMPARE(program.dialogs.errors, std::vector<std::string>{"File access denied."});
    QCOMPARE(readBytes(program.dir.file("database.ini")), std::string(dictionary));
    QCOMPARE(rowsOf(program.list("ListBox3")), QStringList{"COM_A=Alfa"});
}

void MainWindowTest::symbolTableReload_data() {
    QTest::addColumn<bool>("fromSymbolWindow");
    QTest::addColumn<bool>("fileExists");
    QTest::addColumn<int>("symbolRows");

    // The row count tells what happened: "Delete All" leaves 0, and reading translation.ini again
    // brings back 1. A reload needs both the return from the symbol window and the file, so each
    // of the other two rows takes one of them away.
    QTest::newRow("back from the symbol window") << true << true << 1;
    QTest::newRow("no translation.ini: the edit stays") << true << false << 0;
    QTest::newRow("back from another window") << false << true << 0;
}

// translation.ini read at start-up and unchanged since: an edit in the symbol
// window survives the return to the main window.
void MainWindowTest::symbolTableEditSurvivesReturn() {
    Program program(Program::Files{{"translation.ini", "x=y\r\n"}});
    show(program);
    // The main window must be active before the switch, so that activating it again later is a
    // real return from the symbol window.
    program.form1.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&program.form1));
    auto* table = program.form2.findChild<QListView*>("ListBox1");
    QCOMPARE(table->model()->rowCount(), 1);
    program.form2.findChild<QPushButton*>("Button4")->click(); // "Delete All", not saved

    program.form2.show();
    program.form2.activateWindow();
    // The window system may change the active window with a delay. Without this wait form1 could
    // be activated again before form2 ever was, and there would be no return to test.
    QVERIFY(QTest::qWaitForWindowActive(&program.form2));
    program.form1.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&program.form1));
    // A second reading of the file would have brought x=y back and made this 1.
    QCOMPARE(table->model()->rowCount(), 0);
}

void MainWindowTest::symbolTableReload() {
    QFETCH(bool, fromSymbolWindow);
    QFETCH(bool, fileExists);
    QFETCH(int, symbolRows);

    Program program;
    show(program);
    program.form1.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&program.form1));
    // Written after start-up, so the program has not read it yet. In symbolTableEditSurvivesReturn
    // the same content is there from the start and is not read again on return.
    if (fileExists)
        program.dir.write("translation.ini", "x=y\r\n");
    program.form2.findChild<QPushButton*>("Button4")->click(); // "Delete All", not saved

    // Stands for any window other than the symbol window: coming back from it must not reload the
    // table.
    QWidget other;
    QWidget* away = fromSymbolWindow ? static_cast<QWidget*>(&program.form2) : &other;
    away->show();
    away->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(away));
    program.form1.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&program.form1));

    QCOMPARE(program.form2.findChild<QListView*>("ListBox1")->model()->rowCount(), symbolRows);
}

void MainWindowTest::search() {
    // The word kot is found in rows 0 and 2, in the second as the start of a longer word, and not
    // in row 1. That makes two hits.
    Program program(Program::Files{{"database.ini", "A=kot\r\nB=pies\r\nC=kotek\r\n"}});
    show(program);
    auto* step = program.control<QPushButton>("Button1");
    auto* panel = program.control<QLabel>("Panel1");
    typeText(program.control<QLineEdit>("Edit3"), QStringLiteral("kot"));
    QVERIFY(step->isEnabled());
    // Typing enables the step button but shows no result yet. The hit counter appears with the
    // first step.
    QVERIFY(panel->isHidden());

    // The third step wraps round from the last hit to the first, which leaves row 0 selected for
    // the delete below.
    for (const auto& [caption, row] : {std::pair{"1 z 2", 0}, std::pair{"2 z 2", 2}, std::pair{"1 z 2", 0}}) {
        QTest::mouseClick(step, Qt::LeftButton);
        QVERIFY(!panel->isHidden());
        QCOMPARE(panel->text(), QString::fromLatin1(caption));
        QCOMPARE(program.list("ListBox3")->selectionModel()->selectedRows().value(0).row(), row);
    }
    QTest::mouseClick(program.control<QPushButton>("Button13"), Qt::LeftButton); // deletes the hit selected
    QCOMPARE(rowsOf(program.list("ListBox3")), (QStringList{"B=pies", "C=kotek"}));
    QCOMPARE(program.control<QLabel>("licznik3")->text(), QStringLiteral("2"));
}

void MainWindowTest::searchStepScrollsToTheHit() {
    std::string bytes;
    for (int i = 0; i < 500; ++i)
        bytes += "K" + std::to_string(1000 + i) + (i == 400 ? "=hit\r\n" : "=x\r\n");
    Program program(Program::Files{{"database.ini", bytes}});
    show(program);
    typeText(program.control<QLineEdit>("Edit3"), QStringLiteral("hit"));
    QTest::mouseClick(program.control<QPushButton>("Button1"), Qt::LeftButton);

    QListView* view = program.list("ListBox3");
    QCOMPARE(view->selectionModel()->selectedRows().value(0).row(), 400);
    // Both rectangles are in viewport coordinates, and contains asks for the whole row to be
    // visible, not just a part of it.
    QVERIFY(view->viewport()->rect().contains(view->visualRect(view->model()->index(400, 0))));

    // Scrolled away from the hit, the next step brings it back though it stays selected.
    view->scrollToTop();
    // Makes sure that the row really left the view. Otherwise the last check would pass without
    // any scrolling.
    QVERIFY(!view->viewport()->rect().contains(view->visualRect(view->model()->index(400, 0))));
    QTest::mouseClick(program.control<QPushButton>("Button1"), Qt::LeftButton);
    QCOMPARE(view->selectionModel()->selectedRows().value(0).row(), 400);
    QVERIFY(view->viewport()->rect().contains(view->visualRect(view->model()->index(400, 0))));
}

// The highlight stays on the line the user picked when an add puts a line
// above it, and "Delete Selected" removes that line.
void MainWindowTest::selectionFollowsItsLine() {
    Program program(Program::Files{{"database.ini", "D=d\r\nB=b\r\n"}});
    show(program);
    QListView* database = program.list("ListBox3");
    // D=d moves from row 0 to row 1 when the open sorts the list, and to row 2 when A=a is added
    // above it. A selection kept by row number would end on A=a, and the delete would remove the
    // wrong line.
    database->setCurrentIndex(database->model()->index(0, 0)); // D=d, before the open sorts the list
    program.dialogs.fileNames.push_back(program.dir.write("en-GB.test.ini", "A=\"a\"\n"));
    QTest::mouseClick(program.control<QPushButton>("Button6"), Qt::LeftButton);
    // The dictionary lacks A, so A=a is the only unknown word and one Down selects it for the add.
    QTest::keyClick(program.list("ListBox2"), Qt::Key_Down);
    QTest::mouseClick(program.control<QPushButton>("Button10"), Qt::LeftButton);

    QCOMPARE(rowsOf(database), (QStringList{"A=a", "B=b", "D=d"}));
    QCOMPARE(database->selectionModel()->selectedRows().value(0).data().toString(), QStringLiteral("D=d"));
    QTest::mouseClick(program.control<QPushButton>("Button13"), Qt::LeftButton);
    QCOMPARE(rowsOf(database), (QStringList{"A=a", "B=b"}));
}

void MainWindowTest::closing_data() {
    QTest::addColumn<bool>("fromPopup");
    QTest::addColumn<bool>("edited");
    // The answer travels through the table as an int, and closing casts it back to the enum.
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("failSave");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<QString>("database");

    using A = ini::UserDialogs::Answer;
    const QString before = QStringLiteral("COM_A=Alfa\r\n");
    // The edit adds the unknown COM_B=Beta, so its presence in the file shows that a save took
    // place.
    const QString saved = QStringLiteral("COM_A=Alfa\r\nCOM_B=Beta\r\n");
    // Cancel is queued although no question is expected: if the program did ask, the window would
    // stay open and the row would fail.
    QTest::newRow("nothing unsaved") << false << false << int(A::Cancel) << false << true << before;
    QTest::newRow("yes saves and closes") << false << true << int(A::Yes) << false << true << saved;
    QTest::newRow("no closes") << false << true << int(A::No) << false << true << before;
    QTest::newRow("cancel keeps working") << false << true << int(A::Cancel) << false << false << before;
    // A yes alone must not close the window. When the save fails, the edit exists only in memory,
    // and closing would lose it.
    QTest::newRow("failed save keeps working") << false << true << int(A::Yes) << true << false << before;
    // The pop-up's action must lead to the same question as closing the window itself, so it gets
    // a cancel and a yes of its own.
    QTest::newRow("pop-up, cancel") << true << true << int(A::Cancel) << false << false << before;
    QTest::newRow("pop-up, yes") << true << true << int(A::Yes) << false << true << saved;
}

void MainWindowTest::closing() {
    QFETCH(bool, fromPopup);
    QFETCH(bool, edited);
    QFETCH(int, answer);
    QFETCH(bool, failSave);
    QFETCH(bool, closed);
    QFETCH(QString, database);

    Program program(Program::Files{{"database.ini", dictionary}});
    show(program);
    openLanguageFile(program);
    // Adds the unknown words to the dictionary in memory. This is the unsaved change that the
    // question is about.
    if (edited)
        QTest::mouseClick(program.control<QPushButton>("Button11"), Qt::LeftButton);
    program.dialogs.choices.push_back(static_cast<ini::UserDialogs::Answer>(answer));
    // Fails only Create and lets other operations through by returning 0. The save then stops with
    // an error, and database.ini must keep its old bytes.
    if (failSave)
        ini::setFileFaultHook(
            [](ini::FileOperation op, const std::string&) { return op == ini::FileOperation::Create ? EACCES : 0; });
    if (fromPopup)
        program.form1.findChild<QAction*>("Zamknij1")->trigger();
    else
        program.form1.close();
    ini::setFileFaultHook({});

    // Exactly one question after an edit and none without, so neither a repeated question nor a
    // needless one goes unnoticed.
    QCOMPARE(program.dialogs.choiceQuestions.size(), std::size_t(edited ? 1 : 0));
    QCOMPARE(program.form1.isVisible(), !closed);
    QCOMPARE(text(readBytes(program.dir.file("database.ini"))), database);
    QCOMPARE(program.dialogs.errors.size(), std::size_t(failSave ? 1 : 0));
}

// A dialog shown inside a command lets the windows repaint while the lists
// may be shorter than the views were told: rows past the end show nothing.
void MainWindowTest::repaintDuringADialog() {
    Program program(Program::Files{{"database.ini", dictionary}});
    show(program);
    openLanguageFile(program);
    QCOMPARE(program.list("ListBox1")->model()->rowCount(), 2);
    const std::string broken = program.dir.write("broken.ini", "K=v\n");
    // Counts rows that the model still reports but the state no longer holds. If it stayed 0, the
    // branch for such rows would never have run and the test would prove nothing.
    int pastTheEnd = 0;
    // Runs while a dialog is up, here the error of the failed open, when the command has changed
    // the state but not yet finished.
    program.dialogs.whileShown = [&] {
        QListView* all = program.list("ListBox1");
        // Forces the view to paint at this very moment, with whatever row count it last heard of.
        all->grab();
        const ini::EntryList& lines = program.form1.state().listBox1();
        // The loop goes by the model's row count and not by the size of the state's list, because
        // the rows between the two are the ones of interest.
        for (int row = 0; row < all->model()->rowCount(); ++row) {
            const QVariant shown = all->model()->index(row, 0).data();
            if (static_cast<std::size_t>(row) < lines.size()) {
                // The state keeps its lines in Windows-1250 while the model gives out Unicode
                // text, so the line is converted before the two are compared.
                QCOMPARE(shown.toString(), text(ini::windows1250ToUtf8(lines[static_cast<std::size_t>(row)])));
            } else {
                QVERIFY(!shown.isValid());
                ++pastTheEnd;
            }
        }
    };
    // Only the read of broken.ini fails, so the open gets as far as reading before it stops. The
    // path is captured by copy, which leaves the hook independent of this function's variables.
    ini::setFileFaultHook([broken](ini::FileOperation op, const std::string& path) {
        return op == ini::FileOperation::Read && path == broken ? EIO : 0;
    });
    program.dialogs.fileNames.push_back(broken);
    QTest::mouseClick(program.control<QPushButton>("Button6"), Qt::LeftButton);
    ini::setFileFaultHook({});
    // The lambda refers to pastTheEnd, which is destroyed before program, so it is removed while
    // both still exist.
    program.dialogs.whileShown = {};

    QCOMPARE(program.dialogs.errors.size(), std::size_t(1));
    // Once the command is over, the model must report the state's true size again.
    QCOMPARE(program.list("ListBox1")->model()->rowCount(), int(program.form1.state().listBox1().size()));
    QVERIFY2(pastTheEnd > 0, "no row past the end was painted: the failed open no longer shortens the list");
}

void MainWindowTest::saveAndReplace() {
    Program program(Program::Files{{"database.ini", dictionary}});
    show(program);
    openLanguageFile(program);
    program.control<QCheckBox>("CheckBox3")->click(); // values without quotes
    QTest::mouseClick(program.control<QPushButton>("Button7"), Qt::LeftButton);
    const std::string target = program.dir.file("translated__pl-PL.test.ini");
    // Only the end is compared, as a header comes before the lines. COM_A takes Alfa from the
    // dictionary, while COM_B has no translation and keeps Beta from the file.
    QVERIFY(readBytes(target).ends_with("COM_A=Alfa\r\nCOM_B=Beta\r\n"));

    // Puts the translation in place of the opened file, which must then end with the same two
    // lines.
    QTest::mouseClick(program.control<QPushButton>("Button2"), Qt::LeftButton);
    QVERIFY(readBytes(program.dir.file("pl-PL.test.ini")).ends_with("COM_A=Alfa\r\nCOM_B=Beta\r\n"));
    QVERIFY(!std::filesystem::exists(target)); // in place, the copy is gone
    QVERIFY(program.dialogs.errors.empty());
}

namespace {

// Counts the rows a view asks for, to show it never walks the whole list.
class RowsAsked : public QIdentityProxyModel {
public:
    // Mutable because data() is const. A set counts a row once, however often the view asks for it
    // while painting.
    mutable std::set<int> rows;
    QVariant data(const QModelIndex& index, int role) const override {
        // Only requests for the text are counted. Those for other roles pass through unrecorded.
        if (role == Qt::DisplayRole)
            rows.insert(index.row());
        return QIdentityProxyModel::data(index, role);
    }
};

} // namespace

void MainWindowTest::longDictionary() {
    constexpr int lines = 100000;
    std::string bytes;
    for (int i = 0; i < lines; ++i)
        bytes += "COM_CONTENT_FIELD_" + std::to_string(i) + "_LABEL=Wartość pola " + std::to_string(i) + "\r\n";
    Program program(Program::Files{{"database.ini", bytes}});
    QListView* view = program.list("ListBox3");
    QCOMPARE(view->model()->rowCount(), lines);
    QCOMPARE(program.control<QLabel>("licznik3")->text(), QString::number(lines));

    RowsAsked asked;
    asked.setSourceModel(view->model());
    // The counting model goes in before the window is shown, so the requests of the first layout
    // and painting are counted too.
    view->setModel(&asked);
    show(program);
    view->grab();
    // Without this check a view that painted nothing would pass the limit below with 0 rows.
    QVERIFY(!asked.rows.empty());
    // The limit leaves room for a screenful of rows. A view that measured or painted each line
    // would ask for all 100000. On failure the actual count is printed.
    QVERIFY2(asked.rows.size() < 100, qPrintable(QString::number(asked.rows.size())));
}

QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
