#include "CheapSealCosts.h"
#include "ChildControl.h"
#include "ProgramFixture.h"
#include "RecordFiles.h"
#include "TestMain.h"
#include "shell/PasswordDialog.h"
#include "shell/RestoreDialog.h"
#include "storage/SealedFile.h"

#include <QAction>
#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>

using namespace kvora;
using namespace kvora::test;

namespace {

// A budget with a balance of 10 opened from the command line, with backups on or off in the
// settings file the program starts with.
struct BackupProgram : ProgramFixture
{
    QString file = path(QStringLiteral("budget.kv6"));
    QString copies = path(QStringLiteral("Резервные копии"));

    explicit BackupProgram(bool backupsOn)
    {
        if (!WriteBytes(file, PlainBudgetBytes(10)) ||
            !WriteText(
                path(QStringLiteral("kvorase.ini")),
                QStringLiteral("[general]\r\nLast=\r\nbackup=%1\r\n").arg(backupsOn ? 1 : 0)))
            qFatal("cannot write the fixture");
        if (!start({file}))
            qFatal("the program did not start");
    }

    // The copies of the budget, the last made first.
    QList<BackupCopy> listed() const { return BackupsOf(program->context().budget.state(), file); }
    void save() { QTest::mouseClick(child<QPushButton>(&home(), "cmdSave"), Qt::LeftButton); }
    QString settings() const { return DecodeText(ReadBytes(path(QStringLiteral("kvorase.ini")))); }
    QString status() const { return child<QLabel>(&home(), "lblInfo")->text(); }
    // What the status line says of a save at the clock's time.
    QString savedAt() const
    {
        return QStringLiteral("Сохранено: ") + clock.time().toString(QStringLiteral("HH:mm:ss"));
    }

    // Gives the budget password through the password dialog, in place of the one it has, sealed
    // when strong; the file takes it at the next save.
    void protect(const QString& password, bool strong)
    {
        const QString old = program->context().budget.state().FilePassword;
        child<QAction>(&home(), "mnuItemProtect")->trigger();
        PasswordDialog* dialog = program->passwordDialog();
        QVERIFY(dialog);
        if (!old.isEmpty()) {
            clickOption(child<QRadioButton>(dialog, "opChangeP"));
            typeInto(child<QLineEdit>(dialog, "txtOldP"), old);
        }
        typeInto(child<QLineEdit>(dialog, "txtNewP"), password);
        typeInto(child<QLineEdit>(dialog, "txtConfP"), password);
        if (child<QCheckBox>(dialog, "chkStrong")->isChecked() != strong)
            clickOption(child<QCheckBox>(dialog, "chkStrong"));
        QTest::mouseClick(child<QPushButton>(dialog, "cmdReady"), Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!program->passwordDialog());
        QCOMPARE(program->context().budget.state().FilePassword, password);
    }
};

} // namespace

// Backups on save, through the "Kvora" menu and the save commands of the real windows.
class TestBackupsOnSave : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The menu item turns the setting on and off in the settings file at once; while it is on,
    // every save first keeps the file as it stood.
    void theMenuItemTurnsBackupsOnAndOff()
    {
        BackupProgram f(false);
        QAction* item = child<QAction>(&f.home(), "mnuItemBackup");
        QVERIFY(item->isCheckable() && !item->isChecked());
        item->trigger();
        QVERIFY(f.settings().contains(QStringLiteral("\r\nbackup=1\r\n")));

        f.spend(QStringLiteral("3"), QStringLiteral("хлеб"));
        f.save();
        QCOMPARE(EntriesOf(f.copies).size(), 1);
        QCOMPARE(f.listed().size(), 1);
        QCOMPARE(f.listed().first().made, f.clock);
        QCOMPARE(ReadBytes(f.listed().first().path), PlainBudgetBytes(10));
        QVERIFY(ReadBytes(f.file).contains("\r\nbal=7\r\n"));

        item->trigger();
        QVERIFY(f.settings().contains(QStringLiteral("\r\nbackup=0\r\n")));
        f.clock = f.clock.addSecs(60);
        f.save();
        QCOMPARE(EntriesOf(f.copies).size(), 1);
        QVERIFY2(f.dialogs.shown().size() == 1, qPrintable(f.dialogs.texts().join('|')));
    }

    // Save As over another file keeps that file as it stood, under its own name.
    void saveAsOverAFileKeepsThatFile()
    {
        BackupProgram f(true);
        const QString other = f.path(QStringLiteral("other.kv6"));
        QVERIFY(WriteBytes(other, PlainBudgetBytes(99)));
        f.dialogs.answerText(other);
        f.dialogs.answerYes();
        child<QAction>(&f.home(), "mnuItemSaveAs")->trigger();
        const QList<BackupCopy> otherCopies = BackupsOf(f.program->context().budget.state(), other);
        QCOMPARE(EntriesOf(f.copies).size(), 1);
        QCOMPARE(otherCopies.size(), 1);
        QCOMPARE(ReadBytes(otherCopies.first().path), PlainBudgetBytes(99));
        QCOMPARE(ReadBytes(other), PlainBudgetBytes(10));
    }

    // A copy that cannot be made stops nothing: the file is saved and the status line says why.
    void aFailedBackupStillSavesAndSaysWhy()
    {
        BackupProgram f(true);
        QVERIFY(WriteText(f.copies, QStringLiteral("a file where the folder would be")));
        f.spend(QStringLiteral("3"), QStringLiteral("хлеб"));
        f.save();
        QVERIFY(ReadBytes(f.file).contains("\r\nbal=7\r\n"));
        QVERIFY(!f.program->context().budget.state().DataChanged);
        const QString status = f.status();
        QVERIFY2(status.startsWith(f.savedAt() +
                                   QStringLiteral(" Не удалось сохранить резервную копию: ")) &&
                     status.contains(f.copies),
                 qPrintable(status));

        // Once copies can be made again, the status line says only that the file was saved.
        QVERIFY(QFile::remove(f.copies));
        f.save();
        QCOMPARE(f.status(), f.savedAt());
    }

    // The copies are listed newest first with their balance; the chosen one takes the open
    // file's place after the offer to save. The file and the copy stay as they were until the
    // user saves, and the save writes the copy's contents under the open file's name.
    void aChosenCopyOpensInPlaceOfTheFile()
    {
        BackupProgram f(true);
        HomePage& home = f.home();
        f.spend(QStringLiteral("3"), QStringLiteral("хлеб"));
        f.save(); // keeps the budget of 10
        f.clock = f.clock.addSecs(60);
        f.spend(QStringLiteral("2"), QStringLiteral("чай"));
        f.save(); // keeps the budget of 7
        f.spend(QStringLiteral("1"), QStringLiteral("соль"));
        const QByteArray onDisk = ReadBytes(f.file);

        child<QAction>(&home, "mnuItemRestore")->trigger();
        auto* dialog = home.findChild<RestoreDialog*>();
        QVERIFY(dialog && dialog->isVisible());
        QVERIFY(child<QLabel>(dialog, "lblNote")->text().contains(QStringLiteral("budget.kv6")));
        auto* list = child<QListWidget>(dialog, "lstCopies");
        QCOMPARE(list->count(), 2);
        const auto size = [&f](int i) { return QFileInfo(f.listed().at(i).path).size(); };
        QVERIFY(size(0) < 1024 && size(1) < 1024);
        QCOMPARE(list->item(0)->text(), QStringLiteral("15.03.2024 09:31:00    №2    %1 Б    "
                                                       "Анна    баланс: 7")
                                            .arg(size(0)));
        QCOMPARE(list->item(1)->text(), QStringLiteral("15.03.2024 09:30:00    №1    %1 Б    "
                                                       "Анна    баланс: 10")
                                            .arg(size(1)));
        const QString chosen = f.listed().last().path;
        list->setCurrentRow(1);
        f.dialogs.clearShown();
        f.dialogs.answerNo();
        QTest::mouseClick(child<QPushButton>(dialog, "cmdOpen"), Qt::LeftButton);
        QCOMPARE(f.dialogs.shown().size(), 1);
        QVERIFY(f.dialogs.last().text.startsWith(QStringLiteral("Ваши данные изменились")));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!home.findChild<RestoreDialog*>());

        const AppContext& app = f.program->context();
        QCOMPARE(child<QLabel>(&home, "lblBal")->text(), QStringLiteral("10"));
        QCOMPARE(app.budget.state().CurrentFile, f.file);
        QVERIFY(app.budget.state().DataChanged);
        QVERIFY(!child<QAction>(&home, "mnuItemUndo")->isEnabled());
        QCOMPARE(ReadBytes(f.file), onDisk);
        QCOMPARE(ReadBytes(chosen), PlainBudgetBytes(10));

        f.clock = f.clock.addSecs(60);
        f.save();
        QCOMPARE(ReadBytes(f.file), PlainBudgetBytes(10));
        QCOMPARE(EntriesOf(f.copies).size(), 3);
    }

    // A protected file's copy stays enciphered, is listed without its balance, opens with the
    // file's password, and the file saved from it is protected still: no plain copy of it is
    // ever written.
    void aProtectedFilesCopyStaysProtected()
    {
        ProgramFixture f;
        const QString password = QStringLiteral("Секрет1");
        const QString file = f.path(QStringLiteral("budget.kv6"));
        UserData data;
        data.name = QStringLiteral("Анна");
        data.bal = 10;
        const QByteArray plain = DataFileBytes(data, password, true);
        QVERIFY(EncryptFile(f.dialogs, plain, file, password));
        const QByteArray enciphered = ReadBytes(file);
        QVERIFY(WriteText(f.path(QStringLiteral("kvorase.ini")),
                          QStringLiteral("[general]\r\nLast=") + file +
                              QStringLiteral("\r\nbackup=1\r\n")));
        QVERIFY(f.start());
        f.clickSplash();
        ProgramFixture::typeInto(child<QLineEdit>(&f.login(), "txtPass"), password);
        ProgramFixture::pressEnterIn(child<QLineEdit>(&f.login(), "txtPass"));
        HomePage& home = f.home();
        QVERIFY(home.isVisible());

        f.spend(QStringLiteral("3"), QStringLiteral("хлеб"));
        QTest::mouseClick(child<QPushButton>(&home, "cmdSave"), Qt::LeftButton);
        const QString copy = BackupsOf(f.program->context().budget.state(), file).first().path;
        QCOMPARE(ReadBytes(copy), enciphered);

        child<QAction>(&home, "mnuItemRestore")->trigger();
        auto* dialog = home.findChild<RestoreDialog*>();
        QVERIFY(dialog);
        // The budget's password opens its copy: the list shows whose it is and its balance.
        const QString row = child<QListWidget>(dialog, "lstCopies")->item(0)->text();
        QVERIFY2(row.startsWith(QStringLiteral("15.03.2024 09:30:00    №1    ")) &&
                     row.endsWith(QStringLiteral(" КБ    Анна    баланс: 10")),
                 qPrintable(row));
        QTest::mouseClick(child<QPushButton>(dialog, "cmdOpen"), Qt::LeftButton);
        QCOMPARE(child<QLabel>(&home, "lblBal")->text(), QStringLiteral("10"));

        f.clock = f.clock.addSecs(60);
        QTest::mouseClick(child<QPushButton>(&home, "cmdSave"), Qt::LeftButton);
        QVERIFY(!ReadBytes(file).startsWith("type="));
        QCOMPARE(decipheredBytes(file, password), plain);
        QCOMPARE(ReadBytes(copy), enciphered);
        for (const QString& name : EntriesOf(f.path(QStringLiteral("Резервные копии"))))
            QVERIFY(
                !ReadBytes(f.path(QStringLiteral("Резервные копии/") + name)).startsWith("type="));
        QVERIFY2(f.dialogs.shown().size() == 1, qPrintable(f.dialogs.texts().join('|')));
    }

    // The plain copies of a budget given a new password are sealed with it at the first save:
    // none of them gives away what the sealed budget keeps.
    void theFirstSealedSaveSealsEveryCopy()
    {
        BackupProgram f(true);
        // Sealed at the least costs: four key derivations at the program's own would take
        // seconds and prove nothing more.
        f.program->context().sealCosts = CheapSealCosts;
        f.spend(QStringLiteral("3"), QStringLiteral("хлеб"));
        f.save(); // keeps the budget of 10
        f.clock = f.clock.addSecs(60);
        f.spend(QStringLiteral("2"), QStringLiteral("чай"));
        f.save(); // keeps the budget of 7
        f.protect(QStringLiteral("ключ"), true);
        f.clock = f.clock.addSecs(60);
        f.save(); // keeps the budget of 5, plain as it stood

        QVERIFY(IsSealedFile(f.file));
        const QList<BackupCopy> copies = f.listed();
        QCOMPARE(copies.size(), 3);
        const QList<QByteArray> balances = {"5", "7", "10"};
        for (int i = 0; i < copies.size(); ++i) {
            QVERIFY2(IsSealedFile(copies[i].path), qPrintable(copies[i].path));
            QVERIFY(decipheredBytes(copies[i].path, QStringLiteral("ключ"))
                        .contains("\r\nbal=" + balances[i] + "\r\n"));
        }
        QCOMPARE(f.status(), f.savedAt());
    }

    // After a password change, the copies made under the old password take the new one and the
    // budget's protection at the next save, and the status line says how many: a leaked password
    // opens none of them.
    void copiesUnderTheOldPasswordTakeTheNewOne()
    {
        BackupProgram f(true);
        f.spend(QStringLiteral("3"), QStringLiteral("хлеб"));
        f.save();
        f.protect(QStringLiteral("старый"), false);
        f.clock = f.clock.addSecs(60);
        f.save();
        QCOMPARE(f.listed().size(), 2);
        for (const BackupCopy& copy : f.listed())
            QVERIFY(OpenWithPassword(copy.path, QStringLiteral("старый")));
        QCOMPARE(f.status(), f.savedAt());

        f.program->context().sealCosts = CheapSealCosts;
        f.protect(QStringLiteral("новый"), true);
        f.clock = f.clock.addSecs(60);
        f.save();
        QVERIFY(IsSealedFile(f.file));
        QCOMPARE(f.listed().size(), 3);
        for (const BackupCopy& copy : f.listed()) {
            QVERIFY(IsSealedFile(copy.path));
            QVERIFY(OpenWithPassword(copy.path, QStringLiteral("новый")));
            QVERIFY(!OpenWithPassword(copy.path, QStringLiteral("старый")));
        }
        QCOMPARE(f.status(),
                 f.savedAt() + QStringLiteral(" Резервные копии переведены на новый пароль: 3."));

        // Done once: the next save finds nothing under the old password.
        f.clock = f.clock.addSecs(60);
        f.save();
        QCOMPARE(f.status(), f.savedAt());
    }

    // Without copies there is nothing to choose from, and the program says so.
    void noCopiesAreReported()
    {
        BackupProgram f(true);
        child<QAction>(&f.home(), "mnuItemRestore")->trigger();
        QCOMPARE(f.dialogs.texts(), QStringList{"У файла budget.kv6 пока нет резервных копий."});
        QVERIFY(!f.home().findChild<RestoreDialog*>());
    }
};

KVORA_TEST_MAIN(TestBackupsOnSave)
#include "TestBackupsOnSave.moc"
