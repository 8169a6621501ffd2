// The time separator the header of a translated file takes from the locale.
#include <QLocale>
#include <QTest>

#include "locale_time.h"

// Checks timeSeparatorOf against a table of locales: separator_data fills the rows and Qt Test
// runs separator once for each of them, so another locale needs only another row.
class LocaleTimeTest : public QObject {
    Q_OBJECT

private slots:
    void separator_data();
    void separator();
};

void LocaleTimeTest::separator_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("separator");

    QTest::newRow("C") << "C"
                       << ":";
    QTest::newRow("Polish") << "pl_PL"
                            << ":";
    // Of the three rows, this is the one that a fixed colon would fail.
    QTest::newRow("Finnish, a full stop") << "fi_FI"
                                          << ".";
}

void LocaleTimeTest::separator() {
    QFETCH(QString, locale);
    QFETCH(QString, separator);
    QCOMPARE(QString::fromStdString(timeSeparatorOf(QLocale(locale))), separator);
}

QTEST_MAIN(LocaleTimeTest)
#include "locale_time_test.moc"
