// The list model over a core list: consistent at every change, Windows-1250
// shown as Unicode, views reset only when the list changed.
#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

#include "entry_list_model.h"

class EntryListModelTest : public QObject {
    Q_OBJECT

private slots:
    void followsTheList();
    void followsSomeLinesOfAList();
};

void EntryListModelTest::followsTheList() {
    ini::EntryList list({"B=\xB3\xF3\xBF", "A=1"});
    EntryListModel model(list);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);

    QCOMPARE(model.rowCount(), 2);
    QCOMPARE(model.index(0, 0).data().toString(), QStringLiteral("B=łóż"));
    QCOMPARE(model.index(0, 0).data(Qt::SizeHintRole).toSize().height(), 13);

    model.refresh();
    QCOMPARE(resets.count(), 0);

    list.setSorted();
    list.append("C=3");
    list.remove(1);
    QCOMPARE(model.rowCount(), 2); // during a command the views keep the rows they were given

    model.refresh();
    QCOMPARE(resets.count(), 1);
    QCOMPARE(model.rowCount(), 2);
    QCOMPARE(model.index(0, 0).data().toString(), QStringLiteral("A=1"));
    QCOMPARE(model.index(1, 0).data().toString(), QStringLiteral("C=3"));

    list.remove(1);
    QVERIFY(!model.index(1, 0).data().isValid()); // shorter than the views were told: nothing, no crash
    QCOMPARE(model.index(0, 0).data().toString(), QStringLiteral("A=1"));
    list.clear();
    QVERIFY(!model.index(0, 0).data().isValid());
    model.refresh();
    QCOMPARE(model.rowCount(), 0);
}

// "Unknown words:": rows that read their lines from another list.
void EntryListModelTest::followsSomeLinesOfAList() {
    ini::EntryList entries({"A=1", "B=\xB3", "C=3"});
    ini::EntrySubset unknown(entries);
    unknown.assign({0, 1});
    EntryListModel model(unknown);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    QCOMPARE(model.rowCount(), 2);
    QCOMPARE(model.index(1, 0).data().toString(), QStringLiteral("B=ł"));

    // Another file of the same shape: the same rows, other lines.
    unknown.clear();
    entries.assign({"D=4", "E=5", "F=6"});
    unknown.assign({0, 1});
    model.refresh();
    QCOMPARE(resets.count(), 1);
    QCOMPARE(model.index(0, 0).data().toString(), QStringLiteral("D=4"));
    QCOMPARE(model.index(1, 0).data().toString(), QStringLiteral("E=5"));

    unknown.assign({2});
    QVERIFY(!model.index(1, 0).data().isValid()); // shorter than the views were told: nothing, no crash
    model.refresh();
    QCOMPARE(model.rowCount(), 1);
    QCOMPARE(model.index(0, 0).data().toString(), QStringLiteral("F=6"));
}

QTEST_MAIN(EntryListModelTest)
#include "entry_list_model_test.moc"
