#include "StorageFixture.h"
#include "TestMain.h"
#include "core/AppState.h"
#include "storage/Files.h"

#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <sys/stat.h>

using namespace kvora;
using kvora::test::PlaceOldFile;
using kvora::test::ReadBytes;
using kvora::test::RightsOf;
using kvora::test::StorageFixture;
using kvora::test::WriteBytes;

class TestFiles : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void existenceTests()
    {
        StorageFixture f;
        QVERIFY(WriteBytes(f.path("file.kv6"), "x"));
        QVERIFY(QDir(f.dir.path()).mkdir("folder"));
        QCOMPARE(::mkfifo(QFile::encodeName(f.path("fifo.kv6")).constData(), 0600), 0);
        QVERIFY(FileExists(f.path("file.kv6")));
        QVERIFY(FileExists(f.path("fifo.kv6")));
        QVERIFY(!FileExists(f.path("folder")));
        QVERIFY(!FileExists(f.path("missing")));
        QVERIFY(!FileExists(QString()));
        QVERIFY(FolderExists(f.path("file.kv6")));
        QVERIFY(FolderExists(f.path("folder")));
        QVERIFY(!FolderExists(f.path("missing")));
        QVERIFY(!FolderExists(QString()));
    }

    void fileNamePart_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("name");
        QTest::newRow("native path") << "/home/anna/Kvora Files/бюджет.kv6"
                                     << "бюджет.kv6";
        QTest::newRow("backslashes") << "C:\\Kvora\\budget.kv6"
                                     << "budget.kv6";
        QTest::newRow("no separator") << "budget.kv6"
                                      << "budget.kv6";
        QTest::newRow("ends in a separator") << "/home/anna/"
                                             << "";
        QTest::newRow("empty") << ""
                               << "";
    }
    void fileNamePart()
    {
        QFETCH(QString, path);
        QFETCH(QString, name);
        QCOMPARE(FileNamePart(path), name);
    }

    void dataFolderIsMadeWhenMissing()
    {
        StorageFixture f;
        EnsureDataFolder(f.app.state);
        QVERIFY(QFileInfo(f.path("Kvora Files")).isDir());
        QVERIFY(WriteBytes(f.path("Kvora Files/budget.kv6"), "kept"));
        EnsureDataFolder(f.app.state);
        QCOMPARE(ReadBytes(f.path("Kvora Files/budget.kv6")), QByteArray("kept"));
    }

    void dataFolderThatCannotBeMadeIsPassedOverSilently()
    {
        StorageFixture f;
        QVERIFY(WriteBytes(f.path("plain"), "a file, not a folder"));
        f.app.state.AppDir = f.path("plain") + "/";
        EnsureDataFolder(f.app.state);
        QVERIFY(!FolderExists(f.app.state.dataFolderPath()));
        QVERIFY(f.dialogs.shown().isEmpty());
    }

    void portableCopyKeepsItsDataBesideTheProgram()
    {
        StorageFixture f;
        QVERIFY(WriteBytes(f.path("kvorase.ini"), ""));
        QCOMPARE(ChooseAppDir(f.dir.path()), f.dir.path() + "/");
        QCOMPARE(ChooseAppDir(f.dir.path() + "/"), f.dir.path() + "/");
    }

    void otherwiseTheUsersDataFolderIsTheAppDir_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<bool>("settings"); // whether the program folder holds kvorase.ini
        QTest::addColumn<bool>("readOnly");
        QTest::newRow("built or installed") << "program" << false << false;
        QTest::newRow("missing folder") << "missing" << false << false;
        QTest::newRow("read-only folder with settings") << "program" << true << true;
    }
    void otherwiseTheUsersDataFolderIsTheAppDir()
    {
        QFETCH(QString, program);
        QFETCH(bool, settings);
        QFETCH(bool, readOnly);
        if (readOnly && kvora::test::IsRoot())
            QSKIP("a read-only folder is still writable for root");
        StorageFixture f;
        QVERIFY(QDir(f.dir.path()).mkdir("program"));
        if (settings)
            QVERIFY(WriteBytes(f.path("program/kvorase.ini"), ""));
        if (readOnly)
            QVERIFY(QFile::setPermissions(f.path("program"),
                                          QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        // The user's data folder inside the scratch folder, made by the call.
        const QByteArray oldDataHome = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", QFile::encodeName(f.path("share")));
        const QString userFolder =
            QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
        const QString chosen = ChooseAppDir(f.path(program));
        qputenv("XDG_DATA_HOME", oldDataHome);
        // Writable again, so the scratch folder can be removed.
        QFile::setPermissions(f.path("program"), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                     QFileDevice::ExeOwner);

        QVERIFY(userFolder.startsWith(f.path("share/")));
        QCOMPARE(chosen, userFolder + "/");
        QVERIFY(QFileInfo(userFolder).isDir());
        QCOMPARE(QDir(f.path("program")).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
                 settings ? QStringList({"kvorase.ini"}) : QStringList());
    }

    void onlyARegularFileIsOpenedForReading_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("opens");
        QTest::newRow("regular file") << "file.kv6" << true;
        QTest::newRow("link to a regular file") << "link.kv6" << true;
        QTest::newRow("FIFO") << "fifo.kv6" << false;
        QTest::newRow("device") << "/dev/zero" << false;
        QTest::newRow("folder") << "folder" << false;
        QTest::newRow("missing") << "missing.kv6" << false;
    }
    void onlyARegularFileIsOpenedForReading()
    {
        QFETCH(QString, name);
        QFETCH(bool, opens);
        StorageFixture f;
        QVERIFY(WriteBytes(f.path("file.kv6"), "contents"));
        QVERIFY(QFile::link(f.path("file.kv6"), f.path("link.kv6")));
        QVERIFY(QDir(f.dir.path()).mkdir("folder"));
        // Opened for reading, the FIFO would wait for a writer that never comes.
        QCOMPARE(::mkfifo(QFile::encodeName(f.path("fifo.kv6")).constData(), 0600), 0);

        QFile file(name.startsWith('/') ? name : f.path(name));
        QString error;
        QCOMPARE(OpenRegularFile(file, error), opens);
        if (opens)
            QCOMPARE(file.readAll(), QByteArray("contents"));
        else
            QVERIFY(!error.isEmpty() && !file.isOpen());
    }

    // The temporary a save writes into has its final rights before a byte is in it, so a save
    // killed half-way leaves nothing that others may read when the file was not theirs to read.
    void saveFileHasItsRightsBeforeItIsWritten_data()
    {
        QTest::addColumn<int>("before"); // the rights of the file replaced; -1 for none
        QTest::addColumn<int>("mask");
        QTest::addColumn<bool>("ownerOnly");
        QTest::addColumn<int>("rights");
        QTest::newRow("new file") << -1 << 022 << false << 0644;
        QTest::newRow("new file, strict umask") << -1 << 077 << false << 0600;
        QTest::newRow("file of the owner alone") << 0600 << 022 << false << 0600;
        QTest::newRow("file the group may read") << 0640 << 077 << false << 0640;
        QTest::newRow("owner only, new file") << -1 << 0 << true << 0600;
        QTest::newRow("owner only over a file open to all") << 0666 << 0 << true << 0600;
    }
    void saveFileHasItsRightsBeforeItIsWritten()
    {
        QFETCH(int, before);
        QFETCH(int, mask);
        QFETCH(bool, ownerOnly);
        QFETCH(int, rights);
        StorageFixture f;
        const QString path = f.path("budget.kv6");
        QVERIFY(PlaceOldFile(path, before));
        const mode_t oldMask = ::umask(mode_t(mask));
        QSaveFile file(path);
        QString error;
        const bool opened = OpenSaveFile(file, ownerOnly, error);
        ::umask(oldMask);
        QVERIFY2(opened, qPrintable(error));

        struct stat info
        {};
        QCOMPARE(::fstat(file.handle(), &info), 0);
        QCOMPARE(int(info.st_mode & 0777), rights);
        QCOMPARE(file.write("new"), qint64(3));
        QVERIFY(file.commit());
        QCOMPARE(RightsOf(path), rights);
        QCOMPARE(ReadBytes(path), QByteArray("new"));
    }

    // Only what QSaveFile itself names a temporary of this very file goes.
    void staleTemporariesOfTheSavedFileAreRemoved()
    {
        StorageFixture f;
        const QString path = f.path("budget.kv6");
        QVERIFY(WriteBytes(path, "old"));
        for (const char* stale : {"budget.kv6.AbCdEf", "budget.kv6.zzzzzz"})
            QVERIFY(WriteBytes(f.path(stale), "stale"));
        const QStringList kept = {"budget.kv6.AbCdE1", "budget.kv6.AbCdEfg", "budget.kv6.AbCdE",
                                  "budget.kv6-AbCdEf", "other.kv6.AbCdEf"};
        for (const QString& name : kept)
            QVERIFY(WriteBytes(f.path(name), "kept"));
        // Named as a temporary, but not a regular file: a link and a folder stay.
        QVERIFY(QFile::link(f.path("other.kv6.AbCdEf"), f.path("budget.kv6.LiNkKk")));
        QVERIFY(QDir(f.dir.path()).mkdir("budget.kv6.FoLdEr"));

        QString error;
        QVERIFY2(WriteFileSafely(path, "new", error), qPrintable(error));
        QStringList expected =
            kept + QStringList{"budget.kv6", "budget.kv6.FoLdEr", "budget.kv6.LiNkKk"};
        expected.sort();
        QStringList entries = f.entries();
        entries.sort();
        QCOMPARE(entries, expected);
        QCOMPARE(ReadBytes(path), QByteArray("new"));
    }

    void leftoverWorkFileIsRemoved()
    {
        StorageFixture f;
        QVERIFY(WriteBytes(f.app.state.workFilePath(), "type=Kvora60cr\r\n[user]\r\npass=x"));
        QVERIFY(WriteBytes(f.path("budget.kv6"), "kept"));
        RemoveLeftoverWorkFile(f.app.state);
        QCOMPARE(f.entries(), QStringList{"budget.kv6"});
        RemoveLeftoverWorkFile(f.app.state);
        QCOMPARE(f.entries(), QStringList{"budget.kv6"});
    }

    void safeWriteReplacesTheFileWhole_data()
    {
        QTest::addColumn<bool>("synced");
        QTest::newRow("synced") << true;
        QTest::newRow("without sync") << false;
    }
    void safeWriteReplacesTheFileWhole()
    {
        QFETCH(bool, synced);
        using Write = bool (*)(const QString&, QByteArrayView, QString&);
        const Write write = synced ? Write(WriteFileSafely) : WriteFileWithoutSync;
        StorageFixture f;
        const QString path = f.path("budget.kv6");
        QVERIFY(WriteBytes(path, "old"));
        QString error;
        QVERIFY(write(path, "new", error));
        QCOMPARE(ReadBytes(path), QByteArray("new"));
        {
            kvora::test::FileSizeLimit limit(4096);
            QVERIFY(!write(path, QByteArray(100000, 'x'), error));
        }
        QVERIFY(!error.isEmpty());
        QCOMPARE(ReadBytes(path), QByteArray("new"));
        QCOMPARE(f.entries(), QStringList{"budget.kv6"});
    }

    // The same rights as a save gives, and the stale temporaries go as they do for a save.
    void writeWithoutSyncGivesTheRightsOfASave_data()
    {
        QTest::addColumn<int>("before"); // the rights of the file replaced; -1 for none
        QTest::addColumn<int>("mask");
        QTest::addColumn<int>("rights");
        QTest::newRow("new file") << -1 << 022 << 0644;
        QTest::newRow("new file, strict umask") << -1 << 077 << 0600;
        QTest::newRow("file of the owner alone") << 0600 << 022 << 0600;
        QTest::newRow("file the group may read") << 0640 << 077 << 0640;
    }
    void writeWithoutSyncGivesTheRightsOfASave()
    {
        QFETCH(int, before);
        QFETCH(int, mask);
        QFETCH(int, rights);
        StorageFixture f;
        const QString path = f.path("kvorase.ini");
        QVERIFY(PlaceOldFile(path, before));
        QVERIFY(WriteBytes(f.path("kvorase.ini.AbCdEf"), "stale"));
        const mode_t oldMask = ::umask(mode_t(mask));
        QString error;
        const bool written = WriteFileWithoutSync(path, "new", error);
        ::umask(oldMask);
        QVERIFY2(written, qPrintable(error));
        QCOMPARE(RightsOf(path), rights);
        QCOMPARE(ReadBytes(path), QByteArray("new"));
        QCOMPARE(f.entries(), QStringList{"kvorase.ini"});
    }
};

KVORA_TEST_MAIN(TestFiles)
#include "TestFiles.moc"
