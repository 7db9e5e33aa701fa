/*
 * Tests remembering statement import layouts in the settings file. RememberLayout stores a
 * StatementChoices value under a key, and RememberedLayout reads it back, giving nullopt for an
 * unknown key or a damaged line. LayoutKey derives the key from a statement's text, and
 * ReadStatement applies the remembered choices to a later statement with the same layout. A
 * StorageFixture supplies the folder and dialogs.
 */
#include "StorageFixture.h"
#include "TestMain.h"
#include "storage/Settings.h"
#include "storage/StatementLayouts.h"

using namespace kvora;
using kvora::test::StorageFixture;

namespace {

// Sets every field, so a round trip through the file covers each stored part.
StatementChoices EveryChoice()
{
    StatementChoices choices;
    choices.encoding = StatementEncoding::Koi8R;
    choices.delimiter = QChar(u'\t');
    choices.roles = QList<ColumnRole>{ColumnRole::Date, ColumnRole::None, ColumnRole::Income,
                                      ColumnRole::Spending, ColumnRole::Text};
    choices.dateOrder = DateOrder::MonthFirst;
    return choices;
}

} // namespace

class TestStatementLayouts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A layout's choices come back from the settings file, each alone or all together; the
    // settings the file held stay, and a second choice for a layout replaces the first.
    void choicesAreRememberedBesideTheOtherSettings()
    {
        StorageFixture f;
        const QString ini = f.path("kvorase.ini");
        QVERIFY(kvora::test::WriteBytes(ini, "[general]\r\nLast=C:\\budget.kv6\r\nbackup=1\r\n"));
        StatementChoices dateOnly;
        // Only the date order is set; the other fields stay unset, which also has to survive the
        // round trip.
        dateOnly.dateOrder = DateOrder::DayFirst;

        QVERIFY(RememberLayout(ini, "aaaa", EveryChoice(), f.dialogs));
        // Default choices are still a remembered layout, reading back as a value rather than
        // nullopt.
        QVERIFY(RememberLayout(ini, "bbbb", StatementChoices(), f.dialogs));
        QCOMPARE(RememberedLayout(ini, "aaaa"), std::optional(EveryChoice()));
        QVERIFY(RememberLayout(ini, "aaaa", dateOnly, f.dialogs));

        QCOMPARE(RememberedLayout(ini, "aaaa"), std::optional(dateOnly));
        QCOMPARE(RememberedLayout(ini, "bbbb"), std::optional(StatementChoices()));
        QCOMPARE(RememberedLayout(ini, "cccc"), std::nullopt);
        QCOMPARE(ReadIniValue(ini, "general", "Last"), QStringLiteral("C:\\budget.kv6"));
        QCOMPARE(ReadIniValue(ini, "general", "backup"), QStringLiteral("1"));
        // Remembering "aaaa" a second time replaces its line instead of adding another.
        QCOMPARE(kvora::test::ReadBytes(ini).count("aaaa="), 1);
        QVERIFY(f.dialogs.shown().isEmpty());
    }

    // A line a hand or another version garbled is no choice: the reader decides again.
    void aDamagedLineIsNoChoice_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::newRow("too few fields") << QByteArray("UTF-8|59|date");
        QTest::newRow("unknown encoding") << QByteArray("EBCDIC|||");
        QTest::newRow("unknown role") << QByteArray("|59|date,price|");
        QTest::newRow("no delimiter code") << QByteArray("|semicolon||");
        QTest::newRow("unknown order") << QByteArray("|||year");
    }
    void aDamagedLineIsNoChoice()
    {
        QFETCH(QByteArray, value);
        StorageFixture f;
        const QString ini = f.path("kvorase.ini");
        // The line is written straight into an [importlayouts] section, bypassing RememberLayout.
        QVERIFY(kvora::test::WriteBytes(ini, "[importlayouts]\r\nkey=" + value + "\r\n"));
        QCOMPARE(RememberedLayout(ini, "key"), std::nullopt);
    }

    // One key for every statement of a layout, whatever its rows; another layout has another.
    // A statement read with the choices remembered for its key reads as chosen.
    void aLayoutIsKnownByItsHeaderLine()
    {
        const QByteArray header = "Дата;Сумма;Описание\n";
        const QByteArray march = header + "05.03.2024;-50,00;Хлеб\n";
        const QByteArray april = header + "02.04.2024;-70,00;Молоко\n06.04.2024;-1,00;Спички\n";
        // The two statements share only their header line, and their keys match whatever their
        // rows hold.
        QCOMPARE(LayoutKey(march), LayoutKey(april));
        QVERIFY(LayoutKey(march) != LayoutKey("Date,Amount,Memo\n03/05/2024,-50.00,Bread\n"));
        // Texts with no table still get keys that differ from each other.
        QVERIFY(LayoutKey("no table here\r\nat all") != LayoutKey("another text"));

        StorageFixture f;
        const QString ini = f.path("kvorase.ini");
        StatementChoices withoutText;
        // Three roles for three columns; the description column gets None.
        withoutText.roles =
            QList<ColumnRole>{ColumnRole::Date, ColumnRole::Amount, ColumnRole::None};
        QVERIFY(RememberLayout(ini, LayoutKey(march), withoutText, f.dialogs));
        const std::optional<StatementChoices> remembered = RememberedLayout(ini, LayoutKey(april));
        QVERIFY(remembered);
        const StatementReading reading = ReadStatement(april, *remembered);
        // The remembered roles are used as they stand; the two April rows are read, and their text
        // stays empty because no column has the Text role.
        QCOMPARE(reading.roles, *withoutText.roles);
        QCOMPARE(reading.statement.rows.size(), 2);
        QCOMPARE(reading.statement.rows[1].text, QString());
    }
};

KVORA_TEST_MAIN(TestStatementLayouts)
#include "TestStatementLayouts.moc"
