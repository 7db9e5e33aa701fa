/*
 * Tests the four money operations, AddIncome, BorrowFunds, SpendFunds and LendFunds. A fixture
 * owns fake dialogs and an AppContext whose budget holds a chosen balance. Each operation takes
 * its fields as typed text, checks them in order, and then either refuses with one message or asks
 * a Yes/No question. On Yes it records an entry, changes the balance and emits one changed signal.
 * A refusal or a No must leave the data equal, the DataChanged flag unset and the refresh count at
 * zero, which verifyUnchanged checks, and the run helper lets one data table drive all four
 * operations.
 */
#include "EditRecord.h"
#include "FakeDialogs.h"
#include "TestMain.h"
#include "core/AppContext.h"
#include "core/FundOps.h"

#include <limits>

using namespace kvora;
using kvora::test::FakeDialogs;
using kvora::test::FakeProgress;

namespace {

// A fresh record with a balance, and a count of home page refreshes.
struct Fixture
{
    FakeDialogs dialogs;
    FakeProgress progress;
    AppContext app{dialogs, progress};
    // Counts emissions of Budget::changed, one per home page refresh.
    int refreshes = 0;

    explicit Fixture(double balance)
    {
        kvora::test::EditRecord(app.budget, [&](kvora::UserData& record) { record.bal = balance; });
        // This is connected only after the starting balance is written, so that edit does not
        // count toward refreshes.
        QObject::connect(&app.budget, &Budget::changed, [this] { ++refreshes; });
    }

    void verifyUnchanged(const UserData& before) const
    {
        QVERIFY(app.budget.data() == before);
        // Equal data alone would also pass after a change that was undone; the flag and the count
        // show that nothing was written at all.
        QVERIFY(!app.budget.state().DataChanged);
        QCOMPARE(refreshes, 0);
    }
};

enum class Op
{
    Income,
    Borrow,
    Spend,
    Lend
};

// Maps an Op to its operation. Income takes no person and no record flag, so those arguments are
// ignored for it.
bool run(Fixture& f, Op op, const QString& date, const QString& sum, const QString& person,
         const QString& purpose, bool record)
{
    switch (op) {
    case Op::Income:
        return AddIncome(f.app, date, sum, purpose);
    case Op::Borrow:
        return BorrowFunds(f.app, date, sum, person, purpose, record);
    case Op::Spend:
        return SpendFunds(f.app, date, sum, purpose, record);
    case Op::Lend:
        return LendFunds(f.app, date, sum, person, purpose, record);
    }
    // Reached only for a value outside the four enumerators.
    return false;
}

} // namespace

// Registers Op so it can serve as a QTest column type.
Q_DECLARE_METATYPE(Op)

class TestFundOps : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void refusalsShowOneMessageAndChangeNothing_data()
    {
        QTest::addColumn<Op>("op");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("sum");
        QTest::addColumn<QString>("person");
        QTest::addColumn<double>("balance");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<MsgIcon>("icon");
        const QString noDate = "Необходимо указать дату (по умолчанию - текущая).";
        const QString noIncome = "Необходимо указать сумму добавляемых денег.";
        const QString noBorrowing = "Необходимо указать сумму занимаемых денег.";
        const MsgIcon info = MsgIcon::Information;
        // A balance large enough that only the tested rule refuses.
        const double large = 1.5e20;
        // Both the date and the sum are empty, and the date message is the one shown, so the date
        // is checked first.
        QTest::newRow("date before sum") << Op::Income << ""
                                         << ""
                                         << "" << large << noDate << info;
        QTest::newRow("income zero") << Op::Income << "1"
                                     << "0"
                                     << "" << large << noIncome << info;
        QTest::newRow("borrow negative") << Op::Borrow << "1"
                                         << "-5"
                                         << "x" << large << noBorrowing << info;
        QTest::newRow("spend word")
            << Op::Spend << "1"
            << "сто"
            << "" << large << "Необходимо указать сумму денег, которую Вы хотите потратить."
            << info;
        // 1E400 does not fit a double and is refused with the same message as a missing sum.
        QTest::newRow("lend beyond double")
            << Op::Lend << "1"
            << "1E400"
            << "x" << large << "Необходимо указать сумму одалживаемых денег." << info;
        // 1.7E308 fits a double, but adding it to a balance of 1.7e308 overflows, and that is
        // refused with the missing-sum message.
        QTest::newRow("income overflowing balance") << Op::Income << "1"
                                                    << "1.7E308"
                                                    << "" << 1.7e308 << noIncome << info;
        QTest::newRow("borrow without person")
            << Op::Borrow << "1"
            << "100"
            << "" << large << "Необходимо указать человека, у которого вы занимаете." << info;
        // A person of signs the file cannot hold would be kept as no one.
        QTest::newRow("borrow from a person the file cannot keep")
            << Op::Borrow << "1"
            << "100"
            << "✓✓" << large << "Необходимо указать человека, у которого вы занимаете." << info;
        QTest::newRow("lend without person")
            << Op::Lend << "1"
            << "10"
            << "" << large << "Необходимо указать человека, которому вы одалживаете." << info;
        // The typed sum is echoed as written, with its blank and point, while the balance is
        // written with a decimal comma. "1 000.0" reads as 1000, which is above 999,5.
        QTest::newRow("spend over balance")
            << Op::Spend << "1"
            << "1 000.0"
            << "" << 999.5
            << "Вы не можете потратить больше, чем у Вас есть!\r\n\r\nСтоимость покупки: 1 "
               "000.0\r\nВаш баланс: 999,5"
            << info;
    }
    void refusalsShowOneMessageAndChangeNothing()
    {
        QFETCH(Op, op);
        QFETCH(QString, date);
        QFETCH(QString, sum);
        QFETCH(QString, person);
        QFETCH(double, balance);
        QFETCH(QString, expected);
        QFETCH(MsgIcon, icon);
        Fixture f(balance);
        const UserData before = f.app.budget.data();
        // Every row expects exactly one dialog, so a refusal comes before any question is asked.
        QVERIFY(!run(f, op, date, sum, person, "p", true));
        QCOMPARE(f.dialogs.texts(), QStringList{expected});
        QCOMPARE(f.dialogs.last().icon, icon);
        f.verifyUnchanged(before);
    }

    void confirmedOperationsRecordEntries_data()
    {
        QTest::addColumn<Op>("op");
        QTest::addColumn<QString>("sum");
        QTest::addColumn<bool>("record");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<double>("balance");
        // Every row starts from a balance of 50: 50 + 1500,5 = 1550,5, 50 + 100 = 150, 50 − 50 =
        // 0, and 50 − 20,25 = 29,75.
        QTest::newRow("income") << Op::Income << "1500.5" << false
                                << "Вы уверены, что хотите добавить 1500,5 и.е. к вашему балансу?"
                                << "1500,5\t01.02.2026\tпричина" << 1550.5;
        // Borrowing and lending entries put the person between the date and the purpose; income
        // and spending entries hold only the sum, date and purpose.
        QTest::newRow("borrow") << Op::Borrow << "100" << true
                                << "Вы уверены, что хотите занять 100 и.е. у сосед?"
                                << "100\t01.02.2026\tсосед\tпричина" << 150.0;
        QTest::newRow("borrow comma")
            << Op::Borrow << "12,5" << false << "Вы уверены, что хотите занять 12,5 и.е. у сосед?"
            << "12,5\t01.02.2026\tсосед\tпричина" << 62.5;
        QTest::newRow("spend all") << Op::Spend << "50" << true
                                   << "Вы уверены, что хотите потратить 50 и.е. на покупку: "
                                      "причина?"
                                   << "50\t01.02.2026\tпричина" << 0.0;
        // The lend question names neither the person nor the purpose, while the spend question
        // names the purpose and the borrow question the person.
        QTest::newRow("lend") << Op::Lend << "20.25" << false
                              << "Вы уверены, что хотите одолжить 20,25 и.е. ?"
                              << "20,25\t01.02.2026\tсосед\tпричина" << 29.75;
        // The file holds it with its digits cut toward zero, so it loads again.
        QTest::newRow("income of the largest double")
            << Op::Income << "1.7976931348623157E308" << false
            << "Вы уверены, что хотите добавить 1,79769313486231E+308 и.е. к вашему балансу?"
            << "1,79769313486231E+308\t01.02.2026\tпричина" << std::numeric_limits<double>::max();
    }
    void confirmedOperationsRecordEntries()
    {
        QFETCH(Op, op);
        QFETCH(QString, sum);
        QFETCH(bool, record);
        QFETCH(QString, question);
        QFETCH(QString, entry);
        QFETCH(double, balance);
        Fixture f(50);
        // Every question is answered Yes, so each operation goes through.
        f.dialogs.answerYes();
        QVERIFY(run(f, op, "01.02.2026", sum, "сосед", "причина", record));
        QCOMPARE(f.dialogs.texts(), QStringList{question});
        QCOMPARE(f.dialogs.last().icon, MsgIcon::Information);
        QCOMPARE(f.dialogs.last().defaultButton, QStringLiteral("Yes"));
        const HistoryList& history = op == Op::Income   ? f.app.budget.data().dohod
                                     : op == Op::Borrow ? f.app.budget.data().oldzan
                                     : op == Op::Spend  ? f.app.budget.data().rashod
                                                        : f.app.budget.data().oldodol;
        QCOMPARE(history.entries(), QStringList{entry});
        // Income always records the old balance; the others only when asked.
        const QStringList oldBalance =
            (record || op == Op::Income) ? QStringList{"50\t01.02.2026"} : QStringList{};
        QCOMPARE(f.app.budget.data().oldbal.entries(), oldBalance);
        QCOMPARE(f.app.budget.data().bal, balance);
        QVERIFY(f.app.budget.state().DataChanged);
        // Exactly one refresh shows that the entry, the old balance and the new balance went in as
        // one change.
        QCOMPARE(f.refreshes, 1);
    }

    void answeringNoChangesNothing_data()
    {
        QTest::addColumn<Op>("op");
        QTest::newRow("income") << Op::Income;
        QTest::newRow("borrow") << Op::Borrow;
        QTest::newRow("spend") << Op::Spend;
        QTest::newRow("lend") << Op::Lend;
    }
    void answeringNoChangesNothing()
    {
        QFETCH(Op, op);
        Fixture f(100);
        const UserData before = f.app.budget.data();
        f.dialogs.answerNo();
        // The date and person are single blanks, the purpose is empty and the answer is No:
        // exactly one dialog is shown and nothing is written.
        QVERIFY(!run(f, op, " ", "10", " ", "", true));
        QCOMPARE(f.dialogs.shown().size(), 1);
        f.verifyUnchanged(before);
    }

    void lendingBeyondBalanceAsksFirstThenRefuses()
    {
        Fixture f(10);
        const UserData before = f.app.budget.data();
        f.dialogs.answerYes();
        // With a balance of 10 and a sum of 11, the balance rule is checked after the question, so
        // answering Yes leads to a second, refusing dialog with the exclamation icon.
        QVERIFY(!LendFunds(f.app, "d", "11", "x", "", true));
        QCOMPARE(f.dialogs.texts(), QStringList({"Вы уверены, что хотите одолжить 11 и.е. ?",
                                                 "Вы не можете отдать больше, чем у вас есть!"}));
        QCOMPARE(f.dialogs.last().icon, MsgIcon::Exclamation);
        f.verifyUnchanged(before);
    }

    void fullHistoryLosesOldestOnPush()
    {
        Fixture f(0);
        // Fills the income history with HistoryList::Size entries, pushing 1 first, directly in
        // the record so that no question is asked.
        kvora::test::EditRecord(f.app.budget, [](kvora::UserData& record) {
            for (int i = 1; i <= HistoryList::Size; ++i)
                record.dohod.push(QString::number(i));
        });
        f.dialogs.answerYes();
        QVERIFY(AddIncome(f.app, "d", "1", ""));
        // Slot 1 holds the newest entry: sum 1, date d and an empty purpose. Slot 50 now holds 2,
        // so the 1 pushed first has dropped out.
        QCOMPARE(f.app.budget.data().dohod.slot(1), QString("1\td\t"));
        QCOMPARE(f.app.budget.data().dohod.slot(50), QString("2"));
        // The balance before the income, 0, is recorded with the same date.
        QCOMPARE(f.app.budget.data().oldbal.slot(1), QString("0\td"));
    }
};

KVORA_TEST_MAIN(TestFundOps)
#include "TestFundOps.moc"
