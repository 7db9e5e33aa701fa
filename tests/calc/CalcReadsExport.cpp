/*
 * Checks that LibreOffice Calc reads AllHistoriesCsv's output as intended: every sum as one number
 * and every text as one cell. The test fills a UserData with awkward texts, writes the export in a
 * temporary folder and has a headless soffice convert it to a flat OpenDocument file. For each set
 * of separators it then compares the cells sheetCells pulls from that file with the expected
 * table. The test needs soffice on the path and fails when it cannot start.
 */
#include "TestMain.h"
#include "core/HistoryCsv.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QXmlStreamReader>

using namespace kvora;

namespace {

// The OpenDocument table, office and text namespaces; elements are matched by namespace and local
// name together.
const QString TableNs = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:table:1.0");
const QString OfficeNs = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:office:1.0");
const QString TextNs = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:text:1.0");

// A cell as Calc holds it: "float:<value>", "date:<date>", "string:<text>", or empty.
using Row = QStringList;

// The cells of the first sheet of a flat OpenDocument spreadsheet, empty cells at a row's end
// and empty rows left out.
QList<Row> sheetCells(const QByteArray& fods)
{
    QList<Row> rows;
    QXmlStreamReader xml(fods);
    Row row;
    QString cell;
    // The current cell's number-columns-repeated; a missing or zero attribute reads as 0 and is
    // raised to 1.
    int repeated = 1;
    bool inCell = false;
    bool inParagraph = false; // text outside a cell's paragraphs is the file's indentation
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        const QStringView name = xml.name();
        if (token == QXmlStreamReader::StartElement) {
            const QXmlStreamAttributes attributes = xml.attributes();
            if (xml.namespaceUri() == TableNs && name == u"table-row") {
                row.clear();
            } else if (xml.namespaceUri() == TableNs && name == u"table-cell") {
                inCell = true;
                const QString type = attributes.value(OfficeNs, "value-type").toString();
                // Only string cells gather paragraph text below; float and date cells keep their
                // attribute value, as in "float:1500.5", and an untyped cell stays empty.
                repeated = qMax(1, attributes.value(TableNs, "number-columns-repeated").toInt());
                cell = type == u"float" ? "float:" + attributes.value(OfficeNs, "value").toString()
                       : type == u"date"
                           ? "date:" + attributes.value(OfficeNs, "date-value").toString()
                       : type.isEmpty() ? QString()
                                        : type + ":";
            } else if (inCell && xml.namespaceUri() == TextNs && name == u"p") {
                inParagraph = true;
            } else if (inCell && xml.namespaceUri() == TextNs && name == u"tab") {
                cell += '\t';
            } else if (inCell && xml.namespaceUri() == TextNs && name == u"s") {
                // A text:s element stands for c spaces, one when c is absent.
                cell += QString(qMax(1, attributes.value(TextNs, "c").toInt()), ' ');
            }
        } else if (token == QXmlStreamReader::Characters && inParagraph &&
                   cell.startsWith("string:")) {
            cell += xml.text();
        } else if (token == QXmlStreamReader::EndElement && xml.namespaceUri() == TextNs &&
                   name == u"p") {
            inParagraph = false;
        } else if (token == QXmlStreamReader::EndElement && xml.namespaceUri() == TableNs) {
            if (name == u"table-cell") {
                inCell = false;
                // Capped at 64 copies, so a cell repeated across the sheet's width does not fill
                // the row; trailing empty copies are then trimmed at the row's end.
                for (int i = 0; i < repeated && i < 64; ++i)
                    row.append(cell);
            } else if (name == u"table-row") {
                while (!row.isEmpty() && row.constLast().isEmpty())
                    row.removeLast();
                if (!row.isEmpty())
                    rows.append(row);
            } else if (name == u"table") {
                // Stops at the end of the first table, so later sheets are never read.
                break;
            }
        }
    }
    return rows;
}

} // namespace

// LibreOffice Calc itself reads the export of all histories: every sum one number, every text
// one cell, both with the separators its import dialog ticks on a new profile and with ";"
// alone.
class CalcReadsExport : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void everySumIsOneNumberAndEveryTextOneCell_data()
    {
        QTest::addColumn<QString>("separators"); // as Calc's filter options give them
        // The first row gives comma, semicolon and tab, as its name says; the second gives the
        // semicolon alone.
        QTest::newRow("comma, semicolon and tab") << "44/59/9";
        QTest::newRow("semicolon") << "59";
    }
    void everySumIsOneNumberAndEveryTextOneCell()
    {
        QFETCH(QString, separators);
        UserData data;
        // Texts holding commas, semicolons, tabs, quotes and a formula-like "=1+1" must each still
        // land in one cell; "1500,5" uses the decimal comma of the Russian locale passed to the
        // export.
        data.oldzan.push(QStringLiteral("100\t04.03.2024\tсосед, Пётр\tремонт; покраска"));
        data.rashod.push(QStringLiteral("1500,5\t01.03.2024\tхлеб; молоко"));
        data.rashod.push(QStringLiteral("-0,75\t02.03.2024\tчай\tкофе"));
        data.dohod.push(QStringLiteral("123456789012345678\t03.03.2024\tремонт \"под ключ\""));
        data.dohod.push(QStringLiteral("7\t05.03.2024\t=1+1"));
        QTemporaryDir dir;
        const QString csv = dir.filePath(QStringLiteral("export.csv"));
        {
            QFile file(csv);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(AllHistoriesCsv(data, QLocale(QLocale::Russian, QLocale::Russia)));
        }

        QProcess calc;
        calc.start(QStringLiteral("soffice"),
                   {"--headless", "--infilter=CSV:" + separators + ",34,76,1,,1049", "--convert-to",
                    "fods", "--outdir", dir.path(), csv});
        QVERIFY2(calc.waitForStarted(), "LibreOffice Calc (soffice) must be installed");
        // Waits up to 300000 ms, five minutes, for the conversion to finish.
        QVERIFY(calc.waitForFinished(300000));
        QFile converted(dir.filePath(QStringLiteral("export.fods")));
        // On failure, Calc's error output becomes the message.
        QVERIFY2(converted.open(QIODevice::ReadOnly), calc.readAllStandardError().constData());

        // An extra tab-separated field ends up in the text cell, as "чай\tкофе". "=1+1" comes back
        // with a leading apostrophe, so Calc keeps it as text. The 18-digit sum is read as one
        // number, shown to 15 significant digits.
        const QList<Row> expected = {
            {"string:История", "string:Сумма", "string:Дата", "string:Человек",
             "string:Источник, повод или причина"},
            {"string:Занятые деньги", "float:100", "date:2024-03-04", "string:сосед, Пётр",
             "string:ремонт; покраска"},
            {"string:Потраченные деньги", "float:-0.75", "date:2024-03-02", "", "string:чай\tкофе"},
            {"string:Потраченные деньги", "float:1500.5", "date:2024-03-01", "",
             "string:хлеб; молоко"},
            {"string:Ваши доходы", "float:7", "date:2024-03-05", "", "string:'=1+1"},
            {"string:Ваши доходы", "float:1.23456789012346E+017", "date:2024-03-03", "",
             "string:ремонт \"под ключ\""},
        };
        QCOMPARE(sheetCells(converted.readAll()), expected);
    }
};

KVORA_TEST_MAIN(CalcReadsExport)
#include "CalcReadsExport.moc"
