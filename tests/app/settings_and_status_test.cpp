// What the program remembers in ini-translator.conf, and what its status bar
// says after each command.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QToolTip>

#include <cerrno>
#include <filesystem>
#include <sys/stat.h>

#include "dictionary/dictionary_file.h"
#include "elided_label.h"
#include "io/file_system.h"
#include "program_fixture.h"
#include "settings/program_settings.h"

namespace {

// In a folder whose database.ini holds only COM_A, this file gives 3 entries of which COM_B and
// COM_C are missing; the status texts below count on that.
const char* const languageFile = "COM_A=\"Alpha\"\nCOM_B=\"Beta\"\nCOM_C=\"Gamma\"\n";

// Reads the label's full text and not what is drawn of it, so the comparisons do not depend on how
// much fits into the bar.
QString statusPart(const Program& program, const char* name) {
    return program.control<QLabel>(name)->text();
}

// QVERIFY returns from the function it stands in, so it works only in functions returning void.
// Tests that send mouse clicks or measure the layout call this first, since both need a window
// that is really on the screen.
void show(Program& program) {
    program.form1.show();
    QVERIFY(QTest::qWaitForWindowExposed(&program.form1));
}

} // namespace

// Qt Test runs the private slots in the order declared, and the one ending in _data fills the
// table of rows for the slot it is named after. The class has no fields: each slot builds its own
// TempDir or Program, so no settings file passes from one test to the next.
class SettingsAndStatusTest : public QObject {
    Q_OBJECT

private slots:
    void settingsReadBack();
    void freshFolderStaysAsItWas();
    void settingsFileThatIsNoRegularFileIsNeitherReadNorWritten_data();
    void settingsFileThatIsNoRegularFileIsNeitherReadNorWritten();
    void openFolderRemembered();
    void designedStatesAtEveryRun();
    void statusBarBelowTheControls();
    void statusAfterCommands();
    void statusPartsShowTheirTextWholeOrCut();
    void dictionaryFormatChosenAndShown();
    void dictionaryFormatChosenInSettings();
};

// The inner scope writes the settings and the rest reads them back through a second object. There
// is no sync() here, so the end of that scope is what has to bring the file to the disk.
void SettingsAndStatusTest::settingsReadBack() {
    TempDir dir;
    const QString folder = QString::fromStdString(dir.path());
    {
        ProgramSettings settings(folder);
        QVERIFY(settings.windowGeometry().isEmpty());
        QVERIFY(settings.openFolder().isEmpty());
        // The length is given because the bytes hold a zero: without it the array would end there
        // and keep 2 bytes instead of 4. Window geometry is binary, so the zero and the 0xff must
        // survive the text file.
        settings.setWindowGeometry(QByteArray("\x01\x02\x00\xff", 4));
        // Takes the path of a file and keeps its folder without a closing slash: "sub/pl-PL.ini"
        // reads back as "sub". Neither the file nor the folder exists here, so the setter must not
        // depend on them.
        settings.setOpenFolderOf(folder + "sub/pl-PL.ini");
        settings.setPackFolder(QStringLiteral("/packs/ąę"));
        settings.setPackColumns(QByteArray("cols"));
    }
    QVERIFY(QFile::exists(folder + "ini-translator.conf"));
    ProgramSettings again(folder);
    QCOMPARE(again.windowGeometry(), QByteArray("\x01\x02\x00\xff", 4));
    QCOMPARE(again.openFolder(), folder + "sub");
    QCOMPARE(again.packFolder(), QStringLiteral("/packs/ąę"));
    QCOMPARE(again.packColumns(), QByteArray("cols"));

    // Another program folder has settings of its own.
    TempDir other;
    QVERIFY(ProgramSettings(QString::fromStdString(other.path())).openFolder().isEmpty());
}

void SettingsAndStatusTest::freshFolderStaysAsItWas() {
    Program program(Program::Files{{"database.ini", "A=a\r\n"}});
    // A sync() with nothing set must not create ini-translator.conf; the list of names below would
    // show it.
    program.form1.settings().sync();
    QCOMPARE(program.dir.names(), std::vector<std::string>{"database.ini"});
}

void SettingsAndStatusTest::settingsFileThatIsNoRegularFileIsNeitherReadNorWritten_data() {
    QTest::addColumn<bool>("fifo"); // or a folder
    QTest::newRow("fifo") << true;
    QTest::newRow("folder") << false;
}

// The same checks run for a FIFO and for a folder standing where the settings file belongs: first
// on ProgramSettings alone, then on a whole window started in that folder.
void SettingsAndStatusTest::settingsFileThatIsNoRegularFileIsNeitherReadNorWritten() {
    QFETCH(bool, fifo);
    TempDir dir;
    const std::string conf = dir.file("ini-translator.conf");
    if (fifo)
        QCOMPARE(::mkfifo(conf.c_str(), 0644), 0);
    else
        QVERIFY(std::filesystem::create_directory(conf));
    {
        // A FIFO read would wait here for ever.
        ProgramSettings settings(QString::fromStdString(dir.path()));
        // Both sides are turned into QString so that a mismatch prints the two texts.
        QCOMPARE(
            QString::fromStdString(settings.refusal()),
            QString::fromStdString("\"" + conf + "\" is not a regular file; the settings are neither read nor saved"));
        QVERIFY(settings.openFolder().isEmpty());
        // The value set here is dropped altogether, not held in memory until a save: the getter on
        // the next line still returns an empty folder.
        settings.setOpenFolderOf(QStringLiteral("/tmp/x.ini"));
        QVERIFY(settings.openFolder().isEmpty());
        // Must return without opening the path, because opening a FIFO for writing can wait for a
        // reader just as reading waits for a writer.
        settings.sync();
    }
    // The object must still be of its own kind, so it was not replaced by a regular file. The list
    // of names then shows that no temporary or lock file was left beside it.
    QCOMPARE(fifo ? std::filesystem::is_fifo(conf) : std::filesystem::is_directory(conf), true);
    QCOMPARE(dir.names(), std::vector<std::string>{"ini-translator.conf"});

    // The window says so at start-up, and goes on.
    ScriptedDialogs dialogs;
    // Built directly and not through Program, because the folder with the odd settings file exists
    // already. The dialogs are declared first so that they outlive the window that refers to them.
    // The message has to be there after the constructor alone, as the window is never shown.
    TForm1 window(dir.path(), dialogs);
    QCOMPARE(dialogs.messages.size(), std::size_t(1));
    QCOMPARE(QString::fromStdString(dialogs.messages[0].text), QString::fromStdString(window.settings().refusal()));
}

void SettingsAndStatusTest::openFolderRemembered() {
    Program program;
    show(program);
    const std::string path = program.dir.write("pl-PL.test.ini", languageFile);
    // Queues the answer to the next file dialog; the click on Button6 then opens that file without
    // a real dialog.
    program.dialogs.fileNames.push_back(path);
    QTest::mouseClick(program.control<QPushButton>("Button6"), Qt::LeftButton);
    // The program is still running when the file is read again below, so the change has to be
    // written out now.
    program.form1.settings().sync();

    ProgramSettings next(QString::fromStdString(program.dir.path()));
    // The remembered folder has no closing slash while the path of the temporary folder ends in
    // one, hence the slash added here.
    QCOMPARE(next.openFolder() + "/", QString::fromStdString(program.dir.path()));
}

void SettingsAndStatusTest::designedStatesAtEveryRun() {
    Program program(Program::Files{{"ini-translator.conf", "[open]\nfolder=/tmp\n"}});
    // Shows that the settings file was really read, so the check box states below are the designed
    // ones even with remembered settings present.
    QCOMPARE(program.form1.settings().openFolder(), QStringLiteral("/tmp"));
    QVERIFY(!program.control<QCheckBox>("CheckBox1")->isChecked());
    QVERIFY(!program.control<QCheckBox>("CheckBox2")->isChecked());
    QVERIFY(program.control<QCheckBox>("CheckBox3")->isChecked());
}

void SettingsAndStatusTest::statusBarBelowTheControls() {
    Program program;
    show(program);
    QStatusBar* bar = program.form1.statusBar();
    QVERIFY(bar->isVisible());
    QCOMPARE(program.form1.centralWidget()->size(), QSize(813, 667));
    // QRect::bottom() is the last row inside the rectangle, top + height - 1. With a menu bar 20
    // high the central widget covers rows 20 to 686, and the status bar has to start at 687.
    QCOMPARE(bar->geometry().top(), program.form1.centralWidget()->geometry().bottom() + 1);
    // The status bar adds to the window's height and takes nothing from the 667 of the controls.
    QCOMPARE(program.form1.height(), program.form1.menuBar()->height() + 667 + bar->height());
}

// At the designed size a long message is cut with "…" (no letter clipped
// mid-way) and shown whole as its tooltip; one that fits has no tooltip.
void SettingsAndStatusTest::statusPartsShowTheirTextWholeOrCut() {
    Program program(Program::Files{{"database.ini", "COM_A=Alfa\r\n"}});
    show(program);
    program.dialogs.fileNames.push_back(program.dir.write("pl-PL.test.ini", languageFile));
    QTest::mouseClick(program.control<QPushButton>("Button6"), Qt::LeftButton);
    const QString review =
        QStringLiteral("Review COM_CONTENT_PUBLISHED_DATE_ON: English then \"Published on: %s\", now "
                       "\"Set the date this article was published: %s\"");
    for (const char* name : {"StatusResult", "StatusVerdict", "StatusFile", "StatusDictionary"}) {
        auto* part = program.form1.statusBar()->findChild<ElidedLabel*>(QString::fromLatin1(name));
        // findChild gives null when the name or the type does not match, so this check has to come
        // before the first use of the part.
        QVERIFY2(part, name);
        // A hidden part gets no place in the layout, and its width would say nothing about the
        // cut.
        part->show();
        for (const QString& text : {QStringLiteral("Saved"), review}) {
            part->setText(text);
            QApplication::processEvents(); // the bar lays its parts out again
            const QString shown = part->shownText();
            QVERIFY2(part->fontMetrics().horizontalAdvance(shown) <= part->contentsRect().width(), name);
            // Sending the event by hand spares the wait for the hover delay, and sendEvent returns
            // after it was handled, so the tooltip can be read at once.
            QHelpEvent hover(QEvent::ToolTip, QPoint(1, 1), part->mapToGlobal(QPoint(1, 1)));
            QApplication::sendEvent(part, &hover);
            if (text == review) {
                QVERIFY2(shown.endsWith(QStringLiteral("…")), qPrintable(shown));
                // The ellipsis is one character; without it, what is shown must be the unchanged
                // beginning of the text.
                QVERIFY2(text.startsWith(shown.chopped(1)), qPrintable(shown));
                QCOMPARE(QToolTip::text(), review);
            } else {
                QCOMPARE(shown, text);
                // A tooltip from the part checked before may still be on the screen, so a visible
                // one is accepted as long as it does not repeat this text.
                QVERIFY2(!QToolTip::isVisible() || QToolTip::text() != text, name);
            }
        }
    }
    // The parts on the right keep room for their own text beside a long result.
    program.control<QLabel>("StatusVerdict")->hide();
    program.control<QLabel>("StatusResult")->setText(review);
    QApplication::processEvents();
    auto* file = program.form1.statusBar()->findChild<ElidedLabel*>(QStringLiteral("StatusFile"));
    auto* dictionary = program.form1.statusBar()->findChild<ElidedLabel*>(QStringLiteral("StatusDictionary"));
    file->setText(QStringLiteral("en-GB.plg_system_privacyconsent.sys.ini: 1,234 entries, 123 missing"));
    dictionary->setText(QStringLiteral("database.ini (cp1250): 123,456 lines, not saved"));
    QApplication::processEvents();
    QCOMPARE(file->shownText(), file->text());
    QCOMPARE(dictionary->shownText(), dictionary->text());
    // The long result gives way to its neighbours but not without limit: in a window 813 wide it
    // keeps at least 813 / 4 = 203 pixels.
    QVERIFY(program.control<QLabel>("StatusResult")->width() >= program.form1.width() / 4);
}

// One session in which each step starts from the state the step before left, so the order of the
// clicks matters and the counts carry over.
void SettingsAndStatusTest::statusAfterCommands() {
    Program program(Program::Files{{"database.ini", "COM_A=Alfa\r\n"}});
    show(program);
    QCOMPARE(statusPart(program, "StatusFile"), QStringLiteral("No file loaded"));
    QCOMPARE(statusPart(program, "StatusDictionary"), QStringLiteral("database.ini (cp1250): 1 lines"));

    program.dialogs.fileNames.push_back(program.dir.write("pl-PL.test.ini", languageFile));
    QTest::mouseClick(program.control<QPushButton>("Button6"), Qt::LeftButton);
    QCOMPARE(statusPart(program, "StatusFile"), QStringLiteral("pl-PL.test.ini: 3 entries, 2 missing"));
    QCOMPARE(statusPart(program, "StatusResult"), QStringLiteral("Opened pl-PL.test.ini"));

    // Adds the two missing entries to the one line present, giving 3 lines. They are only in
    // memory until Button12 saves, hence "not saved".
    QTest::mouseClick(program.control<QPushButton>("Button9"), Qt::LeftButton);
    QCOMPARE(statusPart(program, "StatusResult"),
             QStringLiteral("Add All Words To Database As New Dictionary: 2 added"));
    QCOMPARE(statusPart(program, "StatusDictionary"), QStringLiteral("database.ini (cp1250): 3 lines, not saved"));
    QTest::mouseClick(program.control<QPushButton>("Button9"), Qt::LeftButton); // keeps every line
    QCOMPARE(statusPart(program, "StatusResult"),
             QStringLiteral("Add All Words To Database As New Dictionary: nothing changed"));
    QTest::mouseClick(program.control<QPushButton>("Button12"), Qt::LeftButton);
    QCOMPARE(statusPart(program, "StatusResult"), QStringLiteral("Saved database.ini"));
    QCOMPARE(statusPart(program, "StatusDictionary"), QStringLiteral("database.ini (cp1250): 3 lines"));

    QTest::mouseClick(program.control<QPushButton>("Button7"), Qt::LeftButton);
    QCOMPARE(statusPart(program, "StatusResult"), QStringLiteral("Saved translated__pl-PL.test.ini"));
    // Opening replaces the "Saved" message, so the cancelled dialog that follows has a known text
    // to leave alone.
    program.dialogs.fileNames.push_back(program.dir.file("pl-PL.test.ini")); // the same file again
    QTest::mouseClick(program.control<QPushButton>("Button6"), Qt::LeftButton);
    QCOMPARE(statusPart(program, "StatusResult"), QStringLiteral("Opened pl-PL.test.ini"));
    QTest::mouseClick(program.control<QPushButton>("Button6"), Qt::LeftButton); // cancelled: no news
    QCOMPARE(statusPart(program, "StatusResult"), QStringLiteral("Opened pl-PL.test.ini"));

    // Makes file operations fail with "permission denied" without changing rights on the disk,
    // which would not stop a test run as root. The hook is global and is cleared right after the
    // click, before any check can leave the function and pass it on to later tests.
    ini::setFileFaultHook([](ini::FileOperation, const std::string&) { return EACCES; });
    QTest::mouseClick(program.control<QPushButton>("Button12"), Qt::LeftButton);
    ini::setFileFaultHook({});
    QCOMPARE(program.dialogs.errors.size(), std::size_t(1));
    QCOMPARE(statusPart(program, "StatusResult"), QStringLiteral("Save database failed: File access denied."));
}

// The setting decides the format only while there is no database.ini: the first half creates one
// in UTF-8, the second opens a UTF-8 one against a setting of windows-1250.
void SettingsAndStatusTest::dictionaryFormatChosenAndShown() {
    const std::string conf = "[dictionary]\nencoding=utf-8\n";
    {
        Program program(Program::Files{{"ini-translator.conf", conf}});
        show(program);
        QCOMPARE(statusPart(program, "StatusDictionary"), QStringLiteral("database.ini (UTF-8): 0 lines"));
        // Greek letters have no place in Windows-1250, so this value can reach the file whole only
        // if the dictionary is really UTF-8.
        program.dialogs.fileNames.push_back(program.dir.write("el-GR.test.ini", "COM_A=\"Άλφα\"\n"));
        QTest::mouseClick(program.control<QPushButton>("Button6"), Qt::LeftButton);
        QTest::mouseClick(program.control<QPushButton>("Button9"), Qt::LeftButton);
        QTest::mouseClick(program.control<QPushButton>("Button12"), Qt::LeftButton);
        // The saved file begins with the line that marks its format and ends its lines with CR LF,
        // although the opened file used LF alone.
        QCOMPARE(readBytes(program.dir.file("database.ini")), std::string(ini::utf8FormatLine) + "\r\nCOM_A=Άλφα\r\n");
    }
    // A dictionary that exists keeps its format whatever the setting says.
    Program program(Program::Files{{"ini-translator.conf", "[dictionary]\nencoding=windows-1250\n"},
                                   {"database.ini", std::string(ini::utf8FormatLine) + "\r\nCOM_A=Άλφα\r\n"}});
    show(program);
    // The format line is not an entry: the file has two lines, and the count and the list show
    // one.
    QCOMPARE(statusPart(program, "StatusDictionary"), QStringLiteral("database.ini (UTF-8): 1 lines"));
    QCOMPARE(rowsOf(program.list("ListBox3")), QStringList{QStringLiteral("COM_A=Άλφα")});
}

// Chooses the format of a new dictionary in "Settings"; returns the note the
// dialog showed for it.
QString chooseNewFormat(Program& program, ini::DictionaryFormat format) {
    QString note;
    // Has to be set up before trigger(), which returns only after the dialog is closed. For the
    // same reason the lambda may write to the local note.
    whenModal([format, &note](QWidget* modal) {
        auto* choice = modal->findChild<QComboBox*>("DictionaryFormat");
        choice->setCurrentIndex(choice->findData(static_cast<int>(format)));
        // Read after the choice is made, since the note depends on the format chosen.
        note = modal->findChild<QLabel*>("DictionaryFormatNote")->text();
        static_cast<QDialog*>(modal)->accept();
    });
    program.control<QAction>("Settings1")->trigger();
    return note;
}

void SettingsAndStatusTest::dictionaryFormatChosenInSettings() {
    {
        Program program;
        show(program);
        QCOMPARE(chooseNewFormat(program, ini::DictionaryFormat::Utf8),
                 QStringLiteral("There is no database.ini yet: the next save creates it in UTF-8."));
        QCOMPARE(statusPart(program, "StatusDictionary"), QStringLiteral("database.ini (UTF-8): 0 lines"));
        program.form1.settings().sync();
        // Searches for the group instead of comparing the whole file, which may hold other
        // settings as well.
        QVERIFY(readBytes(program.dir.file("ini-translator.conf")).find("[dictionary]\nencoding=utf-8\n") !=
                std::string::npos);
        program.dialogs.fileNames.push_back(program.dir.write("el-GR.test.ini", "COM_A=\"Άλφα\"\n"));
        QTest::mouseClick(program.control<QPushButton>("Button6"), Qt::LeftButton);
        QTest::mouseClick(program.control<QPushButton>("Button9"), Qt::LeftButton);
        QTest::mouseClick(program.control<QPushButton>("Button12"), Qt::LeftButton);
        QCOMPARE(readBytes(program.dir.file("database.ini")), std::string(ini::utf8FormatLine) + "\r\nCOM_A=Άλφα\r\n");
    }
    // A dictionary that exists keeps its format; the choice is remembered
    // for a new one, and a value spelled otherwise that means the same stays.
    const std::string conf = "[dictionary]\nencoding=UTF-8\n";
    Program program(Program::Files{{"ini-translator.conf", conf}, {"database.ini", "COM_A=Alfa\r\n"}});
    show(program);
    QCOMPARE(chooseNewFormat(program, ini::DictionaryFormat::Utf8),
             QStringLiteral("database.ini stays in Windows-1250, the format it has; to change it: ini-translator "
                            "convert --encoding utf-8 database.ini"));
    program.form1.settings().sync();
    // The choice equals what "UTF-8" already means, so the line stays as spelled. A rewritten
    // value would read "utf-8", as in the first half, and this case-sensitive search would miss
    // it.
    QVERIFY(readBytes(program.dir.file("ini-translator.conf")).find(conf) != std::string::npos);
    QCOMPARE(chooseNewFormat(program, ini::DictionaryFormat::Windows1250),
             QStringLiteral("database.ini is in Windows-1250 already."));
    QCOMPARE(statusPart(program, "StatusDictionary"), QStringLiteral("database.ini (cp1250): 1 lines"));
    program.form1.settings().sync();
    // Read through a new object: the choice is saved even though the existing dictionary needed no
    // change.
    QCOMPARE(ProgramSettings(QString::fromStdString(program.dir.path())).newDictionaryFormat(),
             ini::DictionaryFormat::Windows1250);
}

// Supplies main() with a QApplication. The .moc file is included after it because a class with
// Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(SettingsAndStatusTest)
#include "settings_and_status_test.moc"
