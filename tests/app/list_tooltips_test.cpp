// The tooltips of the lines of the three lists.
#include <QPushButton>
#include <QTest>

#include <filesystem>

#include "program_fixture.h"

class ListToolTipsTest : public QObject {
    Q_OBJECT

private slots:
    void wholeKeyValueAndTranslation();
    void theFilesOwnTranslation();
};

void ListToolTipsTest::wholeKeyValueAndTranslation() {
    const std::string longValue(300, 'x');
    Program program(Program::Files{{"database.ini", "COM_A=Za\xBF\xF3\xB3\xE6 <b>\r\n"}});
    program.dialogs.fileNames.push_back(
        program.dir.write("en-GB.test.ini", "COM_A=\"Short\"\nCOM_B=\"" + longValue + " & more\"\n"));
    QTest::mouseClick(program.control<QPushButton>("Button6"), Qt::LeftButton);

    const auto tip = [&](const char* list, int row) {
        return program.list(list)->model()->index(row, 0).data(Qt::ToolTipRole).toString();
    };
    // The translation adds a tag the English lacks: the check's finding follows the line.
    QCOMPARE(tip("ListBox1", 0),
             QStringLiteral("<p><b>COM_A</b></p><p>Short</p><p><i>Database:</i> Zażółć &lt;b&gt;</p>"
                            "<p><i>The translation in the dictionary:</i><br>warning: HTML tags differ from the "
                            "English: adds &lt;b&gt;</p>"));
    QCOMPARE(tip("ListBox1", 1),
             QStringLiteral("<p><b>COM_B</b></p><p>%1 &amp; more</p>").arg(QString::fromStdString(longValue)));
    QCOMPARE(tip("ListBox2", 0), tip("ListBox1", 1)); // an unknown word: no translation to show
    // The dictionary's line is checked against the English of the file loaded.
    QCOMPARE(tip("ListBox3", 0), QStringLiteral("<p><b>COM_A</b></p><p>Zażółć &lt;b&gt;</p>"
                                                "<p><i>Against the English of the file loaded:</i><br>warning: HTML "
                                                "tags differ from the English: adds &lt;b&gt;</p>"));
}

// A file known by its place in Joomla's layout keeps a translation of its
// own: the tooltip says that one is written.
void ListToolTipsTest::theFilesOwnTranslation() {
    Program program(Program::Files{{"database.ini", "COM_A=Zapisz\r\nCOM_B=Anuluj\r\n"},
                                   {"database.files.ini", "[com_a.ini]\r\nCOM_A=Zastosuj\r\n"}});
    std::filesystem::create_directories(program.dir.file("language/en-GB"));
    program.dialogs.fileNames.push_back(
        program.dir.write("language/en-GB/com_a.ini", "COM_A=\"Apply\"\nCOM_B=\"Cancel\"\n"));
    QTest::mouseClick(program.control<QPushButton>("Button6"), Qt::LeftButton);
    const auto tip = [&](int row) {
        return program.list("ListBox1")->model()->index(row, 0).data(Qt::ToolTipRole).toString();
    };
    QCOMPARE(tip(0), QStringLiteral("<p><b>COM_A</b></p><p>Apply</p><p><i>Database:</i> Zapisz</p>"
                                    "<p><i>This file's own, written in its place:</i> Zastosuj</p>"));
    QCOMPARE(tip(1), QStringLiteral("<p><b>COM_B</b></p><p>Cancel</p><p><i>Database:</i> Anuluj</p>"));
}

QTEST_MAIN(ListToolTipsTest)
#include "list_tooltips_test.moc"
