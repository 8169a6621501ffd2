// The symbol table window's commands on the table it shows.
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTest>

#include "program_fixture.h"

// Types into the two edits of the symbol window, clicks its buttons and compares the rows of its
// list with those taken beforehand. Each test starts a Program of its own, so it begins with the
// default table, and the last one follows a symbol through to the bytes of translation.ini.
class SymbolWindowTest : public QObject {
    Q_OBJECT

private slots:
    void add_data();
    void add();
    void deleteAndSave();

private:
    // The helpers stand outside the slots section, so Qt Test does not run them as tests.
    static QListView* table(Program& program) { return program.form2.findChild<QListView*>("ListBox1"); }
    static void click(Program& program, const char* button) {
        QTest::mouseClick(program.form2.findChild<QPushButton*>(button), Qt::LeftButton);
    }
};

// An empty "added" means the table must stay as it was; "refused" tells a refusal with a message
// from a silent one.
void SymbolWindowTest::add_data() {
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("added"); // the new last line, empty when none
    QTest::addColumn<bool>("refused");  // with a message

    QTest::newRow("pair") << "x"
                          << "y"
                          << "x=y" << false;
    // The from side is how the two UTF-8 bytes of "ą", C4 85, look when read as Windows-1250: "Ä"
    // and "…".
    QTest::newRow("Polish letters") << "Ä…"
                                    << "ą"
                                    << "Ä…=ą" << false;
    // The line would be "a=b=x", which no longer tells where the from side ends.
    QTest::newRow("from side shaped like an entry") << "a=b"
                                                    << "x"
                                                    << "" << false;
    QTest::newRow("blank to side") << "x"
                                   << "  "
                                   << "" << false;
    QTest::newRow("character outside the code page") << "→"
                                                     << "->"
                                                     << "" << true;
    QTest::newRow("character outside the code page in the to side") << "->"
                                                                    << "a→b"
                                                                    << "" << true;
    // Replacing "ab" by "xaby" leaves an "ab" in the result, so a repeated replacement would never
    // come to an end.
    QTest::newRow("to side holding the from side") << "ab"
                                                   << "xaby"
                                                   << "" << true;
    QTest::newRow("to side past the growth bound") << "x" << QString(65, 'y') << "" << true;
}

void SymbolWindowTest::add() {
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, added);
    QFETCH(bool, refused);

    Program program;
    program.form2.show();
    QVERIFY(QTest::qWaitForWindowExposed(&program.form2));
    const QStringList before = rowsOf(table(program));
    typeText(program.form2.findChild<QLineEdit*>("Edit1"), from);
    typeText(program.form2.findChild<QLineEdit*>("Edit2"), to);
    click(program, "Button1");

    QStringList expected = before;
    if (!added.isEmpty())
        expected << added;
    QCOMPARE(rowsOf(table(program)), expected);
    // Exactly one message for a refusal that speaks, and none for the blank or entry-shaped input,
    // which is dropped quietly.
    QCOMPARE(program.dialogs.messages.size(), std::size_t(refused ? 1 : 0));
    QCOMPARE(program.form2.findChild<QLineEdit*>("Edit1")->text(), from); // the edits keep their text
}

void SymbolWindowTest::deleteAndSave() {
    Program program;
    program.form2.show();
    QVERIFY(QTest::qWaitForWindowExposed(&program.form2));
    QListView* view = table(program);
    const QStringList defaults = rowsOf(view);

    click(program, "Button3"); // nothing selected
    QCOMPARE(rowsOf(view), defaults);

    // The second row is taken so that a deletion that always hits the first or the last one would
    // show.
    view->setCurrentIndex(view->model()->index(1, 0));
    click(program, "Button3");
    QStringList expected = defaults;
    expected.removeAt(1);
    QCOMPARE(rowsOf(view), expected);

    // Empties the table, so the file saved below holds the one new line and no defaults.
    click(program, "Button4");
    QCOMPARE(view->model()->rowCount(), 0);
    typeText(program.form2.findChild<QLineEdit*>("Edit1"), QStringLiteral("ż"));
    typeText(program.form2.findChild<QLineEdit*>("Edit2"), QStringLiteral("z"));
    click(program, "Button1");
    click(program, "Button2");
    // The file is in Windows-1250, where "ż" is the single byte BF; the whole file is 5 bytes with
    // its CR LF.
    QCOMPARE(readBytes(program.dir.file("translation.ini")), std::string("\xBF=z\r\n"));
    QVERIFY(program.dialogs.errors.empty());
}

QTEST_MAIN(SymbolWindowTest)
#include "symbol_window_test.moc"
