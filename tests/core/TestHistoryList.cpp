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

    // A corrected entry stays where it stands; a removed slot's place is taken by those below
    // it and the archive's newest, so the slots keep the newest entries and the archive its
    // order.
    void correctedEntriesKeepTheOrder()
    {
        HistoryList list;
        for (int i = 1; i <= HistoryList::Size + 3; ++i)
            list.push(QString::number(i));
        // allEntries: 53 down to 1; the archive holds 3, 2, 1.
        list.replaceEntry(1, "52*");
        list.replaceEntry(51, "2*");
        QCOMPARE(list.slot(2), QString("52*"));
        QCOMPARE(list.archive(), QStringList({"3", "2*", "1"}));

        list.removeEntry(0);
        QCOMPARE(list.slot(1), QString("52*"));
        QCOMPARE(list.slot(50), QString("3"));
        QCOMPARE(list.archive(), QStringList({"2*", "1"}));
        list.removeEntry(50);
        QCOMPARE(list.archive(), QStringList{"1"});
        QCOMPARE(list.allEntries().size(), 51);

        HistoryList gaps;
        gaps.setSlot(2, "b");
        gaps.setSlot(7, "c");
        gaps.removeEntry(0);
        QCOMPARE(gaps.slot(6), QString("c"));
        QCOMPARE(gaps.allEntries(), QStringList{"c"});
    }
};

KVORA_TEST_MAIN(TestHistoryList)
#include "TestHistoryList.moc"
