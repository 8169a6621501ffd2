// Both windows as designed: every control in its place with its caption,
// font and initial state, and the windows' own size, caption and font.
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QListView>
#include <QMenuBar>
#include <QTest>

#include "program_fixture.h"
#include "state/app_shell.h"

// Compares both windows with a table of what each control should look like, then checks the
// windows themselves and their menus. controls_data() gives one row for each control, and Qt Test
// runs controls() once per row, each time with a fresh Program. A control is looked up by object
// name within its own form, because names such as Edit1 and Button1 occur in both. A control that
// is moved or renamed on purpose needs its row changed too.
class LayoutTest : public QObject {
    Q_OBJECT

private slots:
    void controls_data();
    void controls();
    void windows();
    void menus();
};

void LayoutTest::controls_data() {
    // The columns are matched by position with the values streamed in at the end of this function,
    // and by name and type with QFETCH in controls(). A change here has to be made in all three
    // places.
    QTest::addColumn<int>("window");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("geometry"); // an empty size: a label, which sizes itself
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("hidden");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<int>("fontPixels");
    QTest::addColumn<bool>("bold");

    // The defaults describe an ordinary control: visible, enabled, 11 pixels, not bold. Values are
    // given by position, so a later one needs those before it: Label10 spells out false, true, 11
    // just to reach its bold true.
    struct Row {
        int window;
        const char* name;
        const char* parent;
        // Relative to the parent. A rectangle made from a point and QSize(), which is -1 by -1,
        // counts as empty but keeps its top left corner, so the position is still compared.
        QRect geometry;
        const char* caption;
        bool hidden = false;
        bool enabled = true;
        int fontPixels = 11;
        bool bold = false;
    };
    // The panels fit together, so resizing one affects its neighbours: Panel3 and Panel5 are 538 +
    // 273 = 811 wide, the width of Panel4, and both end at 33 + 585 = 618, where Panel4 begins.
    const Row rows[] = {
        {1, "Panel2", "ClientArea", {0, -6, 811, 33}, ""},
        {1, "Button6", "Panel2", {8, 8, 57, 20}, "..."},
        {1, "Label6", "Panel2", {QPoint(71, 7), QSize()}, "Load file"},
        {1, "Panel3", "ClientArea", {0, 33, 538, 585}, ""},
        {1, "Label12", "Panel3", {QPoint(97, 6), QSize()}, "All words:"},
        {1, "Label9", "Panel3", {QPoint(352, 5), QSize()}, "Unknown words:"},
        {1, "ListBox1", "Panel3", {8, 24, 241, 436}, ""},
        {1, "ListBox2", "Panel3", {255, 24, 277, 436}, ""},
        {1, "Edit1", "Panel3", {8, 466, 233, 21}, "", false, false},
        {1, "Label11", "Panel3", {QPoint(247, 466), QSize()}, "=", false, true, 15},
        {1, "Edit2", "Panel3", {264, 466, 232, 21}, ""},
        {1, "licznik1", "Panel3", {QPoint(8, 493), QSize()}, "0", false, true, 13, true},
        {1, "CheckBox1", "Panel3", {47, 493, 97, 17}, "Change if exists"},
        {1, "CheckBox2", "Panel3", {150, 493, 90, 17}, "Ask if change", true},
        {1, "Button10", "Panel3", {312, 493, 145, 25}, "Add One Word to database"},
        {1, "licznik2", "Panel3", {QPoint(502, 493), QSize()}, "0", false, true, 13, true},
        {1, "Button9", "Panel3", {8, 523, 228, 25}, "Add All Words To Database As New Dictionary"},
        {1, "Button11", "Panel3", {296, 540, 185, 25}, "Add All Unknown Words To Database"},
        {1, "Panel4", "ClientArea", {0, 618, 811, 50}, ""},
        {1, "Button7", "Panel4", {8, 4, 57, 20}, "save as:"},
        {1, "Label8", "Panel4", {QPoint(80, 6), QSize()}, ""},
        {1, "CheckBox3", "Panel4", {8, 30, 121, 17}, "Save for joomla1.6"},
        {1, "Button2", "Panel4", {200, 22, 130, 25}, "Change to orginal name"},
        {1, "Panel5", "ClientArea", {538, 33, 273, 585}, ""},
        {1, "Label10", "Panel5", {QPoint(104, 6), QSize()}, "Database:", false, true, 11, true},
        {1, "SpeedButton2", "Panel5", {240, 0, 23, 22}, ">>"},
        {1, "ListBox3", "Panel5", {8, 24, 257, 486}, ""},
        {1, "Edit3", "Panel5", {6, 516, 121, 21}, ""},
        {1, "Button1", "Panel5", {143, 516, 26, 25}, ">>", false, false},
        {1, "Panel1", "Panel5", {175, 516, 90, 24}, "", true},
        {1, "l3", "Panel5", {202, 0, 32, 20}, "", true},
        {1, "Button13", "Panel5", {6, 540, 82, 25}, "Delete Selected"},
        {1, "Button12", "Panel5", {182, 554, 81, 25}, "Save database"},
        {1, "licznik3", "Panel5", {QPoint(120, 563), QSize()}, "0", false, true, 13, true},
        {1, "Button3", "Panel5", {6, 565, 75, 20}, "Delete All"},
        {2, "Edit1", "Form2", {8, 8, 57, 21}, ""},
        {2, "Label3", "Form2", {QPoint(72, 12), QSize()}, "=", false, true, 13, true},
        {2, "Edit2", "Form2", {87, 8, 59, 21}, ""},
        {2, "Label2", "Form2", {QPoint(8, 32), QSize()}, "For example:    #d2=ć"},
        {2, "Button1", "Form2", {89, 51, 57, 25}, "Add"},
        {2, "Button3", "Form2", {55, 104, 91, 25}, "Delete Selected"},
        {2, "Button4", "Form2", {55, 144, 91, 25}, "Delete All"},
        {2, "Button2", "Form2", {48, 253, 65, 25}, "Save"},
        {2, "ListBox1", "Form2", {152, 0, 145, 281}, ""},
    };
    // The row's name, such as "Form2.Edit1", identifies the control in a failure report. Captions
    // go through fromUtf8() because one of them contains "ć".
    for (const Row& row : rows)
        QTest::addRow("Form%d.%s", row.window, row.name)
            << row.window << row.name << row.parent << row.geometry << QString::fromUtf8(row.caption) << row.hidden
            << row.enabled << row.fontPixels << row.bold;
}

void LayoutTest::controls() {
    QFETCH(int, window);
    QFETCH(QString, name);
    QFETCH(QString, parent);
    QFETCH(QRect, geometry);
    QFETCH(QString, caption);
    QFETCH(bool, hidden);
    QFETCH(bool, enabled);
    QFETCH(int, fontPixels);
    QFETCH(bool, bold);

    Program program;
    // The cast gives both branches a common type, as the two forms are of different classes.
    QWidget* form = window == 1 ? static_cast<QWidget*>(&program.form1) : &program.form2;
    // Asks for all children of that name, not the first, so that a duplicate name fails. The count
    // also has to hold before first() may be called.
    const QList<QWidget*> named = form->findChildren<QWidget*>(name);
    QCOMPARE(named.size(), 1);
    QWidget* control = named.first();

    QCOMPARE(control->parentWidget()->objectName(), parent);
    QCOMPARE(control->pos(), geometry.topLeft());
    if (geometry.isEmpty()) {
        // The hint follows the installed font, so no width in pixels has to be fixed for labels.
        QCOMPARE(control->size(), control->sizeHint()); // sized to its caption
    } else {
        QCOMPARE(control->size(), geometry.size());
    }
    // Read as a property because labels, buttons and edit fields share no text() in a common base.
    // A list view has no such property and gives an invalid variant, which reads as the empty
    // caption in its row.
    QCOMPARE(control->property("text").toString(), caption);
    // True for a control hidden in its own right. isVisible() would not do, since it is false as
    // well for a control whose window has not been shown.
    QCOMPARE(control->isHidden(), hidden);
    QCOMPARE(control->isEnabled(), enabled);
    QCOMPARE(control->font().family(), QStringLiteral("Tahoma"));
    QCOMPARE(control->font().pixelSize(), fontPixels);
    QCOMPARE(control->font().bold(), bold);
}

void LayoutTest::windows() {
    Program program;
    program.form1.show();
    // The size and position are read once the window is on screen, when its layout has been
    // applied.
    QVERIFY(QTest::qWaitForWindowExposed(&program.form1));

    QCOMPARE(program.form1.windowTitle(), QString::fromStdString(ini::windowCaption()));
    QCOMPARE(program.form1.centralWidget()->size(), QSize(813, 667));
    // A window of fixed size has equal minimum and maximum sizes, so a difference shows that it
    // can be resized.
    QVERIFY(program.form1.minimumSize() != program.form1.maximumSize()); // sizeable
    QCOMPARE(program.form1.pos(), QPoint(0, 0));
    QCOMPARE(program.form1.font().family(), QStringLiteral("Tahoma"));
    QCOMPARE(program.form1.font().pixelSize(), 11);
    QCOMPARE(program.control<QCheckBox>("CheckBox3")->toolTip(), QStringLiteral("No \" \" are need"));
    const auto* database = program.control<QWidget>("Panel5");
    // The panel's colour is the form's own dark shade, so it follows the palette. The colour alone
    // would not show: a plain child widget paints its background when autoFillBackground is set.
    QCOMPARE(database->palette().color(QPalette::Window), program.form1.palette().color(QPalette::Dark));
    QVERIFY(database->autoFillBackground());
    // With uniform sizes a view measures one item and takes the rest to be the same, which keeps
    // long lists quick. It holds as long as the rows have equal height.
    for (const char* name : {"ListBox1", "ListBox2", "ListBox3"})
        QVERIFY(program.list(name)->uniformItemSizes());

    QCOMPARE(program.form2.windowTitle(), QStringLiteral("Change Your Language Symbols"));
    QCOMPARE(program.form2.size(), QSize(304, 286));
    QVERIFY(program.form2.minimumSize() != program.form2.maximumSize()); // sizeable
    QCOMPARE(program.form2.font().pixelSize(), 11);
    // Showing the main window must not bring up the second one; that is left to the "Translation"
    // action.
    QVERIFY(program.form2.isHidden());
}

void LayoutTest::menus() {
    Program program;
    program.form1.show();
    QVERIFY(QTest::qWaitForWindowExposed(&program.form1));

    // The bar's entries are compared by position, so a new one has to be placed here as well as
    // counted.
    const QList<QAction*> bar = program.form1.menuBar()->actions();
    // "Translation" first, at the left; "Pack" after it, then the settings and the pane beside the lists.
    QCOMPARE(bar.size(), 4);
    QCOMPARE(bar.first()->text(), QStringLiteral("Translation"));
    QCOMPARE(bar[1]->text(), QStringLiteral("Pack"));
    QCOMPARE(bar[2]->text(), QStringLiteral("Settings"));
    QCOMPARE(bar[3]->text(), QStringLiteral("Beside"));
    QVERIFY(!bar.first()->menu()); // acts on click, no drop-down
    bar.first()->trigger();
    QVERIFY(program.form2.isVisible());

    // These are the actions attached to the client area itself. Under ActionsContextMenu Qt builds
    // the right-click menu from them, so checking the list and the policy covers the menu without
    // opening it.
    const QList<QAction*> popup = program.control<QWidget>("ClientArea")->actions();
    QCOMPARE(popup.size(), 1);
    QCOMPARE(popup.first()->text(), QStringLiteral("Close Program"));
    QCOMPARE(program.control<QWidget>("ClientArea")->contextMenuPolicy(), Qt::ActionsContextMenu);
    // Nothing has been changed in this program, so closing needs no answer queued in the dialogs.
    popup.first()->trigger();
    QVERIFY(!program.form1.isVisible());
}

QTEST_MAIN(LayoutTest)
#include "layout_test.moc"
