#include "TestMain.h"
#include "core/ProgramLocale.h"

#include <QDate>

using namespace kvora;

// Without a locale of the user's the program speaks the language of its interface; a real one
// is followed.
class TestProgramLocale : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void russianStandsInForNoLocale_data()
    {
        QTest::addColumn<QLocale>("system");
        QTest::addColumn<QString>("chosen");
        QTest::newRow("C") << QLocale::c() << "ru_RU";
        QTest::newRow("POSIX") << QLocale(QStringLiteral("POSIX")) << "ru_RU";
        QTest::newRow("Russian") << QLocale(QStringLiteral("ru_RU")) << "ru_RU";
        QTest::newRow("American") << QLocale(QStringLiteral("en_US")) << "en_US";
        QTest::newRow("German") << QLocale(QStringLiteral("de_DE")) << "de_DE";
    }
    void russianStandsInForNoLocale()
    {
        QFETCH(QLocale, system);
        QFETCH(QString, chosen);
        QCOMPARE(ProgramLocale(system).name(), chosen);
    }

    // This test runs under ru_RU.UTF-8 and under C.UTF-8: Russian dates either way.
    void datesAreRussianHere()
    {
        QCOMPARE(QLocale().toString(QDate(2026, 12, 12), QLocale::ShortFormat),
                 QStringLiteral("12.12.2026"));
        QCOMPARE(QLocale().decimalPoint(), QStringLiteral(","));
    }
};

KVORA_TEST_MAIN(TestProgramLocale)
#include "TestProgramLocale.moc"
