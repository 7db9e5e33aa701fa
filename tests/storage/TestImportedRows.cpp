#include "OriginalRulesReader.h"
#include "StorageFixture.h"
#include "TestMain.h"
#include "core/StatementImport.h"
#include "storage/DataFile.h"
#include "storage/Saving.h"

#include <QRegularExpression>

using namespace kvora;
using kvora::test::OriginalRulesReader;
using kvora::test::StorageFixture;

namespace {

// Two card payments, one of them a row the bank gave an identifier.
Statement Payments()
{
    Statement s;
    StatementRow bread;
    bread.line = 2;
    bread.date = {2024, 3, 5};
    bread.kopecks = -5050;
    bread.text = QStringLiteral("Хлеб");
    StatementRow salary = bread;
    salary.line = 3;
    salary.kopecks = 4000000;
    salary.text = QStringLiteral("Зарплата");
    salary.bankId = QStringLiteral("FIT-7");
    s.rows = {bread, salary};
    return s;
}

// The golden file's record with rows imported into it, and a notes line shaped like their keys.
UserData RecordWithImportedRows()
{
    UserData data = kvora::test::FullRecord();
    data.notes += QStringLiteral("\r\nrow1=из заметок");
    data.imported = {{QString(32, u'a'), QString(32, u'b')},
                     {QString(32, u'c'), QString(32, u'd')}};
    return data;
}

} // namespace

class TestImportedRows : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // An import saved and opened again, whatever protects the file: the entries and the rows it
    // remembers come back, so the same statement is known as imported.
    void importedRowsComeBackFromTheFile_data()
    {
        kvora::test::addProtectionRows(QStringLiteral("Ёлка"));
    }
    void importedRowsComeBackFromTheFile()
    {
        QFETCH(QString, password);
        QFETCH(CipherFormat, format);
        StorageFixture f;
        const QString path = f.path("budget.kv6");
        QVERIFY(CreateDataFile(f.app, path));
        f.app.budget.setCurrentFile(path);
        f.app.budget.setProtection(password, format);
        const Statement statement = Payments();
        ImportRows(f.app.budget, statement, {0, 1}, true);
        const UserData saved = f.app.budget.data();
        QCOMPARE(saved.imported.size(), 2);

        QVERIFY(SaveDataFile(f.app));
        const UserData reopened = kvora::test::Reopen(path, password);
        QVERIFY(reopened == saved);
        for (const RowVerdict& verdict : JudgeRows(statement, reopened))
            QCOMPARE(verdict.state, RowState::AlreadyImported);
    }

    // A reader of the original rules finds every field as in the same file without imported
    // rows, even the lookups of empty phone slots that run on past their section, and the
    // original lines stand in their order; a record without them gives the golden file.
    void originalRulesReadEveryFieldAsWithoutImportedRows()
    {
        UserData record = RecordWithImportedRows();
        const QByteArray withRows = DataFileBytes(record, QString(), false);
        record.imported.clear();
        const QByteArray without = DataFileBytes(record, QString(), false);
        const OriginalRulesReader with(withRows);
        const OriginalRulesReader plain(without);
        QCOMPARE(with.everyField(), plain.everyField());

        QStringList lines = with.lines();
        const QRegularExpression added(
            QStringLiteral(R"(^(\[imported\]|row\d+=[a-f]{32} [a-f]{32})$)"));
        QCOMPARE(lines.removeIf([&](const QString& l) { return added.match(l).hasMatch(); }), 3);
        QCOMPARE(lines, plain.lines());
        QVERIFY(with.lines().contains("row2=" + QString(32, u'c') + u' ' + QString(32, u'd')));

        QCOMPARE(DataFileBytes(kvora::test::FullRecord(), QString(), false),
                 kvora::test::Fixture("record-full.kv6"));

        // This program's loader takes the rows of their section only, not the notes line.
        StorageFixture f;
        QVERIFY(kvora::test::WriteBytes(f.path("budget.kv6"), withRows));
        const UserData reopened = kvora::test::Reopen(f.path("budget.kv6"), QString());
        QCOMPARE(reopened.imported, RecordWithImportedRows().imported);
        QCOMPARE(reopened.notes, RecordWithImportedRows().notes);
    }

    // A line of the section that is not two digests with a blank between them is left out.
    void onlyWholeLinesAreTaken()
    {
        const QList<ImportedRow> rows = ImportedRowsOf({"a b", "ab", " b", "a ", "c d e", "c d"});
        QCOMPARE(rows, (QList<ImportedRow>{{"a", "b"}, {"c", "d"}}));
    }
};

KVORA_TEST_MAIN(TestImportedRows)
#include "TestImportedRows.moc"
