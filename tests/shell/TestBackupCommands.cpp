/*
 * Drives the restore command against backup copies written to disk in either cipher, then checks
 * what the budget holds afterwards. Most cases build a WindowFixture, write a copy with SealFile
 * or EncryptFile at CheapSealCosts, and set the current file and its protection. They then call
 * RestoreBackup and, where it succeeds, SaveCurrentFile. Password answers are queued on the fake
 * dialogs before the restore, which takes them in order, and the shown boxes are compared
 * afterwards. TimedProgress adds up the time spent in work run aside, so the timing case can set
 * it against the time spent outside.
 */
#include "CheapSealCosts.h"
#include "ChildControl.h"
#include "EditRecord.h"
#include "RecordFiles.h"
#include "ScratchFiles.h"
#include "TestMain.h"
#include "WindowFixture.h"
#include "shell/BackupCommands.h"
#include "shell/RestoreDialog.h"
#include "shell/SaveCommands.h"
#include "storage/DataFileFormat.h"
#include "storage/OriginalCipher.h"
#include "storage/SealedFile.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QListWidget>
#include <QWidget>

using namespace kvora;
using kvora::test::CheapSealCosts;
using kvora::test::ReadBytes;
using kvora::test::Reopen;
using kvora::test::WindowFixture;

// Registers CipherFormat with the meta-type system so QTest::addColumn and QFETCH can carry it in
// the data-driven cases.
Q_DECLARE_METATYPE(kvora::CipherFormat)

namespace {

// Times the work handed aside, where the window stays drawn under the progress window.
struct TimedProgress : kvora::test::FakeProgress
{
    // Milliseconds summed over every RunAside call, not only the last one.
    qint64 asideMs = 0;
    // Calls the base RunAside unchanged and only wraps it in a timer, so whatever the base
    // records, such as asideRuns, is still counted.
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
    // Every row has a protected file, which the final check in the case relies on: a protected
    // file must never be saved back as plain text.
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
        // The plain data-file bytes that the chosen cipher then wraps when it writes the copy.
        const QByteArray plain = DataFileBytes(copied, password, true);
        const QString copy = f.path("budget 2024-03-15 09-30-00.kv6");
        QVERIFY(copyFormat == CipherFormat::Sealed
                    ? SealFile(f.dialogs, plain, copy, password, CheapSealCosts)
                    : EncryptFile(f.dialogs, plain, copy, password));
        // The current file is named but never written, so the record after the restore can only
        // have come from the copy.
        f.app.budget.setCurrentFile(f.path("budget.kv6"));
        f.app.budget.setProtection(password, fileFormat);
        // A reference, so the later checks see the state as RestoreBackup and SaveCurrentFile
        // leave it.
        const AppState& state = f.app.budget.state();
        QWidget page;

        // The copy shares the file's password, so no password box is needed. A balance of 10
        // proves the record came from the copy, while FileFormat must stay the file's own format
        // and not take the copy's.
        QVERIFY(RestoreBackup(f.app, &page, copy));
        QCOMPARE(f.app.budget.data().bal, 10.0);
        QCOMPARE(state.FileFormat, fileFormat);
        // Saving clears DataChanged and writes the current file. IsSealed on its bytes must follow
        // the file's format, not the copy's.
        SaveCurrentFile(f.app, f.navigator, &page);
        QVERIFY(!state.DataChanged);
        QCOMPARE(IsSealed(ReadBytes(state.CurrentFile)), fileFormat == CipherFormat::Sealed);
        // A plain data file holds a "type=" line, so its absence shows that the saved bytes are
        // enciphered.
        QVERIFY2(!ReadBytes(state.CurrentFile).contains("type="),
                 "a restored copy of a protected file is saved enciphered again, never plain");
    }

    // A copy made before the password was changed or removed does not open with the file's
    // password: the copy's own is asked for in a masked box, again after a wrong one (Отмена
    // ends the restore), and the restored budget is saved with the file's password and
    // protection all the same.
    void aCopyWithAnEarlierPasswordAsksForIt_data()
    {
        QTest::addColumn<CipherFormat>("copyFormat");
        QTest::addColumn<QString>("filePassword"); // "" for a file no longer protected
        QTest::addColumn<QStringList>("typed");    // into the password boxes; "" cancels one
        // Whether RestoreBackup is expected to return true; false only when the last answer typed
        // is empty.
        QTest::addColumn<bool>("restored");
        QTest::newRow("original cipher, old password typed")
            << CipherFormat::Original << "Новый2" << QStringList{"Старый1"} << true;
        QTest::newRow("sealed, old password typed")
            << CipherFormat::Sealed << "Новый2" << QStringList{"Старый1"} << true;
        QTest::newRow("protection removed since, old password typed")
            << CipherFormat::Original << "" << QStringList{"Старый1"} << true;
        QTest::newRow("Отмена ends the restore")
            << CipherFormat::Sealed << "Новый2" << QStringList{""} << false;
        // Two answers are queued. The first is wrong, so the restore shows the wrong-password
        // message and a second password box, and the second answer decides the outcome.
        QTest::newRow("a wrong password asks again")
            << CipherFormat::Sealed << "Новый2" << QStringList{"Другой3", "Старый1"} << true;
        QTest::newRow("Отмена after a wrong password ends the restore")
            << CipherFormat::Sealed << "Новый2" << QStringList{"Другой3", ""} << false;
    }
    void aCopyWithAnEarlierPasswordAsksForIt()
    {
        QFETCH(CipherFormat, copyFormat);
        QFETCH(QString, filePassword);
        QFETCH(QStringList, typed);
        QFETCH(bool, restored);
        WindowFixture f;
        const QString oldPassword = QStringLiteral("Старый1");
        UserData copied;
        copied.name = QStringLiteral("Анна");
        copied.bal = 10;
        // The copy is enciphered with the old password while the file gets filePassword, so the
        // copy does not open with the file's password and a box must ask for it.
        const QByteArray plain = DataFileBytes(copied, oldPassword, true);
        const QString copy = f.path("budget 2024-03-15 09-30-00.kv6");
        QVERIFY(copyFormat == CipherFormat::Sealed
                    ? SealFile(f.dialogs, plain, copy, oldPassword, CheapSealCosts)
                    : EncryptFile(f.dialogs, plain, copy, oldPassword));
        f.app.budget.setCurrentFile(f.path("budget.kv6"));
        // Always the original cipher here. An empty filePassword leaves the file unprotected,
        // which the third row uses.
        f.app.budget.setProtection(filePassword, CipherFormat::Original);
        const AppState& state = f.app.budget.state();
        // A balance of 5 marks the budget before the restore, so a cancelled restore can be seen
        // to leave it untouched.
        kvora::test::EditRecord(f.app.budget, [&](kvora::UserData& record) { record.bal = 5; });
        // The password boxes take these answers in order; an empty answer cancels its box.
        for (const QString& answer : typed)
            f.dialogs.answerText(answer);
        QWidget page;

        QCOMPARE(RestoreBackup(f.app, &page, copy), restored);
        // Password boxes are reduced to a marker because their prompt is not compared; message
        // boxes keep their text.
        QStringList boxes;
        for (const kvora::test::ShownDialog& box : f.dialogs.shown())
            boxes.append(box.kind == kvora::test::ShownDialog::Kind::Password ? "пароль"
                                                                              : box.text);
        QStringList expected{"пароль"};
        // Only the wrong-password rows start with that answer. They add the error message and a
        // second box, whether the second answer is right or cancels.
        if (typed.first() == "Другой3")
            expected << "Вы ввели неверный пароль!"
                     << "пароль";
        QCOMPARE(boxes, expected);
        QCOMPARE(f.app.budget.data().bal, restored ? 10.0 : 5.0);
        // The file's own password and its protected flag survive the restore, whether the restore
        // succeeded or not.
        QCOMPARE(state.FilePassword, filePassword);
        QCOMPARE(state.FileCrypted, !filePassword.isEmpty());
        if (!restored)
            return;
        SaveCurrentFile(f.app, f.navigator, &page);
        // Reopening with the file's password (empty for the unprotected row) and not the copy's
        // proves that the save used the file's protection.
        QCOMPARE(Reopen(state.CurrentFile, filePassword).bal, 10.0);
    }

    // In a protected budget every copy shows what tells it apart without a password (its moment,
    // number and size), and the owner and balance where the budget's password opens it; the
    // keys are derived aside under the progress window.
    void protectedCopiesShowWhatTellsThemApart()
    {
        WindowFixture f;
        const QString password = QStringLiteral("Секрет1");
        const QString oldPassword = QStringLiteral("Старый1");
        UserData copied;
        copied.name = QStringLiteral("Анна");
        copied.bal = 10;
        const QString same = f.path("same.kv6");
        const QString older = f.path("older.kv6");
        // One copy is sealed with the budget's password and the other is in the original cipher
        // with an older password, so only the first can be read.
        QVERIFY(SealFile(f.dialogs, DataFileBytes(copied, password, true), same, password,
                         CheapSealCosts));
        QVERIFY(
            EncryptFile(f.dialogs, DataFileBytes(copied, oldPassword, true), older, oldPassword));
        f.app.budget.setCurrentFile(f.path("budget.kv6"));
        f.app.budget.setProtection(password, CipherFormat::Sealed);
        // The list order, newest first, is the order the dialog is expected to show. The third
        // field appears after "№" in each line.
        const QList<BackupCopy> copies = {{same, QDateTime(QDate(2024, 3, 15), QTime(9, 31)), 2},
                                          {older, QDateTime(QDate(2024, 3, 15), QTime(9, 30)), 1}};
        // Constructing the dialog reads every copy, under the progress window, before the list is
        // checked.
        RestoreDialog dialog(f.app, copies, nullptr);

        const qint64 sealedSize = QFileInfo(same).size();
        const double olderKiB = double(QFileInfo(older).size()) / 1024;
        // Guards the size formats used below: the sealed copy stays under 1024 bytes and is shown
        // in bytes, while the older copy falls between 1 and 1024 KiB and is shown in KiB with one
        // decimal.
        QVERIFY(sealedSize < 1024 && olderKiB >= 1 && olderKiB < 1024);
        auto* list = kvora::test::child<QListWidget>(&dialog, "lstCopies");
        // Columns are separated by four spaces. A copy that opens ends with its owner and balance;
        // one that does not ends with the enciphered marker.
        QCOMPARE(list->item(0)->text(), QStringLiteral("15.03.2024 09:31:00    №2    ") +
                                            QString::number(sealedSize) +
                                            QStringLiteral(" Б    Анна    баланс: 10"));
        // QLocale() formats the decimal, so the expected text follows the locale the test runs in.
        QCOMPARE(list->item(1)->text(), QStringLiteral("15.03.2024 09:30:00    №1    ") +
                                            QLocale().toString(olderKiB, 'f', 1) +
                                            QStringLiteral(" КБ    зашифрован"));
        QCOMPARE(f.progress.calls.first(), QStringLiteral("show:Чтение резервных копий..."));
        // Exactly one aside run serves the whole list.
        QCOMPARE(f.progress.asideRuns, 1);
    }

    // A sealed copy that opens with the budget's password derives its key once, and aside, so
    // the progress window shows while the user waits; no derivation runs before it is up.
    void aSealedCopyDerivesItsKeyOnceUnderTheProgressWindow()
    {
        // Built by hand rather than with WindowFixture, so that the progress can be a
        // TimedProgress.
        QTemporaryDir dir;
        kvora::test::FakeDialogs dialogs;
        TimedProgress progress;
        AppContext app{dialogs, progress};
        app.budget.setAppDir(dir.path() + QLatin1Char('/'));
        const QString password = QStringLiteral("Секрет1");
        UserData copied;
        copied.bal = 10;
        // AppDir ends with a slash, so plain concatenation gives a path inside the scratch folder.
        const QString copy = app.budget.state().AppDir + "budget 2024-03-15 09-30-00.kv6";
        // The program's own costs, so one derivation stands out against loading a small copy.
        QVERIFY(SealFile(dialogs, DataFileBytes(copied, password, true), copy, password,
                         DefaultSealCosts));
        app.budget.setCurrentFile(app.budget.state().AppDir + "budget.kv6");
        app.budget.setProtection(password, CipherFormat::Sealed);

        QElapsedTimer restore;
        restore.start();
        QVERIFY(RestoreBackup(app, nullptr, copy));
        // The time RestoreBackup spent on everything besides the work run aside.
        const qint64 outsideMs = restore.elapsed() - progress.asideMs;

        QCOMPARE(app.budget.data().bal, 10.0);
        // One aside run means the key is derived only once.
        QCOMPARE(progress.asideRuns, 1);
        QCOMPARE(progress.calls.first(), QStringLiteral("show:Открытие резервной копии..."));
        // A derivation run outside the aside would make outsideMs about as large as asideMs;
        // requiring less than half leaves room for loading the small copy. For example, 300 ms
        // aside passes only with less than 150 ms outside.
        QVERIFY2(outsideMs * 2 < progress.asideMs,
                 qPrintable(QStringLiteral("%1 ms outside the work aside, %2 ms in it: a key "
                                           "derived before the progress window shows")
                                .arg(outsideMs)
                                .arg(progress.asideMs)));
    }
};

KVORA_TEST_MAIN(TestBackupCommands)
#include "TestBackupCommands.moc"
