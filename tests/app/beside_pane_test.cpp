// The pane beside the lists: the English and the translation written for the
// selected entry, the translation or a suggestion put into the value field
// for editing, and the window growing to hold the pane.

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "beside/beside_pane.h"
#include "program_fixture.h"
#include "stretch_area.h"

namespace {

// A and B translated from their English; C has A's English under a key of
// its own, D an English never translated, E a translation taken from a
// suggestion and not yet confirmed.
const Program::Files translated = {
    {"database.ini", "A=Zapisz\r\nB=Anuluj\r\nE=Anuluj\r\n"},
    {"database.sources.ini", "A=\"Save\"\nB=\"Cancel\"\nE=\"(suggested from B) Cancel\"\n"},
    {"en-GB.test.ini", "A=\"Save\"\nB=\"Cancel\"\nC=\"Save\"\nD=\"Something else\"\nE=\"Cancel\"\n"},
};

void openWithPane(Program& program) {
    program.form1.show();
    QVERIFY(QTest::qWaitForWindowExposed(&program.form1));
    program.dialogs.fileNames.push_back(program.dir.file("en-GB.test.ini"));
    QTest::mouseClick(program.control<QPushButton>("Button6"), Qt::LeftButton);
    QTest::keyClick(&program.form1, Qt::Key_F9);
    QVERIFY(program.control<BesidePane>("BesidePane")->isVisible());
}

QString paneText(const Program& program, const char* name) {
    return program.control<QPlainTextEdit>(name)->toPlainText();
}

QStringList suggestionRows(const Program& program) {
    QStringList rows;
    const auto* list = program.control<QListWidget>("BesideSuggestions");
    for (int row = 0; row < list->count(); ++row)
        rows << list->item(row)->text();
    return rows;
}

// The unknown words drawn with the mark of a translation of the same English.
QStringList markedUnknown(const Program& program) {
    QStringList marked;
    const QAbstractItemModel* unknown = program.list("ListBox2")->model();
    for (int row = 0; row < unknown->rowCount(); ++row)
        if (unknown->index(row, 0).data(Qt::BackgroundRole).isValid())
            marked << unknown->index(row, 0).data().toString();
    return marked;
}

} // namespace

class BesidePaneTest : public QObject {
    Q_OBJECT

private slots:
    void theWindowGrowsToHoldThePaneAndRemembersIt();
    void showsTheTranslationWrittenAndPutsItInForEditing();
    void suggestsWhatWasTranslatedFromTheSameEnglish();
    void f8ConfirmsATranslationTakenFromASuggestion();
};

void BesidePaneTest::theWindowGrowsToHoldThePaneAndRemembersIt() {
    {
        Program program;
        program.form1.show();
        QVERIFY(QTest::qWaitForWindowExposed(&program.form1));
        const int closedWidth = program.form1.width();
        QCOMPARE(program.form1.centralWidget()->size(), StretchArea::designedSize);

        program.form1.findChild<QAction*>("BesideAction")->trigger();
        QTest::qWait(0);
        QVERIFY(program.form1.width() >= closedWidth + BesidePane::paneWidth);
        QCOMPARE(program.form1.centralWidget()->size(), StretchArea::designedSize);
        QVERIFY(program.form1.settings().besidePaneOpen());

        QTest::keyClick(&program.form1, Qt::Key_F9);
        QTest::qWait(0);
        QCOMPARE(program.form1.width(), closedWidth);
        QCOMPARE(program.form1.centralWidget()->size(), StretchArea::designedSize);
        QVERIFY(!program.form1.settings().besidePaneOpen());

        QTest::keyClick(&program.form1, Qt::Key_F9);
        program.form1.hide(); // remembers the window as it was
        program.form1.settings().sync();

        // A program started again in this folder opens with the pane and the designed area.
        TForm1 again(program.dir.path(), program.dialogs);
        again.show();
        QVERIFY(QTest::qWaitForWindowExposed(&again));
        QVERIFY(again.findChild<BesidePane*>("BesidePane")->isVisible());
        QVERIFY(again.findChild<QAction*>("BesideAction")->isChecked());
        QCOMPARE(again.centralWidget()->size(), StretchArea::designedSize);
    }
}

void BesidePaneTest::showsTheTranslationWrittenAndPutsItInForEditing() {
    Program program(translated);
    openWithPane(program);
    auto* edit2 = program.control<QLineEdit>("Edit2");

    QTest::keyClick(program.list("ListBox1"), Qt::Key_Down); // A
    QCOMPARE(edit2->text(), QStringLiteral("Save"));         // the value field as always
    QCOMPARE(paneText(program, "BesideEnglish"), QStringLiteral("Save"));
    QCOMPARE(paneText(program, "BesideTranslation"), QStringLiteral("Zapisz"));
    QVERIFY(suggestionRows(program).isEmpty()); // translated: nothing to suggest

    QTest::keyClick(program.list("ListBox1"), Qt::Key_Down); // B, the pane follows
    QCOMPARE(paneText(program, "BesideTranslation"), QStringLiteral("Anuluj"));
    QTest::keyClick(&program.form1, Qt::Key_F4);
    QCOMPARE(edit2->text(), QStringLiteral("Anuluj"));
    QVERIFY(edit2->hasFocus());
    QTest::keyClicks(edit2, "Anuluj zmiany");
    // Enter replaces the translation, though "Change if exists" is not ticked.
    QTest::keyClick(edit2, Qt::Key_Return);
    QCOMPARE(rowsOf(program.list("ListBox3")), (QStringList{"A=Zapisz", "B=Anuluj zmiany", "E=Anuluj"}));

    // An entry left in English says so, and has no translation to edit.
    program.list("ListBox1")->setCurrentIndex(program.list("ListBox1")->model()->index(3, 0)); // D
    QCOMPARE(paneText(program, "BesideTranslation"), QString());
    QVERIFY(!program.control<QPushButton>("BesideEdit")->isEnabled());
    QTest::keyClick(&program.form1, Qt::Key_F4);
    QCOMPARE(edit2->text(), QStringLiteral("Something else"));
}

void BesidePaneTest::suggestsWhatWasTranslatedFromTheSameEnglish() {
    Program program(translated);
    program.form1.show();
    QVERIFY(QTest::qWaitForWindowExposed(&program.form1));
    program.dialogs.fileNames.push_back(program.dir.file("en-GB.test.ini"));
    QTest::mouseClick(program.control<QPushButton>("Button6"), Qt::LeftButton);
    QCOMPARE(rowsOf(program.list("ListBox2")), (QStringList{"C=Save", "D=Something else"}));
    QVERIFY(markedUnknown(program).isEmpty()); // the closed pane changes nothing

    QTest::keyClick(&program.form1, Qt::Key_F9);
    QCOMPARE(markedUnknown(program), QStringList{"C=Save"});
    auto* edit2 = program.control<QLineEdit>("Edit2");
    QTest::keyClick(program.list("ListBox2"), Qt::Key_Down); // C
    QCOMPARE(suggestionRows(program), QStringList{"100 %  Zapisz   (A in database.ini)"});
    QCOMPARE(edit2->text(), QStringLiteral("Save"));
    QTest::keyClick(&program.form1, Qt::Key_F5);
    QCOMPARE(edit2->text(), QStringLiteral("Zapisz"));
    QTest::keyClick(edit2, Qt::Key_Return);
    QCOMPARE(rowsOf(program.list("ListBox3")), (QStringList{"A=Zapisz", "B=Anuluj", "C=Zapisz", "E=Anuluj"}));

    // Nothing like it: no suggestion, and F5 leaves the field as it is.
    QCOMPARE(rowsOf(program.list("ListBox2")), QStringList{"D=Something else"});
    program.list("ListBox2")->setCurrentIndex(program.list("ListBox2")->model()->index(0, 0));
    QVERIFY(suggestionRows(program).isEmpty());
    QVERIFY(!program.control<QPushButton>("BesideUseBest")->isEnabled());
    QTest::keyClick(&program.form1, Qt::Key_F5);
    QCOMPARE(edit2->text(), QStringLiteral("Something else"));
}

void BesidePaneTest::f8ConfirmsATranslationTakenFromASuggestion() {
    Program program(translated);
    openWithPane(program);
    auto* edit2 = program.control<QLineEdit>("Edit2");

    QTest::keyClick(&program.form1, Qt::Key_F8);
    QCOMPARE(program.control<QLineEdit>("Edit1")->text(), QStringLiteral("C")); // untranslated first
    QTest::keyClick(&program.form1, Qt::Key_F8);
    QTest::keyClick(&program.form1, Qt::Key_F8);
    QCOMPARE(program.control<QLineEdit>("Edit1")->text(), QStringLiteral("E")); // the suggested one, to review
    QCOMPARE(edit2->text(), QStringLiteral("Anuluj"));
    QCOMPARE(paneText(program, "BesideTranslation"), QStringLiteral("Anuluj"));
    QTest::keyClick(edit2, Qt::Key_Return);
    QTest::mouseClick(program.control<QPushButton>("Button12"), Qt::LeftButton);
    QCOMPARE(readBytes(program.dir.file("database.sources.ini")),
             std::string("A=\"Save\"\nB=\"Cancel\"\nE=\"Cancel\"\n"));
}

QTEST_MAIN(BesidePaneTest)
#include "beside_pane_test.moc"
