#include "CheapSealCosts.h"
#include "EditRecord.h"
#include "RecordFiles.h"
#include "ScratchFiles.h"
#include "TestMain.h"
#include "WindowFixture.h"
#include "shell/BackupCommands.h"
#include "shell/SaveCommands.h"
#include "storage/DataFileFormat.h"
#include "storage/OriginalCipher.h"
#include "storage/SealedFile.h"

#include <QElapsedTimer>
#include <QWidget>

using namespace kvora;
using kvora::test::CheapSealCosts;
using kvora::test::ReadBytes;
using kvora::test::Reopen;
using kvora::test::WindowFixture;

Q_DECLARE_METATYPE(kvora::CipherFormat)

namespace {

// Times the work handed aside, where the window stays drawn under the progress window.
struct TimedProgress : kvora::test::FakeProgress
{
    qint64 asideMs = 0;
    void RunAside(const std::function<void()>& work) override
    {
        QElapsedTimer timer;
        timer.start();
        FakeProgress::RunAside(work);
        asideMs += timer.elapsed();
    }
};

} // namespace

// Restoring a backup copy: the record comes from the copy, the file keeps its own protection.
class TestBackupCommands : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void aRestoredFileIsSavedInItsOwnCipher_data()
    {
        QTest::addColumn<CipherFormat>("fileFormat");
        QTest::addColumn<CipherFormat>("copyFormat");
        QTest::newRow("sealed file, copy in the original cipher")
            << CipherFormat::Sealed << CipherFormat::Original;
        QTest::newRow("file in the original cipher, sealed copy")
            << CipherFormat::Original << CipherFormat::Sealed;
        QTest::newRow("sealed file, sealed copy") << CipherFormat::Sealed << CipherFormat::Sealed;
    }
    void aRestoredFileIsSavedInItsOwnCipher()
    {
        QFETCH(CipherFormat, fileFormat);
        QFETCH(CipherFormat, copyFormat);
        WindowFixture f;
        const QString password = QStringLiteral("Секрет1");
        UserData copied;
        copied.name = QStringLiteral("Анна");
        copied.bal = 10;
        const QByteArray plain = DataFileBytes(copied, password, true);
        const QString copy = f.path("budget 2024-03-15 09-30-00.kv6");
        QVERIFY(copyFormat == CipherFormat::Sealed
                    ? SealFile(f.dialogs, plain, copy, password, CheapSealCosts)
                    : EncryptFile(f.dialogs, plain, copy, password));
        f.app.budget.setCurrentFile(f.path("budget.kv6"));
        f.app.budget.setProtection(password, fileFormat);
        const AppState& state = f.app.budget.state();
        QWidget page;

        QVERIFY(RestoreBackup(f.app, &page, copy));
        QCOMPARE(f.app.budget.data().bal, 10.0);
        QCOMPARE(state.FileFormat, fileFormat);
        SaveCurrentFile(f.app, f.navigator, &page);
        QVERIFY(!state.DataChanged);
        QCOMPARE(IsSealed(ReadBytes(state.CurrentFile)), fileFormat == CipherFormat::Sealed);
        QVERIFY2(!ReadBytes(state.CurrentFile).contains("type="),
                 "a restored copy of a protected file is saved enciphered again, never plain");
    }

    // A copy made before the password was changed or removed does not open with the file's
    // password: the copy's own is asked for in a masked box, and the restored budget is saved
    // with the file's password and protection all the same.
    void aCopyWithAnEarlierPasswordAsksForIt_data()
    {
        QTest::addColumn<CipherFormat>("copyFormat");
        QTest::addColumn<QString>("filePassword"); // "" for a file no longer protected
        QTest::addColumn<QString>("typed");        // into the password box; "" cancels it
        QTest::addColumn<bool>("restored");
        QTest::newRow("original cipher, old password typed") << CipherFormat::Original << "Новый2"
                                                             << "Старый1" << true;
        QTest::newRow("sealed, old password typed") << CipherFormat::Sealed << "Новый2"
                                                    << "Старый1" << true;
        QTest::newRow("protection removed since, old password typed")
            << CipherFormat::Original << ""
            << "Старый1" << true;
        QTest::newRow("Отмена ends the restore") << CipherFormat::Sealed << "Новый2"
                                                 << "" << false;
        QTest::newRow("a wrong password is refused") << CipherFormat::Sealed << "Новый2"
                                                     << "Другой3" << false;
    }
    void aCopyWithAnEarlierPasswordAsksForIt()
    {
        QFETCH(CipherFormat, copyFormat);
        QFETCH(QString, filePassword);
        QFETCH(QString, typed);
        QFETCH(bool, restored);
        WindowFixture f;
        const QString oldPassword = QStringLiteral("Старый1");
        UserData copied;
        copied.name = QStringLiteral("Анна");
        copied.bal = 10;
        const QByteArray plain = DataFileBytes(copied, oldPassword, true);
        const QString copy = f.path("budget 2024-03-15 09-30-00.kv6");
        QVERIFY(copyFormat == CipherFormat::Sealed
                    ? SealFile(f.dialogs, plain, copy, oldPassword, CheapSealCosts)
                    : EncryptFile(f.dialogs, plain, copy, oldPassword));
        f.app.budget.setCurrentFile(f.path("budget.kv6"));
        f.app.budget.setProtection(filePassword, CipherFormat::Original);
        const AppState& state = f.app.budget.state();
        kvora::test::EditRecord(f.app.budget, [&](kvora::UserData& record) { record.bal = 5; });
        f.dialogs.answerText(typed);
        QWidget page;

        QCOMPARE(RestoreBackup(f.app, &page, copy), restored);
        QCOMPARE(f.dialogs.shown().first().kind, kvora::test::ShownDialog::Kind::Password);
        const QStringList wrong =
            typed == "Другой3" ? QStringList{"Вы ввели неверный пароль!"} : QStringList();
        QCOMPARE(f.dialogs.texts().mid(1), wrong);
        QCOMPARE(f.app.budget.data().bal, restored ? 10.0 : 5.0);
        QCOMPARE(state.FilePassword, filePassword);
        QCOMPARE(state.FileCrypted, !filePassword.isEmpty());
        if (!restored)
            return;
        SaveCurrentFile(f.app, f.navigator, &page);
        QCOMPARE(Reopen(state.CurrentFile, filePassword).bal, 10.0);
    }

    // A sealed copy that opens with the budget's password derives its key once, and aside, so
    // the progress window shows while the user waits; no derivation runs before it is up.
    void aSealedCopyDerivesItsKeyOnceUnderTheProgressWindow()
    {
        QTemporaryDir dir;
        kvora::test::FakeDialogs dialogs;
        TimedProgress progress;
        AppContext app{dialogs, progress};
        app.budget.setAppDir(dir.path() + QLatin1Char('/'));
        const QString password = QStringLiteral("Секрет1");
        UserData copied;
        copied.bal = 10;
        const QString copy = app.budget.state().AppDir + "budget 2024-03-15 09-30-00.kv6";
        // The program's own costs, so one derivation stands out against loading a small copy.
        QVERIFY(SealFile(dialogs, DataFileBytes(copied, password, true), copy, password,
                         DefaultSealCosts));
        app.budget.setCurrentFile(app.budget.state().AppDir + "budget.kv6");
        app.budget.setProtection(password, CipherFormat::Sealed);

        QElapsedTimer restore;
        restore.start();
        QVERIFY(RestoreBackup(app, nullptr, copy));
        const qint64 outsideMs = restore.elapsed() - progress.asideMs;

        QCOMPARE(app.budget.data().bal, 10.0);
        QCOMPARE(progress.asideRuns, 1);
        QCOMPARE(progress.calls.first(), QStringLiteral("show:Открытие резервной копии..."));
        QVERIFY2(outsideMs * 2 < progress.asideMs,
                 qPrintable(QStringLiteral("%1 ms outside the work aside, %2 ms in it: a key "
                                           "derived before the progress window shows")
                                .arg(outsideMs)
                                .arg(progress.asideMs)));
    }
};

KVORA_TEST_MAIN(TestBackupCommands)
#include "TestBackupCommands.moc"
