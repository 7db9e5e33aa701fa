#include "HistoryListBox.h"
#include "TestMain.h"

#include <QScrollBar>

using namespace kvora;

namespace {

QStringList numbered(int count)
{
    QStringList items;
    for (int i = 1; i <= count; ++i)
        items.append(QStringLiteral("%1\tдата").arg(i));
    return items;
}

} // namespace

class TestHistoryListBox : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void itemsFillAColumnThenTheNext()
    {
        HistoryListBox list(4);
        list.resize(400, 120);
        list.setItems(numbered(30));
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));

        const QRect first = list.visualRect(list.model()->index(0, 0));
        const QRect second = list.visualRect(list.model()->index(1, 0));
        QCOMPARE(second.left(), first.left());
        QVERIFY(second.top() > first.top());

        // The first item that no longer fits under the others opens the next column.
        int row = 1;
        while (row < list.count() &&
               list.visualRect(list.model()->index(row, 0)).left() == first.left())
            ++row;
        QVERIFY(row > 1 && row < list.count());
        const QRect nextColumn = list.visualRect(list.model()->index(row, 0));
        QCOMPARE(nextColumn.top(), first.top());
        QCOMPARE(nextColumn.left() - first.left(), list.columnWidth());
    }

    void columnsAreAFractionOfTheWidthAndFollowIt_data()
    {
        QTest::addColumn<int>("columns");
        QTest::newRow("two") << 2;
        QTest::newRow("three") << 3;
        QTest::newRow("four") << 4;
    }
    void columnsAreAFractionOfTheWidthAndFollowIt()
    {
        QFETCH(int, columns);
        HistoryListBox list(columns);
        list.resize(360, 150);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        QCOMPARE(list.columnWidth(), list.viewport()->width() / columns);

        list.resize(720, 150);
        QCoreApplication::processEvents();
        QCOMPARE(list.columnWidth(), list.viewport()->width() / columns);
        QCOMPARE(list.gridSize().width(), list.columnWidth());
    }

    void moreItemsThanFitScrollSideways()
    {
        HistoryListBox list(2);
        list.resize(300, 100);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        list.setItems(numbered(50));
        QCoreApplication::processEvents();
        QVERIFY(list.horizontalScrollBar()->maximum() > 0);
        QVERIFY(!list.verticalScrollBar()->isVisible());
    }
};

KVORA_TEST_MAIN(TestHistoryListBox)
#include "TestHistoryListBox.moc"
