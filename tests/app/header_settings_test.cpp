// "Settings": the translator's own header lines, written by "save as:" as
// comment lines and remembered in ini-translator.conf; none, the program's own.
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "program_fixture.h"

namespace {

// Enters header lines in the settings dialog, saves a file with a single entry and compares what
// stands before that entry. The dialog's handler is set up before the trigger, which does not
// return while the dialog is open. The test goes from the built-in header to the translator's own,
// through a second window that must remember it, and back.
void setHeader(Program& program, const QString& text) {
    whenModal([text](QWidget* modal) {
        modal->findChild<QPlainTextEdit*>("HeaderLines")->setPlainText(text);
        static_cast<QDialog*>(modal)->accept();
    });
    program.form1.findChild<QAction*>("Settings1")->trigger();
}

std::string savedHeader(Program& program, TForm1& form) {
    program.dialogs.fileNames.push_back(program.dir.write("en-GB.test.ini", "A=\"Save\"\n"));
    QTest::mouseClick(form.findChild<QPushButton*>("Button6"), Qt::LeftButton);
    QTest::mouseClick(form.findChild<QPushButton*>("Button7"), Qt::LeftButton);
    const std::string text = readBytes(program.dir.file("translated__en-GB.test.ini"));
    // The header is what precedes the first "A=", so a header text used here must not contain
    // those two characters itself.
    return text.substr(0, text.find("A="));
}

} // namespace

class HeaderSettingsTest : public QObject {
    Q_OBJECT

private slots:
    void ownLinesAreWrittenAndRemembered();
};

void HeaderSettingsTest::ownLinesAreWrittenAndRemembered() {
    Program program(Program::Files{{"database.ini", "A=Zapisz\r\n"}});
    QVERIFY(savedHeader(program, program.form1).find("; License GNU General Public License") != std::string::npos);

    setHeader(program, QStringLiteral("Polski zespół\n; z komentarzem\n\n"));
    // The first line gains "; ", the second already has it and is not marked twice, and one blank
    // line closes the header.
    const std::string own = "; Polski zespół\r\n; z komentarzem\r\n\r\n";
    QCOMPARE(savedHeader(program, program.form1), own);
    // Writes the settings out before the second window, made over the same folder, reads them.
    program.form1.settings().sync();
    {
        TForm1 again(program.dir.path(), program.dialogs);
        QCOMPARE(savedHeader(program, again), own);
    }

    setHeader(program, QString()); // back to the program's own
    QVERIFY(savedHeader(program, program.form1).find("; License GNU General Public License") != std::string::npos);
}

QTEST_MAIN(HeaderSettingsTest)
#include "header_settings_test.moc"
