// The real dialogs, answered by keys sent to the modal box they open.
#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include "dialogs/qt_dialogs.h"
#include "program_fixture.h"

// A modal dialog blocks its caller, so each test first schedules its answer with whenModal and
// then opens the dialog; the answer runs inside the dialog's own event loop. It has to close the
// dialog, or the call under test never returns. A slot ending in _data supplies the rows for the
// slot of the same name.
class QtDialogsTest : public QObject {
    Q_OBJECT

private slots:
    void confirm_data();
    void confirm();
    void askYesNoCancel_data();
    void askYesNoCancel();
    void error();
    void message_data();
    void message();
    void confirmWithDetails();
    void messageWithLines_data();
    void messageWithLines();
};

void QtDialogsTest::confirm_data() {
    // Column names and types must match the QFETCH lines of the test exactly. Keys are stored as
    // int and cast back to Qt::Key when sent.
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("yes");

    QTest::newRow("Y") << int(Qt::Key_Y) << true;
    QTest::newRow("N") << int(Qt::Key_N) << false;
    QTest::newRow("Enter takes the default") << int(Qt::Key_Return) << true;
    QTest::newRow("Escape") << int(Qt::Key_Escape) << false;
}

void QtDialogsTest::confirm() {
    QFETCH(int, key);
    QFETCH(bool, yes);

    QtDialogs dialogs(QStringLiteral("Ini-translator"));
    QString title;
    QString text;
    // Title and text are copied out here because the box can be inspected only while it is open.
    // Capturing the locals by reference works since confirm() doesn't return before this has run.
    // The cast assumes that the dialog is a QMessageBox.
    whenModal([&](QWidget* modal) {
        title = modal->windowTitle();
        text = static_cast<QMessageBox*>(modal)->text();
        QTest::keyClick(modal, static_cast<Qt::Key>(key));
    });
    QCOMPARE(dialogs.confirm("Zmienić?"), yes);
    // The title is the dialog's own, not the name given to the constructor, which error() uses as
    // its title.
    QCOMPARE(title, QStringLiteral("Confirm"));
    QCOMPARE(text, QStringLiteral("Zmienić?"));
}

void QtDialogsTest::askYesNoCancel_data() {
    QTest::addColumn<int>("key"); // 0: the dialog's close box
    QTest::addColumn<int>("answer");

    using A = ini::UserDialogs::Answer;
    QTest::newRow("Y") << int(Qt::Key_Y) << int(A::Yes);
    QTest::newRow("N") << int(Qt::Key_N) << int(A::No);
    QTest::newRow("Enter takes the default") << int(Qt::Key_Return) << int(A::Yes);
    QTest::newRow("Escape") << int(Qt::Key_Escape) << int(A::Cancel);
    QTest::newRow("close box") << 0 << int(A::Cancel);
}

void QtDialogsTest::askYesNoCancel() {
    QFETCH(int, key);
    QFETCH(int, answer);

    QtDialogs dialogs(QStringLiteral("Ini-translator"));
    QString title;
    QStringList buttons;
    whenModal([&](QWidget* modal) {
        auto* box = static_cast<QMessageBox*>(modal);
        title = box->windowTitle();
        for (QAbstractButton* button : box->buttons())
            buttons << button->text();
        if (key == 0)
            box->close();
        else
            QTest::keyClick(modal, static_cast<Qt::Key>(key));
    });
    QCOMPARE(int(dialogs.askYesNoCancel("Close Program", "Save?")), answer);
    QCOMPARE(title, QStringLiteral("Close Program"));
    // The order of the buttons depends on the platform's style, so they are compared sorted; "&"
    // comes before "C", which puts Cancel last.
    buttons.sort();
    QCOMPARE(buttons, (QStringList{"&No", "&Yes", "Cancel"}));
}

void QtDialogsTest::error() {
    QtDialogs dialogs(QStringLiteral("Ini-translator"));
    QString title;
    // Starts as NoIcon, so the test can't pass unless the box was really seen.
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    whenModal([&](QWidget* modal) {
        title = modal->windowTitle();
        icon = static_cast<QMessageBox*>(modal)->icon();
        QTest::keyClick(modal, Qt::Key_Return);
    });
    dialogs.error("File not found.");
    QCOMPARE(title, QStringLiteral("Ini-translator"));
    QCOMPARE(icon, QMessageBox::Critical);
}

void QtDialogsTest::message_data() {
    QTest::addColumn<int>("key");
    QTest::newRow("Enter") << int(Qt::Key_Return);
    QTest::newRow("Escape") << int(Qt::Key_Escape);
}

// The list of a file's errors after "save as:" closes with either key.
void QtDialogsTest::message() {
    QFETCH(int, key);
    QtDialogs dialogs(QStringLiteral("Ini-translator"));
    QString title;
    whenModal([&](QWidget* modal) {
        title = modal->windowTitle();
        QTest::keyClick(modal, static_cast<Qt::Key>(key));
    });
    dialogs.message("Checks", "1 string stops the page");
    QCOMPARE(title, QStringLiteral("Checks"));
    QVERIFY(QApplication::activeModalWidget() == nullptr);
}

// The keys a question decides are in its details.
void QtDialogsTest::confirmWithDetails() {
    QtDialogs dialogs(QStringLiteral("Ini-translator"));
    QString details;
    whenModal([&](QWidget* modal) {
        details = static_cast<QMessageBox*>(modal)->detailedText();
        QTest::keyClick(modal, Qt::Key_Y);
    });
    QVERIFY(dialogs.confirmWithDetails("2 keys... Replace them?", "A: \"a\" \u2192 \"b\"\n"));
    QCOMPARE(details, QStringLiteral("A: \"a\" → \"b\"\n"));
}

void QtDialogsTest::messageWithLines_data() {
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("goneTo"); // -1 for none

    QTest::newRow("Enter on the first") << "Enter" << 0;
    QTest::newRow("Enter on the second") << "Down Enter" << 1;
    QTest::newRow("double-click") << "double-click second" << 1;
    QTest::newRow("Escape") << "Escape" << -1;
    QTest::newRow("OK") << "OK" << -1;
}

// The list of a file's errors after "save as:": a line gone to names its entry.
void QtDialogsTest::messageWithLines() {
    QFETCH(QString, action);
    QFETCH(int, goneTo);
    QtDialogs dialogs(QStringLiteral("Ini-translator"));
    // The action is captured by value. The branches below match the strings of the data rows, and
    // anything else is taken as Enter, with one step down first if it starts with "Down".
    whenModal([action](QWidget* modal) {
        auto* list = modal->findChild<QListWidget*>();
        if (action == "OK") {
            modal->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        } else if (action == "Escape") {
            // Sent to the list and not to the dialog: the list must let Escape through for the
            // dialog to close.
            QTest::keyClick(list, Qt::Key_Escape);
        } else if (action == "double-click second") {
            // The rectangle of a line is right only once the list is laid out on screen. It is
            // given in viewport coordinates, so the clicks go to the viewport.
            QVERIFY(QTest::qWaitForWindowExposed(modal));
            const QRect second = list->visualItemRect(list->item(1));
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                              second.center()); // a double-click starts as a click
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, second.center());
        } else {
            if (action.startsWith("Down"))
                QTest::keyClick(list, Qt::Key_Down);
            // Plain Enter is expected to give 0, so the first line must be current as soon as the
            // dialog opens; one Down then gives 1.
            QTest::keyClick(list, Qt::Key_Return);
        }
    });
    const auto chosen = dialogs.messageWithLines("Checks", "2 strings stop the page:\n", {"A: one", "B: two"});
    // The result is empty when no line was gone to. It becomes -1 here because 0 is a real answer,
    // the first line.
    QCOMPARE(chosen ? int(*chosen) : -1, goneTo);
    QVERIFY(QApplication::activeModalWidget() == nullptr);
}

QTEST_MAIN(QtDialogsTest)
#include "qt_dialogs_test.moc"
