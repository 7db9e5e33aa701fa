#include "StorageFixture.h"
#include "TestMain.h"
#include "core/FundOps.h"

using namespace kvora;
using namespace kvora::test;

namespace {

enum class Step
{
    Income,
    BorrowRecorded,
    BorrowUnrecorded,
    Spend,
    Lend,
    ClearIncome,
    ClearOldBalances
};

// A full record with an archive behind every history, so every push moves the oldest entry of
// its history into the archive.
struct UndoFixture : StorageFixture
{
    UndoFixture()
    {
        UserData record = MaximalRecord();
        record.bal = 1000000;
        for (HistoryList* list :
             {&record.oldbal, &record.oldzan, &record.oldodol, &record.rashod, &record.dohod})
            list->setArchive({QStringLiteral("1\t01.01.2000"), QStringLiteral("2\t31.12.1999")});
        app.budget.replaceRecord(std::move(record));
    }

    QByteArray fileBytes() const { return DataFileBytes(app.budget.data(), QString(), false); }

    // Carries the step out, answering Yes where it asks.
    void run(Step step, const QString& sum = QStringLiteral("12.5"))
    {
        const QString date = QStringLiteral("15.03.2024");
        switch (step) {
        case Step::Income:
            dialogs.answerYes();
            QVERIFY(AddIncome(app, date, sum, QStringLiteral("зарплата")));
            return;
        case Step::BorrowRecorded:
        case Step::BorrowUnrecorded:
            dialogs.answerYes();
            QVERIFY(BorrowFunds(app, date, sum, QStringLiteral("сосед"), QStringLiteral("ремонт"),
                                step == Step::BorrowRecorded));
            return;
        case Step::Spend:
            dialogs.answerYes();
            QVERIFY(SpendFunds(app, date, sum, QStringLiteral("хлеб"), true));
            return;
        case Step::Lend:
            dialogs.answerYes();
            QVERIFY(LendFunds(app, date, sum, QStringLiteral("брат"), QString(), true));
            return;
        case Step::ClearIncome:
            app.budget.changeUndoably(QStringLiteral("очистка"),
                                      [](UserData& d) { d.dohod.clear(); });
            return;
        case Step::ClearOldBalances:
            app.budget.changeUndoably(QStringLiteral("очистка"),
                                      [](UserData& d) { d.oldbal.clear(); });
            return;
        }
    }
};

} // namespace

Q_DECLARE_METATYPE(Step)

class TestUndo : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Undone, the file written is the one before the step byte for byte; redone, the one after.
    void undoAndRedoGiveBackTheExactFile_data()
    {
        QTest::addColumn<Step>("step");
        QTest::addColumn<QString>("description");
        QTest::newRow("income") << Step::Income << "добавление 12,5 и.е. к балансу";
        QTest::newRow("borrow with the old balance")
            << Step::BorrowRecorded << "заём 12,5 и.е. у сосед";
        QTest::newRow("borrow without it") << Step::BorrowUnrecorded << "заём 12,5 и.е. у сосед";
        QTest::newRow("spend") << Step::Spend << "трата 12,5 и.е. на покупку: хлеб";
        QTest::newRow("lend") << Step::Lend << "одалживание 12,5 и.е., кому: брат";
        QTest::newRow("clear income") << Step::ClearIncome << "очистка";
        QTest::newRow("clear old balances") << Step::ClearOldBalances << "очистка";
    }
    void undoAndRedoGiveBackTheExactFile()
    {
        QFETCH(Step, step);
        QFETCH(QString, description);
        UndoFixture f;
        const QByteArray before = f.fileBytes();
        f.run(step);
        const QByteArray after = f.fileBytes();
        QVERIFY(after != before);
        QVERIFY(f.app.budget.canUndo() && !f.app.budget.canRedo());
        QCOMPARE(f.app.budget.undoDescription(), description);

        f.app.budget.markSaved();
        const int refreshes = f.refreshes;
        f.app.budget.undo();
        QCOMPARE(f.fileBytes(), before);
        QVERIFY(f.app.budget.state().DataChanged);
        QCOMPARE(f.refreshes, refreshes + 1);
        QVERIFY(!f.app.budget.canUndo() && f.app.budget.canRedo());
        QCOMPARE(f.app.budget.redoDescription(), description);

        f.app.budget.markSaved();
        f.app.budget.redo();
        QCOMPARE(f.fileBytes(), after);
        QVERIFY(f.app.budget.state().DataChanged);
        QVERIFY(f.app.budget.canUndo() && !f.app.budget.canRedo());
    }

    // A push onto a full history moves its oldest entry into the archive, and the earlier
    // balances' too; undone, both leave the archive for their last slot again.
    void theEntriesAFullHistoryArchivedComeBack()
    {
        UndoFixture f;
        const QString oldestSpent = f.app.budget.data().rashod.slot(HistoryList::Size);
        const QString oldestBalance = f.app.budget.data().oldbal.slot(HistoryList::Size);
        const QStringList spentArchive = f.app.budget.data().rashod.archive();
        f.run(Step::Spend);
        QVERIFY(!f.app.budget.data().rashod.entries().contains(oldestSpent));
        QCOMPARE(f.app.budget.data().rashod.archive(), QStringList{oldestSpent} + spentArchive);
        QCOMPARE(f.app.budget.data().oldbal.archive().first(), oldestBalance);
        f.app.budget.undo();
        QCOMPARE(f.app.budget.data().rashod.slot(HistoryList::Size), oldestSpent);
        QCOMPARE(f.app.budget.data().oldbal.slot(HistoryList::Size), oldestBalance);
        QCOMPARE(f.app.budget.data().rashod.archive(), spentArchive);
    }

    // Clearing a history empties its archive with its slots; undone, both come back.
    void clearingTakesTheArchiveAndUndoBringsItBack()
    {
        UndoFixture f;
        const HistoryList income = f.app.budget.data().dohod;
        f.run(Step::ClearIncome);
        QVERIFY(f.app.budget.data().dohod.allEntries().isEmpty());
        QVERIFY(!f.fileBytes().contains("\r\nd51="));
        f.app.budget.undo();
        QVERIFY(f.app.budget.data().dohod == income);
        QVERIFY(f.fileBytes().contains("\r\nd51=1\t01.01.2000\r\nd52=2\t31.12.1999\r\n"));
    }

    // Steps go back last first, as far as the last twenty; then nothing is left to undo.
    void theLastTwentyStepsGoBackLastFirst()
    {
        UndoFixture f;
        QList<QByteArray> files{f.fileBytes()};
        for (int i = 1; i <= 25; ++i) {
            f.run(Step::Income, QString::number(i));
            files.append(f.fileBytes());
        }
        for (int i = 25; i > 5; --i) {
            QCOMPARE(f.app.budget.undoDescription(),
                     QStringLiteral("добавление %1 и.е. к балансу").arg(i));
            f.app.budget.undo();
            QCOMPARE(f.fileBytes(), files.at(i - 1));
        }
        QVERIFY(!f.app.budget.canUndo());
        f.app.budget.undo();
        QCOMPARE(f.fileBytes(), files.at(5));
    }

    // A new step after an undo forgets what was undone; the steps before it stay.
    void aNewStepForgetsWhatWasUndone()
    {
        UndoFixture f;
        f.run(Step::Income);
        const QByteArray afterIncome = f.fileBytes();
        f.run(Step::Spend);
        f.app.budget.undo();
        QVERIFY(f.app.budget.canRedo());
        f.run(Step::Lend);
        QVERIFY(!f.app.budget.canRedo());
        f.app.budget.undo();
        QCOMPARE(f.fileBytes(), afterIncome);
        f.app.budget.redo();
        QCOMPARE(f.app.budget.data().oldodol.slot(1).left(4), QStringLiteral("12,5"));
    }

    // The name, the unit, the phone book and the notes are no part of a step: changed after it,
    // they stay when it is undone.
    void undoLeavesWhatNoStepChangedAlone()
    {
        UndoFixture f;
        f.run(Step::Income);
        f.app.budget.setOwnerName(QStringLiteral("Новое имя"));
        f.app.budget.storeNotes(QStringLiteral("Новая заметка"));
        HistoryList phones;
        phones.setSlot(1, QStringLiteral("Врач\t03"));
        f.app.budget.storePhones(phones);
        f.app.budget.undo();
        QCOMPARE(f.app.budget.data().name, QStringLiteral("Новое имя"));
        QCOMPARE(f.app.budget.data().notes, QStringLiteral("Новая заметка"));
        QCOMPARE(f.app.budget.data().phones.slot(1), QStringLiteral("Врач\t03"));
    }

    // Another file's record forgets the steps of the last one, both ways.
    void anotherFileForgetsTheSteps()
    {
        UndoFixture f;
        f.run(Step::Income);
        f.run(Step::Spend);
        f.app.budget.undo();
        f.app.budget.replaceRecord(f.app.budget.data());
        QVERIFY(!f.app.budget.canUndo() && !f.app.budget.canRedo());
    }
};

KVORA_TEST_MAIN(TestUndo)
#include "TestUndo.moc"
