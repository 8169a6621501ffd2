// The layout of the translated files: chosen in "Settings" or in the pack
// window, remembered in ini-translator.conf, followed by "save as:" and by the
// pack's saving; sorted unless chosen.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QPushButton>
#include <QTest>

#include <filesystem>

#include "pack/pack_window.h"
#include "program_fixture.h"

namespace {

// Saves one small file in both layouts and compares the text written, with the layout chosen first
// in the settings dialog and then in the pack window. B stands before A, with a comment above and
// a blank line between, so sorting changes the order and drops the comment. Layout 0 is the sorted
// one, 1 keeps the English order.
const char* const english = "; Keep this string on top\nB=\"Bee\"\n\nA=\"Save\"\n";

// The dialog's handler is set up before the trigger, since a modal dialog holds up the caller
// until something accepts it.
void chooseInSettings(Program& program, int index) {
    whenModal([index](QWidget* modal) {
        modal->findChild<QComboBox*>("FileLayout")->setCurrentIndex(index);
        static_cast<QDialog*>(modal)->accept();
    });
    program.form1.findChild<QAction*>("Settings1")->trigger();
}

// The form is passed apart from the program, so that a second window over the same folder and
// dialogs can be put through the same open and save.
std::string savedText(Program& program, TForm1& form) {
    program.dialogs.fileNames.push_back(program.dir.write("en-GB.test.ini", english));
    QTest::mouseClick(form.findChild<QPushButton*>("Button6"), Qt::LeftButton);
    QTest::mouseClick(form.findChild<QPushButton*>("Button7"), Qt::LeftButton);
    return readBytes(program.dir.file("translated__en-GB.test.ini"));
}

// A takes the dictionary's value, B has none and stays English, and line ends become CR LF. The
// whole file is compared, so nothing may be added in this layout.
const std::string inEnglishOrder = "; Keep this string on top\r\nB=\"Bee\"\r\n\r\nA=\"Zapisz\"\r\n";

} // namespace

class FileLayoutTest : public QObject {
    Q_OBJECT

private slots:
    void settingsChoiceIsFollowedAndRemembered() {
        Program program(Program::Files{{"database.ini", "A=Zapisz\r\n"}});
        const std::string sorted = savedText(program, program.form1);
        QVERIFY(sorted.find("A=\"Zapisz\"\r\nB=\"Bee\"\r\n") != std::string::npos);
        QVERIFY(sorted.find("Keep this string") == std::string::npos);

        chooseInSettings(program, 1);
        QCOMPARE(savedText(program, program.form1), inEnglishOrder);
        // Writes the choice out before a second window over the same folder reads its settings.
        program.form1.settings().sync();
        {
            TForm1 again(program.dir.path(), program.dialogs);
            QCOMPARE(savedText(program, again), inEnglishOrder);
        }
        chooseInSettings(program, 0);
        QVERIFY(savedText(program, program.form1).find("A=\"Zapisz\"\r\nB=\"Bee\"\r\n") != std::string::npos);
    }

    void packWindowChoiceSavesThePackAndShowsInSettings() {
        Program program(Program::Files{{"database.ini", "A=Zapisz\r\n"}});
        PackWindow pack(program.form1.state(), program.dialogs, program.form1.settings());
        // The main window has to know the pack window for a later change in "Settings" to reach
        // its combo box, as the last check expects.
        program.form1.setPackWindow(&pack);
        std::filesystem::create_directories(program.dir.file("en-GB"));
        program.dir.write("en-GB/en-GB.com_x.ini", english);
        pack.openFolder(QString::fromStdString(program.dir.file("en-GB")));
        auto* choice = pack.findChild<QComboBox*>("FileLayout");
        QCOMPARE(choice->currentIndex(), 0);
        choice->setCurrentIndex(1);
        QTest::mouseClick(pack.findChild<QPushButton*>("SaveBeside"), Qt::LeftButton);
        QCOMPARE(readBytes(program.dir.file("en-GB/translated__en-GB.com_x.ini")), inEnglishOrder);

        whenModal([](QWidget* modal) {
            // Read before it is changed: the 1 chosen in the pack window must already show here.
            QCOMPARE(modal->findChild<QComboBox*>("FileLayout")->currentIndex(), 1);
            modal->findChild<QComboBox*>("FileLayout")->setCurrentIndex(0);
            static_cast<QDialog*>(modal)->accept();
        });
        program.form1.findChild<QAction*>("Settings1")->trigger();
        QCOMPARE(choice->currentIndex(), 0); // the pack window follows the settings
    }
};

QTEST_MAIN(FileLayoutTest)
#include "file_layout_test.moc"
