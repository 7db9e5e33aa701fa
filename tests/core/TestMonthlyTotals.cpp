#include "TestMain.h"
#include "core/MonthlyTotals.h"

using namespace kvora;

namespace {

const QLocale Russian(QLocale::Russian, QLocale::Russia);
const QLocale American(QLocale::English, QLocale::UnitedStates);

} // namespace

class TestMonthlyTotals : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readsTheDateFormsPeopleWrite_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("expected"); // null when the text reads as no date

        const QDate march5(2024, 3, 5);
        QTest::newRow("Russian short format") << Russian << "05.03.2024" << march5;
        QTest::newRow("two-digit year") << Russian << "05.03.24" << march5;
        QTest::newRow("two-digit year of the last century")
            << Russian << "31.12.99" << QDate(1999, 12, 31);
        QTest::newRow("ISO") << Russian << "2024-03-05" << march5;
        QTest::newRow("blanks around it") << Russian << "  05.03.2024 " << march5;
        QTest::newRow("American short format") << American << "3/5/24" << march5;
        QTest::newRow("day and month the Russian way under an American locale")
            << American << "05.03.2024" << march5;
        QTest::newRow("a note after the date") << Russian << "05.03.2024 (вторник)" << QDate();
        QTest::newRow("no such day") << Russian << "30.02.2024" << QDate();
        QTest::newRow("a word") << Russian << "вчера" << QDate();
        QTest::newRow("empty") << Russian << "" << QDate();
    }
    void readsTheDateFormsPeopleWrite()
    {
        QFETCH(QLocale, locale);
        QFETCH(QString, text);
        QFETCH(QDate, expected);
        QCOMPARE(ReadEntryDate(text, locale), expected);
    }

    // Income, spending, borrowing and lending, slots and archive, add up by month, newest month
    // first; entries whose date does not read come last, and earlier balances stay out.
    void totalsEveryKeptEntryByMonth()
    {
        UserData data;
        data.dohod.push("40000\t10.01.2024\tзарплата");
        data.dohod.push("42000\t10.02.2024\tзарплата");
        data.dohod.push("500,5\t2024-02-22\tпремия");
        data.dohod.setArchive({"39000\t10.12.23\tзарплата"});
        data.rashod.push("1500\t14.01.2024\tпродукты");
        data.rashod.push("250,25\tвчера\tкофе");
        data.rashod.push("два\t15.02.2024\tне число");
        data.oldzan.push("10000\t28.01.2024\tСергей\tремонт");
        data.oldodol.push("3000\t25.02.2024\tОльга\t");
        data.oldbal.push("99999\t01.03.2024");

        const QList<MonthTotals> rows = MonthlyTotals(data, Russian);
        QCOMPARE(rows.size(), 4);
        QCOMPARE(rows.at(0).month, QDate(2024, 2, 1));
        QCOMPARE(rows.at(0).income, 42500.5);
        QCOMPARE(rows.at(0).spent, 0.0);
        QCOMPARE(rows.at(0).lent, 3000.0);
        QCOMPARE(rows.at(1).month, QDate(2024, 1, 1));
        QCOMPARE(rows.at(1).income, 40000.0);
        QCOMPARE(rows.at(1).spent, 1500.0);
        QCOMPARE(rows.at(1).borrowed, 10000.0);
        QCOMPARE(rows.at(1).incomeLessSpending(), 38500.0);
        QCOMPARE(rows.at(2).month, QDate(2023, 12, 1));
        QCOMPARE(rows.at(2).income, 39000.0);
        QVERIFY(rows.at(3).month.isNull());
        QCOMPARE(rows.at(3).spent, 250.25);
        QCOMPARE(rows.at(3).incomeLessSpending(), -250.25);
    }

    void anEmptyRecordHasNoRows() { QVERIFY(MonthlyTotals(UserData(), Russian).isEmpty()); }
};

KVORA_TEST_MAIN(TestMonthlyTotals)
#include "TestMonthlyTotals.moc"
