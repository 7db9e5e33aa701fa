#include "StorageFixture.h"
#include "TestMain.h"
#include "storage/BackupProtection.h"
#include "storage/Backups.h"
#include "storage/OriginalCipher.h"
#include "storage/SealedFile.h"

using namespace kvora;
using namespace kvora::test;

namespace {

const QString Password = QStringLiteral("Секрет1");
const QDateTime Moment(QDate(2024, 3, 15), QTime(9, 30));

// How a file stands on disk, weakest first.
enum class Form
{
    Plain,
    Original,
    Sealed,
};

// A budget with backups on, and copies made of whatever its file holds.
struct CopiesFixture : StorageFixture
{
    QString budget = path(QStringLiteral("budget.kv6"));
    int made = 0;

    CopiesFixture()
    {
        app.budget.setBackupEnabled(true);
        app.budget.setCurrentFile(budget);
    }

    // Writes the full record to the file CurrentFile names in form, protected with password
    // unless plain, and keeps a copy of it; the copy's path.
    QString keepCopy(Form form, const QString& password = Password)
    {
        const QString file = app.budget.state().CurrentFile;
        const bool crypted = form != Form::Plain;
        const QByteArray text =
            DataFileBytes(FullRecord(), crypted ? password : QString(), crypted);
        const bool written = form == Form::Plain ? WriteBytes(file, text)
                             : form == Form::Original
                                 ? EncryptFile(dialogs, text, file, password)
                                 : SealFile(dialogs, text, file, password, CheapSealCosts);
        return written ? keepCopyOf(ReadBytes(file)) : QString();
    }
    // Keeps a copy of bytes as the file CurrentFile names; the copy's path.
    QString keepCopyOf(const QByteArray& bytes)
    {
        QString error;
        if (!WriteBytes(app.budget.state().CurrentFile, bytes) ||
            !BackUpBeforeSave(app.budget.state(), Moment.addSecs(60 * made++), error))
            return {};
        return BackupsOf(app.budget.state(), app.budget.state().CurrentFile).first().path;
    }

    // The budget saved in form with Password, then its copies brought up to it.
    CopiesProtection protectAs(Form form)
    {
        app.budget.setProtection(form == Form::Plain ? QString() : Password,
                                 form == Form::Sealed ? CipherFormat::Sealed
                                                      : CipherFormat::Original);
        return ProtectCopiesLikeBudget(app.budget.state(), CheapSealCosts);
    }
};

Form formOf(const QString& path)
{
    const QByteArray bytes = ReadBytes(path);
    if (bytes.startsWith("type="))
        return Form::Plain;
    return IsSealed(bytes) ? Form::Sealed : Form::Original;
}

} // namespace

Q_DECLARE_METATYPE(Form)

// A save that protects a budget more strongly than some of its backup copies brings them up to
// its protection; nothing else about the copies changes.
class TestBackupProtection : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void weakerCopiesTakeTheBudgetsProtection_data()
    {
        QTest::addColumn<Form>("copy");
        QTest::addColumn<Form>("budget");
        QTest::newRow("plain copy, budget in the original cipher") << Form::Plain << Form::Original;
        QTest::newRow("plain copy, sealed budget") << Form::Plain << Form::Sealed;
        QTest::newRow("copy in the original cipher, sealed budget")
            << Form::Original << Form::Sealed;
    }
    // The copy opens with the budget's password to exactly the text a save of its record
    // writes, keeps its name and place, and stays its owner's alone; no temporary is left.
    void weakerCopiesTakeTheBudgetsProtection()
    {
        QFETCH(Form, copy);
        QFETCH(Form, budget);
        CopiesFixture f;
        const QString older = f.keepCopy(copy);
        const QString newer = f.keepCopy(copy);
        const QStringList names = EntriesOf(BackupFolderPath(f.app.budget.state()));

        const CopiesProtection result = f.protectAs(budget);
        QCOMPARE(result.unreadable, 0);
        QCOMPARE(result.unwritten, 0);
        QCOMPARE(EntriesOf(BackupFolderPath(f.app.budget.state())), names);
        for (const QString& path : {older, newer}) {
            QCOMPARE(formOf(path), budget);
            const std::optional<QByteArray> text = OpenWithPassword(path, Password);
            QVERIFY(text);
            QCOMPARE(*text, DataFileBytes(FullRecord(), Password, true));
            QCOMPARE(RightsOf(path), 0600);
        }
    }

    void copiesAsStrongAsTheBudgetStay_data()
    {
        QTest::addColumn<Form>("copy");
        QTest::addColumn<QString>("copyPassword");
        QTest::addColumn<Form>("budget");
        QTest::newRow("password removed, plain copy") << Form::Plain << QString() << Form::Plain;
        QTest::newRow("password removed, copy in the original cipher")
            << Form::Original << Password << Form::Plain;
        QTest::newRow("password removed, sealed copy") << Form::Sealed << Password << Form::Plain;
        QTest::newRow("sealed copy, budget in the original cipher")
            << Form::Sealed << Password << Form::Original;
        QTest::newRow("copy in the original cipher with another password, same cipher")
            << Form::Original << QStringLiteral("старый") << Form::Original;
        QTest::newRow("sealed copy with another password, sealed budget")
            << Form::Sealed << QStringLiteral("старый") << Form::Sealed;
    }
    // Never weakened, and never rewritten under the budget's password either.
    void copiesAsStrongAsTheBudgetStay()
    {
        QFETCH(Form, copy);
        QFETCH(QString, copyPassword);
        QFETCH(Form, budget);
        CopiesFixture f;
        const QString path = f.keepCopy(copy, copyPassword);
        const QByteArray before = ReadBytes(path);

        const CopiesProtection result = f.protectAs(budget);
        QCOMPARE(result.unreadable, 0);
        QCOMPARE(result.unwritten, 0);
        QCOMPARE(ReadBytes(path), before);
    }

    void aWeakerCopyThatDoesNotOpenStaysAndIsCounted_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<Form>("budget");
        CopiesFixture maker;
        const QByteArray text = DataFileBytes(FullRecord(), QStringLiteral("старый"), true);
        QVERIFY(EncryptFile(maker.dialogs, text, maker.budget, QStringLiteral("старый")));
        QTest::newRow("copy in the original cipher with another password")
            << ReadBytes(maker.budget) << Form::Sealed;
        QTest::newRow("plain copy with a password of its own")
            << DataFileBytes(FullRecord(), QStringLiteral("старый"), false) << Form::Original;
        QTest::newRow("plain copy that is not a budget")
            << QByteArray("type=Kvora60st\r\nno user section\r\n") << Form::Sealed;
        QTest::newRow("damaged copy in the original cipher")
            << QByteArray("100101\r\n12\r\n") << Form::Sealed;
    }
    // The copies that do open are brought up all the same.
    void aWeakerCopyThatDoesNotOpenStaysAndIsCounted()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(Form, budget);
        CopiesFixture f;
        const QString opening = f.keepCopy(Form::Plain);
        const QString stuck = f.keepCopyOf(bytes);

        const CopiesProtection result = f.protectAs(budget);
        QCOMPARE(result.unreadable, 1);
        QCOMPARE(result.unwritten, 0);
        QCOMPARE(ReadBytes(stuck), bytes);
        QCOMPARE(formOf(opening), budget);
    }

    // A copy whose new version cannot be written stays as it was, and the reason is given.
    void aCopyThatCannotBeWrittenStaysAndIsCounted()
    {
        CopiesFixture f;
        const QString path = f.keepCopy(Form::Plain);
        const QByteArray before = ReadBytes(path);
        CopiesProtection result;
        {
            const FileSizeLimit full(64);
            result = f.protectAs(Form::Sealed);
        }
        QCOMPARE(result.unreadable, 0);
        QCOMPARE(result.unwritten, 1);
        QVERIFY(!result.error.isEmpty());
        QCOMPARE(ReadBytes(path), before);
        QCOMPARE(EntriesOf(BackupFolderPath(f.app.budget.state())).size(), 1);
    }

    // Copies made while the budget had another path (the file or its folder renamed or moved)
    // are brought up all the same when they open with its password. A weaker copy of another
    // path that does not open is left as it is, and not counted: it may be another budget's.
    void copiesOfAnyPathThatOpenWithThePasswordTakeTheProtection()
    {
        CopiesFixture f;
        QVERIFY(QDir(f.dir.path()).mkdir(QStringLiteral("elsewhere")));
        f.app.budget.setCurrentFile(f.path(QStringLiteral("elsewhere/budget.kv6")));
        const QString moved = f.keepCopy(Form::Plain);
        f.app.budget.setCurrentFile(f.path(QStringLiteral("old name.kv6")));
        const QString renamed = f.keepCopy(Form::Original);
        const QString others = f.keepCopy(Form::Original, QStringLiteral("чужой"));
        const QByteArray othersBytes = ReadBytes(others);
        f.app.budget.setCurrentFile(f.budget);
        const QString own = f.keepCopy(Form::Plain);

        const CopiesProtection result = f.protectAs(Form::Sealed);
        QCOMPARE(result.unreadable, 0);
        QCOMPARE(result.unwritten, 0);
        for (const QString& copy : {moved, renamed, own}) {
            QCOMPARE(formOf(copy), Form::Sealed);
            QCOMPARE(OpenWithPassword(copy, Password).value_or(QByteArray()),
                     DataFileBytes(FullRecord(), Password, true));
        }
        QCOMPARE(ReadBytes(others), othersBytes);
    }

    void copiesUnderAFormerPasswordTakeThePresentOne_data()
    {
        QTest::addColumn<Form>("copy");
        QTest::addColumn<Form>("budget");
        QTest::newRow("original cipher, budget in the original cipher")
            << Form::Original << Form::Original;
        QTest::newRow("original cipher, sealed budget") << Form::Original << Form::Sealed;
        QTest::newRow("sealed, sealed budget") << Form::Sealed << Form::Sealed;
        // Never weakened: it keeps its own cipher.
        QTest::newRow("sealed, budget in the original cipher") << Form::Sealed << Form::Original;
    }
    // After a password change, a copy that opens with the password the budget had takes the
    // present one and at least the budget's protection, and is counted; the old password no
    // longer opens it.
    void copiesUnderAFormerPasswordTakeThePresentOne()
    {
        QFETCH(Form, copy);
        QFETCH(Form, budget);
        CopiesFixture f;
        const QString former = QStringLiteral("старый");
        const QString path = f.keepCopy(copy, former);
        f.app.budget.setProtection(former, CipherFormat::Original);
        f.app.budget.changePassword(Password, budget == Form::Sealed ? CipherFormat::Sealed
                                                                     : CipherFormat::Original);

        const CopiesProtection result =
            ProtectCopiesLikeBudget(f.app.budget.state(), CheapSealCosts);
        QCOMPARE(result.rekeyed, 1);
        QCOMPARE(result.unreadable, 0);
        QCOMPARE(result.unwritten, 0);
        QCOMPARE(formOf(path), std::max(copy, budget));
        QCOMPARE(OpenWithPassword(path, Password).value_or(QByteArray()),
                 DataFileBytes(FullRecord(), Password, true));
        QVERIFY(!OpenWithPassword(path, former));
        QCOMPARE(RightsOf(path), 0600);
    }
};

KVORA_TEST_MAIN(TestBackupProtection)
#include "TestBackupProtection.moc"
