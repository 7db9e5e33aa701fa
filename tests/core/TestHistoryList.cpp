#include "TestMain.h"
#include "core/UserData.h"

using namespace kvora;

class TestHistoryList : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void pushOntoEmptyFillsSlotOneOnly()
    {
        HistoryList list;
        list.push("a");
        QCOMPARE(list.slot(1), QString("a"));
        for (int i = 2; i <= HistoryList::Size; ++i)
            QVERIFY(list.slot(i).isEmpty());
    }

    void pushOntoFullListDropsOldest()
    {
        HistoryList list;
        for (int i = 1; i <= HistoryList::Size; ++i)
            list.push(QString::number(i));
        list.push("51");
        QCOMPARE(list.slot(1), QString("51"));
        QCOMPARE(list.slot(2), QString("50"));
        QCOMPARE(list.slot(50), QString("2"));
        QCOMPARE(list.entries().size(), HistoryList::Size);
    }

    void entriesSkipEmptySlotsNewestFirst()
    {
        HistoryList list;
        list.setSlot(1, "x");
        list.setSlot(5, "y");
        list.setSlot(50, "z");
        QCOMPARE(list.entries(), QStringList({"x", "y", "z"}));
        list.clear();
        QVERIFY(list.entries().isEmpty());
    }
};

KVORA_TEST_MAIN(TestHistoryList)
#include "TestHistoryList.moc"
