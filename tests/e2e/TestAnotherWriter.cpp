/*
 * Checks what the program does when another program rewrites the budget file it has open. In the
 * first test, leaving with unsaved changes asks before writing over the other program's save, and
 * the answer decides whether the program leaves. In the second test, the file's stamp is taken
 * only after the home page is drawn, yet a write made before that is still noticed. Each case
 * starts a fresh ProgramFixture over a plain budget, and queued FakeDialogs answers are used up in
 * the order the questions come.
 */
#include "ChildControl.h"
#include "ProgramFixture.h"
#include "RecordFiles.h"
#include "TestMain.h"
#include "storage/FileStamp.h"

#include <QAction>
#include <QProcess>

using namespace kvora;
using namespace kvora::test;

namespace {

const QString SaveQuestion =
    QStringLiteral("Ваши данные изменились и не были сохранены. Сохранить сейчас?\r\n\r\n"
                   "Если не сохранить сейчас, все изменения в файле могут быть потеряны.");
const QString ChangedQuestion =
    QStringLiteral("Файл budget.kv6 был изменён другой программой после того, как Kvora его "
                   "открыла. Записать ваши данные поверх него?");
const QString LeaveQuestion = QStringLiteral("Вы уверены, что хотите выйти из Kvora?");

} // namespace

// Another program, as a sync client does, rewrites the budget the program has open; leaving
// with unsaved changes asks before writing over it.
class TestAnotherWriter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void leavingAsksBeforeWritingOverAnotherProgramsSave_data()
    {
        QTest::addColumn<bool>("overwrite");
        QTest::newRow("Да writes ours and leaves") << true;
        QTest::newRow("Нет keeps theirs and stays") << false;
    }
    void leavingAsksBeforeWritingOverAnotherProgramsSave()
    {
        QFETCH(bool, overwrite);
        ProgramFixture f;
        const QString file = f.path(QStringLiteral("budget.kv6"));
        const QString theirs = f.path(QStringLiteral("theirs.kv6"));
        // Our file holds balance 10 and theirs holds 99. Spending 3 leaves 7 in memory, which is
        // what the "bal=7" checks look for.
        QVERIFY(WriteBytes(file, PlainBudgetBytes(10)) && WriteBytes(theirs, PlainBudgetBytes(99)));
        QVERIFY(f.start({file}));
        f.spend(QStringLiteral("3"), QStringLiteral("хлеб"));
        // cp replaces the open file's bytes from outside the program, as another writer would.
        QCOMPARE(QProcess::execute(QStringLiteral("cp"), {theirs, file}), 0);

        f.dialogs.clearShown();
        // Answers in order: Yes to saving, then the overwrite choice, and with overwrite a third
        // Yes to leaving.
        f.dialogs.answerYes();
        overwrite ? f.dialogs.answerYes() : f.dialogs.answerNo();
        if (overwrite)
            f.dialogs.answerYes();
        f.home().close();
        QCOMPARE(f.dialogs.texts(),
                 overwrite ? QStringList({SaveQuestion, ChangedQuestion, LeaveQuestion})
                           : QStringList({SaveQuestion, ChangedQuestion}));
        // The overwrite question defaults to No, so a plain Enter keeps the other program's file.
        QCOMPARE(f.dialogs.shown().at(1).defaultButton, QString("No"));
        QCOMPARE(f.quits, overwrite ? 1 : 0);
        if (overwrite) {
            QVERIFY(ReadBytes(file).contains("\r\nbal=7\r\n"));
            return;
        }
        QVERIFY(f.home().isVisible());
        // Their file stays byte for byte, and our changes are still marked unsaved.
        QCOMPARE(ReadBytes(file), PlainBudgetBytes(99));
        QVERIFY(f.program->context().budget.state().DataChanged);
        // The data the user kept is still saved elsewhere.
        const QString mine = f.path(QStringLiteral("mine.kv6"));
        // Gives the file name that Save As asks for.
        f.dialogs.answerText(mine);
        child<QAction>(&f.home(), "mnuItemSaveAs")->trigger();
        QVERIFY(ReadBytes(mine).contains("\r\nbal=7\r\n"));
    }

    // The file named on the command line is read once before its home page is drawn; its stamp,
    // which reads the whole file again, is taken after. A write in between is still noticed.
    void theStampOfTheCommandLinesFileWaitsForTheHomePage_data()
    {
        QTest::addColumn<bool>("writtenMeanwhile");
        QTest::newRow("untouched") << false;
        QTest::newRow("written before the home page is drawn") << true;
    }
    void theStampOfTheCommandLinesFileWaitsForTheHomePage()
    {
        QFETCH(bool, writtenMeanwhile);
        ProgramFixture f;
        const QString file = f.path(QStringLiteral("budget.kv6"));
        QVERIFY(WriteBytes(file, PlainBudgetBytes(10)));
        QVERIFY(f.start({file}));
        QVERIFY2(!f.program->context().budget.state().CurrentFileStamp,
                 "nothing proportional to the file but its one read comes before the first paint");
        if (writtenMeanwhile)
            QVERIFY(WriteBytes(file, PlainBudgetBytes(1234.5)));

        QVERIFY(QTest::qWaitForWindowExposed(&f.home()));
        // Lets the event loop run until the deferred stamp has been taken.
        QTRY_VERIFY(f.program->context().budget.state().CurrentFileStamp);
        const FileStamp stamp = *f.program->context().budget.state().CurrentFileStamp;
        if (!writtenMeanwhile) {
            QCOMPARE(stamp, *StampOf(file));
            return;
        }
        // The stamp taken later must not match the file as it now stands, so the rewrite still
        // counts as another program's.
        QVERIFY(StampOf(file) != std::optional<FileStamp>(stamp));
    }
};

KVORA_TEST_MAIN(TestAnotherWriter)
#include "TestAnotherWriter.moc"
