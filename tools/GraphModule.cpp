/*
 * Turns one of the user's history lists into graph points and shows them, and lays out and paints
 * such a graph. ShowHistoryGraph picks the title and list for a history kind, parses the
 * TAB-separated entries, and hands the points to one shared graph window. LayOutGraph computes
 * every position from the values, the area and text widths, and DrawGraph paints that layout.
 */
#include "GraphModule.h"

#include "Numbers.h"
#include "UserData.h"
#include "frmGraph.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace kvora {

namespace {

const QString TooFewEntries = QStringLiteral("Данный список содержит недостаточно данных!");

// Nearest integer, halves to the even neighbour, as every rounded graph coordinate is.
int roundEven(double value)
{
    // In the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    return static_cast<int>(std::nearbyint(value));
}

// Returns the first visible graph window among the top-level widgets, or null when none is shown.
frmGraph* openGraphWindow()
{
    // A closed graph window may still wait for its deletion; only a visible one is reused.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* graph = qobject_cast<frmGraph*>(widget); graph && graph->isVisible())
            return graph;
    }
    return nullptr;
}

} // namespace

// Only old balances keep the whole rest of an entry as the label and use their own too-few
// message; a value outside the enum gives an empty info.
GraphHistoryInfo HistoryGraphInfo(GraphHistory history)
{
    switch (history) {
    case GraphHistory::Income:
        return {QStringLiteral("Ваши доходы"), TooFewEntries, false};
    case GraphHistory::Spent:
        return {QStringLiteral("Расходы"), TooFewEntries, false};
    case GraphHistory::Borrowed:
        return {QStringLiteral("Ваш займ"), TooFewEntries, false};
    case GraphHistory::Lent:
        return {QStringLiteral("Одолженные деньги"), TooFewEntries, false};
    case GraphHistory::OldBalances:
        return {QStringLiteral("График прошлых балансов"),
                QStringLiteral("Данный список не содержит достаточно данных!"), true};
    }
    return {};
}

const HistoryList& HistoryOf(const UserData& data, GraphHistory history)
{
    switch (history) {
    case GraphHistory::Income:
        return data.dohod;
    case GraphHistory::Spent:
        return data.rashod;
    case GraphHistory::Borrowed:
        return data.oldzan;
    case GraphHistory::Lent:
        return data.oldodol;
    case GraphHistory::OldBalances:
        break;
    }
    return data.oldbal;
}

GraphData GraphDataFromHistory(const HistoryList& list, bool labelIsRestOfEntry)
{
    const QChar tab(u'\t');
    GraphData data;
    // Slots are read from the last to the first, so points come in reverse slot order; count is
    // both the number of points kept and the index of the next free one.
    for (int slot = HistoryList::Size; slot >= 1; --slot) {
        const QString& entry = list.slot(slot);
        const qsizetype firstTab = entry.indexOf(tab);
        // Entries without a TAB, or whose text before it TextToNumber cannot read, are skipped and
        // give no point.
        if (entry.isEmpty() || firstTab < 0)
            continue;
        const std::optional<double> amount = TextToNumber(entry.left(firstTab));
        if (!amount)
            continue;
        QString label = entry.mid(firstTab + 1);
        // For the entry 100 TAB a TAB b the label is a here, or a TAB b when the whole rest is
        // kept.
        if (!labelIsRestOfEntry)
            label = label.section(tab, 0, 0);
        data.GraphValues.at(data.count) = *amount;
        data.GraphLabels.at(data.count) = label;
        ++data.count;
    }
    return data;
}

void ShowHistoryGraph(AppContext& app, GraphHistory history)
{
    const GraphHistoryInfo info = HistoryGraphInfo(history);
    const GraphData data =
        GraphDataFromHistory(HistoryOf(app.data, history), info.labelIsRestOfEntry);
    // Fewer than two points make no line, so the user is told instead and no window opens.
    if (data.count < 2) {
        app.dialogs.message(info.tooFewMessage, MsgIcon::Information);
        return;
    }
    // One graph window at a time: asked for again while open, the window shows the new graph in
    // place of the old one; once closed, the next graph gets a fresh window.
    frmGraph* graph = openGraphWindow();
    if (!graph) {
        graph = new frmGraph;
        graph->setAttribute(Qt::WA_DeleteOnClose);
    }
    graph->Update(data, info.title, data.count, QStringLiteral("время"), QStringLiteral("деньги"));
}

QString GraphValueText(double value)
{
    const QString digits = NumberToText(value) + QLatin1Char(' ');
    // Non-negative values get one extra leading space; every value ends with a space.
    return value >= 0 ? QLatin1Char(' ') + digits : digits;
}

GraphLayout LayOutGraph(const GraphData& data, int width, int height, int count, int left, int top,
                        const QString& xTitle, const QString& yTitle, const QFontMetrics& metrics)
{
    // Values are read 1-based, so the clamp keeps indices 1 to count within the data's slots.
    count = std::clamp(count, 0, GraphData::Slots);
    GraphLayout layout;

    double min = count > 0 ? data.value(1) : 0;
    double max = min;
    for (int i = 2; i <= count; ++i) {
        min = std::min(min, data.value(i));
        max = std::max(max, data.value(i));
    }

    // Points sit at step × 1 to step × count, a step in from each end: width 600 with 5 points
    // gives 100, and width 250 with 3 gives 62.5, rounded to 62.
    layout.step = roundEven(static_cast<double>(width) / (count + 1));
    layout.verticalAxis = QLineF(left, top, left, top + height);
    layout.yTitle = {
        QPointF(left - metrics.horizontalAdvance(yTitle) / 2.0, top - metrics.height()), yTitle};

    // The sum of the magnitudes, not max - min, is what the height is shared by. All zeros have
    // no scale at all: their points lie on a zero line halfway down.
    const double magnitude = std::abs(max) + std::abs(min);
    if (magnitude > 0) {
        // With max 30, min -10 and height 400, scale is 10 and the axis lies 300 below top, so 30
        // plots at top and -10 at top + 400.
        layout.scale = height / magnitude;
        layout.axisY = roundEven(top + layout.scale * max);
    } else {
        layout.scale = 0;
        layout.axisY = roundEven(top + height / 2.0);
    }
    const int axisY = layout.axisY;
    layout.horizontalAxis = QLineF(left, axisY, left + width, axisY);
    layout.xTitle = {QPointF(left + width + 1, axisY - metrics.height() / 2.0), xTitle};

    for (int i = 1; i <= count; ++i) {
        const double x = left + layout.step * i;
        const double y = axisY - layout.scale * data.value(i);
        layout.points.append(QPointF(x, y));
        // Each point has a short horizontal tick on the vertical axis at its height and a vertical
        // tick on the horizontal axis under it.
        layout.verticalTicks.append(QLineF(left - GraphTickHalf, y, left + GraphTickHalf, y));
        layout.horizontalTicks.append(QLineF(x, axisY + GraphTickHalf, x, axisY - GraphTickHalf));
        // The value text starts its number's width plus 10 pixels left of the vertical axis,
        // measured without the padding GraphValueText adds.
        const int valueWidth = metrics.horizontalAdvance(NumberToText(data.value(i)));
        layout.valueTexts.append(
            {QPointF(left - valueWidth - 10, y), GraphValueText(data.value(i))});
        const QString& label = data.label(i);
        layout.dateLabels.append(
            {QPointF(x - metrics.horizontalAdvance(label) / 2.0, axisY + metrics.height()), label});
    }
    // One segment joins each pair of neighbouring points: none for a single point, count - 1
    // otherwise.
    for (qsizetype i = 0; i + 1 < layout.points.size(); ++i)
        layout.segments.append(QLineF(layout.points.at(i), layout.points.at(i + 1)));
    return layout;
}

void DrawGraph(QPainter& window, const GraphData& data, int width, int height,
               const QColor& lineColour, const QColor& axisColour, int count, int left, int top,
               const QString& xTitle, const QString& yTitle)
{
    QFont font = window.font();
    font.setPointSize(GraphFontPointSize);
    window.setFont(font);
    const QFontMetrics metrics(font, window.device());
    const GraphLayout layout =
        LayOutGraph(data, width, height, count, left, top, xTitle, yTitle, metrics);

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
        window.drawEllipse(layout.points.at(i) + QPointF(0.5, 0.5), GraphMarkRadius,
                           GraphMarkRadius);
        window.setPen(axisPen);
        axisLine(layout.verticalTicks.at(i));
        axisLine(layout.horizontalTicks.at(i));
        // Each point's texts are printed right after its ticks, in the line colour, so the next
        // point's segment can pass over them.
        window.setPen(linePen);
        print(layout.valueTexts.at(i));
        print(layout.dateLabels.at(i));
    }
    window.restore();
}

} // namespace kvora
