/*
 * Exercises SaveDataFile, which writes the budget record held by a StorageFixture's app to its
 * current file. Each test checks the bytes written, the file's rights, the unsaved flag, the
 * dialogs shown and the folder entries left behind. Every test builds a fresh fixture and sets the
 * record, the target file and the protection before saving; round-trip tests then reopen the file
 * with Reopen and compare records. Data-driven tests take a password and CipherFormat from each
 * row. The failure test sets up one Fault per row, and lifts that fault again before it asserts.
 */
#include "EditRecord.h"
#include "StorageFixture.h"
#include "TestMain.h"
#include "storage/DataFile.h"
#include "storage/OriginalCipher.h"
#include "storage/Saving.h"

#include <QFileInfo>
#include <sys/stat.h>

using namespace kvora;
using kvora::test::EntriesOf;
using kvora::test::PlaceOldFile;
using kvora::test::ReadBytes;
using kvora::test::Reopen;
using kvora::test::RightsOf;
using kvora::test::StorageFixture;
using kvora::test::WriteBytes;
using kvora::test::WriteText;

namespace {

// The failure test only requires the shown text to start with SaveFailed and run longer than it,
// so some detail follows the prefix; CipherFailed must match as a whole.
const QString SaveFailed = QStringLiteral("Ошибка при сохранении файла!\r\n\r\n");
const QString CipherFailed =
    QStringLiteral("Возникла ошибка при шифровании файла. Файл не сохранен!");

// Each value is one way to make a save fail, set up in the switch of
// failedSaveKeepsTheFileAndTheChangedFlag.
enum class Fault
{
    TargetIsFolder,
    FolderIsFile,
    ReadOnlyFolder,
    FullDevice
};

} // namespace

// Registered so QTest data columns can hold a Fault.
Q_DECLARE_METATYPE(Fault)

class TestSaving : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void plainSaveWritesTheWholeRecord()
    {
        StorageFixture f;
        f.app.budget.replaceRecord(kvora::test::FullRecord());
        f.app.budget.setCurrentFile(f.path("full.kv6"));
        // Marked unsaved first, so the check below shows that the save itself clears DataChanged.
        f.app.budget.markUnsaved();
        QVERIFY(SaveDataFile(f.app));
        QCOMPARE(ReadBytes(f.app.budget.state().CurrentFile),
                 kvora::test::Fixture("record-full.kv6"));
        QVERIFY(!f.app.budget.state().DataChanged);
        QVERIFY(f.dialogs.shown().isEmpty());
        // Only the data file is left in the folder: the save leaves no temporary or extra copy
        // beside it.
        QCOMPARE(f.entries(), QStringList{"full.kv6"});
    }

    void createChangeSaveAndReopenGiveTheSameRecord_data()
    {
        kvora::test::addProtectionRows(QStringLiteral("пароль"));
    }
    void createChangeSaveAndReopenGiveTheSameRecord()
    {
        QFETCH(QString, password);
        QFETCH(CipherFormat, format);
        StorageFixture f;
        const QString path = f.path("budget.kv6");
        QVERIFY(CreateDataFile(f.app, path));
        f.app.budget.setCurrentFile(path);
        f.app.budget.setProtection(password, format);
        // A negative balance, a comma decimal inside a tab-separated row and notes with leading,
        // doubled and trailing line breaks all have to survive the round trip.
        kvora::test::EditRecord(f.app.budget, [&](kvora::UserData& record) {
            record.name = "Ольга";
            record.bal = -1234.75;
            record.dohod.push("1500,5\t01.03.2001\tпремия");
            record.oldbal.push("0\t01.03.2001");
            record.notes = "\r\nсписок:\r\n\r\n- хлеб\r\n";
        });

        QVERIFY(SaveDataFile(f.app));
        QVERIFY(f.dialogs.shown().isEmpty());
        QVERIFY(!f.app.budget.state().DataChanged);
        QCOMPARE(f.entries(), QStringList{"budget.kv6"});
        // A plain file contains the text "Kvora", so its absence shows that protection hides that
        // text too.
        if (!password.isEmpty())
            QVERIFY(!ReadBytes(path).contains("Kvora"));
        QVERIFY(Reopen(path, password) == f.app.budget.data());
    }

    void maximalRecordSurvivesSaveAndReopen_data()
    {
        kvora::test::addProtectionRows(QStringLiteral("Ёж"));
    }
    void maximalRecordSurvivesSaveAndReopen()
    {
        QFETCH(QString, password);
        QFETCH(CipherFormat, format);
        StorageFixture f;
        f.app.budget.replaceRecord(kvora::test::MaximalRecord());
        f.app.budget.setCurrentFile(f.path("max.kv6"));
        f.app.budget.setProtection(password, format);
        QVERIFY(SaveDataFile(f.app));
        QVERIFY(f.dialogs.shown().isEmpty());
        QVERIFY(Reopen(f.app.budget.state().CurrentFile, password) == kvora::test::MaximalRecord());
    }

    // A protected save needs no room of its own: with a program folder where nothing can be
    // written, it still succeeds, so no plain copy is made on the way. Its file, and the
    // temporary it is written through, are the owner's alone; a plain file keeps its rights.
    // Temporaries a killed save left go first.
    void saveWritesOnlyTheDataFileWithItsRights_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<CipherFormat>("format");
        // before is the rights of an old file already at the path, with -1 meaning there is none;
        // rights is the mode the saved file must have.
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("rights");
        const CipherFormat original = CipherFormat::Original;
        QTest::newRow("plain, new") << "" << original << -1 << 0644;
        QTest::newRow("plain, kept by the group") << "" << original << 0640 << 0640;
        // A protected file ends up as 0600 whether it is new or was 0644 before, while a plain
        // file keeps 0640 or gets 0644 under the 022 umask.
        QTest::newRow("protected, new") << "ключ" << original << -1 << 0600;
        QTest::newRow("protected, open to all before") << "ключ" << original << 0644 << 0600;
        QTest::newRow("sealed, new") << "ключ" << CipherFormat::Sealed << -1 << 0600;
        QTest::newRow("sealed, open to all before")
            << "ключ" << CipherFormat::Sealed << 0644 << 0600;
    }
    void saveWritesOnlyTheDataFileWithItsRights()
    {
        QFETCH(QString, password);
        QFETCH(CipherFormat, format);
        QFETCH(int, before);
        QFETCH(int, rights);
        StorageFixture f;
        // The program path is an ordinary file, so nothing can be written inside it, and a save
        // that needed room there would fail.
        QVERIFY(WriteText(f.path("program"), "a file, not a folder"));
        f.app.budget.setAppDir(f.path("program") + "/");
        const QString path = f.path("budget.kv6");
        QVERIFY(PlaceOldFile(path, before));
        // A leftover temporary, as a killed save would leave it; the entries check below shows
        // that the save removes it.
        QVERIFY(WriteBytes(f.path(".budget.kv6.kvora-KiLl3d"),
                           "type=Kvora60cr\r\n[user]\r\npass=ключ"));
        f.app.budget.replaceRecord(kvora::test::FullRecord());
        f.app.budget.setCurrentFile(path);
        f.app.budget.setProtection(password, format);

        // The umask is fixed so that the 0644 of a new plain file does not depend on the shell
        // that runs the test, and it is restored at once so later tests are unaffected.
        const mode_t oldMask = ::umask(022);
        const bool saved = SaveDataFile(f.app);
        ::umask(oldMask);
        QVERIFY(saved);
        QVERIFY(f.dialogs.shown().isEmpty());
        QCOMPARE(f.entries(), (QStringList{"budget.kv6", "program"}));
        QCOMPARE(RightsOf(path), rights);
        // The bytes contain "Kvora" exactly when no password is set.
        QCOMPARE(ReadBytes(path).contains("Kvora"), password.isEmpty());
        QVERIFY(Reopen(path, password) == kvora::test::FullRecord());
    }

    // Whatever goes wrong, the data file stays as it was, the changes stay marked as unsaved
    // and no plain copy of a protected file is left behind.
    void failedSaveKeepsTheFileAndTheChangedFlag_data()
    {
        QTest::addColumn<Fault>("fault");
        // crypted chooses between an empty password and "ключ"; message is the dialog text that
        // row expects.
        QTest::addColumn<bool>("crypted");
        QTest::addColumn<CipherFormat>("format");
        QTest::addColumn<QString>("message");
        const CipherFormat original = CipherFormat::Original;
        const CipherFormat sealed = CipherFormat::Sealed;
        QTest::newRow("plain: target is a folder")
            << Fault::TargetIsFolder << false << original << SaveFailed;
        QTest::newRow("plain: folder is a file")
            << Fault::FolderIsFile << false << original << SaveFailed;
        QTest::newRow("plain: read-only folder")
            << Fault::ReadOnlyFolder << false << original << SaveFailed;
        QTest::newRow("plain: full device") << Fault::FullDevice << false << original << SaveFailed;
        QTest::newRow("protected: target is a folder")
            << Fault::TargetIsFolder << true << original << CipherFailed;
        QTest::newRow("protected: folder is a file")
            << Fault::FolderIsFile << true << original << CipherFailed;
        QTest::newRow("protected: read-only folder")
            << Fault::ReadOnlyFolder << true << original << CipherFailed;
        QTest::newRow("protected: full device")
            << Fault::FullDevice << true << original << CipherFailed;
        QTest::newRow("sealed: target is a folder")
            << Fault::TargetIsFolder << true << sealed << CipherFailed;
        QTest::newRow("sealed: read-only folder")
            << Fault::ReadOnlyFolder << true << sealed << CipherFailed;
        QTest::newRow("sealed: full device") << Fault::FullDevice << true << sealed << CipherFailed;
    }
    void failedSaveKeepsTheFileAndTheChangedFlag()
    {
        QFETCH(Fault, fault);
        QFETCH(bool, crypted);
        QFETCH(CipherFormat, format);
        QFETCH(QString, message);
        // Permission bits do not stop root, so this fault cannot be produced for it.
        if (fault == Fault::ReadOnlyFolder && kvora::test::IsRoot())
            QSKIP("a read-only folder is still writable for root");
        StorageFixture f;
        const QDir scratch(f.dir.path());
        QVERIFY(scratch.mkdir("data"));
        QVERIFY(WriteText(f.path("plain"), "a file, not a folder"));
        // The file the failed save must leave untouched, checked byte for byte at the end.
        const QByteArray original = "type=Kvora60st\r\n[user]\r\nname=old\r\n";
        QString target = f.path("data/budget.kv6");
        QVERIFY(WriteBytes(target, original));
        f.app.budget.replaceRecord(kvora::test::FullRecord());
        f.app.budget.setProtection(crypted ? "ключ" : "", format);
        // DataChanged is set before the save so the test can check that a failed save keeps it
        // set.
        f.app.budget.markUnsaved();

        std::optional<kvora::test::FileSizeLimit> limit;
        switch (fault) {
        case Fault::TargetIsFolder:
            // The target path is an existing folder, so no file can take its place.
            target = f.path("data/folder.kv6");
            QVERIFY(scratch.mkdir("data/folder.kv6"));
            break;
        case Fault::FolderIsFile:
            // The parent of the target is an ordinary file, so the path cannot be created.
            target = f.path("plain/budget.kv6");
            break;
        case Fault::ReadOnlyFolder:
            // With read and execute only, the old file stays readable, but no entry can be added
            // to the folder.
            QVERIFY(QFile::setPermissions(f.path("data"),
                                          QFileDevice::ReadOwner | QFileDevice::ExeOwner));
            break;
        case Fault::FullDevice:
            // 200000 letters of notes make the file far larger than the 64 * 1024 byte limit set
            // next, so writing runs out of room partway.
            f.app.budget.storeNotes(QString(200000, QChar(u'ж')));
            limit.emplace(64 * 1024);
            break;
        }
        f.app.budget.setCurrentFile(target);
        // Snapshots taken after setup, so the comparisons show that the failed save neither added
        // nor removed entries.
        const QStringList before = f.entries();
        const QStringList dataBefore = EntriesOf(f.path("data"));
        const UserData record = f.app.budget.data();

        const bool saved = SaveDataFile(f.app);
        // The limit and the folder's write permission are restored before any assertion, because a
        // failing check returns early and the fixture must still be able to clean the folder.
        limit.reset();
        QFile::setPermissions(f.path("data"), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                  QFileDevice::ExeOwner);

        QVERIFY(!saved);
        QVERIFY(!f.dialogs.shown().isEmpty());
        const QString shown = f.dialogs.last().text;
        // A plain failure adds a detail after the prefix; a cipher failure shows its fixed text
        // alone.
        if (message == SaveFailed)
            QVERIFY2(shown.startsWith(message) && shown.size() > message.size(), qPrintable(shown));
        else
            QCOMPARE(shown, message);
        QCOMPARE(f.dialogs.last().icon, MsgIcon::Critical);
        QVERIFY(f.app.budget.state().DataChanged);
        QVERIFY(f.app.budget.data() == record);
        QCOMPARE(ReadBytes(f.path("data/budget.kv6")), original);
        // A target that was a folder is still a folder afterwards, and no other row creates one.
        QVERIFY(QFileInfo(f.path("data/folder.kv6")).isDir() == (fault == Fault::TargetIsFolder));
        QCOMPARE(f.entries(), before);
        QCOMPARE(EntriesOf(f.path("data")), dataBefore);
    }
};

KVORA_TEST_MAIN(TestSaving)
#include "TestSaving.moc"
