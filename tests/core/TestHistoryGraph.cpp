/*
 * Checks how a money history becomes a line graph. GraphDataFromHistory reads the filled slots,
 * oldest first, into numbered values and labels. LayOutGraph turns those into points, segments,
 * axes, ticks and text positions inside a rectangle whose top-left corner is Left, Top. The
 * helpers build GraphData straight from a list of values, lay it out with fixed axis titles and a
 * fixed text measure, and pull out point coordinates, so each test can compare exact pixel
 * positions. The cases pin down the step between points, the vertical scale, half-to-even rounding
 * of the step and the zero line, which texts are kept apart, and the text form of amounts.
 */
#include "TestMain.h"
#include "core/HistoryGraph.h"

using namespace kvora;

namespace {

// Top-left corner of the plotting rectangle; every expected x below is offset by Left and every y
// by Top.
constexpr int Left = 50;
constexpr int Top = 50;

// Texts measured as though every character were 7 pixels wide and 13 high.
const GraphTextMetrics Metrics{
    [](const QString& text) { return static_cast<int>(text.size()) * 7; }, 13};

// Fills GraphData in list order, so the first value is the oldest point. Count is raised before
// each write, so point n sits at index n - 1 and gets the label n.01.2024 with the day padded to
// two digits, as 01.01.2024 for the first.
GraphData pointsOf(const QList<double>& values)
{
    GraphData data;
    for (double value : values) {
        ++data.count;
        data.GraphValues.at(data.count - 1) = value;
        data.GraphLabels.at(data.count - 1) =
            QStringLiteral("%1.01.2024").arg(data.count, 2, 10, QLatin1Char('0'));
    }
    return data;
}

// Lays the data out with as many points as it holds, at the fixed origin, with время as the x
// title, деньги as the y title and the seven-pixel measure.
GraphLayout layOut(const GraphData& data, int width, int height)
{
    return LayOutGraph(data, width, height, data.count, Left, Top, QStringLiteral("время"),
                       QStringLiteral("деньги"), Metrics);
}

// The points' y values in drawing order, oldest first, for comparing against the scale and zero
// line.
QList<double> ysOf(const GraphLayout& layout)
{
    QList<double> ys;
    for (const QPointF& p : layout.points)
        ys.append(p.y());
    return ys;
}

// The points' x values in drawing order, for comparing against Left plus multiples of the step.
QList<double> xsOf(const GraphLayout& layout)
{
    QList<double> xs;
    for (const QPointF& p : layout.points)
        xs.append(p.x());
    return xs;
}

} // namespace

class TestHistoryGraph : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Empty slots are skipped and slot 50 holds the oldest entry, so the three entries become
    // points 1 to 3 with no gap. Past count, value reads 0 and label reads empty.
    void pointsRunFromOldestEntryWithoutGaps()
    {
        HistoryList list;
        list.setSlot(1, "30\t03.01.2024\tзарплата");
        list.setSlot(5, "20\t02.01.2024\tподарок");
        list.setSlot(50, "10\t01.01.2024\tпремия");
        const GraphData data = GraphDataFromHistory(list, false);
        QCOMPARE(data.count, 3);
        QCOMPARE(data.value(1), 10.0);
        QCOMPARE(data.value(2), 20.0);
        QCOMPARE(data.value(3), 30.0);
        QCOMPARE(data.label(1), QString("01.01.2024"));
        QCOMPARE(data.label(3), QString("03.01.2024"));
        QCOMPARE(data.value(4), 0.0);
        QCOMPARE(data.label(4), QString());

        // Three points leave room for four steps, so the step is 803 / 4 rounded, and point n
        // stands at Left + n * step.
        const GraphLayout layout = layOut(data, 803, 400);
        QCOMPARE(layout.step, 201); // 803 / 4 = 200.75
        QCOMPARE(xsOf(layout), QList<double>({Left + 201.0, Left + 402.0, Left + 603.0}));
    }

    void twoEntriesDrawOneSegmentFromTheOlder()
    {
        HistoryList list;
        list.push("100\t01.01.2024\tпервый");
        list.push("300\t02.01.2024\tвторой");
        // The older entry, 100, is the first point. With width 600 the step is 600 / 3 = 200,
        // putting the points at x 250 and 450. Height 400 over 100 + 300 gives scale 1, so the
        // zero line is at 50 + 300 = 350 and the points fall at 350 - 100 and 350 - 300.
        const GraphLayout layout = layOut(GraphDataFromHistory(list, false), 600, 400);
        QCOMPARE(layout.points, QList<QPointF>({QPointF(250, 250), QPointF(450, 50)}));
        QCOMPARE(layout.segments, QList<QLineF>({QLineF(250, 250, 450, 50)}));
        QCOMPARE(layout.verticalTicks.size(), 2);
        QCOMPARE(layout.horizontalTicks.size(), 2);
        QCOMPARE(layout.dateLabels.at(0).text, QString("01.01.2024"));
        // A zero or positive amount is printed between two blanks.
        QCOMPARE(layout.valueTexts.at(1).text, QString(" 300 "));
    }

    void entryIsReadIntoAmountAndLabel_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<bool>("restOfEntry");
        QTest::addColumn<bool>("taken");
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("label");

        // With restOfEntry false the label is only the second TAB field; with true it is
        // everything after the first TAB, later TABs included.
        QTest::newRow("label is the second field")
            << "100\t01.02.2024\tзарплата" << false << true << 100.0 << "01.02.2024";
        QTest::newRow("earlier balance keeps all after the tab")
            << "100\t01.02.2024\tx" << true << true << 100.0 << "01.02.2024\tx";
        QTest::newRow("comma decimal")
            << "12,5\t01.02.2024" << true << true << 12.5 << "01.02.2024";
        QTest::newRow("point decimal")
            << "12.5\t01.02.2024\t" << false << true << 12.5 << "01.02.2024";
        QTest::newRow("negative with blanks") << " -7 \td" << true << true << -7.0 << "d";
        QTest::newRow("tab at the very end") << "100\t" << false << true << 100.0 << "";
        // An entry without a TAB, with an amount that does not parse, or with an empty amount
        // gives no point at all.
        QTest::newRow("no tab is skipped") << "100" << true << false << 0.0 << "";
        QTest::newRow("amount not a number is skipped")
            << "сто\t01.02.2024" << false << false << 0.0 << "";
        QTest::newRow("empty amount is skipped") << "\t01.02.2024" << true << false << 0.0 << "";
    }
    void entryIsReadIntoAmountAndLabel()
    {
        QFETCH(QString, entry);
        QFETCH(bool, restOfEntry);
        QFETCH(bool, taken);
        QFETCH(double, amount);
        QFETCH(QString, label);

        // Slot 2 holds an older valid entry, so it is always point 1 with the label first. The
        // entry under test, in slot 1, becomes point 2 only when it is read.
        HistoryList list;
        list.setSlot(2, "1\tfirst");
        list.setSlot(1, entry);
        const GraphData data = GraphDataFromHistory(list, restOfEntry);
        QCOMPARE(data.count, taken ? 2 : 1);
        QCOMPARE(data.label(1), QString("first"));
        if (taken) {
            QCOMPARE(data.value(2), amount);
            QCOMPARE(data.label(2), label);
        }
    }

    // The step is width / (count + 1) rounded half to even: 700 / 3 = 233.33 gives 233, 10 / 4 =
    // 2.5 gives 2, and 14 / 4 = 3.5 gives 4.
    void stepIsWidthOverPointsPlusOneRoundedHalfToEven_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("step");

        QTest::newRow("two points") << 2 << 700 << 233;
        QTest::newRow("half rounds down to even") << 3 << 10 << 2;
        QTest::newRow("half rounds up to even") << 3 << 14 << 4;
        QTest::newRow("full history") << 50 << 1000 << 20; // 19.6
        QTest::newRow("full history, exact") << 50 << 1530 << 30;
    }
    void stepIsWidthOverPointsPlusOneRoundedHalfToEven()
    {
        QFETCH(int, count);
        QFETCH(int, width);
        QFETCH(int, step);

        GraphData data = pointsOf(QList<double>(count, 5.0));
        const GraphLayout layout = layOut(data, width, 400);
        QCOMPARE(layout.step, step);
        QCOMPARE(layout.points.size(), count);
        // The last point sits count steps right of Left, and n points are joined by n - 1
        // segments.
        QCOMPARE(layout.points.constLast().x(), double(Left + step * count));
        QCOMPARE(layout.segments.size(), count - 1);
    }

    void fullHistoryDrawsFiftyPointsOldestAtLeft()
    {
        // Pushing 1 to 50 leaves 50 in slot 1, so the oldest entry, 1, is drawn first and the
        // labels run from 1.01 to 50.01, left to right.
        HistoryList list;
        for (int i = 1; i <= HistoryList::Size; ++i)
            list.push(QStringLiteral("%1\t%1.01").arg(i));
        const GraphData data = GraphDataFromHistory(list, false);
        QCOMPARE(data.count, 50);
        const GraphLayout layout = layOut(data, 1020, 500);
        // 1020 / 51 = 20 exactly.
        QCOMPARE(layout.step, 20);
        // 51 units share the height, so 50 stands at the top and the zero line falls at 540.2.
        QCOMPARE(layout.axisY, 540);
        QCOMPARE(layout.points.first(), QPointF(Left + 20, 540 - 500.0 / 51));
        QCOMPARE(layout.points.last(), QPointF(Left + 1000, 540 - 50 * 500.0 / 51));
        QCOMPARE(layout.dateLabels.first().text, QString("1.01"));
        QCOMPARE(layout.dateLabels.last().text, QString("50.01"));
    }

    // In these cases the scale is height over |max| + |min|, and the zero line sits |max| * scale
    // below Top. So 100 and 300 give 400 / 400 = 1 and 50 + 300 = 350, and -100 and 100 give 400 /
    // 200 = 2 and 50 + 200 = 250. All zeros give scale 0 and a line at Top + height / 2.
    void heightIsSharedBySumOfMagnitudes_data()
    {
        QTest::addColumn<QList<double>>("values");
        QTest::addColumn<double>("scale");
        QTest::addColumn<int>("axisY");
        QTest::addColumn<QList<double>>("ys");

        QTest::newRow("100 and 300: zero line above the bottom")
            << QList<double>{100, 300} << 1.0 << 350 << QList<double>{250, 50};
        QTest::newRow("-100 and 100: extremes at top and bottom")
            << QList<double>{-100, 100} << 2.0 << 250 << QList<double>{450, 50};
        QTest::newRow("all zeros lie on a zero line halfway down")
            << QList<double>{0, 0, 0} << 0.0 << 250 << QList<double>{250, 250, 250};
    }
    void heightIsSharedBySumOfMagnitudes()
    {
        QFETCH(QList<double>, values);
        QFETCH(double, scale);
        QFETCH(int, axisY);
        QFETCH(QList<double>, ys);

        const GraphLayout layout = layOut(pointsOf(values), 600, 400);
        QCOMPARE(layout.scale, scale);
        QCOMPARE(layout.axisY, axisY);
        QCOMPARE(ysOf(layout), ys);
    }

    void zeroLineIsRoundedHalfToEven_data()
    {
        QTest::addColumn<QList<double>>("values");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("axisY");

        // 401 / 3 = 133.67 per unit puts the zero line at 50 + 133.67. With 1 and -1 it lands at
        // 250.5 or 251.5, which go to the even 250 and 252.
        QTest::newRow("fraction rounds to nearest") << QList<double>{1, -2} << 401 << 184; // 183.67
        QTest::newRow("half rounds down to even") << QList<double>{1, -1} << 401 << 250;   // 250.5
        QTest::newRow("half rounds up to even") << QList<double>{1, -1} << 403 << 252;     // 251.5
        QTest::newRow("all zeros, half rounds to even") << QList<double>{0, 0} << 401 << 250;
    }
    void zeroLineIsRoundedHalfToEven()
    {
        QFETCH(QList<double>, values);
        QFETCH(int, height);
        QFETCH(int, axisY);
        QCOMPARE(layOut(pointsOf(values), 600, height).axisY, axisY);
    }

    void axesTicksAndTextsStandAroundThePoints()
    {
        const int h = Metrics.height;
        const GraphData data = pointsOf({-100, 100});
        const GraphLayout layout = layOut(data, 600, 400);

        // The vertical axis spans the full height at Left and the horizontal one the full width at
        // the zero line. The y title is centred on the vertical axis one text height above Top;
        // the x title starts one pixel past the horizontal axis' end, centred on the zero line.
        QCOMPARE(layout.verticalAxis, QLineF(Left, Top, Left, Top + 400));
        QCOMPARE(layout.horizontalAxis, QLineF(Left, 250, Left + 600, 250));
        QCOMPARE(layout.yTitle.text, QString("деньги"));
        QCOMPARE(layout.yTitle.topLeft, QPointF(Left - Metrics.width("деньги") / 2.0, Top - h));
        QCOMPARE(layout.xTitle.text, QString("время"));
        QCOMPARE(layout.xTitle.topLeft, QPointF(Left + 601, 250 - h / 2.0));

        QCOMPARE(layout.step, 200);
        // Each point gets a tick reaching 4 pixels either side of the vertical axis at its y, and
        // one 4 pixels below and above the zero line at its x.
        QCOMPARE(layout.verticalTicks, QList<QLineF>({QLineF(Left - 4, 450, Left + 4, 450),
                                                      QLineF(Left - 4, 50, Left + 4, 50)}));
        QCOMPARE(layout.horizontalTicks,
                 QList<QLineF>({QLineF(250, 254, 250, 246), QLineF(450, 254, 450, 246)}));
        QCOMPARE(layout.segments, QList<QLineF>({QLineF(250, 450, 450, 50)}));

        // Amounts end 10 pixels left of the axis, measured without their blanks.
        QCOMPARE(layout.valueTexts.at(0).text, QString("-100 "));
        // The sign of a negative amount takes the place of its leading blank. The text's top sits
        // at the point's y: -100 at scale 2 falls at 250 + 200 = 450.
        QCOMPARE(layout.valueTexts.at(0).topLeft, QPointF(Left - Metrics.width("-100") - 10, 450));
        QCOMPARE(layout.valueTexts.at(1).text, QString(" 100 "));
        QCOMPARE(layout.valueTexts.at(1).topLeft, QPointF(Left - Metrics.width("100") - 10, 50));

        // Dates are centred under their tick, one text height below the zero line.
        const QString date = data.label(2);
        QCOMPARE(layout.dateLabels.at(1).text, date);
        QCOMPARE(layout.dateLabels.at(1).topLeft,
                 QPointF(450 - Metrics.width(date) / 2.0, 250 + h));
    }

    void fiftyPointsWithLongAmountsKeepTheirLabelsApartAndInTheWindow()
    {
        // A full history of seven-digit amounts in a 1024 x 768 window, measured as the graph's
        // font measures them.
        const GraphTextMetrics font{[](const QString& text) {
                                        int width = 0;
                                        for (QChar c : text)
                                            width += c.isDigit() ? 6 : (c == ' ' ? 3 : 5);
                                        return width;
                                    },
                                    13};
        GraphData data;
        for (int i = 1; i <= 50; ++i) {
            // The amounts are a million plus i * 7919 % 50 times 123456.5, so every text has seven
            // digits before any decimal part, while days and months change from point to point.
            data.GraphValues.at(i - 1) = 1000000 + (i * 7919 % 50) * 123456.5;
            data.GraphLabels.at(i - 1) = QStringLiteral("%1.%2.2024")
                                             .arg(i % 28 + 1, 2, 10, QLatin1Char('0'))
                                             .arg(i % 12 + 1, 2, 10, QLatin1Char('0'));
        }
        data.count = 50;
        // The graph's rectangle is the window less a Left and Top margin on every side, so only
        // the layout's own placement can keep the texts inside it.
        const QRectF window(0, 0, 1024, 768);
        const GraphLayout layout =
            LayOutGraph(data, 1024 - 2 * Left, 768 - 2 * Top, data.count, Left, Top,
                        QStringLiteral("время"), QStringLiteral("деньги"), font);

        QList<GraphText> labels = layout.valueTexts + layout.dateLabels;
        labels << layout.xTitle << layout.yTitle;
        QList<QRectF> drawn;
        // Every amount, date and title is boxed with the same measure. A box leaving the window,
        // or crossing one already checked, fails with its text, so the layout has to leave out
        // texts that would collide.
        for (const GraphText& label : labels) {
            const QRectF at(label.topLeft, QSizeF(font.width(label.text), font.height));
            QVERIFY2(window.contains(at), qPrintable(label.text));
            for (const QRectF& other : drawn)
                QVERIFY2(!other.intersects(at), qPrintable(label.text));
            drawn.append(at);
        }
        // Every point keeps its ticks; the first and last dates are always there, and the
        // axis stands right of the widest amount.
        QCOMPARE(layout.verticalTicks.size(), 50);
        QCOMPARE(layout.horizontalTicks.size(), 50);
        QCOMPARE(layout.dateLabels.first().text, data.label(1));
        QCOMPARE(layout.dateLabels.last().text, data.label(50));
        QVERIFY(layout.dateLabels.size() > 5);
        QVERIFY(layout.valueTexts.size() > 5);
        QVERIFY(layout.verticalAxis.x1() > Left);
        QCOMPARE(layout.horizontalAxis.x2(), 1024.0 - Left);
    }

    void theFirstAndLastAmountsStayBelowTheAxisTitle_data()
    {
        QTest::addColumn<QList<double>>("values");
        QTest::newRow("oldest on top") << QList<double>{2837.5, 2800, 1500, 900};
        QTest::newRow("newest on top") << QList<double>{900, 1500, 2800, 2837.5};
        QTest::newRow("mixed signs, oldest on top") << QList<double>{2837.5, -120.25, 300};
    }
    void theFirstAndLastAmountsStayBelowTheAxisTitle()
    {
        QFETCH(QList<double>, values);
        const GraphData data = pointsOf(values);
        // The zero line's rounding lifts the top point a fraction above the axis' top at some
        // heights and not at others.
        for (int height = 300; height < 340; ++height) {
            const GraphLayout layout = layOut(data, 600, height);
            // At every height the first and last amounts are printed, none of the printed amounts
            // overlaps the y title, and the title rises less than a pixel above Top minus one text
            // height.
            QCOMPARE(layout.valueTexts.constFirst().text, GraphValueText(values.constFirst()));
            QCOMPARE(layout.valueTexts.constLast().text, GraphValueText(values.constLast()));
            const QRectF title(layout.yTitle.topLeft,
                               QSizeF(Metrics.width(layout.yTitle.text), Metrics.height));
            for (const GraphText& amount : layout.valueTexts) {
                const QRectF at(amount.topLeft, QSizeF(Metrics.width(amount.text), Metrics.height));
                QVERIFY2(!title.intersects(at), qPrintable(amount.text));
            }
            QVERIFY(layout.yTitle.topLeft.y() > Top - Metrics.height - 1);
        }
    }

    // Amounts use a comma as the decimal mark, with a blank on each side of zero or positive
    // values and the minus sign in place of the leading blank.
    void amountsArePrintedInLocaleForm_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");

        QTest::newRow("positive") << 12.5 << " 12,5 ";
        QTest::newRow("zero") << 0.0 << " 0 ";
        QTest::newRow("negative") << -3.25 << "-3,25 ";
    }
    void amountsArePrintedInLocaleForm()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(GraphValueText(value), text);
    }
};

KVORA_TEST_MAIN(TestHistoryGraph)
#include "TestHistoryGraph.moc"
