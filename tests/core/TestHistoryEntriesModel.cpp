#include "TestMain.h"
#include "core/HistoryEntriesModel.h"
#include "core/UserData.h"

#include <QSignalSpy>
#include <functional>

using namespace kvora;

namespace {

using Change = std::function<void(HistoryList&)>;

QStringList shownRows(const HistoryEntriesModel& model)
{
    QStringList rows;
    for (int row = 0; row < model.rowCount(); ++row)
        rows.append(model.entryAt(row));
    return rows;
}

// A history whose slots are full and whose archive holds ten more: "n<TAB>date<TAB>чай" for odd
// n, "кофе" for even, n from 60 (newest) down to 1.
HistoryList drinks()
{
    HistoryList history;
    for (int n = 1; n <= 60; ++n)
        history.push(QStringLiteral("%1\t01.03.2024\t%2").arg(n).arg(n % 2 ? "чай" : "кофе"));
    return history;
}

} // namespace

Q_DECLARE_METATYPE(Change)

class TestHistoryEntriesModel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Whatever the record does to a history, the model that follows the changed span alone shows
    // the rows and the total a model filled afresh shows, and the view hears of the rows that
    // came and went rather than of a reset.
    void followingAChangeShowsWhatAFreshFillShows_data()
    {
        QTest::addColumn<Change>("change");
        QTest::newRow("an operation") << Change([](HistoryList& h) { h.push("7\tсегодня\tчай"); });
        QTest::newRow("an operation taken back")
            << Change([](HistoryList& h) { h.removeEntry(0); });
        QTest::newRow("a slot corrected")
            << Change([](HistoryList& h) { h.replaceEntry(4, "1000\t01.03.2024\tчай с тортом"); });
        QTest::newRow("a slot removed") << Change([](HistoryList& h) { h.removeEntry(3); });
        QTest::newRow("an archived entry removed")
            << Change([](HistoryList& h) { h.removeEntry(55); });
        QTest::newRow("the same entry once more")
            << Change([](HistoryList& h) { h.push(h.slot(1)); });
        QTest::newRow("cleared") << Change([](HistoryList& h) { h.clear(); });
    }
    void followingAChangeShowsWhatAFreshFillShows()
    {
        QFETCH(Change, change);
        const QStringList names{"Сумма", "Дата", "Повод"};
        HistoryList history = drinks();
        HistoryEntriesModel model(names);
        model.adopt(history.allEntries(), HistoryEntriesModel::prepare(history.allEntries()));
        model.setSearch(EntrySearch("чай"));
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);

        change(history);
        const QStringList now = history.allEntries();
        model.follow(now, ChangeBetween(model.entries(), now));

        HistoryEntriesModel fresh(names);
        fresh.adopt(now, HistoryEntriesModel::prepare(now));
        fresh.setSearch(EntrySearch("чай"));
        QCOMPARE(shownRows(model), shownRows(fresh));
        QCOMPARE(model.shownTotal(), fresh.shownTotal());
        QCOMPARE(model.entries(), now);
        QCOMPARE(resets.count(), 0);
    }
};

KVORA_TEST_MAIN(TestHistoryEntriesModel)
#include "TestHistoryEntriesModel.moc"
