#include "TestMain.h"
#include "TestPaths.h"
#include "storage/StatementReader.h"

#include <QFile>
#include <QTest>

using namespace kvora;

Q_DECLARE_METATYPE(StatementEncoding)
Q_DECLARE_METATYPE(StatementFormat)

namespace {

QByteArray fixture(const QString& name)
{
    QFile file(QStringLiteral(KVORA_TEST_DATA_DIR "/statements/") + name);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", qPrintable(name));
    return file.readAll();
}

// A row in one line: "line|date[ time]|kopecks|text|currency|bank id|flags", the flags "x" for
// an operation that did not take place and "!" and the reason for a row that does not read.
QString shown(const StatementRow& row)
{
    QString date = row.date.toString(Qt::ISODate);
    if (row.time)
        date += u' ' + row.time->toString(QStringLiteral("hh:mm:ss"));
    const QString flags = !row.readable()    ? u'!' + row.unreadable
                          : row.didNotHappen ? QStringLiteral("x")
                                             : QString();
    return QStringList{QString::number(row.line),
                       date,
                       QString::number(row.kopecks),
                       row.text,
                       row.currency,
                       row.bankId,
                       flags}
        .join(u'|');
}

QStringList shown(const Statement& statement)
{
    QStringList rows;
    for (const StatementRow& row : statement.rows)
        rows.append(shown(row));
    return rows;
}

// The closing balance as "kopecks on yyyy-MM-dd", or "none".
QString shown(const std::optional<StatementBalance>& balance)
{
    if (!balance)
        return QStringLiteral("none");
    return QString::number(balance->kopecks) + QStringLiteral(" on ") +
           balance->date.toString(Qt::ISODate);
}

} // namespace

class TestStatementReader : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each statement as its bank or program writes it (made-up people and sums), read with no
    // setting: every row exactly, in the file's order, with the closing balance.
    //
    // sber.csv, Сбербанк's layout: UTF-8 with a byte order mark, ";" between unquoted fields,
    //   the operation's date with a time and the processing date, category before description,
    //   signed sums in the account's currency with "+" for income and U+00A0 grouping, and the
    //   balance after each row (the newest gives the closing balance); the newest row first.
    // tbank.csv, Т-Банк's layout: Windows-1251, every field quoted, the operation's and the
    //   payment's dates, card, status (OK or FAILED), the operation's sum in its own currency
    //   beside the payment's in roubles, cashback, category, MCC, description with a line break
    //   inside its quotes, bonuses and rounding columns; two identical metro rides.
    // vtb.csv, ВТБ's layout: Windows-1251, lines before the table with the account, the period,
    //   the opening and the closing balance, then the table (operation and processing dates, the
    //   sum in the operation's and in the account's currency, description, status "Исполнено"
    //   or "Отклонена"), then lines of totals; the oldest row first.
    // alfa.csv, Альфа-Банк's layout: Windows-1251, account type, number and currency, dates as
    //   dd.MM.yy, the bank's reference, description, and income and spending in two columns
    //   with 0 in the other, every line ending in ";".
    // generic.csv: an English export with "," between fields, quoted sums with comma grouping,
    //   MM/dd/yyyy dates, a sum in brackets, a balance column and a last row whose sum is broken.
    // statement1.ofx: OFX 1 (SGML, elements left open, CHARSET:1251), with a time and zone on
    //   one date and a memo like the name; statement2.ofx: OFX 2 (XML, UTF-8) with a character
    //   reference and a date that does not read. statement.qif: QIF for a bank account, dates
    //   with "'" before two-digit years, a "U" beside the "T" sum.
    void statementsReadWithNoSetting_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<StatementFormat>("format");
        QTest::addColumn<StatementEncoding>("encoding");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("closing");
        QTest::newRow("Сбербанк")
            << "sber.csv" << StatementFormat::Csv << StatementEncoding::Utf8
            << QStringList{"2|2024-03-05 14:22:00|-123450|ПЯТЁРОЧКА 1234 Москва, Супермаркеты|||",
                           "3|2024-03-04 09:10:00|500000|Перевод от И. Петрова, Переводы|||",
                           "4|2024-03-01 10:00:00|4000000|Зарплата ООО \"Ромашка\", Зарплата|||"}
            << "4376550 on 2024-03-05";
        QTest::newRow("Т-Банк")
            << "tbank.csv" << StatementFormat::Csv << StatementEncoding::Windows1251
            << QStringList{"2|2024-03-10 19:05:11|-119040|Cafe Berlin, Рестораны|RUB||",
                           "3|2024-03-10 08:15:00|-5700|Метро, Транспорт|RUB||",
                           "4|2024-03-10 08:15:00|-5700|Метро, Транспорт|RUB||",
                           "5|2024-03-09 12:00:00|-300000|Магазин одежды, Одежда|RUB||x",
                           "6|2024-03-08 16:30:00|1500000|Пополнение. Перевод с вклада, "
                           "Пополнения|RUB||"}
            << "none";
        QTest::newRow("ВТБ")
            << "vtb.csv" << StatementFormat::Csv << StatementEncoding::Windows1251
            << QStringList{"7|2024-02-03 11:20:00|-150000|Оплата товаров. Магнит|RUB||",
                           "8|2024-02-10 09:00:00|500000|Зачисление зарплаты|RUB||",
                           "9|2024-02-14 18:45:00|-304975|Оплата услуг. МТС|RUB||",
                           "10|2024-02-20 13:00:00|-300000|Оплата товаров. DNS|RUB||x",
                           "11|2024-02-25 20:10:00|-300000|Перевод по СБП|RUB||"}
            << "745025 on 2024-02-29";
        QTest::newRow("Альфа-Банк")
            << "alfa.csv" << StatementFormat::Csv << StatementEncoding::Windows1251
            << QStringList{"2|2024-04-02|-123456|Оплата. PEREKRESTOK|RUR||",
                           "3|2024-04-05|2500000|Зачисление перевода|RUR||",
                           "4|2024-04-07|-38990|Оплата. YANDEX.TAXI|RUR||"}
            << "none";
        QTest::newRow("English CSV")
            << "generic.csv" << StatementFormat::Csv << StatementEncoding::Utf8
            << QStringList{"2|2024-03-15|-450|Coffee, large|||", "3|2024-03-14|120000|Salary|||",
                           "4|2024-03-16|-2500|Bookshop|||",
                           "5|2024-03-17|0|Broken row|||!сумма «abc» не читается"}
            << "117050 on 2024-03-16";
        QTest::newRow("OFX 1")
            << "statement1.ofx" << StatementFormat::Ofx << StatementEncoding::Windows1251
            << QStringList{"30|2024-03-02|-25000|Аптека, Покупка по карте||A-1001|",
                           "38|2024-03-05 10:30:00|3000000|Зарплата||A-1002|",
                           "45|2024-03-06|-9999|Подписка||A-1003|"}
            << "2965001 on 2024-03-31";
        QTest::newRow("OFX 2") << "statement2.ofx" << StatementFormat::Ofx
                               << StatementEncoding::Utf8
                               << QStringList{"5|2024-04-02|-150050|Книги & журналы||X-1|",
                                              "6|2024-04-03|200000|Возврат, Заказ №17||X-2|",
                                              "7||-1000|Без даты||X-3|!дата «2024» не читается"}
                               << "49950 on 2024-04-30";
        QTest::newRow("QIF") << "statement.qif" << StatementFormat::Qif << StatementEncoding::Utf8
                             << QStringList{"2|2024-03-01|-123456|Supermarket, Weekly shopping|||",
                                            "7|2024-03-15|250000|Employer|||",
                                            "11|2024-03-20|-4500|Bus pass|||"}
                             << "none";
    }
    void statementsReadWithNoSetting()
    {
        QFETCH(QString, file);
        QFETCH(StatementFormat, format);
        QFETCH(StatementEncoding, encoding);
        QFETCH(QStringList, rows);
        QFETCH(QString, closing);
        const StatementReading reading = ReadStatement(fixture(file));
        QCOMPARE(reading.refusal, QString());
        QCOMPARE(reading.format, format);
        QCOMPARE(reading.encoding, encoding);
        QCOMPARE(shown(reading.statement), rows);
        QCOMPARE(shown(reading.statement.closingBalance), closing);
        QVERIFY(!reading.dateOrderAmbiguous);
    }

    // The layout found shows in the reading, so it can be shown and changed: the delimiter,
    // the header and each column's role.
    void aCsvLayoutIsReported()
    {
        const StatementReading reading = ReadStatement(fixture("tbank.csv"));
        QCOMPARE(reading.delimiter, QChar(u';'));
        QCOMPARE(reading.header.size(), 15);
        const QList<ColumnRole> expected{
            ColumnRole::Date, ColumnRole::None, ColumnRole::None,   ColumnRole::Status,
            ColumnRole::None, ColumnRole::None, ColumnRole::Amount, ColumnRole::Currency,
            ColumnRole::None, ColumnRole::Text, ColumnRole::None,   ColumnRole::Text,
            ColumnRole::None, ColumnRole::None, ColumnRole::None};
        QCOMPARE(reading.roles, expected);
    }

    // A file without a header: the delimiter that splits most lines alike, quoting by RFC 4180
    // (the delimiter, doubled quotes and a line break inside quotes), the roles by content, and
    // the lines counted in the file.
    void aTableWithoutHeaderIsReadByItsContent()
    {
        const QByteArray csv = "05.03.2024|\"Кафе \"\"Ёлка\"\"|\nи сад\"|-1 200,00\r\n"
                               "\r\n"
                               "06.03.2024|Хлеб|-50,00\r\n";
        const StatementReading reading = ReadStatement(csv);
        QCOMPARE(reading.refusal, QString());
        QCOMPARE(reading.delimiter, QChar(u'|'));
        QCOMPARE(reading.roles,
                 (QList<ColumnRole>{ColumnRole::Date, ColumnRole::Text, ColumnRole::Amount}));
        QCOMPARE(shown(reading.statement),
                 (QStringList{"1|2024-03-05|-120000|Кафе \"Ёлка\"| и сад|||",
                              "4|2024-03-06|-5000|Хлеб|||"}));
    }

    // What the user chooses wins: the encoding, the roles and the date order.
    void choicesOverrideWhatWasFound()
    {
        const QByteArray dates = "Date;Amount;Memo\n01/02/2024;5.00;a\n03/04/2024;6.00;b\n";
        StatementReading reading = ReadStatement(dates);
        QVERIFY(reading.dateOrderAmbiguous);
        QCOMPARE(reading.statement.rows[0].date, QDate(2024, 2, 1));
        StatementChoices monthFirst;
        monthFirst.dateOrder = DateOrder::MonthFirst;
        reading = ReadStatement(dates, monthFirst);
        QVERIFY(!reading.dateOrderAmbiguous);
        QCOMPARE(reading.statement.rows[0].date, QDate(2024, 1, 2));
        QCOMPARE(reading.statement.rows[1].date, QDate(2024, 3, 4));

        StatementChoices balanceAsSum;
        balanceAsSum.roles = QList<ColumnRole>{ColumnRole::Date, ColumnRole::Text, ColumnRole::None,
                                               ColumnRole::Amount};
        reading = ReadStatement(fixture("generic.csv"), balanceAsSum);
        QCOMPARE(reading.statement.rows[0].kopecks, 119550);

        const QByteArray koi8 = "\xE4\xC1\xD4\xC1;\xF3\xD5\xCD\xCD\xC1;\xEF\xD0\xC9\xD3\xC1\xCE\xC9"
                                "\xC5\n05.03.2024;-50,00;\xE8\xCC\xC5\xC2\n";
        reading = ReadStatement(koi8);
        QCOMPARE(reading.encoding, StatementEncoding::Windows1251);
        StatementChoices koi8r;
        koi8r.encoding = StatementEncoding::Koi8R;
        reading = ReadStatement(koi8, koi8r);
        QCOMPARE(reading.header, (QStringList{"Дата", "Сумма", "Описание"}));
        QCOMPARE(reading.statement.rows[0].text, QStringLiteral("Хлеб"));
    }

    // The encodings: a byte order mark decides, valid UTF-8 is UTF-8, and the two old code
    // pages decode every byte as their tables have it.
    void encodingsAreFoundAndDecoded()
    {
        QCOMPARE(DetectEncoding("\xEF\xBB\xBF\xCF\xF0"), StatementEncoding::Utf8);
        QCOMPARE(DetectEncoding("\xFF\xFE\x14\x04"), StatementEncoding::Utf16LittleEndian);
        QCOMPARE(DetectEncoding("\xFE\xFF\x04\x14"), StatementEncoding::Utf16BigEndian);
        QCOMPARE(DetectEncoding("\xD0\x94\xD0\xB0"), StatementEncoding::Utf8);
        QCOMPARE(DetectEncoding("\xC4\xE0"), StatementEncoding::Windows1251);
        QCOMPARE(DecodeStatement("\xFF\xFE\x14\x04", StatementEncoding::Utf16LittleEndian),
                 QStringLiteral("Д"));
        QCOMPARE(DecodeStatement("\xEF\xBB\xBFx", StatementEncoding::Utf8), QStringLiteral("x"));

        QByteArray upper;
        for (int byte = 0x80; byte < 0x100; ++byte)
            upper.append(char(byte));
        const QStringList expected = QString::fromUtf8(fixture("code-pages.txt")).split(u'\n');
        QCOMPARE(DecodeStatement(upper, StatementEncoding::Koi8R), expected[0]);
        QCOMPARE(DecodeStatement(upper, StatementEncoding::Cp866), expected[1]);
        const QByteArray utf16 =
            QByteArray("\xFF\xFE") +
            QByteArray(reinterpret_cast<const char*>(u"Дата;Сумма\n05.03.2024;1,50\n"), 2 * 27);
        const StatementReading reading = ReadStatement(utf16);
        QCOMPARE(reading.encoding, StatementEncoding::Utf16LittleEndian);
        QCOMPARE(reading.statement.rows.value(0).kopecks, 150);
    }

    // A file that is no statement is refused with what was seen, and gives no rows.
    void filesThatAreNoStatementAreRefused_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("empty") << QByteArray() << "Файл пуст: в нём нет ни одной строки выписки.";
        QTest::newRow("only blank lines")
            << QByteArray(" \r\n\t\r\n") << "Файл пуст: в нём нет ни одной строки выписки.";
        QTest::newRow("PDF") << QByteArray("%PDF-1.7\n%\xE2\xE3\xCF\xD3\n1 0 obj") << PdfRefusal;
        QTest::newRow("binary") << QByteArray("\x7F"
                                              "ELF\x02\x01\x01\x00\x00\x00",
                                              10)
                                << "Файл не является выпиской: в нём двоичные данные, а не текст.";
        QTest::newRow("Excel")
            << QByteArray("PK\x03\x04\x14\x00\x06\x00", 8)
            << "Файл — таблица Excel или архив, а не текстовая выписка: выгрузите "
               "выписку из интернет-банка в формате CSV или OFX.";
        QTest::newRow("no date column")
            << QByteArray("Описание;Сумма\nХлеб;50,00\n")
            << "В файле нет столбца, который читается как дата операции. Первая строка таблицы: "
               "«Описание;Сумма».";
        QTest::newRow("no sum column")
            << QByteArray("Дата;Описание\n05.03.2024;Хлеб\n")
            << "В файле нет столбца, который читается как сумма операции. Первая строка таблицы: "
               "«Дата;Описание».";
        QTest::newRow("a letter") << QByteArray("Дорогой друг,\nпишу тебе из отпуска.\n")
                                  << "В файле нет столбца, который читается как дата операции. "
                                     "Первая строка таблицы: «Дорогой друг».";
        QTest::newRow("OFX without operations")
            << QByteArray("<OFX><BANKTRANLIST></BANKTRANLIST></OFX>")
            << "В файле нет ни одной операции.";
    }
    void filesThatAreNoStatementAreRefused()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, refusal);
        const StatementReading reading = ReadStatement(bytes);
        QCOMPARE(reading.refusal, refusal);
        QVERIFY(reading.statement.rows.isEmpty());
    }
};

KVORA_TEST_MAIN(TestStatementReader)
#include "TestStatementReader.moc"
