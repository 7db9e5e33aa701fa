#include "core/HistoryGraph.h"

#include "core/DisplayText.h"
#include "core/Numbers.h"

#include <QRectF>
#include <algorithm>
#include <cmath>

namespace kvora {

namespace {

// Nearest integer, halves to the even neighbour, as every rounded graph coordinate is.
int roundEven(double value)
{
    return static_cast<int>(std::nearbyint(value));
}

QRectF rectOf(const GraphText& text, const GraphTextMetrics& metrics)
{
    return QRectF(text.topLeft, QSizeF(metrics.width(text.text), metrics.height));
}

// The labels to print, in their order: the first and the last, and each other one that keeps
// clear of those already taken; none runs into a text of taken (the axes' titles).
QList<GraphText> labelsThatKeepClear(const QList<GraphText>& labels, QList<QRectF> taken,
                                     const GraphTextMetrics& metrics)
{
    // Each label takes half the gap round it: two labels keep the whole gap apart, a label and
    // a title need only not meet.
    const double half = GraphLabelGap / 2.0;
    for (QRectF& title : taken)
        title.adjust(half, half, -half, -half);
    auto clear = [&](const GraphText& label) {
        const QRectF at = rectOf(label, metrics).adjusted(-half, -half, half, half);
        for (const QRectF& other : taken) {
            if (other.intersects(at))
                return false;
        }
        taken.append(at);
        return true;
    };
    QList<GraphText> shown;
    if (labels.isEmpty())
        return shown;
    const bool firstShown = clear(labels.constFirst());
    const bool lastShown = labels.size() > 1 && clear(labels.constLast());
    if (firstShown)
        shown.append(labels.constFirst());
    for (qsizetype i = 1; i + 1 < labels.size(); ++i) {
        if (clear(labels.at(i)))
            shown.append(labels.at(i));
    }
    if (lastShown)
        shown.append(labels.constLast());
    return shown;
}

} // namespace

GraphData GraphDataFromHistory(const HistoryList& list, bool labelIsRestOfEntry)
{
    const QChar tab(u'\t');
    GraphData data;
    for (int slot = HistoryList::Size; slot >= 1; --slot) {
        const QString& entry = list.slot(slot);
        const qsizetype firstTab = entry.indexOf(tab);
        if (entry.isEmpty() || firstTab < 0)
            continue;
        const std::optional<double> amount = TextToNumber(entry.left(firstTab));
        if (!amount)
            continue;
        QString label = entry.mid(firstTab + 1);
        if (!labelIsRestOfEntry)
            label = label.section(tab, 0, 0);
        data.GraphValues.at(data.count) = *amount;
        data.GraphLabels.at(data.count) = label;
        ++data.count;
    }
    return data;
}

GraphData GraphDataOf(const UserData& data, HistoryKind kind)
{
    return GraphDataFromHistory(HistoryOf(data, kind), InfoOf(kind).graphLabelIsRestOfEntry);
}

QString GraphValueText(double value)
{
    const QString digits = NumberToText(value) + QLatin1Char(' ');
    return value >= 0 ? QLatin1Char(' ') + digits : digits;
}

GraphLayout LayOutGraph(const GraphData& data, int width, int height, int count, int left, int top,
                        const QString& xTitle, const QString& yTitle,
                        const GraphTextMetrics& metrics)
{
    count = std::clamp(count, 0, GraphData::Slots);
    GraphLayout layout;

    // Amounts are printed left of the axis; the widest decides how far right it stands.
    int widestAmount = 0;
    for (int i = 1; i <= count; ++i)
        widestAmount = std::max(widestAmount, metrics.width(NumberToText(data.value(i))));
    const int shift = std::max(0, widestAmount + 10 + GraphLabelGap - left);
    left += shift;
    width = std::max(0, width - shift);
    layout.left = left;

    double min = count > 0 ? data.value(1) : 0;
    double max = min;
    for (int i = 2; i <= count; ++i) {
        min = std::min(min, data.value(i));
        max = std::max(max, data.value(i));
    }

    layout.step = roundEven(static_cast<double>(width) / (count + 1));
    layout.verticalAxis = QLineF(left, top, left, top + height);
    layout.yTitle = {QPointF(left - metrics.width(yTitle) / 2.0, top - metrics.height), yTitle};

    // The sum of the magnitudes, not max - min, is what the height is shared by. All zeros have
    // no scale at all: their points lie on a zero line halfway down.
    const double magnitude = std::abs(max) + std::abs(min);
    if (magnitude > 0) {
        layout.scale = height / magnitude;
        layout.axisY = roundEven(top + layout.scale * max);
    } else {
        layout.scale = 0;
        layout.axisY = roundEven(top + height / 2.0);
    }
    const int axisY = layout.axisY;
    layout.horizontalAxis = QLineF(left, axisY, left + width, axisY);
    layout.xTitle = {QPointF(left + width + 1, axisY - metrics.height / 2.0), xTitle};

    QList<GraphText> valueTexts;
    QList<GraphText> dateLabels;
    for (int i = 1; i <= count; ++i) {
        const double x = left + layout.step * i;
        const double y = axisY - layout.scale * data.value(i);
        layout.points.append(QPointF(x, y));
        layout.verticalTicks.append(QLineF(left - GraphTickHalf, y, left + GraphTickHalf, y));
        layout.horizontalTicks.append(QLineF(x, axisY + GraphTickHalf, x, axisY - GraphTickHalf));
        const int valueWidth = metrics.width(NumberToText(data.value(i)));
        valueTexts.append({QPointF(left - valueWidth - 10, y), GraphValueText(data.value(i))});
        const QString label = DisplayedText(data.label(i));
        dateLabels.append({QPointF(x - metrics.width(label) / 2.0, axisY + metrics.height), label});
    }
    // The first and the last amounts always stay, so the y title stands clear above both: the
    // top point's amount may stand a fraction above the axis' top, the zero line being rounded.
    if (!valueTexts.isEmpty()) {
        const double highest =
            std::min(valueTexts.constFirst().topLeft.y(), valueTexts.constLast().topLeft.y());
        layout.yTitle.topLeft.setY(std::min(layout.yTitle.topLeft.y(), highest - metrics.height));
    }
    const QList<QRectF> titles{rectOf(layout.xTitle, metrics), rectOf(layout.yTitle, metrics)};
    layout.valueTexts = labelsThatKeepClear(valueTexts, titles, metrics);
    layout.dateLabels = labelsThatKeepClear(dateLabels, titles, metrics);
    for (qsizetype i = 0; i + 1 < layout.points.size(); ++i)
        layout.segments.append(QLineF(layout.points.at(i), layout.points.at(i + 1)));
    return layout;
}

} // namespace kvora
