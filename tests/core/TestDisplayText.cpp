/*
 * Tests DisplayedText. A field of up to DisplayedLength UTF-16 units is shown as it is; a longer
 * one shows its start followed by an ellipsis.
 */
#include "TestMain.h"
#include "core/DisplayText.h"

using namespace kvora;

class TestDisplayText : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void longFieldsShowTheirBeginning_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("shown");

        const QString full(DisplayedLength, QLatin1Char('a'));
        const QString ellipsis(QChar(0x2026));
        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("short") << "Анна Петрова"
                               << "Анна Петрова";
        QTest::newRow("as long as is shown") << full << full;
        QTest::newRow("one character more") << full + "b" << full + ellipsis;
        // A character outside the basic plane is two UTF-16 units; it is never cut in two.
        const QString smile = QString::fromUtf8("\xF0\x9F\x98\x80");
        const QString beforeSmile(DisplayedLength - 1, QLatin1Char('a'));
        // The cut would fall between the two halves of the pair, so the whole character goes and
        // only DisplayedLength − 1 letters come before the ellipsis.
        QTest::newRow("a pair at the cut") << beforeSmile + smile + "b" << beforeSmile + ellipsis;
    }
    void longFieldsShowTheirBeginning()
    {
        QFETCH(QString, field);
        QFETCH(QString, shown);
        QCOMPARE(DisplayedText(field), shown);
    }
};

KVORA_TEST_MAIN(TestDisplayText)
#include "TestDisplayText.moc"
