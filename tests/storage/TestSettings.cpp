/*
 * Tests the settings file kvorase.ini in the program folder. WriteSettings lays out a [general]
 * section with Last and backup, byte for byte, and ReadSettings reads it back into a Budget. The
 * slots check the exact bytes written and how odd values are read. They also check that a failed
 * write is reported while the old file is kept. Two Budget copies sharing one file merge their
 * sealed-budget lists on each write, both one after another and from two threads at once. Each
 * slot uses a fresh StorageFixture for its folder, Budget and recording dialogs.
 */
#include "SilentDialogs.h"
#include "StorageFixture.h"
#include "TestMain.h"
#include "core/AppState.h"
#include "storage/Settings.h"

#include <thread>

using namespace kvora;
using kvora::test::ReadBytes;
using kvora::test::StorageFixture;
using kvora::test::WriteBytes;

class TestSettings : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The file is a [general] header, Last and backup lines each ended by CR LF, and one closing
    // empty line. The non-ASCII name in Last appears as the literal bytes given here.
    void settingsFileHasItsExactBytes_data()
    {
        QTest::addColumn<QString>("last");
        QTest::addColumn<bool>("backup");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("first start")
            << "/home/anna/Kvora Files/Бюджет.kv6" << false
            << QByteArray("[general]\r\nLast=/home/anna/Kvora Files/\xC1\xFE\xE4\xE6\xE5\xF2.kv6"
                          "\r\nbackup=0\r\n\r\n");
        QTest::newRow("backup on")
            << "a.kv6" << true << QByteArray("[general]\r\nLast=a.kv6\r\nbackup=1\r\n\r\n");
        QTest::newRow("no last file")
            << "" << false << QByteArray("[general]\r\nLast=\r\nbackup=0\r\n\r\n");
    }
    void settingsFileHasItsExactBytes()
    {
        QFETCH(QString, last);
        QFETCH(bool, backup);
        QFETCH(QByteArray, bytes);
        StorageFixture f;
        f.app.budget.setLastFile(last);
        f.app.budget.setBackupEnabled(backup);
        WriteSettings(f.app.budget, f.dialogs);
        QCOMPARE(ReadBytes(f.app.budget.state().settingsFilePath()), bytes);
        QVERIFY(f.dialogs.shown().isEmpty());
        // One write turns the busy state on once and off once.
        QCOMPARE(f.dialogs.busyChanges(), (QList<bool>{true, false}));
        // Only the settings file is left in the folder, with no temporary file beside it.
        QCOMPARE(f.entries(), QStringList{"kvorase.ini"});
    }

    // backup reads as on only for the exact value "1": "yes", "2", "1 " with a blank, an empty
    // value or a missing key all read as off. Headers and keys match in any case, and keys above
    // the [general] header do not count.
    void readingAndRewritingTheSettings_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("last");
        QTest::addColumn<QByteArray>("backupLine");
        QTest::newRow("backup=1 is kept")
            << QByteArray("[general]\r\nLast=a.kv6\r\nbackup=1\r\n\r\n") << "a.kv6"
            << QByteArray("backup=1");
        QTest::newRow("a word is turned off")
            << QByteArray("[general]\r\nLast=a.kv6\r\nbackup=yes\r\n") << "a.kv6"
            << QByteArray("backup=0");
        QTest::newRow("another digit is turned off")
            << QByteArray("[general]\r\nbackup=2\r\n") << "" << QByteArray("backup=0");
        QTest::newRow("1 with a blank is turned off")
            << QByteArray("[general]\r\nbackup=1 \r\n") << "" << QByteArray("backup=0");
        QTest::newRow("empty value is turned off")
            << QByteArray("[general]\r\nbackup=\r\n") << "" << QByteArray("backup=0");
        QTest::newRow("missing key is turned off")
            << QByteArray("[general]\r\nLast=a.kv6\r\n") << "a.kv6" << QByteArray("backup=0");
        QTest::newRow("capital header and keys")
            << QByteArray("[GENERAL]\r\nLAST=\xC1.kv6\r\nBACKUP=1\r\n") << "Б.kv6"
            << QByteArray("backup=1");
        QTest::newRow("keys outside their section")
            << QByteArray("Last=a.kv6\r\nbackup=1\r\n[general]\r\n") << ""
            << QByteArray("backup=0");
        QTest::newRow("empty last file")
            << QByteArray("[general]\r\nLast=\r\nbackup=1\r\n") << "" << QByteArray("backup=1");
    }
    void readingAndRewritingTheSettings()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, last);
        QFETCH(QByteArray, backupLine);
        StorageFixture f;
        QVERIFY(WriteBytes(f.app.budget.state().settingsFilePath(), file));
        // Each row is read, checked, then rewritten. The rewrite normalizes the backup line to
        // "backup=0" or "backup=1" and writes Last through EncodeText.
        ReadSettings(f.app.budget);
        QCOMPARE(f.app.budget.state().LastFile, last);
        QCOMPARE(f.app.budget.state().BackupEnabled, backupLine == "backup=1");
        WriteSettings(f.app.budget, f.dialogs);
        QCOMPARE(ReadBytes(f.app.budget.state().settingsFilePath()),
                 QByteArray("[general]\r\nLast=") + EncodeText(last) + "\r\n" + backupLine +
                     "\r\n\r\n");
    }

    void missingSettingsFileLeavesTheDefaults()
    {
        StorageFixture f;
        // BackupEnabled is set first so the test can show that ReadSettings with no file resets it
        // to off.
        f.app.budget.setBackupEnabled(true);
        ReadSettings(f.app.budget);
        QVERIFY(f.app.budget.state().LastFile.isEmpty());
        QVERIFY(!f.app.budget.state().BackupEnabled);
        // An empty path gives an empty value from ReadIniValue.
        QVERIFY(ReadIniValue(QString(), "general", "Last").isEmpty());
        QVERIFY(f.dialogs.shown().isEmpty());
    }

    // Three ways to make the write fail: a folder where the file should be, a program folder path
    // that runs through a plain file, and a folder without write permission.
    void failedWriteIsReportedAndKeepsTheOldFile_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::newRow("settings path is a folder") << "folder";
        QTest::newRow("program folder is a file") << "file";
        QTest::newRow("read-only program folder") << "read-only";
    }
    void failedWriteIsReportedAndKeepsTheOldFile()
    {
        QFETCH(QString, fault);
        // Permission bits do not stop root, so the read-only case is skipped there.
        if (fault == "read-only" && kvora::test::IsRoot())
            QSKIP("a read-only folder is still writable for root");
        StorageFixture f;
        f.app.budget.setLastFile("new.kv6");
        const QByteArray old = "[general]\r\nLast=old.kv6\r\nbackup=1\r\n\r\n";
        QVERIFY(WriteBytes(f.app.budget.state().settingsFilePath(), old));
        if (fault == "folder") {
            QVERIFY(QFile::remove(f.app.budget.state().settingsFilePath()));
            // The old file is removed and a folder of the same name takes its place.
            QVERIFY(QDir(f.dir.path()).mkdir("kvorase.ini"));
        } else if (fault == "file") {
            QVERIFY(WriteBytes(f.path("plain"), "a file, not a folder"));
            // The program folder now points inside a regular file, so nothing can be created
            // beneath it.
            f.app.budget.setAppDir(f.path("plain") + "/");
        } else {
            // Owner read and execute but no write: files in the folder can be read but not
            // created.
            QVERIFY(QFile::setPermissions(f.dir.path(),
                                          QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        }

        WriteSettings(f.app.budget, f.dialogs);
        // Write permission comes back right after the attempt, before the checks read the folder.
        QFile::setPermissions(f.dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                QFileDevice::ExeOwner);

        // The message must start with this fixed text around the path and carry some further
        // detail after it, hence the size check.
        const QString expected =
            "Ошибка при записи файла:" + f.app.budget.state().settingsFilePath() +
            ". Возможно, имя неверное или текст слишком большой.\r\n\r\n";
        QCOMPARE(f.dialogs.shown().size(), 1);
        QVERIFY2(f.dialogs.last().text.startsWith(expected) &&
                     f.dialogs.last().text.size() > expected.size(),
                 qPrintable(f.dialogs.last().text));
        QCOMPARE(f.dialogs.last().icon, MsgIcon::Exclamation);
        QCOMPARE(f.dialogs.last().title, QString("Запись файла"));
        QCOMPARE(f.dialogs.busyChanges(), (QList<bool>{true, false}));
        // In the folder case the old file was removed on purpose, so only the other two cases
        // check that the old bytes survived.
        if (fault != "folder")
            QCOMPARE(ReadBytes(f.path("kvorase.ini")), old);
    }

    // Two copies of the program share one settings file, as on a home folder two machines share:
    // each write merges what the other wrote meanwhile, so neither loses the other's record of a
    // sealed budget; what a copy forgets by its own choice stays forgotten, and keys and sections
    // the program does not know stay as they were.
    void twoCopiesKeepEachOthersSealedBudgets()
    {
        StorageFixture f;
        const QString file = f.app.budget.state().settingsFilePath();
        QVERIFY(WriteBytes(file, "[general]\r\nLast=a.kv6\r\nbackup=1\r\nsealed=m0\r\n"
                                 "theme=dark\r\n\r\n[other]\r\nx=1\r\n\r\n"));
        Budget first;
        Budget second;
        for (Budget* copy : {&first, &second}) {
            copy->setAppDir(f.app.budget.state().AppDir);
            ReadSettings(*copy);
        }
        // Trace: first writes m0 m1. Second, which read only m0, chooses m0 m2, and its write
        // merges in m1 to give m0 m1 m2. First then drops m0 by its own choice and picks up m2,
        // giving m1 m2 with m0 staying gone.
        first.setSealedBudgets({"m0", "m1"});
        WriteSettings(first, f.dialogs);
        second.setSealedBudgets({"m0", "m2"});
        second.setLastFile("b.kv6");
        WriteSettings(second, f.dialogs);
        QCOMPARE(second.state().SealedBudgets, (QStringList{"m0", "m1", "m2"}));
        first.setSealedBudgets({"m1"});
        WriteSettings(first, f.dialogs);
        QCOMPARE(first.state().SealedBudgets, (QStringList{"m1", "m2"}));

        // Last stays a.kv6 even though second set b.kv6, because first's later write wrote a.kv6.
        // The sealed names are space-separated. theme and [other] survive, but the empty line that
        // separated the sections is not kept.
        QCOMPARE(ReadBytes(file), QByteArray("[general]\r\nLast=a.kv6\r\nbackup=1\r\n"
                                             "sealed=m1 m2\r\ntheme=dark\r\n[other]\r\nx=1\r\n"
                                             "\r\n"));
        QVERIFY(f.dialogs.shown().isEmpty());
        QCOMPARE(f.entries(), QStringList{"kvorase.ini"});
    }

    // Writes at the same moment take turns: every record of both copies is there after.
    void writesAtTheSameMomentLoseNothing()
    {
        StorageFixture f;
        const QString appDir = f.app.budget.state().AppDir;
        constexpr int Writes = 30;
        // Each thread gets its own Budget and silent dialogs. Any messages are printed as a
        // warning instead of failing the test.
        const auto writer = [&appDir](const QString& name) {
            kvora::test::SilentDialogs dialogs;
            Budget copy;
            copy.setAppDir(appDir);
            ReadSettings(copy);
            for (int i = 0; i < Writes; ++i) {
                // Each round adds one new name such as "a0" or "b7", so every write carries
                // exactly one new record.
                copy.setSealedBudgets(copy.state().SealedBudgets +
                                      QStringList{name + QString::number(i)});
                WriteSettings(copy, dialogs);
            }
            if (!dialogs.messages.isEmpty())
                qWarning("%s", qPrintable(dialogs.messages.join('\n')));
        };
        std::thread first(writer, QStringLiteral("a"));
        std::thread second(writer, QStringLiteral("b"));
        first.join();
        second.join();
        Budget read;
        read.setAppDir(appDir);
        ReadSettings(read);
        // 2 × 30 = 60 names means no write dropped a record the other thread had written in
        // between.
        QCOMPARE(read.state().SealedBudgets.size(), 2 * Writes);
        QCOMPARE(f.entries(), QStringList{"kvorase.ini"});
    }
};

KVORA_TEST_MAIN(TestSettings)
#include "TestSettings.moc"
