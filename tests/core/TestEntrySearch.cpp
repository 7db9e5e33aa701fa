/*
 * Tests EntrySearch, which is built from what the user types and applied to entries whose fields
 * are joined by tabs. keyOf and sumOf split an entry into its searchable text and its sum, and
 * matches compares both with the query. The second test checks that a HistoryEntriesModel
 * narrowing its list as the user types shows the same rows and total as a fresh model given only
 * the final query.
 */
#include "TestMain.h"
#include "core/EntrySearch.h"
#include "core/HistoryEntriesModel.h"

using namespace kvora;

namespace {

// The rows a model shows, fields joined by TAB.
QStringList shownRows(const HistoryEntriesModel& model)
{
    // Reads the model row by row through entryAt, so the comparison sees the rows in the order
    // they are shown.
    QStringList rows;
    for (int row = 0; row < model.rowCount(); ++row)
        rows.append(model.entryAt(row));
    return rows;
}

} // namespace

class TestEntrySearch : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A query finds what the user means: the text in any case, "е" for "ё" and back, and a sum
    // however its number is written.
    void findsWhatTheUserTypes_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("found");

        const QString bread = "750,3\t01.03.2024\tхлеб";
        QTest::newRow("the sum as stored") << bread << "750,3" << true;
        QTest::newRow("a trailing zero") << bread << "750,30" << true;
        QTest::newRow("a point for the comma") << bread << "750.3" << true;
        // Blanks are ignored in a typed sum, so " 750 ,3 " reads as 750,3.
        QTest::newRow("blanks around and inside") << bread << " 750 ,3 " << true;
        QTest::newRow("another sum") << bread << "750,31" << false;
        // A typed number that begins the sum matches, but a number longer than the sum, as in
        // 750,31 above, does not.
        QTest::newRow("a beginning of the sum") << bread << "750" << true;
        QTest::newRow("thousands apart") << "1000\t01.03.2024\tпальто"
                                         << "1 000,00" << true;
        // The sum 5 does not match 1200, so this entry is found through its text field.
        QTest::newRow("a number in a text is still text") << "5\t01.03.2024\tзаказ 1200"
                                                          << "1200" << true;
        QTest::newRow("a date") << bread << "03.2024" << true;
        QTest::newRow("е finds ё") << "99\t01.03.2024\tПятёрочка"
                                   << "пятерочка" << true;
        QTest::newRow("Ё finds е") << "99\t01.03.2024\tелка"
                                   << "ЁЛКА" << true;
        QTest::newRow("upper case") << bread << "ХЛЕБ" << true;
        // The query is matched within one field, so text spanning the date and the purpose finds
        // nothing.
        QTest::newRow("not across two fields") << bread << "2024 хлеб" << false;
        // An empty query matches every entry.
        QTest::newRow("nothing typed") << bread << "" << true;
    }
    void findsWhatTheUserTypes()
    {
        QFETCH(QString, entry);
        QFETCH(QString, typed);
        QFETCH(bool, found);
        QCOMPARE(EntrySearch(typed).matches(EntrySearch::keyOf(entry), EntrySearch::sumOf(entry)),
                 found);
    }

    // Typing on narrows the list from what it shows; a number typed on can find sums the
    // shorter text did not ("1." finds no 1,5).
    void typingOnFindsWhatAFullSearchFinds()
    {
        const QStringList entries{"1,5\t01.03.2024\tчай", "1\t02.03.2024\tсахар",
                                  "15\t03.03.2024\tчайник", "2\t04.03.2024\tчай"};
        HistoryEntriesModel model({"Сумма", "Дата", "Повод"});
        model.adopt(entries, HistoryEntriesModel::prepare(entries));
        // The list narrows by text, widens again at the empty query, then narrows by a number step
        // by step; after each step the two models must agree.
        const QStringList typing{"ч", "ча", "чай", "чайн", "", "1", "1.", "1.5", "1.50"};
        for (const QString& typed : typing) {
            model.setSearch(EntrySearch(typed));
            HistoryEntriesModel fresh({"Сумма", "Дата", "Повод"});
            fresh.adopt(entries, HistoryEntriesModel::prepare(entries));
            fresh.setSearch(EntrySearch(typed));
            QVERIFY2(shownRows(model) == shownRows(fresh), qPrintable(typed));
            QCOMPARE(model.shownTotal(), fresh.shownTotal());
        }
        // At 1.50 only the sum 1,5 is left, so a trailing zero after a point still matches.
        QCOMPARE(shownRows(model), QStringList{"1,5\t01.03.2024\tчай"});
    }
};

KVORA_TEST_MAIN(TestEntrySearch)
#include "TestEntrySearch.moc"
