#include "SilentDialogs.h"
#include "StorageFixture.h"
#include "TestMain.h"
#include "storage/Backups.h"
#include "storage/FileStamp.h"
#include "storage/OriginalCipher.h"
#include "storage/Saving.h"
#include "storage/SealedFile.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QThread>
#include <csignal>

using namespace kvora;
using kvora::test::EntriesOf;
using kvora::test::ReadBytes;
using kvora::test::RightsOf;
using kvora::test::SaverVersion;
using kvora::test::StorageFixture;

namespace {

const QString DataFileName = QStringLiteral("budget.kv6");

// What the kills left, counted over a run.
struct Tally
{
    int kills = 0;
    int versions[2] = {0, 0}; // the version on disk after a kill
    int damaged = 0;          // neither version, whole
    int plainLeftovers = 0;   // a file holding a protected budget's plain text
    int strays = 0;           // a file that is neither the data file nor a temporary of it
    int readableTemporaries = 0;
    int temporaries = 0; // left by a kill, for the next save to remove

    QString summary() const
    {
        return QStringLiteral("%1 kills: version 0 on disk %2 times, version 1 %3 times; "
                              "%4 damaged, %5 plain leftovers, %6 stray files, %7 temporaries "
                              "readable by others, %8 temporaries left for the next save")
            .arg(kills)
            .arg(versions[0])
            .arg(versions[1])
            .arg(damaged)
            .arg(plainLeftovers)
            .arg(strays)
            .arg(readableTemporaries)
            .arg(temporaries);
    }
};

bool isTemporaryOfDataFile(const QString& name)
{
    static const QRegularExpression pattern(QRegularExpression::anchoredPattern(
        QStringLiteral("\\.") + QRegularExpression::escape(DataFileName) +
        QStringLiteral("\\.kvora-[A-Za-z0-9]{6}")));
    return pattern.match(name).hasMatch();
}

// How strongly a file is protected, weakest first.
enum class Strength
{
    Plain,
    Original,
    Sealed,
};

Strength strengthOf(const QByteArray& bytes)
{
    if (bytes.startsWith("type="))
        return Strength::Plain;
    return IsSealed(bytes) ? Strength::Sealed : Strength::Original;
}

Strength strengthOf(const QString& password, CipherFormat format)
{
    if (password.isEmpty())
        return Strength::Plain;
    return format == CipherFormat::Sealed ? Strength::Sealed : Strength::Original;
}

// The text of a data file or copy: a plain one as it is, a protected one opened with password;
// empty when it does not open.
QByteArray textOf(const QString& path, const QString& password)
{
    const QByteArray bytes = ReadBytes(path);
    if (strengthOf(bytes) == Strength::Plain)
        return bytes;
    return OpenWithPassword(path, password).value_or(QByteArray());
}

// A budget of the saver's version 0, kept plain until now with backups on, so that it has copies;
// the saver then saves version 1 under the row's protection.
struct KilledSave : StorageFixture
{
    QString budget = path(DataFileName);
    QString copies = BackupFolderPath(app.budget.state());

    KilledSave()
    {
        app.budget.setCurrentFile(budget);
        app.budget.setBackupEnabled(true);
        app.budget.replaceRecord(SaverVersion(0));
        for (int save = 0; save < 3; ++save) {
            app.now = [save] { return QDateTime(QDate(2024, 3, 15), QTime(9, save)); };
            app.budget.setCurrentFileStamp(StampOf(budget));
            if (!SaveBudget(app, nullptr).saved)
                qFatal("the fixture's budget was not saved");
        }
        app.now = [] { return QDateTime(QDate(2024, 3, 15), QTime(10, 0)); };
    }

    // Runs the saver's whole save of version 1, killed at the start of step (never when 0); the
    // number of steps it took when it was not killed.
    int runSaver(int step, const QString& password, CipherFormat format)
    {
        QProcess saver;
        saver.start(QStringLiteral(KVORA_SAVER),
                    {"--whole", QString::number(step), "1", budget, password,
                     format == CipherFormat::Sealed ? "sealed" : "original"});
        if (!saver.waitForFinished(30000))
            return -1;
        const QByteArray out = saver.readAllStandardOutput();
        if (step > 0 && saver.exitStatus() == QProcess::CrashExit)
            return 0;
        if (saver.exitCode() != 0 || !out.startsWith("steps "))
            qWarning("saver: %s", saver.readAllStandardError().constData());
        return out.mid(6).trimmed().toInt();
    }

    // The hidden files in the budget's folder and in the backup folder.
    QStringList hiddenFiles() const
    {
        QStringList hidden = entries().filter(QRegularExpression("^\\."));
        for (const QString& name : EntriesOf(copies))
            if (name.startsWith('.'))
                hidden << name;
        return hidden;
    }
};

} // namespace

// A save killed with SIGKILL at any moment leaves the data file byte for byte as one of the
// two versions the saver writes in turn, never a plain copy of a protected budget, and no
// temporary that others may read. KVORA_CRASH_KILLS sets the number of kills for each kind of
// file (100 by default).
class TestCrashDuringSave : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void killedSaveLeavesOneWholeVersion_data()
    {
        QTest::addColumn<QString>("password");
        QTest::newRow("plain") << "";
        QTest::newRow("protected") << "ключ";
    }
    void killedSaveLeavesOneWholeVersion()
    {
        QFETCH(QString, password);
        const bool crypted = !password.isEmpty();
        StorageFixture f;
        const QString path = f.path(DataFileName);
        f.app.budget.setCurrentFile(path);
        f.app.budget.setProtection(password, CipherFormat::Original);
        f.app.budget.replaceRecord(SaverVersion(0));
        SaveDataFile(f.app);
        QVERIFY(f.dialogs.shown().isEmpty());
        // The file is its owner's alone, so a temporary that others may read is a fault.
        QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        const QByteArray versions[2] = {DataFileBytes(SaverVersion(0), password, crypted),
                                        DataFileBytes(SaverVersion(1), password, crypted)};

        const int kills = qEnvironmentVariableIsSet("KVORA_CRASH_KILLS")
                              ? qEnvironmentVariableIntValue("KVORA_CRASH_KILLS")
                              : 100;
        Tally tally;
        QElapsedTimer clock;
        clock.start();
        for (int kill = 0; kill < kills; ++kill) {
            QProcess saver;
            saver.start(QStringLiteral(KVORA_SAVER), {path, password});
            QVERIFY2(saver.waitForReadyRead(10000), qPrintable(saver.errorString()));
            // The saver saves without pause, so any moment falls inside a save.
            QThread::usleep(QRandomGenerator::global()->bounded(20000));
            ::kill(pid_t(saver.processId()), SIGKILL);
            QVERIFY(saver.waitForFinished(10000));
            QVERIFY2(saver.exitStatus() == QProcess::CrashExit,
                     saver.readAllStandardError().constData());
            ++tally.kills;

            QByteArray onDisk = ReadBytes(path);
            if (crypted) {
                test::SilentDialogs quiet;
                onDisk = DecryptFile(quiet, path, password).value_or(QByteArray());
            }
            if (onDisk == versions[0])
                ++tally.versions[0];
            else if (onDisk == versions[1])
                ++tally.versions[1];
            else
                ++tally.damaged;
            QCOMPARE(RightsOf(path), 0600);

            for (const QString& entry : f.entries()) {
                const QString file = f.path(entry);
                if (crypted && ReadBytes(file).contains("type=Kvora60cr"))
                    ++tally.plainLeftovers;
                if (entry == DataFileName)
                    continue;
                if (!isTemporaryOfDataFile(entry)) {
                    ++tally.strays;
                    continue;
                }
                ++tally.temporaries;
                if ((RightsOf(file) & 077) != 0)
                    ++tally.readableTemporaries;
            }
        }
        qInfo("%s: %s in %lld ms", QTest::currentDataTag(), qPrintable(tally.summary()),
              clock.elapsed());
        QCOMPARE(tally.damaged, 0);
        QCOMPARE(tally.plainLeftovers, 0);
        QCOMPARE(tally.strays, 0);
        QCOMPARE(tally.readableTemporaries, 0);

        // The next save clears what the kills left.
        SaveDataFile(f.app);
        QVERIFY(f.dialogs.shown().isEmpty());
        QCOMPARE(f.entries(), QStringList{DataFileName});
    }

    // A whole save, its backup copy and the copies brought up to the budget's protection included,
    // killed at the start of each of its disk steps in turn: the budget is one whole version and
    // no copy is weaker than it, and after the next save no hidden file is left in either folder
    // and every copy opens with the password, as strongly protected as the budget.
    void saveKilledAtAnyStepLeavesNothingHiddenOrWeaker_data()
    {
        test::addProtectionRows(QStringLiteral("ключ"));
    }
    void saveKilledAtAnyStepLeavesNothingHiddenOrWeaker()
    {
        QFETCH(QString, password);
        QFETCH(CipherFormat, format);
        const bool crypted = !password.isEmpty();
        const Strength strength = strengthOf(password, format);
        const QByteArray versions[2] = {DataFileBytes(SaverVersion(0), QString(), false),
                                        DataFileBytes(SaverVersion(1), password, crypted)};
        const int steps = KilledSave().runSaver(0, password, format);
        QVERIFY(steps > 0);
        for (int step = 1; step <= steps; ++step) {
            const QByteArray at =
                "killed at step " + QByteArray::number(step) + " of " + QByteArray::number(steps);
            KilledSave f;
            QCOMPARE(f.runSaver(step, password, format), 0);
            const QByteArray onDisk = textOf(f.budget, password);
            QVERIFY2(onDisk == versions[0] || onDisk == versions[1], at);
            // Never a moment with a budget beside a copy that gives its text away.
            const Strength budgetNow = strengthOf(ReadBytes(f.budget));
            for (const QString& name : EntriesOf(f.copies))
                QVERIFY2(strengthOf(ReadBytes(f.copies + name)) >= budgetNow,
                         at + ": " + qPrintable(name) + " is weaker than the budget");

            f.app.budget.setProtection(password, format);
            f.app.budget.setCurrentFileStamp(StampOf(f.budget));
            const SaveReport next = SaveBudget(f.app, nullptr);
            QVERIFY2(next.saved && next.notes.isEmpty(), at + qPrintable(next.notes.join(' ')));
            QVERIFY2(f.hiddenFiles().isEmpty(), at + ": " + qPrintable(f.hiddenFiles().join(' ')));
            QCOMPARE(strengthOf(ReadBytes(f.budget)), strength);
            for (const QString& name : EntriesOf(f.copies)) {
                const QString copy = f.copies + name;
                QVERIFY2(strengthOf(ReadBytes(copy)) >= strength, at + ": " + qPrintable(name));
                QVERIFY2(IsBudgetText(textOf(copy, password),
                                      crypted ? TypeTagCrypted : TypeTagPlain, password),
                         at + ": " + qPrintable(name));
            }
        }
    }
};

KVORA_TEST_MAIN(TestCrashDuringSave)
#include "TestCrashDuringSave.moc"
