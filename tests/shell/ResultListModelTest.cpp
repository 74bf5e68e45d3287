// The result list model announces appended items in batches and follows clears at once.
#include <QSignalSpy>
#include <QTest>

#include "WindowTestMain.h"
#include "extract/ResultList.h"
#include "shell/mainwindow/ResultListModel.h"

using tarnwick::extract::ResultList;
using tarnwick::shell::ResultListModel;

class ResultListModelTest : public QObject {
    Q_OBJECT
private slots:
    void largeRunIsInsertedInOneBatch();
    void clearEmptiesTheViewAtOnce();
};

void ResultListModelTest::largeRunIsInsertedInOneBatch() {
    ResultList results;
    ResultListModel model(results);
    results.setObserver(&model);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy shown(&model, &ResultListModel::itemsShown);

    for (int i = 0; i < 100000; ++i) {
        results.appendResult("user" + std::to_string(i) + "@example.com");
    }
    QCOMPARE(model.rowCount(), 0); // nothing announced until the event loop turns
    QTRY_COMPARE(model.rowCount(), 100000);
    QCOMPARE(inserted.count(), 1);
    QCOMPARE(shown.count(), 1);
    QCOMPARE(model.index(99999, 0).data().toString(), QStringLiteral("user99999@example.com"));
}

void ResultListModelTest::clearEmptiesTheViewAtOnce() {
    ResultList results;
    ResultListModel model(results);
    results.setObserver(&model);
    results.appendResult("a@example.com");
    QTRY_COMPARE(model.rowCount(), 1);
    results.appendResult("b@example.com"); // pending when the list is cleared

    results.clear();

    QCOMPARE(model.rowCount(), 0);
    QTest::qWait(0);
    QCOMPARE(model.rowCount(), 0);
    QCOMPARE(model.headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("数据显示区"));
}

TARNWICK_QTEST_MAIN(ResultListModelTest)
#include "ResultListModelTest.moc"
