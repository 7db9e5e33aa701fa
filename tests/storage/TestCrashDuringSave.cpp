#include "SilentDialogs.h"
#include "StorageFixture.h"
#include "TestMain.h"
#include "storage/OriginalCipher.h"
#include "storage/Saving.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QThread>
#include <csignal>

using namespace kvora;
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
};

KVORA_TEST_MAIN(TestCrashDuringSave)
#include "TestCrashDuringSave.moc"
