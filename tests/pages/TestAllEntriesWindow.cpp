#include "ChildControl.h"
#include "EditRecord.h"
#include "FakeDialogs.h"
#include "HeldWorkers.h"
#include "HomeFixture.h"
#include "TestMain.h"
#include "Typing.h"
#include "core/HistoryKind.h"
#include "pages/AllEntriesWindow.h"

#include <QElapsedTimer>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>

using namespace kvora;
using namespace kvora::test;

namespace {

// The home page's button that opens each history's page.
QString openerOf(HistoryKind kind)
{
    switch (kind) {
    case HistoryKind::Income:
        return "cmdDohod";
    case HistoryKind::OldBalances:
        return "cmdOldBal";
    case HistoryKind::Borrowed:
        return "cmdZanList";
    case HistoryKind::Spent:
        return "cmdOldPotr";
    case HistoryKind::Lent:
        return "cmdOdolList";
    }
    return {};
}

struct Fixture : HomeFixture
{
    HistoryKind kind;
    PageFrame* page = nullptr;
    AllEntriesWindow* window = nullptr;

    explicit Fixture(HistoryKind historyKind = HistoryKind::Spent) : kind(historyKind) {}

    const HistoryList& history() const { return HistoryOf(app.budget.data(), kind); }
    // Changes the history as an opened file's record would bring it, so its page follows.
    void changeHistory(const std::function<void(HistoryList&)>& change)
    {
        kvora::test::EditRecord(app.budget,
                                [&](UserData& record) { change(HistoryOf(record, kind)); });
    }

    // Opens the history's page, then its window of all entries, as the user does.
    void openWindow()
    {
        page = open(openerOf(kind));
        QVERIFY(page);
        QTest::mouseClick(child<QPushButton>(page, "cmdAllEntries"), Qt::LeftButton);
        window = page->findChild<AllEntriesWindow*>();
        QVERIFY(window && window->isVisible());
        QVERIFY(QTest::qWaitForWindowActive(window));
    }

    QTableView* table() const { return child<QTableView>(window, "lstEntries"); }
    QLineEdit* search() const { return child<QLineEdit>(window, "txtSearch"); }
    QString count() const { return child<QLabel>(window, "lblCount")->text(); }
    QString total() const { return child<QLabel>(window, "lblTotal")->text(); }
    // The cells of the rows shown, row by row, fields joined by TAB.
    QStringList rows() const
    {
        const QAbstractItemModel* model = table()->model();
        QStringList result;
        for (int row = 0; row < model->rowCount(); ++row) {
            QStringList cells;
            for (int column = 0; column < model->columnCount(); ++column)
                cells.append(model->index(row, column).data().toString());
            result.append(cells.join(u'\t'));
        }
        return result;
    }
};

void addKindRows()
{
    QTest::addColumn<HistoryKind>("kind");
    for (const HistoryKindInfo& info : HistoryKinds())
        QTest::newRow(qPrintable(info.pageTitle)) << info.kind;
}

} // namespace

Q_DECLARE_METATYPE(HistoryKind)

class TestAllEntriesWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Every page opens the list of all its history's entries, slots and archive, newest first,
    // under the page's column names, and the list follows the record while it is open.
    void listsEveryEntryKeptNewestFirst_data() { addKindRows(); }
    void listsEveryEntryKeptNewestFirst()
    {
        QFETCH(HistoryKind, kind);
        Fixture f(kind);
        const qsizetype fields = InfoOf(kind).fieldNames.size();
        const auto entry = [fields](int i) {
            return (QStringList{QString::number(i), "01.01.2024", "кто", "что"}.first(fields))
                .join(u'\t');
        };
        f.changeHistory([&](HistoryList& history) {
            for (int i = 1; i <= 53; ++i)
                history.push(entry(i));
        });
        f.openWindow();

        QStringList headers;
        for (int column = 0; column < f.table()->model()->columnCount(); ++column)
            headers.append(f.table()->model()->headerData(column, Qt::Horizontal).toString());
        QCOMPARE(headers, InfoOf(kind).fieldNames);
        const QStringList rows = f.rows();
        QCOMPARE(rows.size(), 53);
        QCOMPARE(rows.first(), entry(53));
        QCOMPARE(rows.at(50), entry(3)); // the newest of the archive
        QCOMPARE(rows.last(), entry(1));
        QCOMPARE(f.count(), QStringLiteral("Показано записей: 53 из 53"));
        QCOMPARE(f.total(), QStringLiteral("Сумма: 1431"));

        f.app.budget.changeUndoably("очистка", [kind](UserData& d) { HistoryOf(d, kind).clear(); });
        QVERIFY(f.rows().isEmpty());
        f.app.budget.undo();
        QCOMPARE(f.rows(), rows);
        QVERIFY(f.dialogs.shown().isEmpty());
    }

    // The search takes what the user types, in any letter case, from any field, and the count
    // and the total follow it; Esc closes the window.
    void searchNarrowsTheListAsTheUserTypes()
    {
        Fixture f;
        f.changeHistory([&](HistoryList& history) {
            history.push("100\t01.03.2024\tХлеб и молоко");
            history.push("12,5\t02.03.2024\tчай");
            history.setArchive({"7,5\t15.12.2023\tхлебцы", "1000\t20.12.2023\tподарки"});
        });
        f.openWindow();
        QCOMPARE(f.search(), QApplication::focusWidget());

        typeText(f.search(), "ХЛЕБ");
        QCOMPARE(f.rows(),
                 (QStringList{"100\t01.03.2024\tХлеб и молоко", "7,5\t15.12.2023\tхлебцы"}));
        QCOMPARE(f.count(), QStringLiteral("Показано записей: 2 из 4"));
        QCOMPARE(f.total(), QStringLiteral("Сумма: 107,5"));

        retype(f.search(), ".12.");
        QCOMPARE(f.rows().size(), 2);
        QCOMPARE(f.total(), QStringLiteral("Сумма: 1007,5"));
        retype(f.search(), "12,5");
        QCOMPARE(f.rows(), QStringList{"12,5\t02.03.2024\tчай"});
        retype(f.search(), "нет такого");
        QVERIFY(f.rows().isEmpty());
        QCOMPARE(f.count(), QStringLiteral("Показано записей: 0 из 4"));
        QCOMPARE(f.total(), QStringLiteral("Сумма: 0"));

        retype(f.search(), "");
        QCOMPARE(f.rows().size(), 4);
        QTest::keyClick(f.search(), Qt::Key_Escape);
        QVERIFY(!f.window || !f.window->isVisible());
    }

    // A long history shows its window at once, fills it aside and then narrows it at each key
    // without a wait the user would notice.
    void aLongHistoryShowsAtOnceAndFillsAside()
    {
        Fixture f(HistoryKind::Income);
        QStringList archive;
        for (int i = 10000 - HistoryList::Size; i >= 1; --i)
            archive.append(
                QStringLiteral("%1\t%2.01.2000\tзарплата %3").arg(i).arg(i % 28 + 1).arg(i));
        f.changeHistory([&](HistoryList& history) {
            for (int i = 10000 - HistoryList::Size + 1; i <= 10000; ++i)
                history.push(QStringLiteral("%1\t01.01.2024\tпремия").arg(i));
            history.setArchive(archive);
        });

        HeldWorkers workers(f.app.workers);
        QElapsedTimer timer;
        timer.start();
        f.openWindow();
        QVERIFY2(timer.elapsed() < 2000, "the window opens at once");
        QVERIFY2(f.window->isFilling(), "a long history is read aside");
        QCOMPARE(f.count(), QStringLiteral("Загрузка записей..."));
        workers.release();
        QTRY_VERIFY(!f.window->isFilling());
        QCOMPARE(f.table()->model()->rowCount(), 10000);

        timer.restart();
        typeText(f.search(), "ЗАРПЛАТА 77");
        QVERIFY2(timer.elapsed() < 2000, "typing into the search box keeps up");
        // "зарплата 77", "зарплата 770" to "зарплата 779", "зарплата 7700" to "зарплата 7799"
        QTRY_COMPARE(f.table()->model()->rowCount(), 1 + 10 + 100);
        QCOMPARE(f.count(), QStringLiteral("Показано записей: 111 из 10000"));
    }

    // A window closed before its entries were read leaves the reading to end unseen.
    void closingWhileFillingDropsTheFill()
    {
        Fixture f;
        f.changeHistory([](HistoryList& history) {
            QStringList archive;
            for (int i = 0; i < 20000; ++i)
                archive.append(QStringLiteral("%1\t01.01.2000\tчай").arg(i));
            history.setArchive(archive);
        });
        HeldWorkers workers(f.app.workers);
        f.openWindow();
        QPointer<AllEntriesWindow> window = f.window;
        QTest::keyClick(f.search(), Qt::Key_Escape);
        QTRY_VERIFY(!window);
        workers.release();
        f.app.workers.waitForDone();
        QCoreApplication::processEvents();
        QVERIFY(f.dialogs.shown().isEmpty());
    }

    // The chosen entry, here the newest of the archive, is changed or removed after a question
    // with "Нет" the default; where its sum changes or it goes, the balance follows if the user
    // wants it to. The entry keeps its place, and one "Отменить" takes the step back.
    void anEntryIsCorrectedInItsPlace_data()
    {
        QTest::addColumn<HistoryKind>("kind");
        QTest::addColumn<bool>("remove");
        QTest::addColumn<QString>("balanceQuestion"); // "" when none is asked
        QTest::addColumn<bool>("follow");
        QTest::addColumn<double>("balance");

        QTest::newRow("spending raised, the balance follows")
            << HistoryKind::Spent << false << "Изменить баланс на -50 и.е.?" << true << 950.0;
        QTest::newRow("income removed, the balance stays")
            << HistoryKind::Income << true << "Изменить баланс на -100 и.е.?" << false << 1000.0;
        QTest::newRow("lending removed, the balance follows")
            << HistoryKind::Lent << true << "Изменить баланс на +100 и.е.?" << true << 1100.0;
        QTest::newRow("an earlier balance changed, no balance to follow")
            << HistoryKind::OldBalances << false << "" << false << 1000.0;
    }
    void anEntryIsCorrectedInItsPlace()
    {
        QFETCH(HistoryKind, kind);
        QFETCH(bool, remove);
        QFETCH(QString, balanceQuestion);
        QFETCH(bool, follow);
        QFETCH(double, balance);

        Fixture f(kind);
        const qsizetype fields = InfoOf(kind).fieldNames.size();
        const auto entry = [fields](const QString& sum, const QString& date) {
            return (QStringList{sum, date, "Ольга", "на обед"}.first(fields)).join(u'\t');
        };
        kvora::test::EditRecord(f.app.budget, [&](UserData& record) {
            record.bal = 1000;
            HistoryList& history = HistoryOf(record, kind);
            history.push(entry("100", "01.03.2024"));
            for (int i = 1; i <= HistoryList::Size; ++i)
                history.push(entry(QString::number(i), "02.03.2024"));
        });
        const QStringList before = f.history().allEntries();
        f.openWindow();
        // The first key makes the first row current, the next goes to the last.
        QTest::keyClick(f.table(), Qt::Key_Home, Qt::ControlModifier);
        QTest::keyClick(f.table(), Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(child<QLineEdit>(f.window, "txtField1")->text(), QStringLiteral("100"));

        f.dialogs.answerNo();
        QTest::mouseClick(child<QPushButton>(f.window, "cmdRemove"), Qt::LeftButton);
        QCOMPARE(f.dialogs.last().defaultButton, QStringLiteral("No"));
        QCOMPARE(f.history().allEntries(), before);

        QStringList after = before;
        f.dialogs.answerYes();
        if (!balanceQuestion.isEmpty())
            follow ? f.dialogs.answerYes() : f.dialogs.answerNo();
        if (remove) {
            QTest::mouseClick(child<QPushButton>(f.window, "cmdRemove"), Qt::LeftButton);
            after.removeAt(HistoryList::Size);
        } else {
            retype(child<QLineEdit>(f.window, "txtField1"), "150,00");
            QTest::mouseClick(child<QPushButton>(f.window, "cmdChange"), Qt::LeftButton);
            after[HistoryList::Size] = entry("150", "01.03.2024");
        }
        const QList<ShownDialog>& shown = f.dialogs.shown();
        QCOMPARE(shown.at(1).defaultButton, QStringLiteral("No"));
        QCOMPARE(shown.size(), balanceQuestion.isEmpty() ? 2 : 3);
        if (!balanceQuestion.isEmpty())
            QCOMPARE(shown.at(2).text, balanceQuestion);
        QCOMPARE(f.history().allEntries(), after);
        QCOMPARE(f.app.budget.data().bal, balance);
        QCOMPARE(f.rows().size(), after.size());

        f.app.budget.undo();
        QCOMPARE(f.history().allEntries(), before);
        QCOMPARE(f.app.budget.data().bal, 1000.0);
        QVERIFY(!f.app.budget.canUndo());
    }

    // A corrected text the data file's code page cannot hold is kept in its nearest form, and
    // the question names the entry as it will be kept.
    void aCorrectedTextIsKeptAsTheFileHoldsIt()
    {
        Fixture f;
        f.changeHistory([](HistoryList& history) { history.push("100\t01.03.2024\tхлеб"); });
        f.openWindow();
        QTest::keyClick(f.table(), Qt::Key_Home, Qt::ControlModifier);
        f.dialogs.answerYes();
        retype(child<QLineEdit>(f.window, "txtField3"), QStringLiteral("Café ½ кг ✓"));
        QTest::mouseClick(child<QPushButton>(f.window, "cmdChange"), Qt::LeftButton);
        QCOMPARE(f.dialogs.texts(), QStringList{QStringLiteral("Изменить запись «100 01.03.2024 "
                                                               "хлеб» на «100 01.03.2024 Cafe "
                                                               "1/2 кг »?")});
        QCOMPARE(f.history().allEntries(),
                 QStringList{QStringLiteral("100\t01.03.2024\tCafe 1/2 кг ")});
    }

    // A changed sum must read as one, a changed date must not be empty; nothing is asked then.
    void aCorrectionThatReadsAsNoEntryIsRefused_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::newRow("no sum") << "txtField1"
                                << "ноль"
                                << "Необходимо указать сумму.";
        QTest::newRow("a sum below zero") << "txtField1"
                                          << "-5"
                                          << "Необходимо указать сумму.";
        QTest::newRow("no date") << "txtField2"
                                 << " "
                                 << "Необходимо указать дату.";
    }
    void aCorrectionThatReadsAsNoEntryIsRefused()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        Fixture f;
        f.changeHistory([](HistoryList& history) { history.push("100\t01.03.2024\tхлеб"); });
        f.openWindow();
        QTest::keyClick(f.table(), Qt::Key_Home, Qt::ControlModifier);
        retype(child<QLineEdit>(f.window, field), typed);
        QTest::mouseClick(child<QPushButton>(f.window, "cmdChange"), Qt::LeftButton);
        QCOMPARE(f.dialogs.texts(), QStringList{message});
        QCOMPARE(f.history().allEntries(), QStringList{"100\t01.03.2024\tхлеб"});
    }
};

KVORA_TEST_MAIN(TestAllEntriesWindow)
#include "TestAllEntriesWindow.moc"
