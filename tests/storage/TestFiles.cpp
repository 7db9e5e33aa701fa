/*
 * Tests the storage layer's file handling against a real scratch folder from StorageFixture:
 * existence checks, file name parsing, choosing and making the data folder, opening only regular
 * files, and above all the safe write that fills a temporary and renames it over the target. Two
 * DiskAccess subclasses watch the sync calls, passed in through SafeWriting or as an argument.
 * RecordingDisk logs each synced path with what the target file held at that moment and chooses
 * whether unnamed temporaries are used. SyncRecorder logs only the paths. Several tests change
 * process-wide state (umask, XDG_DATA_HOME, folder rights) and put it back before their checks,
 * which may return early.
 */
#include "StorageFixture.h"
#include "TestMain.h"
#include "core/AppState.h"
#include "storage/Backups.h"
#include "storage/Files.h"
#include "storage/Saving.h"
#include "storage/Settings.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <sys/stat.h>

using namespace kvora;
using kvora::test::PlaceOldFile;
using kvora::test::ReadBytes;
using kvora::test::RightsOf;
using kvora::test::StorageFixture;
using kvora::test::WriteBytes;

namespace {

// The disk a safe write of path sees: each sync recorded with what path held at that moment,
// and unnamed temporaries only where unnamed says so.
class RecordingDisk : public DiskAccess
{
public:
    // path is the file being saved. Its content is read at every sync, so the log shows whether
    // the new bytes were already in place.
    RecordingDisk(QString path, bool unnamed) : m_path(std::move(path)), m_unnamed(unnamed) {}

    bool sync(int handle, const QString& path) override
    {
        // The entry reads the target file, not the synced path, so a sync of the temporary or of
        // the folder records what the target held at that point.
        syncs << path + " holding " + QString::fromUtf8(ReadBytes(m_path));
        // The call passes on to the real sync, so the write works as it would without the
        // recording.
        return DiskAccess::sync(handle, path);
    }
    // This lets a test force either temporary-file strategy, whatever the file system offers.
    bool unnamedTemporaries() const override { return m_unnamed; }

    QStringList syncs;

private:
    QString m_path;
    bool m_unnamed;
};

// The disk, with the paths of its syncs recorded.
class SyncRecorder : public DiskAccess
{
public:
    bool sync(int handle, const QString& path) override
    {
        synced << path;
        // Only the path is recorded; the sync itself still happens.
        return DiskAccess::sync(handle, path);
    }

    QStringList synced;
};

} // namespace

class TestFiles : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void existenceTests()
    {
        StorageFixture f;
        QVERIFY(WriteBytes(f.path("file.kv6"), "x"));
        QVERIFY(QDir(f.dir.path()).mkdir("folder"));
        // mkfifo returns 0 on success.
        QCOMPARE(::mkfifo(QFile::encodeName(f.path("fifo.kv6")).constData(), 0600), 0);
        QVERIFY(FileExists(f.path("file.kv6")));
        // FileExists counts a FIFO as a file but not a folder. A missing path and an empty path
        // are not files either.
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
        // Backslashes also separate names.
        QTest::newRow("backslashes") << "C:\\Kvora\\budget.kv6"
                                     << "budget.kv6";
        QTest::newRow("no separator") << "budget.kv6"
                                      << "budget.kv6";
        // A path ending in a separator leaves an empty name.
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
        // The first call makes the data folder under the app dir. The second call must leave a
        // file already in it alone.
        EnsureDataFolder(f.app.budget.state());
        QVERIFY(QFileInfo(f.path("Kvora Files")).isDir());
        QVERIFY(WriteBytes(f.path("Kvora Files/budget.kv6"), "kept"));
        EnsureDataFolder(f.app.budget.state());
        QCOMPARE(ReadBytes(f.path("Kvora Files/budget.kv6")), QByteArray("kept"));
    }

    void dataFolderThatCannotBeMadeIsPassedOverSilently()
    {
        StorageFixture f;
        QVERIFY(WriteBytes(f.path("plain"), "a file, not a folder"));
        // The app dir points under a regular file, so no folder can be made there. The call must
        // fail quietly, with no dialog shown.
        f.app.budget.setAppDir(f.path("plain") + "/");
        EnsureDataFolder(f.app.budget.state());
        QVERIFY(!FolderExists(f.app.budget.state().dataFolderPath()));
        QVERIFY(f.dialogs.shown().isEmpty());
    }

    void portableCopyKeepsItsDataBesideTheProgram()
    {
        StorageFixture f;
        // An empty kvorase.ini beside the program is enough to keep the data there. The result
        // ends in exactly one slash, whether or not the input had one.
        QVERIFY(WriteBytes(f.path("kvorase.ini"), ""));
        QCOMPARE(ChooseAppDir(f.dir.path()), f.dir.path() + "/");
        QCOMPARE(ChooseAppDir(f.dir.path() + "/"), f.dir.path() + "/");
    }

    void otherwiseTheUsersDataFolderIsTheAppDir_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<bool>("settings"); // whether the program folder holds kvorase.ini
        QTest::addColumn<bool>("readOnly");
        // Each of these rows leads to the user's data folder: no settings file, a missing program
        // folder, or settings in a folder that cannot be written.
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
        // QStandardPaths builds AppDataLocation from XDG_DATA_HOME, so pointing it into the
        // scratch folder keeps the test out of the real home.
        qputenv("XDG_DATA_HOME", QFile::encodeName(f.path("share")));
        const QString userFolder =
            QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
        const QString chosen = ChooseAppDir(f.path(program));
        // The variable is put back right after the call, before any check can fail and leave the
        // slot early.
        qputenv("XDG_DATA_HOME", oldDataHome);
        // Writable again, so the scratch folder can be removed.
        QFile::setPermissions(f.path("program"), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                     QFileDevice::ExeOwner);

        QVERIFY(userFolder.startsWith(f.path("share/")));
        QCOMPARE(chosen, userFolder + "/");
        // The chosen folder is made by ChooseAppDir itself.
        QVERIFY(QFileInfo(userFolder).isDir());
        // The program folder must be left untouched: nothing is written there beyond the settings
        // file the row may have placed.
        QCOMPARE(QDir(f.path("program")).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
                 settings ? QStringList({"kvorase.ini"}) : QStringList());
    }

    void onlyARegularFileIsOpenedForReading_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("opens");
        QTest::newRow("regular file") << "file.kv6" << true;
        // A symbolic link to a regular file is followed and opens.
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

        // An absolute name is used as it stands; other names are looked up in the scratch folder.
        QFile file(name.startsWith('/') ? name : f.path(name));
        QString error;
        // When the file is refused, error must be filled and the file left closed. When it opens,
        // the contents must read back whole.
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
        QTest::addColumn<bool>("unnamed"); // whether the file system has unnamed files
        QTest::addColumn<int>("before");   // the rights of the file replaced; -1 for none
        QTest::addColumn<int>("mask");
        QTest::addColumn<bool>("ownerOnly");
        QTest::addColumn<int>("rights");
        // Every case runs once with each temporary strategy.
        for (const bool unnamed : {true, false}) {
            const char* way = unnamed ? "unnamed" : "named";
            // A new file gets 0666 less the umask: 022 gives 0644, and 077 gives 0600.
            QTest::addRow("%s, new file", way) << unnamed << -1 << 022 << false << 0644;
            QTest::addRow("%s, new file, strict umask", way)
                << unnamed << -1 << 077 << false << 0600;
            // A replaced file keeps its own rights whatever the umask: 0600 under 022 stays 0600,
            // and 0640 under 077 stays 0640.
            QTest::addRow("%s, file of the owner alone", way)
                << unnamed << 0600 << 022 << false << 0600;
            QTest::addRow("%s, file the group may read", way)
                << unnamed << 0640 << 077 << false << 0640;
            // An owner-only write gives 0600 even with a umask of 0 and over a file open to
            // everyone.
            QTest::addRow("%s, owner only, new file", way) << unnamed << -1 << 0 << true << 0600;
            QTest::addRow("%s, owner only over a file open to all", way)
                << unnamed << 0666 << 0 << true << 0600;
        }
    }
    void saveFileHasItsRightsBeforeItIsWritten()
    {
        QFETCH(bool, unnamed);
        QFETCH(int, before);
        QFETCH(int, mask);
        QFETCH(bool, ownerOnly);
        QFETCH(int, rights);
        StorageFixture f;
        const QString path = f.path("budget.kv6");
        QVERIFY(PlaceOldFile(path, before));
        RecordingDisk disk(path, unnamed);
        int rightsWhileWriting = -1;
        // The temporary's mode is read from its open handle when the write starts, before any byte
        // is in it. The device is cast to QFile to get that handle.
        const auto write = [&](QIODevice& out) {
            struct stat info
            {};
            if (::fstat(static_cast<QFile&>(out).handle(), &info) == 0)
                rightsWhileWriting = int(info.st_mode & 0777);
            return WriteAll(out, "new");
        };
        // umask is process-wide, so it is set only around the write and put back before the
        // checks, which may leave the slot early.
        const mode_t oldMask = ::umask(mode_t(mask));
        QString error;
        const bool written = ownerOnly
                                 ? WriteOwnerOnlyFileSafely(path, write, error, SafeWriting(disk))
                                 : WriteFileSafely(path, write, error, SafeWriting(disk));
        ::umask(oldMask);
        QVERIFY2(written, qPrintable(error));
        // The rights seen before writing must already be the final ones, and the finished file
        // keeps them.
        QCOMPARE(rightsWhileWriting, rights);
        QCOMPARE(RightsOf(path), rights);
        QCOMPARE(ReadBytes(path), QByteArray("new"));
    }

    // The bytes reach the disk before the rename, the folder's names after it: a power cut then
    // brings back neither a half-written file nor, once the save said it was done, the old one.
    void saveSyncsTheFileBeforeTheRenameAndTheFolderAfter_data()
    {
        QTest::addColumn<bool>("unnamed");
        QTest::addColumn<bool>("ownerOnly");
        QTest::newRow("unnamed temporary") << true << false;
        QTest::newRow("named temporary") << false << false;
        QTest::newRow("owner only, unnamed temporary") << true << true;
        QTest::newRow("owner only, named temporary") << false << true;
    }
    void saveSyncsTheFileBeforeTheRenameAndTheFolderAfter()
    {
        QFETCH(bool, unnamed);
        QFETCH(bool, ownerOnly);
        StorageFixture f;
        const QString path = f.path("budget.kv6");
        QVERIFY(WriteBytes(path, "old"));
        RecordingDisk disk(path, unnamed);
        QStringList whileWriting;
        const auto write = [&](QIODevice& out) {
            // The folder is listed while the temporary is open, to see whether the temporary has a
            // name.
            whileWriting = f.entries();
            return WriteAll(out, "new");
        };
        QString error;
        QVERIFY2(ownerOnly ? WriteOwnerOnlyFileSafely(path, write, error, SafeWriting(disk))
                           : WriteFileSafely(path, write, error, SafeWriting(disk)),
                 qPrintable(error));
        // There are exactly two syncs. The first is given the target path while the target still
        // holds the old bytes, so the new data is flushed before the rename. The second is the
        // folder, synced once the target holds the new bytes.
        QCOMPARE(disk.syncs, QStringList({path + " holding old", f.dir.path() + " holding new"}));
        // After the save only the target is left; no temporary remains.
        QCOMPARE(f.entries(), QStringList{"budget.kv6"});
        // Without a name, a save killed while it writes leaves nothing behind.
        QCOMPARE(whileWriting.size(), unnamed ? 1 : 2);
        // A named temporary is hidden behind a leading dot, with the target's name and ".kvora-"
        // before its random tail.
        if (!unnamed)
            QVERIFY2(whileWriting.first().startsWith(".budget.kv6.kvora-"),
                     qPrintable(whileWriting.first()));
    }

    // A save removes what it can prove a killed save of the same file made, and nothing else:
    // the user's own files beside the budget or the settings survive, whatever their names.
    void saveKeepsUsersOwnFiles_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("budget") << "Бюджет.kv6";
        QTest::newRow("settings") << "kvorase.ini";
    }
    void saveKeepsUsersOwnFiles()
    {
        QFETCH(QString, name);
        StorageFixture f;
        const QString path = f.path(name);
        QVERIFY(WriteBytes(path, "old"));
        // Six letters after the name, as the user writes them and as older saves named their
        // temporaries; the program's own pattern with a wrong tail; other files' temporaries.
        const QStringList suffixes = {".backup", ".before",    ".AbCdEf",        ".zzzzzz",
                                      ".копия1", ".kvora-AbC", ".kvora-AbCdEf1", ".kvora_AbCdEf"};
        QStringList kept;
        for (const QString& suffix : suffixes) {
            kept << name + suffix;
            // Suffixes in the program's own form are also tried with a leading dot, the shape its
            // temporaries take.
            if (suffix.startsWith(".kvora"))
                kept << "." + name + suffix;
        }
        // A temporary of another file is kept, and so is one of this file inside a subfolder.
        kept << ".other.kv6.kvora-AbCdEf"
             << "sub/." + name + ".kvora-AbCdEf";
        QVERIFY(QDir(f.dir.path()).mkdir("sub"));
        for (const QString& file : kept)
            QVERIFY(WriteBytes(f.path(file), "the user's"));
        // The program's own pattern, but a link and a folder, which no save makes.
        QVERIFY(QFile::link(f.path(name + ".backup"), f.path("." + name + ".kvora-LiNk01")));
        QVERIFY(QDir(f.dir.path()).mkdir("." + name + ".kvora-FoLd01"));
        // What a killed save left.
        for (const char* stale : {".kvora-AbCdEf", ".kvora-zz0099"})
            QVERIFY(WriteBytes(f.path("." + name + QLatin1String(stale)), "stale"));

        // The settings file is written through WriteSettings, and a budget through SaveDataFile on
        // the current file.
        if (name == SettingsFileName) {
            WriteSettings(f.app.budget, f.dialogs);
        } else {
            f.app.budget.setCurrentFile(path);
            QVERIFY(SaveDataFile(f.app));
        }
        // The target itself was rewritten: settings start with [general], a budget with its type
        // line.
        QVERIFY(ReadBytes(path).startsWith(name == SettingsFileName ? "[general]" : "type="));
        for (const QString& file : kept)
            QVERIFY2(ReadBytes(f.path(file)) == "the user's", qPrintable(file + " was removed"));
        // Only top-level names are listed, so the file in the subfolder drops out and "sub" is
        // added by hand. The link and the folder in the program's pattern stay, while the two
        // stale temporaries are absent.
        QStringList expected = kept.filter(QRegularExpression("^[^/]*$"));
        expected << name << "sub"
                 << "." + name + ".kvora-LiNk01"
                 << "." + name + ".kvora-FoLd01";
        expected.sort();
        QCOMPARE(f.entries(), expected);
    }

    // A folder the program makes is a name in the folder above it, which is synced once it holds
    // it: a power cut right after the first save with backups on loses neither the folder nor
    // the copy in it.
    void madeFoldersReachTheDisk_data()
    {
        QTest::addColumn<QString>("made");
        QTest::addColumn<QStringList>("synced"); // in the scratch folder, "" for itself
        QTest::newRow("backup folder with the first copy")
            << "Резервные копии" << QStringList{"", "Резервные копии/copy", "Резервные копии"};
        QTest::newRow("data folder") << "Kvora Files" << QStringList{""};
        // Each parent is synced once it holds its new child: the scratch folder for a, a for b,
        // and a/b for c.
        QTest::newRow("folders above it as well") << "a/b/c" << QStringList{"", "a", "a/b"};
    }
    void madeFoldersReachTheDisk()
    {
        QFETCH(QString, made);
        QFETCH(QStringList, synced);
        StorageFixture f;
        const AppState& state = f.app.budget.state();
        SyncRecorder disk;
        const auto make = [&] {
            if (made == "Kvora Files") {
                EnsureDataFolder(state, disk);
                return;
            }
            if (made != "a/b/c") {
                QString error;
                const std::optional<QString> copy =
                    KeepBackupCopy(state, f.path("budget.kv6"), "budget",
                                   QDateTime(QDate(2024, 3, 15), QTime(9, 30)), error, disk);
                QVERIFY2(copy, qPrintable(error));
                // The copy's path is replaced in the log with made/copy, so the rows can name it.
                disk.synced.replaceInStrings(*copy, f.path(made + "/copy"));
                return;
            }
            QVERIFY(MakeOwnerOnlyFolder(f.path(made), disk));
        };
        make();
        QVERIFY(QFileInfo(f.path(made)).isDir());
        QStringList expected;
        for (const QString& name : synced)
            expected << (name.isEmpty() ? f.dir.path() : f.path(name));
        // Any trailing slash is stripped from the recorded paths, so they compare equal to the
        // expected plain ones.
        QCOMPARE(disk.synced.replaceInStrings(QRegularExpression("/$"), QString()), expected);

        // A folder that is there already changes no name above it.
        disk.synced.clear();
        if (made != "Резервные копии") {
            make();
            QCOMPARE(disk.synced, QStringList());
        }
    }

    void leftoverWorkFileIsRemoved()
    {
        StorageFixture f;
        // A leftover work file, here one with a protected header, is removed while the budget
        // beside it stays. A second call, with nothing left to remove, changes nothing.
        QVERIFY(
            WriteBytes(f.app.budget.state().workFilePath(), "type=Kvora60cr\r\n[user]\r\npass=x"));
        QVERIFY(WriteBytes(f.path("budget.kv6"), "kept"));
        RemoveLeftoverWorkFile(f.app.budget.state());
        QCOMPARE(f.entries(), QStringList{"budget.kv6"});
        RemoveLeftoverWorkFile(f.app.budget.state());
        QCOMPARE(f.entries(), QStringList{"budget.kv6"});
    }

    void safeWriteReplacesTheFileWhole_data()
    {
        QTest::addColumn<bool>("unnamed");
        QTest::newRow("unnamed temporary") << true;
        QTest::newRow("named temporary") << false;
    }
    void safeWriteReplacesTheFileWhole()
    {
        QFETCH(bool, unnamed);
        StorageFixture f;
        const QString path = f.path("budget.kv6");
        QVERIFY(WriteBytes(path, "old"));
        RecordingDisk disk(path, unnamed);
        QString error;
        QVERIFY(WriteFileSafely(path, "new", error, SafeWriting(disk)));
        QCOMPARE(ReadBytes(path), QByteArray("new"));
        {
            kvora::test::FileSizeLimit limit(4096);
            // Under a 4096-byte file size limit, the 100000-byte write cannot complete and the
            // save must report failure.
            QVERIFY(!WriteFileSafely(path, QByteArray(100000, 'x'), error, SafeWriting(disk)));
        }
        // The failed save fills error, leaves the old content in place and removes its temporary.
        QVERIFY(!error.isEmpty());
        QCOMPARE(ReadBytes(path), QByteArray("new"));
        QCOMPARE(f.entries(), QStringList{"budget.kv6"});
    }
};

KVORA_TEST_MAIN(TestFiles)
#include "TestFiles.moc"
