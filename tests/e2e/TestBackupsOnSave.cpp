#include "ChildControl.h"
#include "ProgramFixture.h"
#include "TestMain.h"
#include "shell/RestoreDialog.h"

#include <QAction>
#include <QLabel>
#include <QListWidget>

using namespace kvora;
using namespace kvora::test;

namespace {

QByteArray budgetBytes(double balance)
{
    UserData data;
    data.name = QStringLiteral("Анна");
    data.bal = balance;
    data.iecap = QStringLiteral("рубли");
    data.ieshort = QStringLiteral("р.");
    return DataFileBytes(data, QString(), false);
}

// A budget with a balance of 10 opened from the command line, with backups on or off in the
// settings file the program starts with.
struct BackupProgram : ProgramFixture
{
    QString file = path(QStringLiteral("budget.kv6"));
    QString copies = path(QStringLiteral("Резервные копии"));

    explicit BackupProgram(bool backupsOn)
    {
        if (!WriteBytes(file, budgetBytes(10)) ||
            !WriteText(
                path(QStringLiteral("kvorase.ini")),
                QStringLiteral("[general]\r\nLast=\r\nbackup=%1\r\n").arg(backupsOn ? 1 : 0)))
            qFatal("cannot write the fixture");
        if (!start({file}))
            qFatal("the program did not start");
    }

    // The copies of the budget, the last made first.
    QList<BackupCopy> listed() const { return BackupsOf(program->context().state, file); }
    void save() { QTest::mouseClick(child<QPushButton>(&home(), "cmdSave"), Qt::LeftButton); }
    QString settings() const { return DecodeText(ReadBytes(path(QStringLiteral("kvorase.ini")))); }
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
        QCOMPARE(ReadBytes(f.listed().first().path), budgetBytes(10));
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
        QVERIFY(WriteBytes(other, budgetBytes(99)));
        f.dialogs.answerText(other);
        f.dialogs.answerYes();
        child<QAction>(&f.home(), "mnuItemSaveAs")->trigger();
        const QList<BackupCopy> otherCopies = BackupsOf(f.program->context().state, other);
        QCOMPARE(EntriesOf(f.copies).size(), 1);
        QCOMPARE(otherCopies.size(), 1);
        QCOMPARE(ReadBytes(otherCopies.first().path), budgetBytes(99));
        QCOMPARE(ReadBytes(other), budgetBytes(10));
    }

    // A copy that cannot be made stops nothing: the file is saved and the status line says why.
    void aFailedBackupStillSavesAndSaysWhy()
    {
        BackupProgram f(true);
        QVERIFY(WriteText(f.copies, QStringLiteral("a file where the folder would be")));
        f.spend(QStringLiteral("3"), QStringLiteral("хлеб"));
        f.save();
        QVERIFY(ReadBytes(f.file).contains("\r\nbal=7\r\n"));
        QVERIFY(!f.program->context().state.DataChanged);
        const QString status = child<QLabel>(&f.home(), "lblInfo")->text();
        QVERIFY2(status.startsWith(QStringLiteral("Не удалось сохранить резервную копию: ")) &&
                     status.contains(f.copies),
                 qPrintable(status));

        // Once copies can be made again, the status line greets again.
        QVERIFY(QFile::remove(f.copies));
        f.save();
        QCOMPARE(child<QLabel>(&f.home(), "lblInfo")->text(),
                 QStringLiteral("Добро пожаловать в Talvenor Kvora Solvane!"));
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
        QCOMPARE(list->item(0)->text(), QStringLiteral("15.03.2024 09:31:00    Анна    баланс: 7"));
        QCOMPARE(list->item(1)->text(),
                 QStringLiteral("15.03.2024 09:30:00    Анна    баланс: 10"));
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
        QCOMPARE(app.state.CurrentFile, f.file);
        QVERIFY(app.state.DataChanged);
        QVERIFY(!child<QAction>(&home, "mnuItemUndo")->isEnabled());
        QCOMPARE(ReadBytes(f.file), onDisk);
        QCOMPARE(ReadBytes(chosen), budgetBytes(10));

        f.clock = f.clock.addSecs(60);
        f.save();
        QCOMPARE(ReadBytes(f.file), budgetBytes(10));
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
        const QString copy = BackupsOf(f.program->context().state, file).first().path;
        QCOMPARE(ReadBytes(copy), enciphered);

        child<QAction>(&home, "mnuItemRestore")->trigger();
        auto* dialog = home.findChild<RestoreDialog*>();
        QVERIFY(dialog);
        QCOMPARE(child<QListWidget>(dialog, "lstCopies")->item(0)->text(),
                 QStringLiteral("15.03.2024 09:30:00    зашифрован"));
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
