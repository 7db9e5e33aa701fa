/*
 * Tests how data files are opened, read and created. Each slot builds its own StorageFixture,
 * which gives it a temporary folder, the app with its budget, and records of the dialogs shown,
 * the refreshes announced and the progress-bar calls. A slot writes a file or bytes, then calls
 * LoadDataFile, LoadDataBytes, CreateDataFile or SaveDataFile. It then checks the returned flag,
 * the record left in the budget, the exact dialog texts and icons, and which files remain in the
 * folder.
 */
#include "EditRecord.h"
#include "StorageFixture.h"
#include "TestMain.h"
#include "core/Numbers.h"
#include "storage/DataFile.h"
#include "storage/Saving.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <cerrno>
#include <sys/stat.h>

using namespace kvora;
using kvora::test::StorageFixture;
using kvora::test::WriteText;

namespace {

// Expected for a file that has neither a valid type line nor the one empty line of a created
// budget: a protected file opened with no password, a wrong tag, or an empty file.
const QString Damaged =
    QStringLiteral("Указанный файл поврежден, записан предыдущей версией Kvora или зашифрован.");
// Expected when a typed password deciphers bytes that do not read as any budget text.
const QString BadlyDeciphered =
    QStringLiteral("Неверно декодирован файл. Убедитесь, что пароль введен правильно.");
// Expected when the text reads but its pass field differs from the typed password, even only in
// letter case, or when a plain file holds a password and none was typed.
const QString WrongPassword = QStringLiteral("Вы ввели неверный пароль!");

// A minimal plain budget with name "Анна" and balance 5; a non-empty pass makes an open without a
// password fail with WrongPassword.
QString plainText(const QString& pass)
{
    return QStringLiteral("type=Kvora60st\r\n[user]\r\nname=Анна\r\nbal=5\r\npass=") + pass +
           QStringLiteral("\r\n[notes]\r\n\r\n\r\n");
}

// The same budget under the protected tag, standing for the text a right decipherment yields in
// memory.
QString protectedText(const QString& pass)
{
    return QStringLiteral("type=Kvora60cr\r\n[user]\r\nname=Анна\r\nbal=5\r\npass=") + pass +
           QStringLiteral("\r\n[notes]\r\n\r\n\r\n");
}

} // namespace

// Every slot makes a fresh StorageFixture, so no record, dialog or file carries over between slots
// or data rows.
class TestDataFile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // What the open screen hands over for each pairing of file and typed password: the file
    // itself for a plain open, the text the decipherment gave in memory for a protected one.
    void passwordOutcomes_data()
    {
        // When deciphered is true, content is handed to LoadDataBytes as encoded bytes and no file
        // is written; otherwise it is written to disk and opened with LoadDataFile.
        QTest::addColumn<QString>("content");
        QTest::addColumn<bool>("deciphered");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("loaded");
        QTest::addColumn<QString>("message");
        // The icon is compared only when loaded is false, since a successful open shows no dialog.
        QTest::addColumn<MsgIcon>("icon");
        const MsgIcon none = MsgIcon::None;
        QTest::newRow("plain file, no password")
            << plainText("") << false << "" << true << "" << none;
        QTest::newRow("plain file, a password: deciphered into noise")
            << "1\x05т\r\nя" << true << "ключ" << false << BadlyDeciphered << MsgIcon::Information;
        QTest::newRow("protected file, no password")
            << "1011010\r\n0010110\r\n"
            << false << "" << false << Damaged << MsgIcon::Information;
        QTest::newRow("protected file, wrong password that deciphers")
            << protectedText("ключ") << true << "ключключ" << false << WrongPassword
            << MsgIcon::Exclamation;
        QTest::newRow("protected file, password in other letter case")
            << protectedText("ключ") << true << "КЛЮЧ" << false << WrongPassword
            << MsgIcon::Exclamation;
        QTest::newRow("protected file, right password")
            << protectedText("ключ") << true << "ключ" << true << "" << none;
        QTest::newRow("plain file holding a password, none typed")
            << plainText("ключ") << false << "" << false << WrongPassword << MsgIcon::Exclamation;
    }
    void passwordOutcomes()
    {
        QFETCH(QString, content);
        QFETCH(bool, deciphered);
        QFETCH(QString, password);
        QFETCH(bool, loaded);
        QFETCH(QString, message);
        QFETCH(MsgIcon, icon);
        StorageFixture f;
        // A user's file whose name ends in "tmp" is never taken for a work file and removed.
        const QString path = f.path("budget.tmp");
        // Deciphered rows leave the folder empty, which the final check on the folder's entries
        // relies on.
        if (!deciphered)
            QVERIFY(WriteText(path, content));
        // A name other than "Анна" shows at a glance whether the load replaced the record or left
        // it untouched.
        kvora::test::EditRecord(f.app.budget,
                                [&](kvora::UserData& record) { record.name = "прежнее"; });
        f.refreshes = 0; // only the load's own announcements count

        QCOMPARE(deciphered ? LoadDataBytes(f.app, EncodeText(content), password)
                            : LoadDataFile(f.app, path, password),
                 loaded);
        if (loaded) {
            QVERIFY(f.dialogs.shown().isEmpty());
            QCOMPARE(f.app.budget.data().name, QString("Анна"));
            QCOMPARE(f.refreshes, 1);
        } else {
            // Exactly one dialog, with exactly the expected text; no extra warnings are allowed.
            QCOMPARE(f.dialogs.texts(), QStringList{message});
            QCOMPARE(f.dialogs.last().icon, icon);
            QCOMPARE(f.app.budget.data().name, QString("прежнее"));
            QCOMPARE(f.refreshes, 0);
        }
        // Nothing is written: the folder holds the plain file the test wrote, or nothing.
        QCOMPARE(f.entries(), deciphered ? QStringList() : QStringList{"budget.tmp"});
    }

    // Loading replaces the whole record but neither clears DataChanged nor changes the current
    // file. The progress bar moves in fifty even steps.
    void loadReplacesEveryFieldAndMovesTheProgressBar()
    {
        StorageFixture f;
        const QString path = f.path("full.kv6");
        QVERIFY(kvora::test::WriteBytes(path, kvora::test::Fixture("record-full.kv6")));
        // The state is set first so the checks after the load can show that the load left both
        // values as they were.
        f.app.budget.markUnsaved();
        f.app.budget.setCurrentFile("current");

        QVERIFY(LoadDataFile(f.app, path, QString()));
        QVERIFY(f.app.budget.data() == kvora::test::FullRecord());
        QStringList steps;
        // Builds the fifty expected calls: i=1 gives "set:100:2" and i=50 gives "set:100:100".
        for (int i = 1; i <= 50; ++i)
            steps.append(QStringLiteral("set:100:%1").arg(2 * i));
        QCOMPARE(f.progress.calls, steps);
        QVERIFY(f.dialogs.shown().isEmpty());
        QVERIFY(f.app.budget.state().DataChanged);
        QCOMPARE(f.app.budget.state().CurrentFile, QString("current"));
    }

    void secondFileReplacesEverythingOfTheFirst()
    {
        StorageFixture f;
        const QString first = f.path("first.kv6");
        const QString second = f.path("second.kv6");
        QVERIFY(kvora::test::WriteBytes(first, kvora::test::Fixture("record-full.kv6")));
        // The key and section names in capitals still load, and the balance uses a decimal comma.
        // The notes line is kept as raw text rather than read as a key.
        QVERIFY(WriteText(second, "TYPE=Kvora60st\r\n[USER]\r\nbal=7,25\r\n[rashod]\r\n"
                                  "ras3=3\r\n[notes]\r\nd1=not income\r\n\r\n"));
        QVERIFY(LoadDataFile(f.app, first, QString()));
        QVERIFY(LoadDataFile(f.app, second, QString()));

        // Every field the second file lacks takes its default, not the first file's value; with no
        // name line, the name comes out as "Пользователь".
        UserData expected;
        expected.name = "Пользователь";
        expected.bal = 7.25;
        expected.rashod.setSlot(3, "3");
        expected.notes = "d1=not income";
        QVERIFY(f.app.budget.data() == expected);
        QVERIFY(f.dialogs.shown().isEmpty());
    }

    void balanceReading_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<double>("balance");
        QTest::addColumn<QString>("message");
        // Each failing row keeps the earlier balance of 42 and reports the reason under this
        // header.
        const QString failure = QStringLiteral("Ошибка при загрузке данных:\r\n\r\n");
        QTest::newRow("decimal comma") << "bal=-1500,5\r\n" << -1500.5 << "";
        QTest::newRow("decimal point") << "bal=1500.5\r\n" << 1500.5 << "";
        QTest::newRow("exponent") << "bal=1,5E+20\r\n" << 1.5e20 << "";
        QTest::newRow("empty keeps the old balance")
            << "bal=\r\n"
            << 42.0 << failure + "баланс в файле не указан.";
        QTest::newRow("missing keeps the old balance")
            << "" << 42.0 << failure + "баланс в файле не указан.";
        QTest::newRow("word keeps the old balance")
            << "bal=сто\r\n"
            << 42.0 << failure + "баланс \"сто\" в файле не является числом.";
        QTest::newRow("beyond a double keeps the old balance")
            << "bal=1E400\r\n"
            << 42.0 << failure + "баланс \"1E400\" в файле не является числом.";
        // This value lies just above the largest double, so it is refused like any other overflow.
        QTest::newRow("beyond what the writer writes keeps the old balance")
            << "bal=1,79769313486232E+308\r\n"
            << 42.0 << failure + "баланс \"1,79769313486232E+308\" в файле не является числом.";
        // Even a megabyte of digits is quoted only by its first 40 characters, followed by an
        // ellipsis.
        QTest::newRow("a damaged megabyte keeps the old balance")
            << "bal=" + QString(1 << 20, '9') + "x\r\n"
            << 42.0 << failure + "баланс \"" + QString(40, '9') + "…\" в файле не является числом.";
    }
    void balanceReading()
    {
        QFETCH(QString, line);
        QFETCH(double, balance);
        QFETCH(QString, message);
        StorageFixture f;
        // Sets the balance to 42 first, so rows that keep the old balance can be told apart from
        // rows that read zero.
        kvora::test::EditRecord(f.app.budget, [&](kvora::UserData& record) { record.bal = 42; });
        const QString path = f.path("bal.kv6");
        QVERIFY(WriteText(path, "type=Kvora60st\r\n[user]\r\n" + line +
                                    "[notes]\r\n"
                                    "x\r\n\r\n"));
        // The load goes on past a balance it cannot read, at once whatever the line holds.
        QElapsedTimer timer;
        timer.start();
        // The load succeeds even when the balance is bad; the notes read afterwards show that it
        // went on past that line.
        QVERIFY(LoadDataFile(f.app, path, QString()));
        // Bounds the time taken by the megabyte row, so that reading a huge line cannot take long.
        QVERIFY2(timer.elapsed() < 2000, qPrintable(QString::number(timer.elapsed()) + " ms"));
        QCOMPARE(f.app.budget.data().bal, balance);
        QCOMPARE(f.app.budget.data().notes, QString("x"));
        QCOMPARE(f.dialogs.texts(), message.isEmpty() ? QStringList() : QStringList{message});
        if (!message.isEmpty())
            QCOMPARE(f.dialogs.last().icon, MsgIcon::Critical);
    }

    // A balance at the very ends of a double's range loads, saves and loads again unchanged in
    // its written form: the writer never writes a number its reader refuses.
    void extremeBalanceSurvivesASaveAndALoad_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("saved");
        // The saved text has 15 significant digits. For the largest value it reads
        // 1,79769313486231 rather than the rounded-up 1,79769313486232, which balanceReading shows
        // is refused. The smallest value rounds normally, to 4,94065645841247.
        QTest::newRow("largest") << "1,7976931348623157E+308"
                                 << "1,79769313486231E+308";
        QTest::newRow("largest negative") << "-1,7976931348623157E+308"
                                          << "-1,79769313486231E+308";
        QTest::newRow("smallest") << "4,9406564584124654E-324"
                                  << "4,94065645841247E-324";
    }
    void extremeBalanceSurvivesASaveAndALoad()
    {
        QFETCH(QString, stored);
        QFETCH(QString, saved);
        StorageFixture f;
        const QString path = f.path("bal.kv6");
        QVERIFY(WriteText(path, "type=Kvora60st\r\n[user]\r\nbal=" + stored + "\r\n"));
        QVERIFY(LoadDataFile(f.app, path, QString()));
        f.app.budget.setCurrentFile(path);
        QVERIFY(SaveDataFile(f.app));
        const double written = f.app.budget.data().bal;
        // Overwrites the balance before reloading, so the value compared next must come from the
        // saved file.
        kvora::test::EditRecord(f.app.budget, [&](kvora::UserData& record) { record.bal = 42; });
        QVERIFY(LoadDataFile(f.app, path, QString()));
        QCOMPARE(f.dialogs.texts(), QStringList());
        // Checks the sign separately, as the text comparison that follows formats the value in the
        // Russian locale.
        QCOMPARE(f.app.budget.data().bal > 0, written > 0);
        QCOMPARE(NumberToText(f.app.budget.data().bal, QLocale(QLocale::Russian, QLocale::Russia)),
                 saved);
    }

    void typeLineIsCheckedExactly_data()
    {
        QTest::addColumn<QString>("content");
        QTest::addColumn<bool>("loaded");
        // The key is matched in any letter case, but the tag value must match exactly, with no
        // trailing blank.
        QTest::newRow("key in capitals") << "TYPE=Kvora60st\r\n[user]\r\nbal=0\r\n" << true;
        QTest::newRow("tag in other letter case") << "type=kvora60st\r\n" << false;
        QTest::newRow("tag with a trailing blank") << "type=Kvora60st \r\n" << false;
        QTest::newRow("protected tag") << "type=Kvora60cr\r\n" << false;
        // The one empty line of a create is the new budget it was, not a damaged file.
        QTest::newRow("created and never saved") << "\r\n" << true;
        QTest::newRow("empty file") << "" << false;
    }
    void typeLineIsCheckedExactly()
    {
        QFETCH(QString, content);
        QFETCH(bool, loaded);
        StorageFixture f;
        const QString path = f.path("typed.kv6");
        QVERIFY(WriteText(path, content));
        QCOMPARE(LoadDataFile(f.app, path, QString()), loaded);
        QCOMPARE(f.dialogs.texts(), loaded ? QStringList() : QStringList{Damaged});
    }

    void missingFileIsReported_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("no file") << "missing.kv6";
        QTest::newRow("link to nothing") << "dangling.kv6";
    }
    void missingFileIsReported()
    {
        QFETCH(QString, name);
        StorageFixture f;
        // Both rows make the link, so the "no file" row shows that an unrelated dangling link does
        // not change the report.
        QVERIFY(QFile::link(f.path("gone.kv6"), f.path("dangling.kv6")));
        const QString path = f.path(name);
        QVERIFY(!LoadDataFile(f.app, path, QString()));
        QCOMPARE(f.dialogs.texts(),
                 QStringList{"Указанный файл\r\n\r\n" + path + "\r\n\r\nне найден."});
        QCOMPARE(f.dialogs.last().icon, MsgIcon::Exclamation);
    }

    // What is there but cannot be read is called by its cause, never damaged or missing; a
    // FIFO or a device is never opened for reading, so the load neither waits nor reads forever.
    void fileThatCannotBeReadIsReportedWithItsCause_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        QTest::newRow("no read permission") << "locked" << qt_error_string(EACCES);
        QTest::newRow("loop of links") << "loop" << qt_error_string(ELOOP);
        QTest::newRow("FIFO") << "fifo"
                              << "Это именованный канал, а не файл.";
        QTest::newRow("device") << "device"
                                << "Это устройство, а не файл.";
        QTest::newRow("folder") << "folder"
                                << "Это папка, а не файл.";
    }
    void fileThatCannotBeReadIsReportedWithItsCause()
    {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        // Root can read a file without read permission, so the EACCES row cannot fail as expected.
        if (kind == "locked" && kvora::test::IsRoot())
            QSKIP("every file is readable for root");
        StorageFixture f;
        QString path = f.path("budget.kv6");
        if (kind == "locked") {
            QVERIFY(WriteText(path, plainText("")));
            // With only write permission left, opening the file for reading fails with EACCES.
            QVERIFY(QFile::setPermissions(path, QFileDevice::WriteOwner));
        } else if (kind == "loop") {
            QVERIFY(QFile::link(f.path("other.kv6"), path));
            // Two links pointing at each other make any open fail with ELOOP.
            QVERIFY(QFile::link(path, f.path("other.kv6")));
        } else if (kind == "fifo") {
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        } else if (kind == "folder") {
            QVERIFY(QDir(f.dir.path()).mkdir("budget.kv6"));
        } else {
            // An endless stream, so reading it would never finish; the expected message shows it
            // is rejected by kind instead.
            path = "/dev/zero";
        }
        QVERIFY(!LoadDataFile(f.app, path, QString()));
        QCOMPARE(f.dialogs.texts(),
                 QStringList{"Не удалось открыть файл:\r\n\r\n" + path + "\r\n\r\n" + reason});
        QCOMPARE(f.dialogs.last().icon, MsgIcon::Critical);
    }

    void createResetsTheRecordAndWritesOneEmptyLine()
    {
        StorageFixture f;
        f.app.budget.replaceRecord(kvora::test::FullRecord());
        f.refreshes = 0;
        // Sets a password beforehand so the check that a create clears it means something.
        f.app.budget.setProtection("ключ", CipherFormat::Original);
        const QString path = f.path("new.kv6");
        QVERIFY(WriteText(path, "old contents"));

        QVERIFY(CreateDataFile(f.app, path));
        // Any earlier contents are replaced by one empty line, the form that
        // typeLineIsCheckedExactly accepts as a new budget.
        QCOMPARE(kvora::test::ReadBytes(path), QByteArray("\r\n"));
        UserData expected;
        expected.name = "Пользователь";
        // A create fills in the currency names and the default user name, unlike a plain default
        // record.
        expected.iecap = "рубли";
        expected.ieshort = "р.";
        QVERIFY(f.app.budget.data() == expected);
        QVERIFY(f.app.budget.state().FilePassword.isEmpty());
        QVERIFY(f.app.budget.state().DataChanged);
        QCOMPARE(f.refreshes, 1);
        QVERIFY(f.dialogs.shown().isEmpty());

        // Until its first save the file has no type line; it opens as the new budget it is.
        f.app.budget.markSaved();
        QVERIFY(LoadDataFile(f.app, path, QString()));
        QVERIFY(f.app.budget.data() == expected);
        QVERIFY(f.app.budget.state().DataChanged);
        QVERIFY(f.dialogs.shown().isEmpty());
    }

    void failedCreateKeepsRecordAndFile_data()
    {
        QTest::addColumn<QString>("name");
        // In the first row the parent is an ordinary file; in the second, the target path is an
        // existing folder.
        QTest::newRow("folder is a file") << "plain/new.kv6";
        QTest::newRow("target is a folder") << "folder.kv6";
    }
    void failedCreateKeepsRecordAndFile()
    {
        QFETCH(QString, name);
        StorageFixture f;
        QVERIFY(WriteText(f.path("plain"), "not a folder"));
        QVERIFY(QDir(f.dir.path()).mkdir("folder.kv6"));
        f.app.budget.replaceRecord(kvora::test::FullRecord());
        f.refreshes = 0;
        f.app.budget.setProtection("ключ", CipherFormat::Original);
        // Taken before the create, so the final check proves nothing was created, replaced or
        // removed.
        const QStringList before = f.entries();

        QVERIFY(!CreateDataFile(f.app, f.path(name)));
        QCOMPARE(f.dialogs.shown().size(), 1);
        QVERIFY(f.dialogs.last().text.startsWith("Ошибка при создании файла!\r\n\r\n"));
        // A reason must follow the header, not just the header alone.
        QVERIFY(f.dialogs.last().text.size() >
                QString("Ошибка при создании файла!\r\n\r\n").size());
        QCOMPARE(f.dialogs.last().icon, MsgIcon::Critical);
        QVERIFY(f.app.budget.data() == kvora::test::FullRecord());
        QCOMPARE(f.app.budget.state().FilePassword, QString("ключ"));
        // A failed create does not mark the budget changed, and the record and password stay as
        // they were.
        QVERIFY(!f.app.budget.state().DataChanged);
        QCOMPARE(f.refreshes, 0);
        QCOMPARE(f.entries(), before);
    }
};

KVORA_TEST_MAIN(TestDataFile)
#include "TestDataFile.moc"
