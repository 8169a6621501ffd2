// The main window at sizes other than its designed one: where it opens, how
// the controls follow a larger or smaller window, the width toggle at every
// size, and the smallest size on small screens. The designed size itself is
// the layout test's.
#include <QFile>
#include <QListView>
#include <QScreen>
#include <QStatusBar>
#include <QTest>
#include <QToolButton>

#include "program_fixture.h"
#include "settings/program_settings.h"
#include "stretch_area.h"

namespace {

// A taskbar and a title bar the offscreen screen does not have.
constexpr int taskbar = 48;
constexpr int titleBar = 32;

void show(Program& program) {
    program.form1.show();
    QVERIFY(QTest::qWaitForWindowExposed(&program.form1));
}

QRect available(const QWidget& window) {
    return window.screen()->availableGeometry();
}

// The visible controls of one panel (or of the client area) lie inside it
// and apart from each other.
void checkApart(QWidget* parent) {
    QList<QWidget*> shown;
    for (QObject* child : parent->children())
        if (auto* control = qobject_cast<QWidget*>(child); control && control->isVisible())
            shown << control;
    for (QWidget* control : shown) {
        // The top and bottom bars stand a little outside the area, as designed.
        if (parent->objectName() != QStringLiteral("ClientArea"))
            QVERIFY2(parent->rect().contains(control->geometry()), qPrintable(control->objectName()));
        for (QWidget* other : shown)
            if (other != control)
                QVERIFY2(!control->geometry().intersects(other->geometry()),
                         qPrintable(control->objectName() + " / " + other->objectName()));
    }
}

void checkEveryControlUsable(const Program& program) {
    for (const char* panel : {"ClientArea", "Panel2", "Panel3", "Panel4", "Panel5"})
        checkApart(program.control<QWidget>(panel));
    for (const char* list : {"ListBox1", "ListBox2", "ListBox3"})
        QVERIFY2(program.list(list)->height() >= 15 * 13, list); // fifteen lines at least
    for (const char* edit : {"Edit1", "Edit2", "Edit3"})
        QVERIFY2(program.control<QWidget>(edit)->width() >= 60, edit);
}

int visibleLines(const QListView* list) {
    return list->indexAt(QPoint(1, list->viewport()->height() - 1)).row() + 1;
}

std::string dictionaryOf(int lines) {
    std::string bytes;
    for (int i = 0; i < lines; ++i)
        bytes += "COM_KEY_" + std::to_string(1000 + i) + "=Warto\xB6\xE6\r\n";
    return bytes;
}

} // namespace

class WindowSizeTest : public QObject {
    Q_OBJECT

private slots:
    void opensInsideTheScreen();
    void opensAtTheRememberedSize();
    void largerShowsMoreLinesAndLongerValues();
    void sizes_data();
    void sizes();
    void smallestFitsSmallScreens();
};

void WindowSizeTest::opensInsideTheScreen() {
    Program program;
    show(program);
    const QRect screen = available(program.form1);
    QVERIFY(screen.contains(program.form1.frameGeometry()));
    QVERIFY(program.form1.minimumSize() != program.form1.maximumSize());
    const int extra = program.form1.height() - program.form1.centralWidget()->height();
    if (screen.height() >= StretchArea::designedSize.height() + extra) {
        QCOMPARE(program.form1.centralWidget()->size(), StretchArea::designedSize);
        QCOMPARE(program.form1.pos(), QPoint(0, 0));
    } else {
        QCOMPARE(program.form1.centralWidget()->width(), StretchArea::designedSize.width());
        QCOMPARE(program.form1.frameGeometry().height(), screen.height());
    }
}

void WindowSizeTest::opensAtTheRememberedSize() {
    QByteArray conf;
    {
        Program first;
        show(first);
        first.form1.setGeometry(QRect(QPoint(40, 30), StretchArea::smallestSize + QSize(20, 60)));
        const QSize chosen = first.form1.size();
        first.form1.close();
        first.form1.settings().sync();
        QFile file(QString::fromStdString(first.dir.file("ini-translator.conf")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        conf = file.readAll();
        Program again(Program::Files{{"ini-translator.conf", conf.toStdString()}});
        show(again);
        QCOMPARE(again.form1.size(), chosen);
        QCOMPARE(again.form1.pos(), QPoint(40, 30));
    }

    // A size remembered on a larger screen is cut to this one.
    Program large;
    large.form1.setGeometry(QRect(QPoint(0, 0), QSize(5000, 4000)));
    large.form1.settings().setWindowGeometry(large.form1.saveGeometry());
    large.form1.settings().sync();
    QFile file(QString::fromStdString(large.dir.file("ini-translator.conf")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    Program cut(Program::Files{{"ini-translator.conf", file.readAll().toStdString()}});
    show(cut);
    QVERIFY(available(cut.form1).contains(cut.form1.frameGeometry()));
}

void WindowSizeTest::largerShowsMoreLinesAndLongerValues() {
    Program program(Program::Files{{"database.ini", dictionaryOf(200)}});
    show(program);
    if (available(program.form1).height() < 900)
        QSKIP("the screen is smaller than 1100 x 900");
    const int designedLines = visibleLines(program.list("ListBox3"));
    const int designedValue = program.control<QWidget>("Edit2")->width();
    program.form1.resize(1100, 900);
    QCOMPARE(program.form1.size(), QSize(1100, 900));
    QVERIFY2(visibleLines(program.list("ListBox3")) > designedLines + 10,
             qPrintable(QString::number(visibleLines(program.list("ListBox3")))));
    QVERIFY(program.control<QWidget>("Edit2")->width() > designedValue + 50);
    QVERIFY(program.list("ListBox1")->width() > 241);
    QVERIFY(program.list("ListBox2")->width() > 277);
    checkEveryControlUsable(program);
}

void WindowSizeTest::sizes_data() {
    QTest::addColumn<QSize>("client"); // empty: maximised
    QTest::newRow("smallest") << StretchArea::smallestSize;
    QTest::newRow("designed") << StretchArea::designedSize;
    QTest::newRow("wider, lower") << QSize(900, 560);
    QTest::newRow("larger") << QSize(1000, 700);
    QTest::newRow("maximised") << QSize();
}

// Every control usable at the size, and the width toggle there: the Database
// list takes the widening, and a second click gives back every place.
void WindowSizeTest::sizes() {
    QFETCH(QSize, client);
    Program program;
    show(program);
    QWidget* area = program.form1.centralWidget();
    if (client.isEmpty()) {
        program.form1.showMaximized();
        QTRY_VERIFY(program.form1.isMaximized());
        QTRY_VERIFY(area->width() > StretchArea::designedSize.width());
    } else {
        if (client.height() + program.form1.height() - area->height() > available(program.form1).height())
            QSKIP("the screen is too small for this size");
        program.form1.resize(program.form1.size() + client - area->size());
        QCOMPARE(area->size(), client);
    }
    checkEveryControlUsable(program);

    QList<QRect> places;
    const QList<QWidget*> controls = area->findChildren<QWidget*>();
    for (QWidget* control : controls)
        places << control->geometry();
    auto* toggle = program.control<QToolButton>("SpeedButton2");
    const int listWidth = program.list("ListBox3")->width();
    QTest::mouseClick(toggle, Qt::LeftButton);
    QCOMPARE(toggle->text(), QStringLiteral("<<"));
    QVERIFY(program.list("ListBox3")->width() > listWidth + 200);
    checkEveryControlUsable(program);
    QVERIFY(available(program.form1).contains(program.form1.frameGeometry()) ||
            program.form1.width() == area->minimumWidth());
    QTest::mouseClick(toggle, Qt::LeftButton);
    QCOMPARE(toggle->text(), QStringLiteral(">>"));
    for (int i = 0; i < controls.size(); ++i)
        QCOMPARE(controls[i]->geometry(), places[i]);
}

void WindowSizeTest::smallestFitsSmallScreens() {
    Program program;
    show(program);
    const QSize smallest = program.form1.minimumSizeHint().expandedTo(program.form1.minimumSize());
    QCOMPARE(program.form1.centralWidget()->minimumSize(), StretchArea::smallestSize);
    // With the toggle on as well, on a 1366 x 768 screen at 100 % and a
    // 1920 x 1080 one at 150 % (1280 x 720), taskbar and title bar included.
    for (const QSize screen : {QSize(1366, 768), QSize(1280, 720)}) {
        QVERIFY(smallest.width() + 400 <= screen.width());
        QVERIFY2(smallest.height() + titleBar + taskbar <= screen.height(),
                 qPrintable(QString::number(smallest.height())));
    }
    program.form1.resize(smallest);
    QCOMPARE(program.form1.centralWidget()->size(), StretchArea::smallestSize);
    QVERIFY(program.form1.statusBar()->isVisible());
}

QTEST_MAIN(WindowSizeTest)
#include "window_size_test.moc"
