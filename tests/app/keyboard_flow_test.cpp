// The work by keyboard in the real window: Enter in the value field, the
// shortcuts, undo and redo, and the tab order.
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTest>

#include "program_fixture.h"

namespace {

// Works the main window as a translator would, mostly by keys, and checks where focus, selection
// and text go after each one. An unknown word selected in ListBox2 fills Edit1 and Edit2; Enter in
// Edit2 adds it to the dictionary in ListBox3 and brings up the next. Undo and redo then walk back
// and forth over those commands. The tests begin with start(), since focus and shortcuts need an
// active window.
const char* const languageFile = "COM_A=\"Alpha\"\nCOM_B=\"Beta\"\nCOM_C=\"Gamma\"\nCOM_D=\"Delta\"\n";

// Waits for the window to be active before sending Ctrl+O, as shortcuts and focusWidget() depend
// on it. The file name is queued first because the shortcut asks for it at once.
void start(Program& program) {
    program.form1.show();
    program.form1.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&program.form1));
    program.dialogs.fileNames.push_back(program.dir.write("en-GB.test.ini", languageFile));
    QTest::keyClick(&program.form1, Qt::Key_O, Qt::ControlModifier);
}

QLineEdit* valueField(const Program& program) {
    return program.control<QLineEdit>("Edit2");
}

// Types over the selected text of the focused field and presses Enter.
void translate(const QString& text) {
    // The text replaces what is selected, so the first call in a test needs selectAll() on the
    // value field. After Enter the window itself selects the next value, and further calls can
    // follow directly.
    QWidget* field = QApplication::focusWidget();
    typeText(field, text);
    QTest::keyClick(field, Qt::Key_Return);
}

// Gives -1 when nothing is selected. The result is a long, so callers compare it with 0L or 2L:
// QCOMPARE wants the same type on both sides.
long selected(const QListView* list) {
    const QModelIndexList rows = list->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

} // namespace

class KeyboardFlowTest : public QObject {
    Q_OBJECT

private slots:
    void typeEnterTypeEnterSave();
    void enterOnTheLastEntry();
    void enterAfterAnEntryOfAllWords();
    void undoAndRedoWalkTheCommands();
    void undoInAFieldUndoesTypingFirst();
    void shortcuts();
    void tabOrder();
};

void KeyboardFlowTest::typeEnterTypeEnterSave() {
    Program program;
    start(program);
    // The dictionary is empty, so the four entries of the file are all unknown.
    QCOMPARE(program.list("ListBox2")->model()->rowCount(), 4);
    program.control<QWidget>("Button6")->setFocus();
    QTest::keyClick(&program.form1, Qt::Key_Tab); // on to the unknown words: the first is selected
    QCOMPARE(QApplication::focusWidget(), program.list("ListBox2"));
    QCOMPARE(program.control<QLineEdit>("Edit1")->text(), QStringLiteral("COM_A"));
    QTest::keyClick(program.list("ListBox2"), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), valueField(program));
    QCOMPARE(QApplication::focusWidget(), valueField(program));
    valueField(program)->selectAll();

    translate(QStringLiteral("Alfa"));
    QCOMPARE(program.control<QLineEdit>("Edit1")->text(), QStringLiteral("COM_B"));
    QCOMPARE(valueField(program)->text(), QStringLiteral("Beta"));
    QCOMPARE(valueField(program)->selectedText(), QStringLiteral("Beta"));
    QCOMPARE(QApplication::focusWidget(), valueField(program));
    // COM_A has left the list and COM_B moved up into its row, so the selection is on row 0 again
    // although the entry is another one.
    QCOMPARE(selected(program.list("ListBox2")), 0L);

    translate(QStringLiteral("Będzie"));
    QCOMPARE(program.control<QLineEdit>("Edit1")->text(), QStringLiteral("COM_C"));
    // Pressed while COM_C stands in the fields with its English value. The value was never
    // entered, so it must not reach the database.
    QTest::keyClick(&program.form1, Qt::Key_S, Qt::ControlModifier);

    // The "ę" is the single byte EA in Windows-1250. The literal is split after it because "d" and
    // "e" are hex digits too, and would otherwise be read as part of the escape.
    QCOMPARE(readBytes(program.dir.file("database.ini")), std::string("COM_A=Alfa\r\nCOM_B=B\xEA"
                                                                      "dzie\r\n"));
    QCOMPARE(rowsOf(program.list("ListBox2")), (QStringList{"COM_C=Gamma", "COM_D=Delta"}));
}

void KeyboardFlowTest::enterOnTheLastEntry() {
    Program program;
    start(program);
    QListView* missing = program.list("ListBox2");
    missing->setFocus();
    QTest::keyClick(missing, Qt::Key_End);
    valueField(program)->setFocus();
    valueField(program)->selectAll();
    translate(QStringLiteral("Delta po polsku"));
    // COM_D was in row 3 with nothing below it, so the selection falls back to the new last row,
    // 2, which is COM_C.
    QCOMPARE(selected(missing), 2L); // the last one left
    QCOMPARE(program.control<QLineEdit>("Edit1")->text(), QStringLiteral("COM_C"));

    // An emptied value adds a line without a translation: the entry stays
    // unknown, and Enter goes on past it.
    missing->setFocus();
    QTest::keyClick(missing, Qt::Key_Home);
    valueField(program)->setFocus();
    valueField(program)->clear();
    QTest::keyClick(valueField(program), Qt::Key_Return);
    // COM_A keeps row 0 this time, so the next entry is the one in row 1; staying on the same row
    // would bring up COM_A again.
    QCOMPARE(program.control<QLineEdit>("Edit1")->text(), QStringLiteral("COM_B"));
}

void KeyboardFlowTest::enterAfterAnEntryOfAllWords() {
    Program program(Program::Files{{"database.ini", "COM_B=Beta po polsku\r\n"}});
    start(program);
    QListView* all = program.list("ListBox1");
    all->setFocus();
    // Taking the focus puts the list on its first entry, so one press of Down reaches the second.
    QTest::keyClick(all, Qt::Key_Down); // COM_B, known already
    valueField(program)->setFocus();
    valueField(program)->selectAll();
    translate(QStringLiteral("ignored"));
    // Kept, as "Add One Word to database" keeps it; on to the unknown word after COM_B.
    QCOMPARE(rowsOf(program.list("ListBox3")), QStringList{"COM_B=Beta po polsku"});
    // The unknown words are COM_A, COM_C and COM_D. The search goes on from the place of COM_B in
    // the file and does not start over at COM_A.
    QCOMPARE(program.control<QLineEdit>("Edit1")->text(), QStringLiteral("COM_C"));
}

// Records the dictionary after each of six commands, then requires undo and redo to pass through
// exactly the same states.
void KeyboardFlowTest::undoAndRedoWalkTheCommands() {
    Program program(Program::Files{{"database.ini", "COM_Z=Zet\r\nCOM_B=Stare\r\n"}});
    start(program);
    QListView* dictionary = program.list("ListBox3");
    // The first element is the state before any command, so seen[i] is the dictionary after i
    // commands.
    std::vector<QStringList> seen{rowsOf(dictionary)};
    const auto done = [&] { seen.push_back(rowsOf(dictionary)); };

    program.list("ListBox2")->setFocus(); // selects the first unknown word
    valueField(program)->setFocus();
    valueField(program)->selectAll();
    translate(QStringLiteral("Alfa"));
    done();
    translate(QStringLiteral("Gamma po polsku"));
    done();
    // COM_B is known, so the two entries typed were COM_A and COM_C. This one adds COM_D with its
    // English value.
    program.control<QPushButton>("Button10")->click(); // the next one as it stands: a third add
    done();
    // Ticking the box is not recorded as a step: the loops below expect one undo for each change
    // of the dictionary.
    program.control<QCheckBox>("CheckBox1")->click(); // the replace policy
    QTest::mouseClick(program.control<QPushButton>("Button9"), Qt::LeftButton);
    done();
    dictionary->setFocus();
    dictionary->setCurrentIndex(dictionary->model()->index(1, 0));
    QTest::keyClick(dictionary, Qt::Key_Delete);
    // Makes sure that one line went before the state is recorded; otherwise a Delete that did
    // nothing would be recorded as a step.
    QCOMPARE(rowsOf(dictionary).size(), seen.back().size() - 1);
    done();
    QTest::mouseClick(program.control<QPushButton>("Button3"), Qt::LeftButton);
    done();
    QCOMPARE(seen.back(), QStringList{});

    // Starts at the last state, i = 6, and each undo must land on seen[i - 1], down to the two
    // lines read at start. The counter has to follow as well.
    for (std::size_t i = seen.size() - 1; i > 0; --i) {
        QTest::keyClick(&program.form1, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(rowsOf(dictionary), seen[i - 1]);
        QCOMPARE(program.control<QLabel>("licznik3")->text(), QString::number(seen[i - 1].size()));
    }
    for (std::size_t i = 1; i < seen.size(); ++i) {
        // Both redo keys take turns: Ctrl+Y for steps 1, 3 and 5, Ctrl+Shift+Z for 2, 4 and 6. The
        // last step is the "Delete All" named in the status below.
        QTest::keyClick(&program.form1, i % 2 ? Qt::Key_Y : Qt::Key_Z,
                        i % 2 ? Qt::ControlModifier : Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(rowsOf(dictionary), seen[i]);
    }
    QCOMPARE(program.control<QLabel>("StatusResult")->text(), QStringLiteral("Redone: Delete All"));
}

void KeyboardFlowTest::undoInAFieldUndoesTypingFirst() {
    Program program;
    start(program);
    program.list("ListBox2")->setFocus(); // selects the first unknown word
    valueField(program)->setFocus();
    valueField(program)->selectAll();
    translate(QStringLiteral("Alfa"));
    // Replaces the selected "Beta", which gives the field a change of its own to undo before the
    // commands get their turn.
    typeText(valueField(program), QStringLiteral("x"));
    QTest::keyClick(valueField(program), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(valueField(program)->text(), QStringLiteral("Beta")); // the typing went
    QCOMPARE(program.list("ListBox3")->model()->rowCount(), 1);
    QTest::keyClick(valueField(program), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(program.list("ListBox3")->model()->rowCount(), 0); // then the add
    QCOMPARE(program.control<QLineEdit>("Edit1")->text(), QStringLiteral("COM_A"));
    QCOMPARE(valueField(program)->text(), QStringLiteral("Alfa")); // as it was typed
}

void KeyboardFlowTest::shortcuts() {
    Program program(Program::Files{{"database.ini", "COM_A=Alfa\r\nCOM_X=Alfa x\r\n"}});
    start(program);
    QTest::keyClick(&program.form1, Qt::Key_F, Qt::ControlModifier);
    QCOMPARE(QApplication::focusWidget(), program.control<QWidget>("Edit3"));
    typeText(QApplication::focusWidget(), QStringLiteral("Alfa"));
    // Both dictionary lines contain "Alfa", so the second F3 stands on match 2 of 2.
    QTest::keyClick(&program.form1, Qt::Key_F3);
    QTest::keyClick(&program.form1, Qt::Key_F3);
    QCOMPARE(program.control<QLabel>("Panel1")->text(), QStringLiteral("2 z 2"));

    QTest::keyClick(&program.form1, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(readBytes(program.dir.file("translated__en-GB.test.ini")).find("COM_A=\"Alfa\"") != std::string::npos);

    QVERIFY(program.control<QPushButton>("Button6")->toolTip().contains("Ctrl+O"));
    QVERIFY(program.control<QPushButton>("Button12")->toolTip().contains("Ctrl+S"));
    QVERIFY(program.control<QPushButton>("Button7")->toolTip().contains("Ctrl+Shift+S"));
    QVERIFY(program.control<QPushButton>("Button1")->toolTip().contains("F3"));
    QVERIFY(program.control<QPushButton>("Button13")->toolTip().contains("Delete"));
    QVERIFY(program.control<QLineEdit>("Edit3")->toolTip().contains("Ctrl+F"));
    QVERIFY(program.control<QLabel>("Label10")->toolTip().contains("Ctrl+Y"));

    QCOMPARE(program.form1.findChild<QAction*>("Zamknij1")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));
    // With work not saved, Ctrl+Q asks first; Cancel keeps the program open.
    program.list("ListBox3")->setFocus();
    program.list("ListBox3")->setCurrentIndex(program.list("ListBox3")->model()->index(0, 0));
    QTest::keyClick(program.list("ListBox3"), Qt::Key_Delete);
    QTest::keyClick(&program.form1, Qt::Key_Q, Qt::ControlModifier);
    QCOMPARE(program.dialogs.choiceQuestions.size(), std::size_t(1));
    QCOMPARE(program.dialogs.choiceQuestions.front().title, std::string("Close Program"));
    QVERIFY(program.form1.isVisible());
    // The first Ctrl+Q had no answer queued and left the window open. With No queued, the same key
    // closes it.
    program.dialogs.choices.push_back(ini::UserDialogs::Answer::No);
    QTest::keyClick(&program.form1, Qt::Key_Q, Qt::ControlModifier);
    QVERIFY(!program.form1.isVisible());
}

void KeyboardFlowTest::tabOrder() {
    Program program;
    start(program);
    // The walk starts at Button6 and ends when it comes round to it again. start() is needed
    // first, because controls of a window not shown are not visible and would be skipped.
    QWidget* widget = program.control<QWidget>("Button6");
    // The whole round, as README's table of keys gives it.
    QStringList chain;
    do {
        chain << widget->objectName();
        // nextInFocusChain() also gives widgets where Tab does not stop, so those that take no Tab
        // focus, are disabled or are hidden are passed over. Edit1 and Button1 are missing from
        // the expected list for that reason.
        do
            widget = widget->nextInFocusChain();
        while (!(widget->focusPolicy() & Qt::TabFocus) || !widget->isEnabled() || !widget->isVisible());
    } while (widget != program.control<QWidget>("Button6") && chain.size() < 100);
    QCOMPARE(chain, (QStringList{"Button6", "ListBox2", "Edit2", "Button10", "ListBox3", "Edit3", "ListBox1",
                                 "CheckBox1", "Button9", "Button11", "Button7", "CheckBox3", "Button2", "SpeedButton2",
                                 "Button13", "Button12", "Button3"}));
}

QTEST_MAIN(KeyboardFlowTest)
#include "keyboard_flow_test.moc"
