#include "EditRecord.h"
#include "TestMain.h"
#include "core/Budget.h"
#include "core/StatementImport.h"

#include <QTest>

using namespace kvora;

namespace {

const QLocale Russian(QLocale::Russian, QLocale::Russia);

StatementRow row(int line, QDate date, qint64 kopecks, const QString& text,
                 std::optional<QTime> time = {})
{
    StatementRow r;
    r.line = line;
    r.date = date;
    r.time = time;
    r.kopecks = kopecks;
    r.text = text;
    return r;
}

// A card's March, newest first as banks list it: two identical metro rides at one minute.
Statement March()
{
    Statement s;
    s.rows = {row(2, {2024, 3, 10}, -5700, "Метро", QTime(8, 15)),
              row(3, {2024, 3, 10}, -5700, "Метро", QTime(8, 15)),
              row(4, {2024, 3, 5}, -123450, "Пятёрочка\r\nу дома\tкасса 2"),
              row(5, {2024, 3, 4}, 500000, "Перевод от Ивана"),
              row(6, {2024, 3, 1}, 4000000, "Зарплата")};
    return s;
}

QList<qsizetype> all(const Statement& s)
{
    QList<qsizetype> rows;
    for (qsizetype i = 0; i < s.rows.size(); ++i)
        rows.append(i);
    return rows;
}

QStringList statesOf(const QList<RowVerdict>& verdicts)
{
    QStringList states;
    for (const RowVerdict& v : verdicts)
        states.append(v.stateText + (v.ticked ? QStringLiteral(" [x]") : QString()));
    return states;
}

struct Fixture
{
    Budget budget;

    explicit Fixture(double balance)
    {
        kvora::test::EditRecord(budget, [&](UserData& record) { record.bal = balance; });
    }
    QList<RowVerdict> judge(const Statement& s) const
    {
        return JudgeRows(s, budget.data(), Russian);
    }
};

} // namespace

class TestStatementImport : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The ticked rows become entries oldest first, so the newest is in slot 1: income as the
    // income page adds it (earlier balance always), spending as the spend page does (earlier
    // balance when asked), the date in the short format, the text on one line; the balance
    // moves by every sum, and the whole import is one step.
    void rowsBecomeEntriesOldestFirst_data()
    {
        QTest::addColumn<bool>("recordSpending");
        QTest::addColumn<QStringList>("oldBalances");
        QTest::newRow("spending's earlier balance not recorded")
            << false << QStringList{"100,01\t04.03.2024", "100\t01.03.2024"};
        QTest::newRow("recorded") << true
                                  << QStringList{"3808,51\t10.03.2024", "3865,51\t10.03.2024",
                                                 "5100,01\t05.03.2024", "100,01\t04.03.2024",
                                                 "100\t01.03.2024"};
    }
    void rowsBecomeEntriesOldestFirst()
    {
        QFETCH(bool, recordSpending);
        QFETCH(QStringList, oldBalances);
        Fixture f(100);
        Statement s = March();
        // Last in a newest-first file, so the earliest of its day; longer than a text box takes.
        const QString longText = QStringLiteral("ранняя ") + QString(40000, u'я');
        s.rows.append(row(7, {2024, 3, 1}, 1, longText));
        ImportRows(f.budget, s, {0, 1, 2, 3, 5}, recordSpending, Russian);

        const UserData& data = f.budget.data();
        QCOMPARE(data.dohod.entries(),
                 (QStringList{"5000\t04.03.2024\tПеревод от Ивана",
                              "0,01\t01.03.2024\t" + longText.left(ImportedTextLimit)}));
        QCOMPARE(data.rashod.entries(),
                 (QStringList{"57\t10.03.2024\tМетро", "57\t10.03.2024\tМетро",
                              "1234,5\t05.03.2024\tПятёрочка у дома касса 2"}));
        QCOMPARE(data.oldbal.entries(), oldBalances);
        QCOMPARE(data.bal, 3751.51);
        QVERIFY(f.budget.state().DataChanged);
        QCOMPARE(f.budget.undoDescription(), QStringLiteral("импорт выписки: 5 операций"));
        QCOMPARE(data.imported.size(), 5);
    }

    // A text the data file's code page cannot hold comes in in its nearest form, as a typed text
    // does, so the entry shown is the entry the file keeps.
    void textsComeInAsTheFileKeepsThem()
    {
        Fixture f(1000);
        Statement s;
        s.rows = {row(2, {2024, 3, 1}, -25000, QStringLiteral("Café Müller ✓ 250 ₽"))};
        ImportRows(f.budget, s, {0}, false, Russian);
        QCOMPARE(f.budget.data().rashod.entries(),
                 QStringList{QStringLiteral("250\t01.03.2024\tCafe Muller 250 р.")});
    }

    // Undo takes the whole import back, its fingerprints with it, so the rows are new again;
    // redo brings both back.
    void undoForgetsTheImport()
    {
        Fixture f(100);
        const UserData before = f.budget.data();
        const Statement s = March();
        ImportRows(f.budget, s, all(s), false, Russian);
        const UserData after = f.budget.data();
        QCOMPARE(statesOf(f.judge(s)), QStringList(5, "уже импортирована"));

        f.budget.undo();
        QVERIFY(f.budget.data() == before);
        QCOMPARE(statesOf(f.judge(s)), QStringList(5, "новая [x]"));
        f.budget.redo();
        QVERIFY(f.budget.data() == after);
    }

    // A second, overlapping statement: the rows already in are known (whatever the letter case
    // and blanks of their text), identical rows count by their number in the file, a new ride
    // is new, and a bank's own identifier decides where there is one.
    void anOverlappingStatementMarksWhatCameIn()
    {
        Fixture f(0);
        const Statement first = March();
        ImportRows(f.budget, first, all(first), false, Russian);
        QCOMPARE(f.budget.data().rashod.entries().size(), 3);

        Statement second;
        second.rows = {row(2, {2024, 3, 12}, -5700, "Метро", QTime(9, 0)),
                       row(3, {2024, 3, 10}, -5700, "  МЕТРО ", QTime(8, 15)),
                       row(4, {2024, 3, 10}, -5700, "Метро", QTime(8, 15)),
                       row(5, {2024, 3, 10}, -5700, "Метро", QTime(8, 15)),
                       row(6, {2024, 3, 5}, -123450, "Пятёрочка у дома касса 2")};
        QCOMPARE(statesOf(f.judge(second)),
                 (QStringList{"новая [x]", "уже импортирована", "уже импортирована", "новая [x]",
                              "уже импортирована"}));

        Statement byBank = second;
        byBank.rows[0].bankId = QStringLiteral("T-1");
        ImportRows(f.budget, byBank, {0}, false, Russian);
        byBank.rows[0].text = QStringLiteral("Метрополитен");
        QCOMPARE(statesOf(f.judge(byBank)).first(), QStringLiteral("уже импортирована"));
    }

    // An entry typed by hand with the same sum within four days makes a row a look-alike,
    // unticked, each entry for one row; income is not matched with spending, entries that an
    // import brought in are no look-alikes, a row that did not take place is unticked, and a
    // row that did not read cannot be ticked.
    void lookAlikesAndRowsThatCannotCome()
    {
        Fixture f(1000);
        kvora::test::EditRecord(f.budget, [](UserData& record) {
            record.rashod.push(QStringLiteral("57\t11.03.2024\tпроезд"));
            record.rashod.push(QStringLiteral("300\t01.03.2024\tкафе"));
            record.dohod.push(QStringLiteral("300\t09.03.2024\tподарок"));
        });
        Statement earlier;
        earlier.rows = {row(2, {2024, 3, 1}, -20000, "Аптека")};
        ImportRows(f.budget, earlier, {0}, false, Russian);

        Statement s;
        s.rows = {row(2, {2024, 3, 10}, -5700, "Метро"),
                  row(3, {2024, 3, 10}, -5700, "Метро"),
                  row(4, {2024, 3, 6}, -30000, "Кафе"),
                  row(5, {2024, 3, 5}, -30000, "Ресторан"),
                  row(6, {2024, 3, 2}, -20000, "Аптека на углу"),
                  row(7, {2024, 3, 9}, -30000, "Такси"),
                  row(8, {2024, 3, 9}, -99900, "Магазин"),
                  StatementRow()};
        s.rows[6].didNotHappen = true;
        s.rows[7].line = 9;
        s.rows[7].unreadable = QStringLiteral("сумма «abc» не читается");
        const QList<RowVerdict> verdicts = f.judge(s);
        QCOMPARE(
            statesOf(verdicts),
            (QStringList{"возможно, уже введена: 57, 11.03.2024, проезд", "новая [x]", "новая [x]",
                         "возможно, уже введена: 300, 01.03.2024, кафе", "новая [x]", "новая [x]",
                         "новая", "не прочитана: сумма «abc» не читается, строка 9"}));
        QCOMPARE(verdicts[0].state, RowState::MaybeEntered);
        QVERIFY(!verdicts[7].tickable);
        QVERIFY(verdicts[6].tickable);
    }

    // The totals the preview shows for the ticked rows.
    void totalsOfTheTickedRows()
    {
        const Statement s = March();
        const ImportTotals totals = TotalsOf(s, {0, 2, 3, 4}, 100);
        QCOMPARE(totals.incomeCount, 2);
        QCOMPARE(totals.spendingKopecks, 129150);
        QCOMPARE(TotalsText(totals, Russian),
                 QStringLiteral("Доходы: 2 на сумму 45000; расходы: 2 на сумму 1291,5; баланс "
                                "станет 43808,5"));
    }
};

KVORA_TEST_MAIN(TestStatementImport)
#include "TestStatementImport.moc"
