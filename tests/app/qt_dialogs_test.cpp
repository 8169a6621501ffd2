// The real dialogs, answered by keys sent to the modal box they open.
#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include "dialogs/qt_dialogs.h"

namespace {

// Waits for the next modal dialog and hands it to the action.
void whenModal(std::function<void(QWidget*)> action) {
    QTimer::singleShot(10, [action] {
        if (QWidget* modal = QApplication::activeModalWidget())
            action(modal);
        else
            whenModal(action);
    });
}

} // namespace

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
};

void QtDialogsTest::confirm_data() {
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
    whenModal([&](QWidget* modal) {
        title = modal->windowTitle();
        text = static_cast<QMessageBox*>(modal)->text();
        QTest::keyClick(modal, static_cast<Qt::Key>(key));
    });
    QCOMPARE(dialogs.confirm("Zmienić?"), yes);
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
    buttons.sort();
    QCOMPARE(buttons, (QStringList{"&No", "&Yes", "Cancel"}));
}

void QtDialogsTest::error() {
    QtDialogs dialogs(QStringLiteral("Ini-translator"));
    QString title;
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

QTEST_MAIN(QtDialogsTest)
#include "qt_dialogs_test.moc"
