// The real dialogs, answered by keys sent to the modal box they open.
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
    void error();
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

QTEST_MAIN(QtDialogsTest)
#include "qt_dialogs_test.moc"
