/*
 * Tests the barcode check in two parts. CheckBarcode takes a code as thirteen boxes of text and
 * reports whether the last digit agrees with the other twelve, naming the country in the genuine
 * message. BarcodeCountry maps a prefix to a country name. Each test is data-driven: one slot
 * fills a table with QTest::newRow and its twin fetches the columns and compares. Codes are
 * written as strings and split into boxes by a helper, and the expected messages are built from
 * two shared texts so that genuine and fake rows stay consistent.
 */
#include "TestMain.h"
#include "core/Barcode.h"

using namespace kvora;

namespace {

// Each genuine row appends to this text the country that BarcodeCountry gives for the code's first
// three digits.
const QString Genuine = "Штрих-код верный.\r\n\r\nТовар с этим штрих-кодом сделан в стране: ";
// This is the only fake message; the test slot below also uses it to decide which rows should
// report genuine as false.
const QString Fake = "Этот штрих-код поддельный!";

// A code as one text per box; "_" stands for an empty box.
QStringList boxes(const QString& code)
{
    // Each character becomes its own box, so a 13-character string gives 13 boxes. An underscore
    // gives an empty string rather than a blank, which lets the rows test empty boxes.
    QStringList result;
    for (const QChar c : code)
        result.append(c == QLatin1Char('_') ? QString() : QString(c));
    return result;
}

} // namespace

class TestBarcode : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void checkDigitDecidesGenuineOrFake_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("message");
        // The expected digits fit weights 1 and 3 alternating over the first twelve digits: 4×1 +
        // 6×3 = 22, and 10 − 2 = 8. The next row changes only that last digit.
        QTest::newRow("CIS code") << "4600000000008" << Genuine + "СНГ";
        QTest::newRow("CIS code, wrong digit") << "4600000000003" << Fake;
        // Here 5×1 + 5×3 = 20 ends in 0, so the check digit is 0 rather than 10; the next row puts
        // 9 there instead.
        QTest::newRow("sum ending in 0")
            << "5000000000050" << Genuine + "Великобритания или Сев.Ирландия";
        QTest::newRow("sum ending in 0, wrong digit") << "5000000000059" << Fake;
        QTest::newRow("real-world code") << "4006381333931" << Genuine + "Германия";
        // 0×1 + 5×3 = 15 gives the check digit 5. Prefix 050 has no country, and that text begins
        // with a blank, so two blanks follow the colon.
        QTest::newRow("unknown prefix has two blanks")
            << "0500000000005" << Genuine + " (неизвестно)";
        // Empty boxes read as 0, so thirteen empty boxes give a zero sum, check digit 0 and prefix
        // 000.
        QTest::newRow("all boxes empty") << "_____________" << Genuine + "США или Канада";
        // Only the check box is empty: 5×1 + 5×3 = 20 needs check digit 0, which the empty box
        // supplies.
        QTest::newRow("empty check box reads 0")
            << "500000000005_" << Genuine + "Великобритания или Сев.Ирландия";
        // The letter sits in the sixth box, where a 0 would stand anyway, so the sum and the
        // prefix 460 match the first row.
        QTest::newRow("letter counts as 0") << "46000a0000008" << Genuine + "СНГ";
    }
    void checkDigitDecidesGenuineOrFake()
    {
        QFETCH(QString, code);
        QFETCH(QString, message);
        const BarcodeCheck check = CheckBarcode(boxes(code));
        QCOMPARE(check.message, message);
        // Genuine is expected exactly when the message is not the fake text, so one column drives
        // both fields.
        QCOMPARE(check.genuine, message != Fake);
    }

    // BarcodeCountry takes the prefix as text. The rows mark where a three-digit entry must win
    // over the two-digit one that shares its first two digits, and where each range ends.
    void countryComesFromThreeDigitsThenTwo_data()
    {
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("country");
        const QString unknown = " (неизвестно)";
        QTest::newRow("460") << "460"
                             << "СНГ";
        QTest::newRow("469") << "469"
                             << "СНГ";
        QTest::newRow("470 beyond CIS") << "470" << unknown;
        QTest::newRow("489") << "489"
                             << "Гонконг";
        // 529 must give Кипр even though 520 gives Греция, so the three-digit match is tried
        // before the two-digit prefix 52.
        QTest::newRow("529 before 52") << "529"
                                       << "Кипр";
        QTest::newRow("520") << "520"
                             << "Греция";
        QTest::newRow("569 before 56") << "569"
                                       << "Исландия";
        QTest::newRow("560") << "560"
                             << "Португалия";
        QTest::newRow("690") << "690"
                             << "Китай";
        QTest::newRow("860 before 86") << "860"
                                       << "Югославия";
        QTest::newRow("869") << "869"
                             << "Турция";
        QTest::newRow("880") << "880"
                             << "Корея";
        QTest::newRow("888") << "888"
                             << "Сингапур";
        QTest::newRow("000") << "000"
                             << "США или Канада";
        // 040 gives the same country as 000 and 069, while 050 between them gives none, so here
        // the first two digits decide.
        QTest::newRow("040 reads as 04") << "040"
                                         << "США или Канада";
        QTest::newRow("050") << "050" << unknown;
        QTest::newRow("069") << "069"
                             << "США или Канада";
        QTest::newRow("300") << "300"
                             << "Франция";
        QTest::newRow("379") << "379"
                             << "Франция";
        QTest::newRow("380") << "380" << unknown;
        QTest::newRow("400") << "400"
                             << "Германия";
        QTest::newRow("439") << "439"
                             << "Германия";
        QTest::newRow("440") << "440" << unknown;
        QTest::newRow("450") << "450" << unknown;
        QTest::newRow("490") << "490"
                             << "Япония";
        QTest::newRow("500") << "500"
                             << "Великобритания или Сев.Ирландия";
        QTest::newRow("540") << "540"
                             << "Бельгия";
        QTest::newRow("570") << "570"
                             << "Дания";
        QTest::newRow("600") << "600"
                             << "ЮАР";
        QTest::newRow("640") << "640"
                             << "Финляндия";
        QTest::newRow("700") << "700"
                             << "Норвегия";
        QTest::newRow("729") << "729"
                             << "Израиль";
        QTest::newRow("730") << "730"
                             << "Швеция";
        QTest::newRow("760") << "760"
                             << "Швейцария";
        QTest::newRow("780") << "780"
                             << "Бразилия";
        QTest::newRow("800") << "800"
                             << "Италия";
        QTest::newRow("839") << "839"
                             << "Италия";
        QTest::newRow("840") << "840"
                             << "Испания";
        QTest::newRow("850") << "850"
                             << "Чехия, Словакия";
        QTest::newRow("870") << "870"
                             << "Нидерланды";
        QTest::newRow("900") << "900"
                             << "Австрия";
        QTest::newRow("919") << "919"
                             << "Австрия";
        QTest::newRow("920") << "920" << unknown;
        QTest::newRow("930") << "930"
                             << "Австралия";
        QTest::newRow("990") << "990" << unknown;
        // A two-character prefix names no country, even though 460 gives СНГ.
        QTest::newRow("first box empty reads 46") << "46" << unknown;
        // An empty prefix reads as 0 and gives the same country as 000.
        QTest::newRow("all empty reads 0") << ""
                                           << "США или Канада";
    }
    void countryComesFromThreeDigitsThenTwo()
    {
        QFETCH(QString, prefix);
        QFETCH(QString, country);
        QCOMPARE(BarcodeCountry(prefix), country);
    }
};

KVORA_TEST_MAIN(TestBarcode)
#include "TestBarcode.moc"
