#include "OriginalRulesReader.h"
#include "StorageFixture.h"
#include "TestMain.h"
#include "core/FundOps.h"
#include "core/HistoryKind.h"
#include "storage/DataFile.h"
#include "storage/Saving.h"
#include "storage/SectionReader.h"

#include <QRegularExpression>

using namespace kvora;
using kvora::test::OriginalRulesReader;
using kvora::test::Reopen;
using kvora::test::StorageFixture;

namespace {

// The record of the golden file, with an archive under every history although the slots have
// gaps, so the lookups of empty slots run past archive lines; a notes line such a lookup takes
// shows that what it takes stays the same.
UserData RecordWithArchives()
{
    UserData data = kvora::test::FullRecord();
    data.notes += QStringLiteral("\r\nd3=из заметок");
    int n = 0;
    for (const HistoryKindInfo& history : HistoryKinds()) {
        (data.*history.member)
            .setArchive({QStringLiteral("%1\t01.01.2000\tp7=[notes]").arg(++n),
                         QStringLiteral("%1\t31.12.1999\t").arg(++n)});
    }
    return data;
}

UserData WithoutArchives(UserData data)
{
    for (const HistoryKindInfo& history : HistoryKinds())
        (data.*history.member).setArchive({});
    return data;
}

const QString Date = QStringLiteral("01.02.2026");

} // namespace

class TestArchive : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Sixty rounds of the four operations, each recording the old balance: every entry the
    // slots pushed out comes back from the file, in its order, whatever protects the file.
    void sixtyPushesKeepEveryEntryAcrossSaveAndLoad_data()
    {
        kvora::test::addProtectionRows(QStringLiteral("Ёлка"));
    }
    void sixtyPushesKeepEveryEntryAcrossSaveAndLoad()
    {
        QFETCH(QString, password);
        QFETCH(CipherFormat, format);
        StorageFixture f;
        const QString path = f.path("budget.kv6");
        QVERIFY(CreateDataFile(f.app, path));
        f.app.budget.setCurrentFile(path);
        f.app.budget.setProtection(password, format);
        for (int i = 1; i <= 60; ++i) {
            const QString sum = QString::number(i);
            for (int answers = 0; answers < 4; ++answers)
                f.dialogs.answerYes();
            QVERIFY(AddIncome(f.app, Date, sum, "зарплата"));
            QVERIFY(BorrowFunds(f.app, Date, sum, "сосед", "ремонт", true));
            QVERIFY(SpendFunds(f.app, Date, sum, "хлеб", true));
            QVERIFY(LendFunds(f.app, Date, sum, "брат", QString(), true));
        }
        const UserData saved = f.app.budget.data();
        QCOMPARE(saved.dohod.archive().size(), 10);
        QCOMPARE(saved.oldbal.archive().size(), 190);

        f.dialogs.clearShown();
        QVERIFY(SaveDataFile(f.app));
        QVERIFY(f.dialogs.shown().isEmpty());
        const UserData reopened = Reopen(path, password);
        QVERIFY2(reopened == saved, "the slots and the archives come back as they were saved");
        QStringList sums;
        for (const QString& entry : reopened.rashod.allEntries())
            sums.append(entry.section(u'\t', 0, 0));
        QCOMPARE(sums.size(), 60);
        QCOMPARE(sums.first(), QStringLiteral("60"));
        QCOMPARE(sums.last(), QStringLiteral("1"));
        QCOMPARE(reopened.oldbal.allEntries().size(), 240);
    }

    // A reader that knows only the original rules finds every original field of a file with
    // archives exactly as in the same file without them, and the original lines stand in it in
    // their order, byte for byte.
    void originalRulesReadEveryFieldAsWithoutArchive()
    {
        const UserData record = RecordWithArchives();
        const OriginalRulesReader with(DataFileBytes(record, "секрет", true));
        const OriginalRulesReader without(DataFileBytes(WithoutArchives(record), "секрет", true));
        QCOMPARE(with.everyField(), without.everyField());
        QCOMPARE(without.keyValue("dohod", "d3"), QStringLiteral("из заметок"));

        const QRegularExpression archiveLine(
            QStringLiteral("^(bal|zan|oldodol|ras|d)(5[1-9]|[6-9][0-9]|[1-9][0-9]{2,})="));
        QStringList originalLines = with.lines();
        const qsizetype archived = originalLines.removeIf(
            [&](const QString& line) { return archiveLine.match(line).hasMatch(); });
        QCOMPARE(archived, 10);
        QCOMPARE(originalLines, without.lines());
    }

    // Archive lines as a hand or another program may leave them: the numbers decide the order,
    // the first of a number counts, and lines that are no archive keys are left alone.
    void archiveIsReadInTheOrderOfItsNumbers_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("in order") << "[rashod]\r\nras1=a\r\nras51=b\r\nras52=c\r\n"
                                  << QStringList{"b", "c"};
        QTest::newRow("out of order, with a gap") << "[rashod]\r\nras60=c\r\nras51=a\r\nras53=b\r\n"
                                                  << QStringList{"a", "b", "c"};
        QTest::newRow("a repeated number") << "[rashod]\r\nras51=first\r\nras51=second\r\n"
                                           << QStringList{"first"};
        QTest::newRow("capitals") << "[RASHOD]\r\nRAS51=a\r\n" << QStringList{"a"};
        QTest::newRow("no archive keys")
            << "[rashod]\r\nras050=zero\r\nras 51=blank\r\nras51x=x\r\nras50=slot\r\nras51=\r\n"
               "ras1234567890123456789=long\r\nrasa51=a\r\n"
            << QStringList();
        QTest::newRow("only its own section")
            << "[rashod]\r\nras51=mine\r\n[dohod]\r\nras52=theirs\r\n"
            << QStringList{"mine"};
    }
    void archiveIsReadInTheOrderOfItsNumbers()
    {
        QFETCH(QString, section);
        QFETCH(QStringList, expected);
        const SectionReader reader(section);
        QCOMPARE(reader.numberedValues(u"rashod", u"ras", HistoryList::Size + 1), expected);
    }
};

KVORA_TEST_MAIN(TestArchive)
#include "TestArchive.moc"
