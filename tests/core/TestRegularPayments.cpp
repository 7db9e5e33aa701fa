/*
 * Tests regular payments. DueOccurrences lists every scheduled date up to today that is not yet
 * handled. ForecastBalance walks a balance day by day over a number of months. RegularPaymentLine
 * and ReadRegularPaymentLine turn a payment into one text line and back. markHandled records a
 * dealt-with date: handling a date ahead of an earlier open one leaves handledThrough unset until
 * the earlier date is handled too, and then both fold into handledThrough.
 */
#include "TestMain.h"
#include "core/RegularPayments.h"

using namespace kvora;

namespace {

// Sets only the kind, sum, text, first date and the month unit, and leaves the rest of the payment
// as RegularPayment sets it.
RegularPayment monthly(RegularKind kind, double sum, QDate first, const QString& text)
{
    RegularPayment payment;
    payment.kind = kind;
    payment.sum = sum;
    payment.text = text;
    payment.schedule.first = first;
    payment.schedule.repeat.unit = RepeatUnit::Months;
    return payment;
}

// Keeps only the dates, so occurrence lists compare against plain date lists.
QList<QDate> datesOf(const QList<Occurrence>& occurrences)
{
    QList<QDate> dates;
    for (const Occurrence& occurrence : occurrences)
        dates.append(occurrence.date);
    return dates;
}

} // namespace

// Registered so that QTest::addColumn can carry a whole payment.
Q_DECLARE_METATYPE(kvora::RegularPayment)

class TestRegularPayments : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A budget left closed for three months finds every date it missed due, today included,
    // oldest first across payments.
    void everyMissedDateIsDueAfterAPause()
    {
        const QList<RegularPayment> payments{
            monthly(RegularKind::Spending, 30000, QDate(2024, 1, 5), "квартира"),
            monthly(RegularKind::Income, 90000, QDate(2024, 1, 10), "зарплата"),
        };
        // Today is 10 March, so 10 March itself counts. The result is sorted by date across both
        // payments, not grouped by payment.
        const QList<Occurrence> due = DueOccurrences(payments, QDate(2024, 3, 10));
        QCOMPARE(datesOf(due), (QList<QDate>{{2024, 1, 5},
                                             {2024, 1, 10},
                                             {2024, 2, 5},
                                             {2024, 2, 10},
                                             {2024, 3, 5},
                                             {2024, 3, 10}}));
        // payment is the index into the list passed in, and sum comes from that payment.
        QCOMPARE(due.at(1).payment, 1);
        QCOMPARE(due.at(1).sum, 90000.0);
    }

    // Added and skipped dates are dealt with for good, in whatever order; a date put off ("Позже")
    // stays due, and the dealt-with dates fold into one so the file stays short.
    void handledDatesStayHandledInAnyOrder()
    {
        RegularPayment rent = monthly(RegularKind::Spending, 100, QDate(2024, 1, 5), "квартира");
        // Handling 5 February while 5 January is still open leaves 5 January due and
        // handledThrough unset.
        rent.markHandled(QDate(2024, 2, 5));
        QCOMPARE(datesOf(DueOccurrences({rent}, QDate(2024, 3, 5))),
                 (QList<QDate>{{2024, 1, 5}, {2024, 3, 5}}));
        QVERIFY(!rent.handledThrough.isValid());

        // Closing the gap folds both dates into handledThrough and empties handledAfter.
        rent.markHandled(QDate(2024, 1, 5));
        QCOMPARE(rent.handledThrough, QDate(2024, 2, 5));
        QVERIFY(rent.handledAfter.isEmpty());
        QCOMPARE(datesOf(DueOccurrences({rent}, QDate(2024, 3, 5))), (QList<QDate>{{2024, 3, 5}}));
        // On 4 March the next date is not yet due.
        QVERIFY(DueOccurrences({rent}, QDate(2024, 3, 4)).isEmpty());
    }

    void forecastFollowsTheBalanceDayByDay_data()
    {
        QTest::addColumn<double>("balance");
        QTest::addColumn<double>("lowest");
        QTest::addColumn<QDate>("lowestDate");
        QTest::addColumn<QString>("sentence");

        QTest::newRow("stays above zero") << 50000.0 << 20000.0 << QDate(2024, 12, 5)
                                          << "Баланс не опустится ниже нуля до 01.03.2025";
        // 10000 − 30000 = −20000 on 5 December, the first negative balance.
        QTest::newRow("falls below zero on rent day")
            << 10000.0 << -20000.0 << QDate(2024, 12, 5)
            << "05.12.2024 баланс станет отрицательным: -20000";
    }
    void forecastFollowsTheBalanceDayByDay()
    {
        QFETCH(double, balance);
        QFETCH(double, lowest);
        QFETCH(QDate, lowestDate);
        QFETCH(QString, sentence);

        const QList<RegularPayment> payments{
            monthly(RegularKind::Spending, 30000, QDate(2024, 1, 5), "квартира"),
            monthly(RegularKind::Income, 35000, QDate(2024, 1, 10), "зарплата"),
        };
        QList<RegularPayment> handled = payments;
        // Everything up to November counts as handled, so the forecast sees only dates from
        // December on.
        handled[0].handledThrough = QDate(2024, 11, 5);
        handled[1].handledThrough = QDate(2024, 11, 10);

        // Starting on 1 December for three months gives 91 daily balances, from 1 December through
        // 1 March inclusive. It also gives six occurrences: the 5th and 10th of December, January
        // and February. With 50000, rent on 5 December leaves the lowest balance of 20000.
        const Forecast forecast = ForecastBalance(handled, balance, QDate(2024, 12, 1), 3);
        QCOMPARE(forecast.balances.size(), 91);
        QCOMPARE(forecast.occurrences.size(), 6);
        QCOMPARE(forecast.balances.first(), balance);
        // Each month nets 35000 − 30000 = 5000, so three months add 15000.
        QCOMPARE(forecast.balances.last(), balance + 3 * 5000);
        QCOMPARE(forecast.lowest, lowest);
        QCOMPARE(forecast.lowestDate, lowestDate);
        QCOMPARE(forecast.sentence(), sentence);
    }

    // What is due and not yet entered moves the balance from today on.
    void dueDatesCountToday()
    {
        const RegularPayment rent =
            monthly(RegularKind::Spending, 30000, QDate(2024, 11, 5), "квартира");
        // The unhandled 5 November payment is already due, so it comes off the first day's
        // balance: 40000 − 30000 = 10000. Rent on 5 December then takes the balance to −20000.
        const Forecast forecast = ForecastBalance({rent}, 40000, QDate(2024, 12, 1), 1);
        QCOMPARE(forecast.balances.first(), 10000.0);
        QCOMPARE(forecast.firstNegative, std::optional<QDate>(QDate(2024, 12, 5)));
    }

    void aPaymentComesBackFromItsLine_data()
    {
        QTest::addColumn<RegularPayment>("payment");
        RegularPayment rent =
            monthly(RegularKind::Spending, 30000.5, QDate(2024, 1, 31), "квартира\tи свет");
        rent.schedule.repeat.lastDayOfMonth = true;
        rent.schedule.end = {RepeatEnd::Kind::OnDate, 0, QDate(2025, 6, 30)};
        rent.handledThrough = QDate(2024, 3, 31);
        rent.handledAfter = {QDate(2024, 5, 31), QDate(2024, 6, 30)};
        QTest::newRow("spending on the last day, ending on a date") << rent;

        RegularPayment loan = monthly(RegularKind::Lending, 500, QDate(2024, 2, 1), "на ремонт");
        loan.person = "Сергей";
        loan.schedule.repeat = {RepeatUnit::Weeks, 2, 0, false, Qt::Friday};
        loan.schedule.end = {RepeatEnd::Kind::AfterCount, 6, {}};
        loan.addAtOnce = true;
        QTest::newRow("lending every second Friday, six times") << loan;
    }
    void aPaymentComesBackFromItsLine()
    {
        QFETCH(RegularPayment, payment);
        // The line must read back into a payment equal in every field, handled dates included.
        QCOMPARE(ReadRegularPaymentLine(RegularPaymentLine(payment)),
                 std::optional<RegularPayment>(payment));
    }

    void aDamagedLineIsNoPayment_data()
    {
        QTest::addColumn<QString>("line");
        const QString good = "spend\t100\t2024-01-05\tm\t1\t0\t0\tnever\tremind\t\t\t\tквартира";
        // The good line is first checked to load, so each row below fails only through its one
        // change.
        QVERIFY(ReadRegularPaymentLine(good).has_value());
        QTest::newRow("too few fields") << "spend\t100\t2024-01-05";
        QTest::newRow("unknown kind") << QString(good).replace("spend", "gift");
        QTest::newRow("no sum") << QString(good).replace("\t100\t", "\tсто\t");
        // A negative sum is refused, and so is a first date not written in ISO form, in the next
        // row.
        QTest::newRow("a negative sum") << QString(good).replace("\t100\t", "\t-100\t");
        QTest::newRow("no first date") << QString(good).replace("2024-01-05", "05.01.2024");
        QTest::newRow("every 0") << QString(good).replace("\tm\t1\t", "\tm\t0\t");
        // 32 in the field after the repeat count is out of range, so the line is refused.
        QTest::newRow("day 32") << QString(good).replace("\t1\t0\t0\t", "\t1\t32\t0\t");
        QTest::newRow("an unknown end") << QString(good).replace("never", "someday");
    }
    void aDamagedLineIsNoPayment()
    {
        QFETCH(QString, line);
        QVERIFY(!ReadRegularPaymentLine(line).has_value());
    }
};

KVORA_TEST_MAIN(TestRegularPayments)
#include "TestRegularPayments.moc"
