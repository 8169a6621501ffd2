// The window as a translator sees a new release: the entries whose English
// changed since their translation are marked, F8 walks to them, and the
// reviewed translation goes in with the English of now.

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "program_fixture.h"

namespace {

QString statusPart(const Program& program, const char* name) {
    return program.control<QLabel>(name)->text();
}

// Translated from "Save", "Save & Close", "Cancel" and "%s items"; the new
// release changes B and D and adds E.
const Program::Files release = {
    {"database.ini", "A=Zapisz\r\nB=Zapisz i zamknij\r\nC=Anuluj\r\nD=%s pozycji\r\n"},
    {"database.sources.ini", "A=\"Save\"\nB=\"Save & Close\"\nC=\"Cancel\"\nD=\"%s items\"\n"},
    {"en-GB.test.ini", "A=\"Save\"\nB=\"Save &amp; Close\"\nC=\"Cancel\"\nD=\"%1$s items in %2$s\"\nE=\"New\"\n"},
};

} // namespace

class ReviewWindowTest : public QObject {
    Q_OBJECT

private slots:
    void marksTheChangedEntries();
    void f8WalksToReviewAndEnterRecordsTheEnglishOfNow();
};

void ReviewWindowTest::marksTheChangedEntries() {
    Program program(release);
    program.form1.show();
    QVERIFY(QTest::qWaitForWindowExposed(&program.form1));
    program.dialogs.fileNames.push_back(program.dir.file("en-GB.test.ini"));
    QTest::mouseClick(program.control<QPushButton>("Button6"), Qt::LeftButton);

    const QAbstractItemModel* entries = program.list("ListBox1")->model();
    QStringList marked;
    for (int row = 0; row < entries->rowCount(); ++row)
        if (entries->index(row, 0).data(Qt::BackgroundRole).isValid())
            marked << entries->index(row, 0).data().toString();
    QCOMPARE(marked, QStringList({"B=Save &amp; Close", "D=%1$s items in %2$s"}));
    // After the line's own tooltip (rich text, so the ampersands are escaped).
    QVERIFY(entries->index(1, 0)
                .data(Qt::ToolTipRole)
                .toString()
                .endsWith(QStringLiteral("<p><i>Needs review: the English changed since it was translated</i><br>"
                                         "English then: Save &amp; Close<br>English now: Save &amp;amp; Close<br>"
                                         "Translation: Zapisz i zamknij</p>")));
    QCOMPARE(statusPart(program, "StatusFile"), QStringLiteral("en-GB.test.ini: 5 entries, 1 missing, 2 to review"));
}

void ReviewWindowTest::f8WalksToReviewAndEnterRecordsTheEnglishOfNow() {
    Program program(release);
    program.form1.show();
    QVERIFY(QTest::qWaitForWindowExposed(&program.form1));
    program.dialogs.fileNames.push_back(program.dir.file("en-GB.test.ini"));
    QTest::mouseClick(program.control<QPushButton>("Button6"), Qt::LeftButton);
    auto* edit2 = program.control<QLineEdit>("Edit2");

    QTest::keyClick(&program.form1, Qt::Key_F8);
    QCOMPARE(program.list("ListBox1")->currentIndex().row(), 1);
    QCOMPARE(edit2->text(), QStringLiteral("Zapisz i zamknij")); // the translation, to review
    QCOMPARE(statusPart(program, "StatusResult"),
             QStringLiteral("Review B: English then \"Save & Close\", now \"Save &amp; Close\""));
    QVERIFY(edit2->hasFocus());
    QTest::keyClicks(edit2, "Zapisz i zamknij okno");
    QTest::mouseClick(program.control<QPushButton>("Button10"), Qt::LeftButton); // under the keep policy
    QCOMPARE(statusPart(program, "StatusFile"), QStringLiteral("en-GB.test.ini: 5 entries, 1 missing, 1 to review"));

    QTest::keyClick(&program.form1, Qt::Key_F8);
    QCOMPARE(program.list("ListBox1")->currentIndex().row(), 3);
    QTest::keyClick(&program.form1, Qt::Key_F8);
    QCOMPARE(program.list("ListBox1")->currentIndex().row(), 4);
    QCOMPARE(edit2->text(), QStringLiteral("New")); // an untranslated entry offers its English
    QTest::keyClick(&program.form1, Qt::Key_F8);
    QCOMPARE(program.list("ListBox1")->currentIndex().row(), 3); // wrapped past the end
    // Enter in the value field puts the reviewed translation in too.
    QTest::keyClicks(edit2, "%1$s pozycji w %2$s");
    QTest::keyClick(edit2, Qt::Key_Return);
    QCOMPARE(statusPart(program, "StatusFile"), QStringLiteral("en-GB.test.ini: 5 entries, 1 missing"));

    QTest::mouseClick(program.control<QPushButton>("Button12"), Qt::LeftButton);
    QCOMPARE(readBytes(program.dir.file("database.ini")),
             std::string("A=Zapisz\r\nB=Zapisz i zamknij okno\r\nC=Anuluj\r\nD=%1$s pozycji w %2$s\r\n"));
    QCOMPARE(readBytes(program.dir.file("database.sources.ini")),
             std::string("A=\"Save\"\nC=\"Cancel\"\nB=\"Save &amp; Close\"\nD=\"%1$s items in %2$s\"\n"));
}

QTEST_MAIN(ReviewWindowTest)
#include "review_window_test.moc"
