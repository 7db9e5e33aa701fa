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

    // The slots keep the rule of fifty; what leaves slot 50 goes to the archive, newest first.
    void pushOntoFullListMovesOldestIntoArchive()
    {
        HistoryList list;
        for (int i = 1; i <= HistoryList::Size; ++i)
            list.push(QString::number(i));
        QVERIFY(list.archive().isEmpty());
        list.push("51");
        list.push("52");
        QCOMPARE(list.slot(1), QString("52"));
        QCOMPARE(list.slot(2), QString("51"));
        QCOMPARE(list.slot(50), QString("3"));
        QCOMPARE(list.entries().size(), HistoryList::Size);
        QCOMPARE(list.archive(), QStringList({"2", "1"}));
        QCOMPARE(list.allEntries().size(), 52);
        QCOMPARE(list.allEntries().last(), QString("1"));
    }

    // An empty slot 50 leaves nothing in the archive.
    void pushOverEmptySlotFiftyArchivesNothing()
    {
        HistoryList list;
        list.setSlot(49, "old");
        list.push("new");
        list.push("newer");
        QCOMPARE(list.slot(50), QString());
        QCOMPARE(list.archive(), QStringList{"old"});
    }

    void entriesSkipEmptySlotsNewestFirst()
    {
        HistoryList list;
        list.setSlot(1, "x");
        list.setSlot(5, "y");
        list.setSlot(50, "z");
        QCOMPARE(list.entries(), QStringList({"x", "y", "z"}));
        list.setArchive({"w"});
        QCOMPARE(list.allEntries(), QStringList({"x", "y", "z", "w"}));
        list.clear();
        QVERIFY(list.allEntries().isEmpty());
    }
};

KVORA_TEST_MAIN(TestHistoryList)
#include "TestHistoryList.moc"
