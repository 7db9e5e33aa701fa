#include "StorageFixture.h"
#include "TestMain.h"
#include "storage/Backups.h"
#include "storage/DataFileFormat.h"
#include "storage/FileStamp.h"
#include "storage/Saving.h"

#include <QFileInfo>

using namespace kvora;
using namespace kvora::test;

namespace {

const QString ChangedQuestion =
    QStringLiteral("Файл budget.kv6 был изменён другой программой после того, как Kvora его "
                   "открыла. Записать ваши данные поверх него?");
const QString KeptNote =
    QStringLiteral("Файл, изменённый другой программой, сохранён как резервная копия.");

// Another program that writes the budget once while a save runs: after the save's first look at
// the file, when its text is encoded and before its key is derived or the file replaced.
class WriterDuringSave : public FakeProgress
{
public:
    QString file;
    QByteArray bytes;

    void SetProgress(int maximum, int value) override
    {
        FakeProgress::SetProgress(maximum, value);
        if (!file.isEmpty() && !WriteBytes(std::exchange(file, QString()), bytes))
            qFatal("the other program could not write");
    }
};

// The budget of balance 10 at budget.kv6, opened by the program with the full record in memory
// to save, protected as the row says; the save's progress window is the other program's seam.
struct OpenBudget : StorageFixture
{
    WriterDuringSave writer;
    AppContext program{dialogs, writer};
    QString file = path(QStringLiteral("budget.kv6"));

    OpenBudget(const QString& password, CipherFormat format)
    {
        program.budget.setAppDir(dir.path() + QLatin1Char('/'));
        program.sealCosts = CheapSealCosts;
        if (!WriteBytes(file, PlainBudgetBytes(10)))
            qFatal("cannot write the budget");
        program.budget.setCurrentFile(file);
        program.budget.setCurrentFileStamp(StampOf(file));
        program.budget.setProtection(password, format);
        program.budget.replaceRecord(FullRecord());
        program.budget.markUnsaved();
    }
};

} // namespace

// Another program writes the open budget while a save runs, or puts a link in its place: the
// save asks before it writes over what the other program did, and keeps that as a backup copy.
class TestAnotherWriterDuringSave : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void aWriteDuringTheSaveIsAskedAboutAndKept_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<CipherFormat>("format");
        QTest::addColumn<bool>("yes");
        for (const bool yes : {true, false}) {
            const char* answer = yes ? "Да" : "Нет";
            QTest::addRow("plain, %s", answer) << QString() << CipherFormat::Original << yes;
            QTest::addRow("original cipher, %s", answer)
                << QStringLiteral("ключ") << CipherFormat::Original << yes;
            QTest::addRow("sealed, %s", answer)
                << QStringLiteral("ключ") << CipherFormat::Sealed << yes;
        }
    }
    // With backups off: the other program's version is never lost, whatever the answer.
    void aWriteDuringTheSaveIsAskedAboutAndKept()
    {
        QFETCH(QString, password);
        QFETCH(CipherFormat, format);
        QFETCH(bool, yes);
        OpenBudget f(password, format);
        const QByteArray theirs = PlainBudgetBytes(99);
        f.writer.file = f.file;
        f.writer.bytes = theirs;
        yes ? f.dialogs.answerYes() : f.dialogs.answerNo();

        const SaveReport report = SaveBudget(f.program, nullptr);
        QCOMPARE(f.dialogs.texts(), QStringList{ChangedQuestion});
        QCOMPARE(f.dialogs.last().defaultButton, QString("No"));
        const QList<BackupCopy> copies = BackupsOf(f.program.budget.state(), f.file);
        if (!yes) {
            QVERIFY(report.declined && !report.saved);
            QCOMPARE(ReadBytes(f.file), theirs);
            QVERIFY(f.program.budget.state().DataChanged);
            QVERIFY(copies.isEmpty());
            QCOMPARE(f.entries(), QStringList{"budget.kv6"});
            return;
        }
        QVERIFY(report.saved);
        QVERIFY(Reopen(f.file, password) == FullRecord());
        QCOMPARE(report.notes, QStringList{KeptNote});
        QCOMPARE(copies.size(), 1);
        // Kept with the budget's protection, as every copy of it is.
        const std::optional<QByteArray> kept =
            password.isEmpty() ? ReadBytes(copies.first().path)
                               : OpenWithPassword(copies.first().path, password);
        QVERIFY(kept);
        QCOMPARE(*kept, password.isEmpty() ? theirs : *ProtectedText(theirs, password));
    }

    // A write the user already agreed to write over is not asked about twice, nor kept twice
    // when backups keep it anyway.
    void aChangeSeenBeforeTheSaveIsAskedAboutOnce_data()
    {
        QTest::addColumn<bool>("backups");
        QTest::newRow("backups off") << false;
        QTest::newRow("backups on") << true;
    }
    void aChangeSeenBeforeTheSaveIsAskedAboutOnce()
    {
        QFETCH(bool, backups);
        OpenBudget f(QString(), CipherFormat::Original);
        f.program.budget.setBackupEnabled(backups);
        const QByteArray theirs = PlainBudgetBytes(99);
        QVERIFY(WriteBytes(f.file, theirs));
        f.dialogs.answerYes();
        const SaveReport report = SaveBudget(f.program, nullptr);
        QVERIFY(report.saved);
        QCOMPARE(f.dialogs.texts(), QStringList{ChangedQuestion});
        const QList<BackupCopy> copies = BackupsOf(f.program.budget.state(), f.file);
        QCOMPARE(copies.size(), 1);
        QCOMPARE(ReadBytes(copies.first().path), theirs);
        QCOMPARE(report.notes, backups ? QStringList() : QStringList{KeptNote});
    }

    void aPathThatBecameALinkIsAskedAboutAndReplacedItself_data()
    {
        QTest::addColumn<QString>("target"); // the link's, in the scratch folder
        QTest::addColumn<bool>("yes");
        for (const bool yes : {true, false}) {
            const char* answer = yes ? "Да" : "Нет";
            QTest::addRow("link to nothing, %s", answer) << "missing.kv6" << yes;
            QTest::addRow("link to another file, %s", answer) << "other.kv6" << yes;
        }
    }
    // Never written through: the file the link points to stays as it was, or is never made.
    void aPathThatBecameALinkIsAskedAboutAndReplacedItself()
    {
        QFETCH(QString, target);
        QFETCH(bool, yes);
        OpenBudget f(QString(), CipherFormat::Original);
        const QString other = f.path(QStringLiteral("other.kv6"));
        QVERIFY(WriteBytes(other, "another program's"));
        QVERIFY(QFile::remove(f.file) && QFile::link(f.path(target), f.file));
        yes ? f.dialogs.answerYes() : f.dialogs.answerNo();

        const SaveReport report = SaveBudget(f.program, nullptr);
        QCOMPARE(f.dialogs.texts(), QStringList{ChangedQuestion});
        QCOMPARE(report.saved, yes);
        QCOMPARE(QFileInfo(f.file).isSymLink(), !yes);
        QVERIFY2(!QFileInfo::exists(f.path(QStringLiteral("missing.kv6"))),
                 "nothing is written through the link");
        QCOMPARE(ReadBytes(other), QByteArray("another program's"));
        if (yes)
            QVERIFY(Reopen(f.file, QString()) == FullRecord());
    }

    // A budget opened through a link is saved through it, as before.
    void aBudgetOpenedThroughALinkIsSavedThroughIt()
    {
        OpenBudget f(QString(), CipherFormat::Original);
        const QString link = f.path(QStringLiteral("link.kv6"));
        QVERIFY(QFile::link(f.file, link));
        f.program.budget.setCurrentFile(link);
        f.program.budget.setCurrentFileStamp(StampOf(link));

        QVERIFY(SaveBudget(f.program, nullptr).saved);
        QVERIFY(f.dialogs.shown().isEmpty());
        QVERIFY(QFileInfo(link).isSymLink());
        QVERIFY(Reopen(f.file, QString()) == FullRecord());
    }
};

KVORA_TEST_MAIN(TestAnotherWriterDuringSave)
#include "TestAnotherWriterDuringSave.moc"
