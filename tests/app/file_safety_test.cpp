// The window after files that cannot be read: it appears, says why, and no
// later command writes over a file it never read.
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <filesystem>
#include <new>
#include <stdexcept>
#include <sys/stat.h>

#include "command_guard.h"
#include "io/file_error.h"
#include "io/file_system.h"
#include "program_fixture.h"

namespace {

// A real source file when the test data is there, a small one otherwise.
std::string sourceBytes() {
    const std::string real = std::string(INI_TESTDATA_DIR) + "/joomla/en-GB/site/com_content.ini";
    return ini::fileExists(real) ? readBytes(real) : "COM_CONTENT_A=\"Article\"\nCOM_CONTENT_B=\"Blog\"\n";
}

} // namespace

// The unreadable files are real FIFOs: they exist under a normal name but are not regular files,
// and a plain open for reading would block until a writer came. Each test counts or compares the
// recorded errors, so one that is missing or reported twice fails.
class FileSafetyTest : public QObject {
    Q_OBJECT

private slots:
    void failedOpenLeavesNoTargetToWriteOver();
    void fifoDictionaryStillShowsTheWindow();
    void everyFailureReachesTheErrorBox();
};

// A good open and save first leave a source and a target with known bytes. After the failed open
// the two commands that use those names are clicked, and both files must be unchanged.
void FileSafetyTest::failedOpenLeavesNoTargetToWriteOver() {
    Program program;
    const std::string bytes = sourceBytes();
    const std::string source = program.dir.write("com_content.ini", bytes);
    program.dialogs.fileNames.push_back(source);
    QTest::mouseClick(program.control<QPushButton>("Button6"), Qt::LeftButton);
    QTest::mouseClick(program.control<QPushButton>("Button7"), Qt::LeftButton);
    const std::string target = program.dir.file("translated__com_content.ini");
    const std::string translation = readBytes(target);
    QVERIFY(!translation.empty());

    const std::string fifo = program.dir.file("pipe.ini");
    // mkfifo() returns 0 on success; checking it stops the test here and not at a puzzling message
    // later.
    QCOMPARE(::mkfifo(fifo.c_str(), 0644), 0);
    program.dialogs.fileNames.push_back(fifo);
    QTest::mouseClick(program.control<QPushButton>("Button6"), Qt::LeftButton);
    QCOMPARE(program.dialogs.errors,
             std::vector<std::string>{"Cannot open file \"" + fifo + "\". Not a regular file."});
    // The labels go back to their captions at start, so the window no longer names the earlier
    // file as its source or target.
    QCOMPARE(program.control<QLabel>("Label6")->text(), QStringLiteral("Load file"));
    QCOMPARE(program.control<QLabel>("Label8")->text(), QString());

    // Two clicks raise the error count by one, from 1 to 2: saving without a file stays silent.
    QTest::mouseClick(program.control<QPushButton>("Button7"), Qt::LeftButton);
    QTest::mouseClick(program.control<QPushButton>("Button2"), Qt::LeftButton);
    QCOMPARE(program.dialogs.errors.size(), std::size_t(2)); // "Change to orginal name" says why it refused
    QCOMPARE(readBytes(source), bytes);
    QCOMPARE(readBytes(target), translation);
}

// Built from its parts instead of a Program, because the FIFO must exist before the TForm1
// constructor reads the dictionary.
void FileSafetyTest::fifoDictionaryStillShowsTheWindow() {
    TempDir dir;
    const std::string database = dir.file("database.ini");
    QCOMPARE(::mkfifo(database.c_str(), 0644), 0);
    ScriptedDialogs dialogs;
    TForm1 form1(dir.path(), dialogs); // reading the FIFO would wait here for a writer
    form1.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form1));
    QCOMPARE(dialogs.errors, std::vector<std::string>{"Cannot open file \"" + database + "\". Not a regular file."});

    QTest::mouseClick(form1.findChild<QPushButton*>("Button12"), Qt::LeftButton);
    QCOMPARE(dialogs.errors.size(), std::size_t(2));
    // stat() does not open the FIFO, so it cannot block. The type shows that the refused save did
    // not put a regular file in its place.
    struct stat st {};
    QCOMPARE(::stat(database.c_str(), &st), 0);
    QVERIFY(S_ISFIFO(st.st_mode));
}

// runCommand() must let no exception out, not even one outside std::exception such as the 42. A
// message gets a full stop added, so "Disk full" arrives as "Disk full."; bad_alloc and unknown
// types get fixed texts.
void FileSafetyTest::everyFailureReachesTheErrorBox() {
    ScriptedDialogs dialogs;
    runCommand(dialogs, [] { throw ini::FileError(101, "Disk full"); });
    runCommand(dialogs, [] { throw std::bad_alloc(); });
    runCommand(dialogs, [] { throw std::length_error("basic_string::_M_create"); });
    runCommand(dialogs, [] { throw 42; });
    QCOMPARE(dialogs.errors,
             (std::vector<std::string>{"Disk full.", "Out of memory.", "basic_string::_M_create.", "Unknown error."}));
}

QTEST_MAIN(FileSafetyTest)
#include "file_safety_test.moc"
