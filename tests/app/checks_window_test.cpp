// The checks in the main window: the marks and tooltips of entries whose
// translation breaks a page, the verdict on the value being typed, and the
// message after "save as:".
#include <QBrush>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTest>

#include "program_fixture.h"

namespace {

// Drives the main window through its own buttons on a small English file and dictionary, then
// reads the results back from the list models, the status labels and the recorded dialogs. Each
// test builds its own Program with the dictionary in place and opens the file with openEnglish().
// From there a finding is followed to where it shows: as a mark on a row, as a verdict on typed
// text, or as a message after saving.
const char* const englishFile = "SAVED=\"%s saved\"\nLOST=\"%s of %s\"\nFINE=\"Fine\"\nNEW=\"%s new\"\n";
// Paired with the English above: SAVED asks for two values where the page passes one (an error),
// LOST shows one of two (a warning), FINE has nothing to compare, and NEW is absent, so it ends up
// among the unknown words.
const char* const dictionary = "SAVED=Zapisano %s w %s\r\nLOST=%s\r\nFINE=Dobrze\r\n";

} // namespace

class ChecksWindowTest : public QObject {
    Q_OBJECT

private slots:
    void entriesMarked();
    void lineWithAnErrorAndAWarningHasTheErrorsColour();
    void verdictWhileTyping();
    void messageAfterSaveAs();
    void goingToAFindingSelectsItsEntry();

private:
    // The file name is queued before the click, because the click asks the scripted dialogs for it
    // at once.
    static void openEnglish(Program& program) {
        program.dialogs.fileNames.push_back(program.dir.write("en-GB.com_a.ini", englishFile));
        QTest::mouseClick(program.control<QPushButton>("Button6"), Qt::LeftButton);
    }
    // Callers pass the key with its "=", so "SAVED=" cannot match a longer key that begins the
    // same way. A result of -1 makes an invalid index, whose data is an invalid variant.
    static int rowOf(const QListView* list, const QString& start) {
        for (int row = 0; row < list->model()->rowCount(); ++row)
            if (list->model()->index(row, 0).data().toString().startsWith(start))
                return row;
        return -1;
    }
};

void ChecksWindowTest::entriesMarked() {
    Program program(Program::Files{{"database.ini", dictionary}});
    openEnglish(program);
    const QListView* list = program.list("ListBox1");
    // This index is read again after the deletion at the end, so the test relies on ListBox1
    // keeping its rows while the dictionary changes.
    const QModelIndex saved = list->model()->index(rowOf(list, "SAVED="), 0);
    const QModelIndex lost = list->model()->index(rowOf(list, "LOST="), 0);
    const QModelIndex fine = list->model()->index(rowOf(list, "FINE="), 0);
    QVERIFY(saved.data(Qt::ForegroundRole).isValid());
    QVERIFY(saved.data(Qt::ToolTipRole).toString().contains("error: asks for 2 values, the page passes 1"));
    QVERIFY(lost.data(Qt::ToolTipRole).toString().contains("warning: shows 1 of the 2 values"));
    // Comparing the two brushes with each other keeps the test free of particular colours.
    QVERIFY(saved.data(Qt::ForegroundRole).value<QBrush>() != lost.data(Qt::ForegroundRole).value<QBrush>());
    // No mark means no foreground value whatever, not a brush in the normal text colour.
    QVERIFY(!fine.data(Qt::ForegroundRole).isValid());
    QVERIFY(!fine.data(Qt::ToolTipRole).toString().contains("The translation in the dictionary"));

    // The dictionary's lines are marked against the file's English.
    const QListView* dictionaryList = program.list("ListBox3");
    const QModelIndex savedLine = dictionaryList->model()->index(rowOf(dictionaryList, "SAVED="), 0);
    QVERIFY(savedLine.data(Qt::ToolTipRole).toString().contains("error: asks for 2 values"));
    QVERIFY(!dictionaryList->model()->index(rowOf(dictionaryList, "FINE="), 0).data(Qt::ForegroundRole).isValid());

    // Deleting the translation takes the mark away.
    program.form1.state().setListBox3Selection(static_cast<long>(rowOf(program.list("ListBox3"), "SAVED=")));
    program.dialogs.answers.push_back(true);
    QTest::mouseClick(program.control<QPushButton>("Button13"), Qt::LeftButton);
    QVERIFY(rowOf(program.list("ListBox3"), "SAVED=") < 0);
    // The mark on the English entry comes from comparing it with the dictionary, so once the line
    // is gone there is nothing left to complain about.
    QVERIFY(!saved.data(Qt::ForegroundRole).isValid());
}

// A line with findings of both kinds takes the error's colour, while its tooltip still lists both.
// ERROR and WARNING each have one kind, and so supply the colours to compare with.
void ChecksWindowTest::lineWithAnErrorAndAWarningHasTheErrorsColour() {
    // BOTH loses its tag (a warning) and asks for a value the page does not pass (an error).
    Program program(Program::Files{{"database.ini", "ERROR=%s %s\r\nWARNING=Bez\r\nBOTH=%s %s\r\n"}});
    program.dialogs.fileNames.push_back(
        program.dir.write("en-GB.com_b.ini", "ERROR=\"%s\"\nWARNING=\"<b>Bold</b>\"\nBOTH=\"<b>%s</b>\"\n"));
    QTest::mouseClick(program.control<QPushButton>("Button6"), Qt::LeftButton);
    const QListView* list = program.list("ListBox1");
    const auto colour = [&](const QString& key) {
        return list->model()->index(rowOf(list, key + "="), 0).data(Qt::ForegroundRole).value<QBrush>();
    };
    // Without this difference the next comparison would also pass for a line coloured as a
    // warning.
    QVERIFY(colour("ERROR") != colour("WARNING"));
    QCOMPARE(colour("BOTH"), colour("ERROR"));
    const QString tip = list->model()->index(rowOf(list, "BOTH="), 0).data(Qt::ToolTipRole).toString();
    QVERIFY(tip.contains("error: ") && tip.contains("warning: "));
}

void ChecksWindowTest::verdictWhileTyping() {
    Program program(Program::Files{{"database.ini", dictionary}});
    openEnglish(program);
    QListView* unknown = program.list("ListBox2");
    // Selecting the row is what fills Edit1 with the key and Edit2 with the value to type over.
    unknown->setCurrentIndex(unknown->model()->index(rowOf(unknown, "NEW="), 0));
    QCOMPARE(program.control<QLineEdit>("Edit1")->text(), QString("NEW"));
    const QLabel* verdict = program.control<QLabel>("StatusVerdict");
    QLineEdit* value = program.control<QLineEdit>("Edit2");
    value->selectAll();
    // The lone "%" at the end counts as a second value: "%s" and "%" make two, while the English
    // "%s new" passes one.
    QTest::keyClicks(value, "Nowe %s %");
    const QLabel* result = program.control<QLabel>("StatusResult");
    QCOMPARE(verdict->text(), QString("error: asks for 2 values, the page passes 1: PHP 8 stops the page"));
    QVERIFY(result->isHidden()); // the verdict takes the last command's place
    // Two presses take away the "%" and the space before it. "Nowe %s" asks for one value and gets
    // one, so the verdict empties and the last result shows again.
    QTest::keyClick(value, Qt::Key_Backspace);
    QTest::keyClick(value, Qt::Key_Backspace);
    QCOMPARE(verdict->text(), QString());
    QVERIFY(!result->isHidden());
}

// The file is written with the faulty translation in it; the finding is reported, not a reason to
// refuse. The count is 1 because LOST is a warning and does not stop the page.
void ChecksWindowTest::messageAfterSaveAs() {
    Program program(Program::Files{{"database.ini", dictionary}});
    openEnglish(program);
    QTest::mouseClick(program.control<QPushButton>("Button7"), Qt::LeftButton);
    QVERIFY(readBytes(program.dir.file("translated__en-GB.com_a.ini")).find("SAVED=\"Zapisano %s w %s\"") !=
            std::string::npos);
    QCOMPARE(program.dialogs.messages.size(), std::size_t(1));
    QVERIFY(QString::fromStdString(program.dialogs.messages[0].text)
                .contains("1 string stops the page that shows it on PHP 8:\n\nSAVED: asks for 2 values"));
}

void ChecksWindowTest::goingToAFindingSelectsItsEntry() {
    Program program(Program::Files{{"database.ini", dictionary}});
    openEnglish(program);
    // With 0 queued as the line to go to, the save ends on the SAVED entry, and Edit2 then holds
    // its English value, not the translation.
    program.dialogs.linesGoneTo.push_back(0);
    QTest::mouseClick(program.control<QPushButton>("Button7"), Qt::LeftButton);
    const int saved = rowOf(program.list("ListBox1"), "SAVED=");
    QCOMPARE(program.list("ListBox1")->currentIndex().row(), saved);
    QCOMPARE(program.control<QLineEdit>("Edit1")->text(), QStringLiteral("SAVED"));
    QCOMPARE(program.control<QLineEdit>("Edit2")->text(), QStringLiteral("%s saved"));
}

QTEST_MAIN(ChecksWindowTest)
#include "checks_window_test.moc"
