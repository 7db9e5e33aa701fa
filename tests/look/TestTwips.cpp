/*
 * Tests the conversions between twips and pixels in the look module. The data rows imply 15 twips
 * to a pixel: 15 gives 1 and 255 gives 17. They also pin how rounding works at and near half a
 * pixel and for negative values, and check that placeTw and toPixels convert a whole rectangle the
 * same way.
 */
#include "TestMain.h"
#include "look/Look.h"

#include <QWidget>

using namespace kvora;

class TestTwips : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void twipsRoundToTheNearestPixel_data()
    {
        QTest::addColumn<double>("twips");
        QTest::addColumn<int>("pixels");
        QTest::newRow("nothing") << 0.0 << 0;
        QTest::newRow("7 rounds down") << 7.0 << 0;
        QTest::newRow("8 rounds up") << 8.0 << 1;
        QTest::newRow("one pixel") << 15.0 << 1;
        QTest::newRow("22 rounds down") << 22.0 << 1;
        QTest::newRow("23 rounds up") << 23.0 << 2;
        QTest::newRow("a status line") << 255.0 << 17;
        QTest::newRow("a design width") << 8730.0 << 582;
        QTest::newRow("a layout width") << 8999.0 << 600;
        QTest::newRow("-7 rounds to 0") << -7.0 << 0;
        QTest::newRow("-10, the status line's left edge") << -10.0 << -1;
        QTest::newRow("-23 as far from 0 as 23") << -23.0 << -2;
        QTest::newRow("a fraction of a pixel") << 96.3 << 6;
        // 7.5 twips is exactly 0.5 pixel, and it rounds up to 1 rather than down to 0.
        QTest::newRow("half a pixel away from 0") << 7.5 << 1;
        QTest::newRow("less than half a pixel") << 7.49 << 0;
    }
    void twipsRoundToTheNearestPixel()
    {
        QFETCH(double, twips);
        QFETCH(int, pixels);
        QCOMPARE(twipsToPixels(twips), pixels);
    }

    void everyTwipsValueLiesWithinHalfAPixel()
    {
        for (int twips = -9000; twips <= 9000; ++twips) {
            // Rounding to the nearest multiple of 15 moves a whole number of twips by at most 7,
            // so any larger error fails.
            const int error = pixelsToTwips(twipsToPixels(twips)) - twips;
            if (error < -7 || error > 7)
                QFAIL(qPrintable(QStringLiteral("%1 twips gave %2 pixels")
                                     .arg(twips)
                                     .arg(twipsToPixels(twips))));
        }
    }

    void placesAreGivenInTwips()
    {
        QWidget w;
        // Each value is divided by 15 and rounded: 120 → 8, 1080 → 72, 2775 → 185, 3570 → 238.
        placeTw(&w, {120, 1080, 2775, 3570});
        QCOMPARE(w.geometry(), QRect(8, 72, 185, 238));
        QCOMPARE(toPixels({-10, 6120, 8775, 255}), QRect(-1, 408, 585, 17));
    }
};

KVORA_TEST_MAIN(TestTwips)
#include "TestTwips.moc"
