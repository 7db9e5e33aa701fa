#include "EditRecord.h"
#include "FakeDialogs.h"
#include "TestMain.h"
#include "core/AppContext.h"
#include "core/DueEntries.h"

using namespace kvora;
using kvora::test::FakeDialogs;
using kvora::test::FakeProgress;

namespace {

RegularPayment payment(RegularKind kind, double sum, QDate first, const QString& text,
                       const QString& person = {})
{
    RegularPayment p;
    p.kind = kind;
    p.sum = sum;
    p.text = text;
    p.person = person;
    p.schedule.first = first;
    return p;
}

// A budget with a balance and regular payments, on 10 March 2024.
struct Fixture
{
    FakeDialogs dialogs;
    FakeProgress progress;
    AppContext app{dialogs, progress};

    Fixture(double balance, const QList<RegularPayment>& payments)
    {
        app.now = [] { return QDateTime(QDate(2024, 3, 10), QTime(9, 0)); };
        kvora::test::EditRecord(app.budget, [&](UserData& record) {
            record.bal = balance;
            record.regular = payments;
        });
    }

    QList<Occurrence> due() const
    {
        return DueOccurrences(app.budget.data().regular, app.now().date());
    }
};

} // namespace

class TestDueEntries : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each occurrence becomes the entry its page writes, oldest first, with the earlier balance
    // recorded, and the whole batch is one step that undo takes back, due dates included.
    void dueOccurrencesBecomeEntriesInOneStep()
    {
        Fixture f(1000,
                  {payment(RegularKind::Income, 500, QDate(2024, 2, 10), "зарплата"),
                   payment(RegularKind::Lending, 200, QDate(2024, 3, 1), "до зарплаты", "Сергей")});
        const UserData before = f.app.budget.data();
        QList<Occurrence> due = f.due();
        QCOMPARE(due.size(), 3);
        due[2].sum = 750.5; // the salary of March came out higher this time

        QCOMPARE(AddOccurrences(f.app, due), 3);
        const UserData& after = f.app.budget.data();
        QCOMPARE(after.bal, 1000 + 500 - 200 + 750.5);
        QCOMPARE(after.dohod.entries(),
                 (QStringList{"750,5\t10.03.2024\tзарплата", "500\t10.02.2024\tзарплата"}));
        QCOMPARE(after.oldodol.entries(), (QStringList{"200\t01.03.2024\tСергей\tдо зарплаты"}));
        QCOMPARE(after.oldbal.entries(),
                 (QStringList{"1300\t10.03.2024", "1500\t01.03.2024", "1000\t10.02.2024"}));
        QVERIFY(f.due().isEmpty());
        QVERIFY(f.dialogs.shown().isEmpty());

        QCOMPARE(f.app.budget.undoDescription(), QStringLiteral("внесение регулярных операций: 3"));
        f.app.budget.undo();
        QVERIFY(f.app.budget.data() == before);
        QCOMPARE(f.due().size(), 3);
    }

    // Rent the balance cannot pay is refused with the spending page's message and stays due,
    // while the salary that comes before it goes in.
    void theSpendRuleRefusesWhatThePageRefuses()
    {
        Fixture f(100, {payment(RegularKind::Spending, 30000, QDate(2024, 3, 5), "квартира"),
                        payment(RegularKind::Income, 500, QDate(2024, 3, 1), "аванс")});
        QCOMPARE(AddOccurrences(f.app, f.due()), 1);
        QCOMPARE(f.dialogs.texts(),
                 QStringList{"Вы не можете потратить больше, чем у Вас есть!\r\n\r\n"
                             "Стоимость покупки: 30000\r\nВаш баланс: 600"});
        QCOMPARE(f.app.budget.data().bal, 600.0);
        const QList<Occurrence> due = f.due();
        QCOMPARE(due.size(), 1);
        QCOMPARE(due.first().date, QDate(2024, 3, 5));
    }

    // Skipped dates are dealt with for good, in one step undo takes back; those added at once
    // need no window.
    void skippedAndAtOnce()
    {
        RegularPayment phone = payment(RegularKind::Spending, 300, QDate(2024, 1, 10), "связь");
        phone.addAtOnce = true;
        Fixture f(5000, {payment(RegularKind::Spending, 100, QDate(2024, 3, 1), "кружок"), phone});
        const Occurrence club = f.due().at(2);
        QCOMPARE(club.payment, 0);
        SkipOccurrences(f.app, {club});
        QCOMPARE(f.due().size(), 3);
        QCOMPARE(f.app.budget.data().bal, 5000.0);

        QCOMPARE(AddDueAtOnce(f.app), 3);
        QVERIFY(f.due().isEmpty());
        QCOMPARE(f.app.budget.data().bal, 4100.0);
        f.app.budget.undo();
        f.app.budget.undo();
        QCOMPARE(f.due().size(), 4);
    }
};

KVORA_TEST_MAIN(TestDueEntries)
#include "TestDueEntries.moc"
