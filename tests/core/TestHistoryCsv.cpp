#include "TestMain.h"
#include "core/HistoryCsv.h"

using namespace kvora;

namespace {

// The separators LibreOffice Calc's import dialog ticks on a new profile.
const QString CalcSeparators = QStringLiteral(",;\t");

// An independent reader of what a spreadsheet takes from the file: UTF-8 after its byte order
// mark, rows ended by CR LF, fields split at any of separators outside quotes, "" inside quotes
// one quote.
QList<QStringList> parseCsv(const QByteArray& bytes,
                            const QString& separators = QStringLiteral(";"))
{
    const QByteArray bom("\xEF\xBB\xBF");
    if (!bytes.startsWith(bom))
        return {};
    const QString text = QString::fromUtf8(bytes.mid(bom.size()));
    QList<QStringList> rows;
    QStringList row;
    QString field;
    bool inQuotes = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (inQuotes) {
            if (c == u'"' && i + 1 < text.size() && text.at(i + 1) == u'"') {
                field += c;
                ++i;
            } else if (c == u'"') {
                inQuotes = false;
            } else {
                field += c;
            }
        } else if (c == u'"' && field.isEmpty()) {
            inQuotes = true;
        } else if (separators.contains(c)) {
            row.append(field);
            field.clear();
        } else if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n') {
            row.append(field);
            rows.append(row);
            row.clear();
            field.clear();
            ++i;
        } else {
            field += c;
        }
    }
    if (!field.isEmpty() || !row.isEmpty())
        rows.append(row << field); // a last row without its CR LF: a fault the tests catch
    return rows;
}

const QLocale Russian(QLocale::Russian, QLocale::Russia);

} // namespace

Q_DECLARE_METATYPE(kvora::HistoryKind)

class TestHistoryCsv : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Fields that a spreadsheet would split, join or run come back as they were, newest first,
    // with ";" alone as the separator and with every separator Calc ticks; a text that looks like
    // a formula keeps a "'" in front and a sum stays a number.
    void trickyFieldsComeBackWhole_data()
    {
        QTest::addColumn<QString>("separators");
        QTest::newRow("semicolon") << ";";
        QTest::newRow("comma, semicolon and tab") << CalcSeparators;
    }
    void trickyFieldsComeBackWhole()
    {
        QFETCH(QString, separators);
        UserData data;
        data.rashod.push(QStringLiteral("10,5\t01.02.2024\tхлеб; молоко"));
        data.rashod.push(QStringLiteral("3\t02.02.2024\tкнига \"Мы\""));
        data.rashod.push(QStringLiteral("7\t03.02.2024\t=HYPERLINK(\"http://x\")"));
        data.rashod.push(QStringLiteral("1500,25\t04.02.2024\t+7 999, -скидка, @дом"));
        data.rashod.push(QStringLiteral("2\t05.02.2024\tстрока\r\nвторая"));
        data.rashod.push(QStringLiteral("4\t06.02.2024\t"));
        data.rashod.push(QStringLiteral("-0,75\t07.02.2024\tчай\tкофе"));
        data.rashod.push(QStringLiteral("123456789012345678\t08.02.2024\tдом, сад"));

        const QByteArray csv = HistoryCsv(data, HistoryKind::Spent, Russian);
        QVERIFY(csv.endsWith("\r\n"));
        const QList<QStringList> rows = parseCsv(csv, separators);
        const QList<QStringList> expected = {
            {"Сумма", "Дата", "Повод"},
            {"1,23456789012346E+17", "08.02.2024", "дом, сад"},
            {"-0,75", "07.02.2024", "чай\tкофе"},
            {"4", "06.02.2024", ""},
            {"2", "05.02.2024", "строка\r\nвторая"},
            {"1500,25", "04.02.2024", "'+7 999, -скидка, @дом"},
            {"7", "03.02.2024", "'=HYPERLINK(\"http://x\")"},
            {"3", "02.02.2024", "книга \"Мы\""},
            {"10,5", "01.02.2024", "хлеб; молоко"},
        };
        QCOMPARE(rows, expected);
    }

    // The sum is written with the locale's decimal mark, whatever the file held; a negative
    // balance stays a number, while a text in the sum's place is guarded like any text.
    void sumsAreNumbersInTheLocalesForm_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("written");
        QTest::newRow("comma kept") << "1500,5" << Russian << "1500,5";
        QTest::newRow("point becomes comma") << "1500.5" << Russian << "1500,5";
        QTest::newRow("comma becomes point")
            << "1500,5" << QLocale(QLocale::English, QLocale::UnitedStates) << "1500.5";
        QTest::newRow("negative balance") << "-5" << Russian << "-5";
        QTest::newRow("not a number") << "-много" << Russian << "'-много";
    }
    void sumsAreNumbersInTheLocalesForm()
    {
        QFETCH(QString, stored);
        QFETCH(QLocale, locale);
        QFETCH(QString, written);
        UserData data;
        data.oldbal.push(stored + QStringLiteral("\t01.01.2024"));
        const QList<QStringList> rows =
            parseCsv(HistoryCsv(data, HistoryKind::OldBalances, locale));
        QCOMPARE(rows, (QList<QStringList>{{"Сумма", "Дата"}, {written, "01.01.2024"}}));
    }

    // Each history has its page's columns; an entry with fewer fields gets empty cells, one with
    // more keeps the rest in its last column.
    void everyHistoryHasItsColumns_data()
    {
        QTest::addColumn<HistoryKind>("kind");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QStringList>("header");
        QTest::addColumn<QStringList>("cells");
        QTest::newRow("income") << HistoryKind::Income << "5\t01.01.2024\tзарплата"
                                << QStringList{"Сумма", "Дата", "Источник"}
                                << QStringList{"5", "01.01.2024", "зарплата"};
        QTest::newRow("borrowed") << HistoryKind::Borrowed << "5\t01.01.2024\tсосед\t"
                                  << QStringList{"Сумма", "Дата", "У кого взяли", "Причина"}
                                  << QStringList{"5", "01.01.2024", "сосед", ""};
        QTest::newRow("lent, a field short")
            << HistoryKind::Lent << "5\t01.01.2024"
            << QStringList{"Сумма", "Дата", "Кому одолжили", "Повод"}
            << QStringList{"5", "01.01.2024", "", ""};
        QTest::newRow("spent, a TAB in the purpose")
            << HistoryKind::Spent << "5\t01.01.2024\tчай\tкофе"
            << QStringList{"Сумма", "Дата", "Повод"} << QStringList{"5", "01.01.2024", "чай\tкофе"};
    }
    void everyHistoryHasItsColumns()
    {
        QFETCH(HistoryKind, kind);
        QFETCH(QString, entry);
        QFETCH(QStringList, header);
        QFETCH(QStringList, cells);
        UserData data;
        HistoryOf(data, kind).push(entry);
        QCOMPARE(parseCsv(HistoryCsv(data, kind, Russian)), (QList<QStringList>{header, cells}));
    }

    void anEmptyHistoryGivesItsHeaderOnly()
    {
        const QByteArray csv = HistoryCsv(UserData(), HistoryKind::Income, Russian);
        QCOMPARE(csv,
                 QByteArray("\xEF\xBB\xBF") + QStringLiteral("Сумма;Дата;Источник\r\n").toUtf8());
    }

    // All five in one table: the history's title first, the person and the purpose in their own
    // columns whatever history they come from.
    void allHistoriesShareOneTable_data()
    {
        QTest::addColumn<QString>("separators");
        QTest::newRow("semicolon") << ";";
        QTest::newRow("comma, semicolon and tab") << CalcSeparators;
    }
    void allHistoriesShareOneTable()
    {
        QFETCH(QString, separators);
        UserData data;
        data.oldbal.push(QStringLiteral("-5\t01.01.2024"));
        data.oldzan.push(QStringLiteral("100\t02.01.2024\tсосед\tремонт"));
        data.oldodol.push(QStringLiteral("20\t03.01.2024\tбрат\t"));
        data.rashod.push(QStringLiteral("7,5\t04.01.2024\tхлеб"));
        data.dohod.push(QStringLiteral("1000\t05.01.2024\t=зарплата"));
        data.dohod.push(QStringLiteral("50\t06.01.2024\tпремия"));
        const QList<QStringList> expected = {
            {"История", "Сумма", "Дата", "Человек", "Источник, повод или причина"},
            {"Старые балансы", "-5", "01.01.2024", "", ""},
            {"Занятые деньги", "100", "02.01.2024", "сосед", "ремонт"},
            {"Одолженные деньги", "20", "03.01.2024", "брат", ""},
            {"Потраченные деньги", "7,5", "04.01.2024", "", "хлеб"},
            {"Ваши доходы", "50", "06.01.2024", "", "премия"},
            {"Ваши доходы", "1000", "05.01.2024", "", "'=зарплата"},
        };
        QCOMPARE(parseCsv(AllHistoriesCsv(data, Russian), separators), expected);
    }

    // Both exports write every entry kept: the fifty slots, then the archive, newest first.
    void archivedEntriesFollowTheFiftySlots()
    {
        UserData data;
        for (int i = 1; i <= 53; ++i)
            data.rashod.push(QStringLiteral("%1\t01.01.2024\tхлеб").arg(i));
        data.dohod.push(QStringLiteral("1000\t05.01.2024\tзарплата"));
        QCOMPARE(data.rashod.archive().size(), 3);
        QStringList sums;
        for (int i = 53; i >= 1; --i)
            sums.append(QString::number(i));

        const QList<QStringList> one = parseCsv(HistoryCsv(data, HistoryKind::Spent, Russian));
        QCOMPARE(one.size(), 1 + 53);
        QStringList oneSums;
        for (const QStringList& cells : one.mid(1))
            oneSums.append(cells.at(0));
        QCOMPARE(oneSums, sums);

        const QList<QStringList> all = parseCsv(AllHistoriesCsv(data, Russian));
        QCOMPARE(all.size(), 1 + 53 + 1);
        QStringList allSums;
        for (const QStringList& cells : all.mid(1, 53)) {
            QCOMPARE(cells.at(0), QStringLiteral("Потраченные деньги"));
            allSums.append(cells.at(1));
        }
        QCOMPARE(allSums, sums);
        QCOMPARE(all.last().at(0), QStringLiteral("Ваши доходы"));
    }

    // The totals by month as the window shows them, each sum one cell that stays a number.
    void monthlyTotalsKeepTheirColumns()
    {
        UserData data;
        data.dohod.push(QStringLiteral("1000,5\t05.01.2024\tзарплата"));
        data.rashod.push(QStringLiteral("7,25\t04.02.2024\tхлеб"));
        data.rashod.push(QStringLiteral("3\tвчера\tчай"));
        const QList<QStringList> expected = {
            {"Месяц", "Доходы", "Расходы", "Занято", "Одолжено", "Доходы - расходы"},
            {"февраль 2024", "0", "7,25", "0", "0", "-7,25"},
            {"январь 2024", "1000,5", "0", "0", "0", "1000,5"},
            {"без даты", "0", "3", "0", "0", "-3"},
        };
        QCOMPARE(parseCsv(MonthlyTotalsCsv(data, Russian), CalcSeparators), expected);
    }
};

KVORA_TEST_MAIN(TestHistoryCsv)
#include "TestHistoryCsv.moc"
