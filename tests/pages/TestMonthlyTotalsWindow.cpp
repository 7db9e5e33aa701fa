#include "ChildControl.h"
#include "EditRecord.h"
#include "HeldWorkers.h"
#include "HomeFixture.h"
#include "TestMain.h"
#include "core/FundOps.h"
#include "shell/MonthlyTotalsWindow.h"

#include <QAction>
#include <QLabel>
#include <QTableWidget>

using namespace kvora;
using namespace kvora::test;

namespace {

struct Fixture : HomeFixture
{
    MonthlyTotalsWindow* window = nullptr;

    // Chooses "Kvora" → "Итоги по месяцам..." on page.
    void openFrom(QWidget* page)
    {
        auto* item = child<QAction>(page, "mnuItemMonthly");
        QCOMPARE(item->text(), QStringLiteral("Итоги по месяцам..."));
        item->trigger();
        window = page->findChild<MonthlyTotalsWindow*>();
        QVERIFY(window && window->isVisible());
    }

    // The table's cells row by row, joined by "|".
    QStringList rows() const
    {
        auto* table = child<QTableWidget>(window, "lstMonths");
        QStringList result;
        for (int row = 0; row < table->rowCount(); ++row) {
            QStringList cells;
            for (int column = 0; column < table->columnCount(); ++column)
                cells.append(table->item(row, column)->text());
            result.append(cells.join(u'|'));
        }
        return result;
    }
};

} // namespace

class TestMonthlyTotalsWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The window lists the months newest first with their five totals, the entries without a
    // readable date last, and follows the operations made while it is open; Esc closes it.
    void listsTheMonthsAndFollowsTheRecord()
    {
        Fixture f;
        kvora::test::EditRecord(f.app.budget, [&](kvora::UserData& record) {
            record.dohod.push("42000\t10.02.2024\tзарплата");
            record.rashod.push("1500,5\t14.02.2024\tпродукты");
            record.rashod.setArchive({"300\tв январе\tкафе"});
            record.oldzan.push("10000\t28.01.2024\tСергей\tремонт");
            record.bal = 100000;
        });
        f.openFrom(&f.home);
        QCOMPARE(f.rows(), (QStringList{"февраль 2024|42000|1500,5|0|0|40499,5",
                                        "январь 2024|0|0|10000|0|0", "без даты|0|300|0|0|-300"}));
        // The bars stand on a scale of round values, read out with them.
        QCOMPARE(child<QWidget>(f.window, "picBars")->accessibleDescription(),
                 QStringLiteral("шкала от 0 до 60000 с шагом 20000"));

        f.dialogs.answerYes();
        QVERIFY(LendFunds(f.app, "01.03.2024", "700", "Ольга", QString(), false));
        QCOMPARE(f.rows().first(), QStringLiteral("март 2024|0|0|0|700|0"));
        QTest::keyClick(f.window, Qt::Key_Escape);
        QVERIFY(!f.window->isVisible());
    }

    // Every page offers it in its "Kvora" menu, a history page as the home page does.
    void historyPagesOfferItToo()
    {
        Fixture f;
        kvora::test::EditRecord(
            f.app.budget, [&](kvora::UserData& record) { record.dohod.push("5\t01.01.2024\tx"); });
        PageFrame* page = f.open("cmdDohod");
        QVERIFY(page);
        f.openFrom(page);
        QCOMPARE(f.rows(), QStringList{"январь 2024|5|0|0|0|5"});
    }

    // Long histories are counted aside: the window shows at once with a sign, and then the
    // totals, which follow an operation by the entries it changed.
    void longHistoriesAreCountedAside()
    {
        Fixture f;
        kvora::test::EditRecord(f.app.budget, [&](kvora::UserData& record) {
            QStringList archive;
            for (int day = 0; day < 20000; ++day)
                archive.append(QStringLiteral("2\t%1\tпродукты")
                                   .arg(QDate(2000, 1, 1).addDays(day).toString("dd.MM.yyyy")));
            record.rashod.setArchive(archive);
            record.bal = 100;
        });
        HeldWorkers workers(f.app.workers);
        f.openFrom(&f.home);
        QVERIFY(f.window->isCounting());
        QVERIFY(child<QLabel>(f.window, "lblStatus")->isVisible());
        workers.release();
        QTRY_VERIFY(!f.window->isCounting());
        QVERIFY(!child<QLabel>(f.window, "lblStatus")->isVisible());
        QCOMPARE(f.rows().size(), 658); // January 2000 to 3 October 2054
        QCOMPARE(f.rows().first(), QStringLiteral("октябрь 2054|0|6|0|0|-6"));

        f.dialogs.answerYes();
        QVERIFY(SpendFunds(f.app, "31.10.2054", "1,5", "чай", false));
        QCOMPARE(f.rows().first(), QStringLiteral("октябрь 2054|0|7,5|0|0|-7,5"));
    }
};

KVORA_TEST_MAIN(TestMonthlyTotalsWindow)
#include "TestMonthlyTotalsWindow.moc"
