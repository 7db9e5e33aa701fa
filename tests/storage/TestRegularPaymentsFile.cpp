#include "OriginalRulesReader.h"
#include "StorageFixture.h"
#include "TestMain.h"
#include "storage/DataFile.h"
#include "storage/Saving.h"

using namespace kvora;
using kvora::test::OriginalRulesReader;
using kvora::test::Reopen;
using kvora::test::StorageFixture;

namespace {

// Two payments whose texts would pass for original keys and headers if they stood at a line's
// start, one of them with a line break typed into it.
QList<RegularPayment> Payments()
{
    RegularPayment rent;
    rent.kind = RegularKind::Spending;
    rent.sum = 30000;
    rent.text = QStringLiteral("p7=[notes] квартира");
    rent.schedule.first = QDate(2024, 1, 5);
    rent.handledThrough = QDate(2024, 11, 5);

    RegularPayment loan;
    loan.kind = RegularKind::Lending;
    loan.sum = 1250.5;
    loan.person = QStringLiteral("Сергей");
    loan.text = QStringLiteral("d3=ремонт\r\n[user]");
    loan.schedule.first = QDate(2024, 2, 1);
    loan.schedule.repeat = {RepeatUnit::Weeks, 2, 0, false, Qt::Friday};
    loan.schedule.end = {RepeatEnd::Kind::AfterCount, 6, {}};
    loan.addAtOnce = true;
    return {rent, loan};
}

UserData WithPayments()
{
    UserData data = kvora::test::FullRecord();
    data.regular = Payments();
    return data;
}

} // namespace

class TestRegularPaymentsFile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void paymentsComeBackAfterSaveAndLoad_data()
    {
        kvora::test::addProtectionRows(QStringLiteral("Ёлка"));
    }
    void paymentsComeBackAfterSaveAndLoad()
    {
        QFETCH(QString, password);
        QFETCH(CipherFormat, format);
        StorageFixture f;
        const QString path = f.path("budget.kv6");
        QVERIFY(CreateDataFile(f.app, path));
        f.app.budget.setCurrentFile(path);
        f.app.budget.setProtection(password, format);
        f.app.budget.replaceRecord(WithPayments());
        QVERIFY(SaveDataFile(f.app));

        QList<RegularPayment> expected = Payments();
        expected[1].text = QStringLiteral("d3=ремонт  [user]");
        QCOMPARE(Reopen(path, password).regular, expected);
    }

    // A reader that knows only the original rules finds every original field as in the same file
    // without payments, and the original lines stand in it in their order; the file of a budget
    // without payments is the original format and nothing else.
    void originalRulesReadEveryFieldAsWithoutPayments()
    {
        const UserData without = kvora::test::FullRecord();
        const OriginalRulesReader withReader(DataFileBytes(WithPayments(), "секрет", true));
        const OriginalRulesReader withoutReader(DataFileBytes(without, "секрет", true));
        QCOMPARE(withReader.everyField(), withoutReader.everyField());

        QStringList lines = withReader.lines();
        const qsizetype added = lines.removeIf(
            [](const QString& line) { return line == u"[regular]" || line.startsWith(u"rg"); });
        QCOMPARE(added, 3);
        QCOMPARE(lines, withoutReader.lines());
        QVERIFY(!withoutReader.lines().contains(QStringLiteral("[regular]")));
    }
};

KVORA_TEST_MAIN(TestRegularPaymentsFile)
#include "TestRegularPaymentsFile.moc"
