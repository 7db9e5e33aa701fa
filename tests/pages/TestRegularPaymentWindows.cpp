/*
 * Drives the regular-payment windows through their own controls on a home page whose clock stands
 * at 5 March 2024, and checks the budget record that each action leaves behind. Each test builds
 * its own Fixture, opens a budget with chosen payments and balance through open(), and then reads
 * the due window, the list window, the payment dialog or the forecast through rows(). due()
 * recomputes what is still due from the record and the clock, so a test can check the record apart
 * from any window. Answers to questions are set on the fixture's dialogs before the click that
 * asks them.
 */
#include "ChildControl.h"
#include "EditRecord.h"
#include "HomeFixture.h"
#include "TestMain.h"
#include "shell/DueReminder.h"
#include "shell/DueWindow.h"
#include "shell/ForecastWindow.h"
#include "shell/RegularPaymentDialog.h"
#include "shell/RegularPaymentsWindow.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

using namespace kvora;
using namespace kvora::test;

namespace {

// Sets only kind, sum, text and first date, and every other schedule field keeps its default. The
// tests below expect that default to recur monthly on the first date's day: a first date of 5
// January is due on 5 January, 5 February and 5 March.
RegularPayment monthly(RegularKind kind, double sum, QDate first, const QString& text)
{
    RegularPayment payment;
    payment.kind = kind;
    payment.sum = sum;
    payment.text = text;
    payment.schedule.first = first;
    return payment;
}

// The home page of a budget opened on 5 March 2024, with a reminder watching it.
struct Fixture : HomeFixture
{
    // The page is handed over through a lambda rather than a pointer taken here. The lambda
    // returns the home page of the HomeFixture base, which is already built when this member is
    // initialised.
    DueReminder reminder{app, [this]() -> PageFrame* { return &home; }};

    // The budget is opened with payments and balance, as the open command hands a record over.
    void open(const QList<RegularPayment>& payments, double balance)
    {
        // The file is set before the record is replaced. processEvents then lets any queued
        // reaction to the new record, such as the reminder opening its window, run before the test
        // looks.
        app.budget.setCurrentFile(path("budget.kv6"));
        UserData record;
        record.bal = balance;
        record.regular = payments;
        app.budget.replaceRecord(record);
        QCoreApplication::processEvents();
    }

    // Flattens a table into one string per row, with the cells joined by '|', as in
    // "05.01.2024|30000|расход|квартира". It assumes every cell holds an item.
    QStringList rows(const QString& tableName, QWidget* window) const
    {
        auto* table = child<QTableWidget>(window, tableName);
        QStringList result;
        for (int row = 0; row < table->rowCount(); ++row) {
            QStringList cells;
            for (int column = 0; column < table->columnCount(); ++column)
                cells.append(table->item(row, column)->text());
            result.append(cells.join(u'|'));
        }
        return result;
    }

    // Works from the record and the fixture's clock alone, so it still answers after the window
    // has closed.
    QList<Occurrence> due() const
    {
        return DueOccurrences(app.budget.data().regular, app.now().date());
    }
};

} // namespace

// Each slot builds its own Fixture, so no budget, window or dialog answer carries over from one
// test to the next.
class TestRegularPaymentWindows : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A budget opened after its rent fell due lists every missed date, ticked; a sum typed over
    // goes in for that time only, an unticked date stays due, and one "Отменить" takes the batch
    // back.
    void dueDatesAreListedOnOpenAndAddedAsTicked()
    {
        Fixture f;
        // The rent is first due on 5 January and the budget opens on 5 March, so three dates are
        // due, today's included.
        f.open({monthly(RegularKind::Spending, 30000, QDate(2024, 1, 5), "квартира")}, 100000);
        DueWindow* window = f.reminder.window();
        QVERIFY(window && window->isVisible());
        QCOMPARE(window->objectName(), QStringLiteral("frmDue"));
        QCOMPARE(f.rows("lstDue", window), (QStringList{"05.01.2024|30000|расход|квартира",
                                                        "05.02.2024|30000|расход|квартира",
                                                        "05.03.2024|30000|расход|квартира"}));

        auto* table = child<QTableWidget>(window, "lstDue");
        // Row 1 is the February date and column 1 is its sum. F2 opens the cell's editor, which
        // then holds focus.
        table->setCurrentCell(1, 1);
        QTest::keyClick(table, Qt::Key_F2);
        auto* sumEditor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(sumEditor);
        retype(sumEditor, "31500");
        QTest::keyClick(sumEditor, Qt::Key_Return);
        table->setCurrentCell(2, 0);
        // Space on the tick column unticks the March row.
        QTest::keyClick(table, Qt::Key_Space);
        QCOMPARE(table->item(2, 0)->checkState(), Qt::Unchecked);

        QTest::mouseClick(child<QPushButton>(window, "cmdAdd"), Qt::LeftButton);
        // Entries are listed newest first. The balance drops by 31500 + 30000 = 61500, to 38500.
        QCOMPARE(f.app.budget.data().rashod.entries(),
                 (QStringList{"31500\t05.02.2024\tквартира", "30000\t05.01.2024\tквартира"}));
        QCOMPARE(f.app.budget.data().bal, 100000 - 61500.0);
        QVERIFY2(window->isVisible(), "the unticked date stays listed");
        QCOMPARE(f.rows("lstDue", window), QStringList{"05.03.2024|30000|расход|квартира"});

        // "Later" only hides the window, and the March date stays due.
        QTest::mouseClick(child<QPushButton>(window, "cmdLater"), Qt::LeftButton);
        QVERIFY(!window->isVisible());
        QCOMPARE(f.due().size(), 1);
        // A single undo takes back both entries and the handled dates together, so all three dates
        // are due again.
        f.app.budget.undo();
        QCOMPARE(f.app.budget.data().bal, 100000.0);
        QCOMPARE(f.due().size(), 3);
    }

    // "Пропустить" deals with the ticked dates for good, with no entry; the window closes when
    // nothing is left.
    void skippedDatesAreGoneForGood()
    {
        Fixture f;
        // The first date is 1 March and the budget opens on 5 March, so exactly one date is due,
        // ticked.
        f.open({monthly(RegularKind::Income, 500, QDate(2024, 3, 1), "аванс")}, 0);
        DueWindow* window = f.reminder.window();
        QTest::mouseClick(child<QPushButton>(window, "cmdSkip"), Qt::LeftButton);
        QVERIFY(!window->isVisible());
        QVERIFY(f.due().isEmpty());
        QVERIFY(f.app.budget.data().dohod.entries().isEmpty());
    }

    // Payments set to be added at once need no window; the status line counts them.
    void atOnceAreAddedAndCounted()
    {
        Fixture f;
        RegularPayment phone = monthly(RegularKind::Spending, 300, QDate(2024, 2, 1), "связь");
        // Due on 1 February and 1 March, so two spendings of 300 take the balance from 1000 to
        // 400.
        phone.addAtOnce = true;
        f.open({phone}, 1000);
        QVERIFY(!f.reminder.window());
        QCOMPARE(f.app.budget.data().bal, 400.0);
        QCOMPARE(child<QLabel>(&f.home, "lblInfo")->text(),
                 QStringLiteral("Внесено регулярных операций: 2"));
    }

    // A payment is made in its dialog from the list window; removing it asks first with Нет the
    // default, and "Отменить" brings it back.
    void paymentsAreAddedAndRemovedInTheirWindow()
    {
        Fixture f;
        f.open({}, 1000);
        // The list window opens as a child of the home page, which is why it is looked up there.
        child<QAction>(&f.home, "mnuItemRegular")->trigger();
        auto* window = f.home.findChild<RegularPaymentsWindow*>();
        QVERIFY(window && window->isVisible());

        QTest::mouseClick(child<QPushButton>(window, "cmdAdd"), Qt::LeftButton);
        auto* dialog = window->findChild<RegularPaymentDialog*>();
        QVERIFY(dialog && dialog->isVisible());
        // OK with an empty sum shows the message and leaves the dialog open.
        QTest::mouseClick(child<QPushButton>(dialog, "cmdOK"), Qt::LeftButton);
        QCOMPARE(f.dialogs.texts(), QStringList{"Необходимо указать сумму."});
        QVERIFY(dialog->isVisible());
        // The sum is typed with a decimal comma. The new row takes spending as its kind, today as
        // its start and monthly on the 5th as its schedule.
        typeText(child<QLineEdit>(dialog, "txtSum"), "1200,5");
        typeText(child<QLineEdit>(dialog, "txtText"), "интернет");
        QTest::mouseClick(child<QPushButton>(dialog, "cmdOK"), Qt::LeftButton);
        QCOMPARE(f.rows("lstRegular", window),
                 QStringList{"расход|1200,5|05.03.2024|каждый месяц, 5-го|интернет"});

        // The answer is set before the click that asks. With No, the payment stays in the record.
        f.dialogs.answerNo();
        QTest::mouseClick(child<QPushButton>(window, "cmdDelete"), Qt::LeftButton);
        QCOMPARE(f.dialogs.last().defaultButton, QStringLiteral("No"));
        QCOMPARE(f.app.budget.data().regular.size(), 1);
        f.dialogs.answerYes();
        QTest::mouseClick(child<QPushButton>(window, "cmdDelete"), Qt::LeftButton);
        QVERIFY(f.rows("lstRegular", window).isEmpty());
        // After the undo, the list window shows the payment again without being reopened.
        f.app.budget.undo();
        QCOMPARE(f.rows("lstRegular", window).size(), 1);
    }

    // The forecast says when the balance goes below zero and lists the coming dates.
    void forecastTellsWhenTheMoneyRunsOut()
    {
        Fixture f;
        RegularPayment rent = monthly(RegularKind::Spending, 30000, QDate(2024, 3, 5), "квартира");
        // Marking 5 March handled keeps today's rent out of the forecast. From 25000: +20000 on 10
        // March gives 45000, then −30000 → 15000, +20000 → 35000, −30000 → 5000, +20000 → 25000,
        // and −30000 on 5 June gives −5000.
        rent.handledThrough = QDate(2024, 3, 5);
        RegularPayment salary = monthly(RegularKind::Income, 20000, QDate(2024, 3, 10), "зарплата");
        f.open({rent, salary}, 25000);
        child<QAction>(&f.home, "mnuItemForecast")->trigger();
        auto* window = f.home.findChild<ForecastWindow*>();
        QVERIFY(window && window->isVisible());
        QCOMPARE(child<QLabel>(window, "lblSentence")->text(),
                 QStringLiteral("05.06.2024 баланс станет отрицательным: -5000"));
        // Only the first three rows are compared.
        QCOMPARE(f.rows("lstComing", window).mid(0, 3),
                 (QStringList{"10.03.2024|20000|зарплата", "05.04.2024|-30000|квартира",
                              "10.04.2024|20000|зарплата"}));
    }
};

KVORA_TEST_MAIN(TestRegularPaymentWindows)
#include "TestRegularPaymentWindows.moc"
