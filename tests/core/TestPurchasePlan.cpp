/*
 * Checks PlanPurchase, which takes price, income and spending as text and returns an outcome with
 * a month count. In the Months case the count is the price divided by the monthly saving (income
 * less spending), rounded to the nearest whole number, with halves going to the even neighbour. A
 * count above 10000, or a saving that is not positive, gives TooSlow. Unreadable text, a negative
 * price, zero over zero, or a value beyond the double range gives BadInput.
 */
#include "TestMain.h"
#include "core/PurchasePlan.h"

using namespace kvora;

// The outcome enum has to be a registered metatype before QTest::addColumn can hold it.
Q_DECLARE_METATYPE(PurchasePlan::Outcome)

class TestPurchasePlan : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void computesMonthsOrRefuses_data()
    {
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("income");
        QTest::addColumn<QString>("spending");
        QTest::addColumn<PurchasePlan::Outcome>("outcome");
        QTest::addColumn<qint64>("months");
        const auto months = PurchasePlan::Outcome::Months;
        const auto tooSlow = PurchasePlan::Outcome::TooSlow;
        const auto badInput = PurchasePlan::Outcome::BadInput;
        QTest::newRow("whole months") << "1000"
                                      << "500"
                                      << "300" << months << qint64(5);
        // 1000 / (700 − 300) = 2.5, which rounds down to 2, the even neighbour.
        QTest::newRow("half rounds down to even") << "1000"
                                                  << "700"
                                                  << "300" << months << qint64(2);
        // 1400 / 400 = 3.5, which rounds up to 4, again the even neighbour.
        QTest::newRow("half rounds up to even") << "1400"
                                                << "700"
                                                << "300" << months << qint64(4);
        // 1000 / 300 ≈ 3.33, which rounds to 3.
        QTest::newRow("fraction rounds to nearest") << "1000"
                                                    << "600"
                                                    << "300" << months << qint64(3);
        // 10000 / 1 is exactly the limit and still gives a plan; one month more, in the row below,
        // is TooSlow.
        QTest::newRow("exactly 10000 months") << "10000"
                                              << "1"
                                              << "0" << months << qint64(10000);
        QTest::newRow("free purchase") << "0"
                                       << "500"
                                       << "300" << months << qint64(0);
        // Blanks around the text, a comma or a point all read: 7.5 / (3.5 − 0.5) = 2.5, which
        // rounds to 2.
        QTest::newRow("comma, point and blanks") << " 7,5 "
                                                 << "3.5"
                                                 << "0,5" << months << qint64(2);
        // Blanks and tabs between digit groups are accepted here: 1000000 / (60000.5 − 10000.5) =
        // 20.
        QTest::newRow("blanks between thousands") << "1 000 000"
                                                  << "60 000,5"
                                                  << "10\t000,5" << months << qint64(20);
        QTest::newRow("over 10000 months") << "10001"
                                           << "1"
                                           << "0" << tooSlow << qint64(0);
        QTest::newRow("no saving") << "1000"
                                   << "300"
                                   << "300" << tooSlow << qint64(0);
        QTest::newRow("spending above income") << "1000"
                                               << "300"
                                               << "500" << tooSlow << qint64(0);
        // Spending above income is TooSlow even when the purchase is free.
        QTest::newRow("spending above income, free purchase") << "0"
                                                              << "300"
                                                              << "500" << tooSlow << qint64(0);
        // A zero price over a zero saving has no answer, so the outcome is BadInput rather than
        // zero months or TooSlow.
        QTest::newRow("nothing over nothing") << "0"
                                              << "300"
                                              << "300" << badInput << qint64(0);
        QTest::newRow("negative price") << "-1000"
                                        << "500"
                                        << "300" << badInput << qint64(0);
        QTest::newRow("empty income") << "1000"
                                      << ""
                                      << "300" << badInput << qint64(0);
        // Text after the number makes the field unreadable.
        QTest::newRow("word after price") << "1000 руб"
                                          << "500"
                                          << "300" << badInput << qint64(0);
        QTest::newRow("word for spending") << "1000"
                                           << "500"
                                           << "много" << badInput << qint64(0);
        QTest::newRow("income beyond a double's range") << "1000"
                                                        << "1E400"
                                                        << "300" << badInput << qint64(0);
        // Each value fits in a double, but 1E308 − (−1E308) = 2E308 does not, so the saving itself
        // overflows.
        QTest::newRow("difference beyond a double's range") << "1000"
                                                            << "1E308"
                                                            << "-1E308" << badInput << qint64(0);
    }
    void computesMonthsOrRefuses()
    {
        QFETCH(QString, price);
        QFETCH(QString, income);
        QFETCH(QString, spending);
        QFETCH(PurchasePlan::Outcome, outcome);
        QFETCH(qint64, months);
        const PurchasePlan plan = PlanPurchase(price, income, spending);
        QCOMPARE(plan.outcome, outcome);
        // The month count is compared for every outcome, so a refusal must leave it at 0.
        QCOMPARE(plan.months, months);
    }
};

KVORA_TEST_MAIN(TestPurchasePlan)
#include "TestPurchasePlan.moc"
