/*
 * Paints a history graph. The layout is computed first from the data and the font's text widths.
 * Then the axes, titles, segments, point marks and ticks are drawn, and all value and date texts
 * come last. The painter's state is saved around the drawing and restored at the end, so pen and
 * brush changes do not reach the caller.
 */
#include "tools/GraphDrawing.h"

#include <QFontMetrics>
#include <QPainter>
#include <cmath>

namespace kvora {

void DrawGraph(QPainter& window, const GraphData& data, int width, int height,
               const QColor& lineColour, const QColor& axisColour, int count, int left, int top,
               const QString& xTitle, const QString& yTitle)
{
    QFont font = window.font();
    font.setPointSize(GraphFontPointSize);
    window.setFont(font);
    // Measured on the painter's device, so text widths match the resolution the graph is drawn at.
    const QFontMetrics metrics(font, window.device());
    const GraphTextMetrics measure{
        [&metrics](const QString& text) { return metrics.horizontalAdvance(text); },
        metrics.height()};
    const GraphLayout layout =
        LayOutGraph(data, width, height, count, left, top, xTitle, yTitle, measure);

    // Texts are printed in the window's own drawing colour until the line colour takes over.
    const QColor textColour = window.pen().color();
    const QPen axisPen(axisColour, 0);
    const QPen linePen(lineColour, 0);
    auto print = [&window, &metrics](const GraphText& text) {
        window.drawText(text.topLeft + QPointF(0, metrics.ascent()), text.text);
    };
    // Lines are drawn through pixel centres; axes and ticks are also held to whole pixels, so
    // they stay sharp when antialiased.
    auto line = [&window](const QLineF& l) { window.drawLine(l.translated(0.5, 0.5)); };
    // For example, an axis end at y 123.4 rounds to 123 and is drawn at 123.5, the middle of pixel
    // row 123.
    auto axisLine = [&line](const QLineF& l) {
        line(
            QLineF(std::round(l.x1()), std::round(l.y1()), std::round(l.x2()), std::round(l.y2())));
    };

    window.save();
    window.setBrush(Qt::NoBrush);
    window.setPen(axisPen);
    axisLine(layout.verticalAxis);
    window.setPen(textColour);
    print(layout.yTitle);
    window.setPen(axisPen);
    axisLine(layout.horizontalAxis);
    window.setPen(textColour);
    print(layout.xTitle);

    for (qsizetype i = 0; i < layout.points.size(); ++i) {
        window.setPen(linePen);
        if (i < layout.segments.size())
            line(layout.segments.at(i));
        // The mark gets the same half-pixel shift as the lines, so it stays centred on its segment
        // ends.
        window.drawEllipse(layout.points.at(i) + QPointF(0.5, 0.5), GraphMarkRadius,
                           GraphMarkRadius);
        window.setPen(axisPen);
        axisLine(layout.verticalTicks.at(i));
        axisLine(layout.horizontalTicks.at(i));
    }
    // Texts come after every line and mark, so none of them is painted over.
    window.setPen(linePen);
    for (const GraphText& amount : layout.valueTexts)
        print(amount);
    for (const GraphText& date : layout.dateLabels)
        print(date);
    window.restore();
}

} // namespace kvora
