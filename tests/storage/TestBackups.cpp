#include "StorageFixture.h"
#include "TestMain.h"
#include "storage/Backups.h"
#include "storage/OriginalCipher.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <sys/stat.h>

using namespace kvora;
using namespace kvora::test;

namespace {

const QDateTime Moment(QDate(2024, 3, 15), QTime(9, 30, 5));

struct BackupFixture : StorageFixture
{
    QString budget = path(QStringLiteral("budget.kv6"));
    QString folder = BackupFolderPath(app.budget.state());

    BackupFixture()
    {
        app.budget.setBackupEnabled(true);
        app.budget.setCurrentFile(budget);
    }

    // Backs up, expecting success.
    void backUp(const QDateTime& now)
    {
        QString error;
        QVERIFY2(BackUpBeforeSave(app.budget.state(), now, error), qPrintable(error));
    }
    QStringList copies() const { return EntriesOf(folder); }
};

QByteArray plainBudget(const QString& balance, const QString& owner = QStringLiteral("Анна"))
{
    return DataFileBytes(
        [&] {
            UserData data;
            data.name = owner;
            data.bal = balance.toDouble();
            return data;
        }(),
        QString(), false);
}

} // namespace

class TestBackups : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The copy is the file as it stands, byte for byte, named after the file and the moment, and
    // for its owner alone.
    void theCopyIsTheFileAsItStood()
    {
        BackupFixture f;
        const QByteArray bytes = plainBudget(QStringLiteral("1500.5"));
        QVERIFY(WriteBytes(f.budget, bytes));
        f.backUp(Moment);
        QCOMPARE(f.copies().size(), 1);
        const QString name = f.copies().first();
        QVERIFY2(QRegularExpression("^budget 2024-03-15 09-30-05 #1 [0-9a-f]{12}\\.kv6$")
                     .match(name)
                     .hasMatch(),
                 qPrintable(name));
        const QString copy = f.folder + name;
        QCOMPARE(ReadBytes(copy), bytes);
        const QFileDevice::Permissions rights = QFileInfo(copy).permissions();
        QVERIFY(rights.testFlags(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        QVERIFY(!(rights & (QFileDevice::ReadGroup | QFileDevice::ReadOther)));
        QCOMPARE(ReadBytes(f.budget), bytes);
    }

    // No copy, and no folder, with backups off, without a file, or of a new budget's empty line.
    void nothingToKeepMakesNoCopy_data()
    {
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QByteArray>("content"); // null: no file
        QTest::newRow("backups off") << false << plainBudget("1");
        QTest::newRow("no file yet") << true << QByteArray();
        QTest::newRow("new budget") << true << QByteArray("\r\n");
    }
    void nothingToKeepMakesNoCopy()
    {
        QFETCH(bool, enabled);
        QFETCH(QByteArray, content);
        BackupFixture f;
        f.app.budget.setBackupEnabled(enabled);
        if (!content.isNull())
            QVERIFY(WriteBytes(f.budget, content));
        f.backUp(Moment);
        QVERIFY(!QFileInfo::exists(f.folder));
    }

    // Two saves within one second keep two copies; the later one is listed first.
    void copiesOfOneSecondEachKeepTheirOwn()
    {
        BackupFixture f;
        QVERIFY(WriteBytes(f.budget, plainBudget("1")));
        f.backUp(Moment);
        QVERIFY(WriteBytes(f.budget, plainBudget("2")));
        f.backUp(Moment.addMSecs(400));
        QCOMPARE(f.copies().size(), 2);
        const QList<BackupCopy> listed = BackupsOf(f.app.budget.state(), f.budget);
        QCOMPARE(listed.size(), 2);
        QCOMPARE(listed.at(0).place, 2);
        QCOMPARE(*SummaryOf(listed.at(0)).balance, QStringLiteral("2"));
        QCOMPARE(*SummaryOf(listed.at(1)).balance, QStringLiteral("1"));
    }

    // The ten newest copies of a file stay, newest first; another file's copies are left alone.
    void theTenNewestCopiesStay()
    {
        BackupFixture f;
        QVERIFY(WriteBytes(f.path("budget 2.kv6"), plainBudget("7")));
        f.app.budget.setCurrentFile(f.path("budget 2.kv6"));
        f.backUp(Moment);
        f.app.budget.setCurrentFile(f.budget);
        QVERIFY(WriteBytes(f.budget, plainBudget("1")));
        for (int i = 0; i < 12; ++i)
            f.backUp(Moment.addSecs(60 * i));
        const QList<BackupCopy> kept = BackupsOf(f.app.budget.state(), f.budget);
        QCOMPARE(kept.size(), BackupsKept);
        QCOMPARE(kept.first().made, Moment.addSecs(60 * 11));
        QCOMPARE(kept.last().made, Moment.addSecs(60 * 2));
        QCOMPARE(f.copies().size(), BackupsKept + 1);
        QCOMPARE(BackupsOf(f.app.budget.state(), f.path("budget 2.kv6")).size(), 1);
    }

    // Budgets of one name in two folders keep their own copies: the work budget's saves rotate
    // none of the home budget's away, and each lists only its own, with the owner in it.
    void sameNamedBudgetsKeepTheirOwnCopies()
    {
        BackupFixture f;
        QVERIFY(QDir(f.dir.path()).mkdir(QStringLiteral("Дом")) &&
                QDir(f.dir.path()).mkdir(QStringLiteral("Работа")));
        const QString home = f.path(QStringLiteral("Дом/Бюджет.kv6"));
        const QString work = f.path(QStringLiteral("Работа/Бюджет.kv6"));
        QVERIFY(WriteBytes(home, plainBudget("1", QStringLiteral("Семья"))));
        QVERIFY(WriteBytes(work, plainBudget("2", QStringLiteral("Фирма"))));
        // A copy of an older version says nothing of whose it is: neither list takes it, and
        // no rotation removes it.
        QVERIFY(QDir().mkpath(f.folder));
        const QString older = f.folder + QStringLiteral("Бюджет 2024-03-01 10-00-00.kv6");
        QVERIFY(WriteBytes(older, plainBudget("3")));
        f.app.budget.setCurrentFile(home);
        for (int i = 0; i < BackupsKept; ++i)
            f.backUp(Moment.addSecs(i));
        f.app.budget.setCurrentFile(work);
        for (int i = 0; i < BackupsKept + 2; ++i)
            f.backUp(Moment.addSecs(i));

        const QList<BackupCopy> homeCopies = BackupsOf(f.app.budget.state(), home);
        QCOMPARE(homeCopies.size(), BackupsKept);
        for (const BackupCopy& copy : homeCopies)
            QCOMPARE(SummaryOf(copy).owner, QStringLiteral("Семья"));
        const QList<BackupCopy> workCopies = BackupsOf(f.app.budget.state(), work);
        QCOMPARE(workCopies.size(), BackupsKept);
        QCOMPARE(SummaryOf(workCopies.first()).owner, QStringLiteral("Фирма"));
        QCOMPARE(*SummaryOf(workCopies.first()).balance, QStringLiteral("2"));
        QCOMPARE(f.copies().size(), 2 * BackupsKept + 1);
        QVERIFY(QFileInfo::exists(older));
    }

    // The copies are ordered as they were made, whatever the clock says: with the clock set
    // back, the new copy stays and the oldest one made goes.
    void aClockSetBackNeverRemovesTheNewCopy()
    {
        BackupFixture f;
        for (int i = 0; i < BackupsKept; ++i) {
            QVERIFY(WriteBytes(f.budget, plainBudget(QString::number(i))));
            f.backUp(Moment.addSecs(60 * i));
        }
        QVERIFY(WriteBytes(f.budget, plainBudget("99")));
        f.backUp(Moment.addYears(-1));
        const QList<BackupCopy> kept = BackupsOf(f.app.budget.state(), f.budget);
        QCOMPARE(kept.size(), BackupsKept);
        QCOMPARE(kept.first().made, Moment.addYears(-1));
        QCOMPARE(*SummaryOf(kept.first()).balance, QStringLiteral("99"));
        QCOMPARE(*SummaryOf(kept.last()).balance, QStringLiteral("1"));
    }

    // A protected file's copy stays enciphered, and its list shows no balance.
    void aProtectedCopyStaysEnciphered()
    {
        BackupFixture f;
        QVERIFY(
            EncryptFile(f.dialogs, DataFileBytes(UserData(), "тайна", true), f.budget, "тайна"));
        const QByteArray enciphered = ReadBytes(f.budget);
        f.backUp(Moment);
        const QList<BackupCopy> listed = BackupsOf(f.app.budget.state(), f.budget);
        QCOMPARE(listed.size(), 1);
        QCOMPARE(ReadBytes(listed.first().path), enciphered);
        const BackupSummary summary = SummaryOf(listed.first());
        QVERIFY(summary.protectedFile);
        QVERIFY(!summary.balance);
        QVERIFY(IsProtectedDataFile(listed.first().path));
    }

    // The folder of copies is its owner's alone, also one an older version made open to all.
    void theFolderIsItsOwnersAlone_data()
    {
        QTest::addColumn<int>("before"); // the rights of the folder before; -1 for none
        QTest::newRow("new folder") << -1;
        QTest::newRow("folder open to all") << 0755;
    }
    void theFolderIsItsOwnersAlone()
    {
        QFETCH(int, before);
        BackupFixture f;
        if (before >= 0) {
            QVERIFY(QDir().mkdir(f.folder));
            QCOMPARE(::chmod(QFile::encodeName(f.folder).constData(), mode_t(before)), 0);
        }
        QVERIFY(WriteBytes(f.budget, plainBudget("1")));
        f.backUp(Moment);
        QCOMPARE(f.copies().size(), 1);
        QCOMPARE(RightsOf(f.folder.chopped(1)), 0700);
    }

    // A backup folder that cannot be made gives the reason, and the file stays as it was.
    void aFolderThatCannotBeMadeGivesTheReason()
    {
        BackupFixture f;
        QVERIFY(WriteBytes(f.budget, plainBudget("1")));
        QVERIFY(WriteBytes(f.path(QStringLiteral("Резервные копии")), "not a folder"));
        QString error;
        QVERIFY(!BackUpBeforeSave(f.app.budget.state(), Moment, error));
        QVERIFY(error.contains(QStringLiteral("Резервные копии")));
        QCOMPARE(ReadBytes(f.budget), plainBudget("1"));
    }
};

KVORA_TEST_MAIN(TestBackups)
#include "TestBackups.moc"
