#include "AppState.h"
#include "Files.h"
#include "StorageFixture.h"
#include "TestMain.h"

#include <QFileInfo>
#include <QStandardPaths>
#include <sys/stat.h>

using namespace kvora;
using kvora::test::ReadBytes;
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
        QVERIFY(FileExists(f.path("file.kv6")));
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

    void ownerOnlyFileIsMadeAnew_data()
    {
        QTest::addColumn<QString>("before"); // what stands at the path beforehand
        QTest::newRow("nothing") << "";
        QTest::newRow("a file anyone may read") << "file";
        QTest::newRow("a link to another file") << "link";
    }
    void ownerOnlyFileIsMadeAnew()
    {
        QFETCH(QString, before);
        StorageFixture f;
        const QString path = f.path("kvorase.tmp");
        const QString other = f.path("other.kv6");
        QVERIFY(WriteBytes(other, "other"));
        if (before == "file") {
            QVERIFY(WriteBytes(path, "old plain text, longer than the new one"));
            QVERIFY(QFile::setPermissions(path, QFileDevice::Permissions(0x6666)));
        } else if (before == "link") {
            QVERIFY(QFile::link(other, path));
        }
        const mode_t oldMask = ::umask(0);
        QString error;
        const bool written = WriteOwnerOnlyFile(path, "plain", error);
        ::umask(oldMask);
        QVERIFY2(written, qPrintable(error));

        QCOMPARE(ReadBytes(path), QByteArray("plain"));
        QVERIFY(!QFileInfo(path).isSymLink());
        struct stat info
        {};
        QCOMPARE(::stat(QFile::encodeName(path).constData(), &info), 0);
        QCOMPARE(info.st_mode & 0777, mode_t(0600));
        QCOMPARE(ReadBytes(other), QByteArray("other"));
    }

    void ownerOnlyFileOnAFullDeviceIsRemoved()
    {
        StorageFixture f;
        const QString path = f.path("kvorase.tmp");
        QString error;
        {
            kvora::test::FileSizeLimit limit(4096);
            QVERIFY(!WriteOwnerOnlyFile(path, QByteArray(100000, 'x'), error));
        }
        QVERIFY(!error.isEmpty());
        QVERIFY(!QFileInfo::exists(path));
    }

    void safeWriteReplacesTheFileWhole()
    {
        StorageFixture f;
        const QString path = f.path("budget.kv6");
        QVERIFY(WriteBytes(path, "old"));
        QString error;
        QVERIFY(WriteFileSafely(path, "new", error));
        QCOMPARE(ReadBytes(path), QByteArray("new"));
        {
            kvora::test::FileSizeLimit limit(4096);
            QVERIFY(!WriteFileSafely(path, QByteArray(100000, 'x'), error));
        }
        QVERIFY(!error.isEmpty());
        QCOMPARE(ReadBytes(path), QByteArray("new"));
        QCOMPARE(f.entries(), QStringList{"budget.kv6"});
    }
};

KVORA_TEST_MAIN(TestFiles)
#include "TestFiles.moc"
