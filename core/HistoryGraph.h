#pragma once

#include "core/HistoryKind.h"

#include <QLineF>
#include <QList>
#include <QPointF>
#include <QString>
#include <array>
#include <functional>

namespace kvora {

// The points of one graph, oldest at the left: slot k (1-based) of both arrays is the k-th point.
struct GraphData
{
    static constexpr int Slots = 100;

    std::array<double, Slots> GraphValues{};
    std::array<QString, Slots> GraphLabels;
    // How many slots, from slot 1, hold a point.
    int count = 0;

    double value(int slot) const { return GraphValues.at(slot - 1); }
    const QString& label(int slot) const { return GraphLabels.at(slot - 1); }
};

// The history's entries, oldest first and without gaps: the amount read from the first field and
// the date label after the first TAB. Entries with no TAB or no amount in front of it are skipped.
GraphData GraphDataFromHistory(const HistoryList& list, bool labelIsRestOfEntry);
// The graph of one history of the record, labelled as that history's graph is.
GraphData GraphDataOf(const UserData& data, HistoryKind kind);

// A text with its top-left corner at a point.
struct GraphText
{
    QPointF topLeft;
    QString text;
};

// Everything the graph paints, in window pixels, y growing downwards.
struct GraphLayout
{
    int left = 0; // the vertical axis, moved right where the amounts need more room
    int step = 0;
    double scale = 0; // pixels per unit of money
    int axisY = 0;    // the zero line
    QLineF verticalAxis;
    QLineF horizontalAxis;
    GraphText yTitle;
    GraphText xTitle;
    // One entry per point, slot 1 first.
    QList<QPointF> points;
    QList<QLineF> verticalTicks;
    QList<QLineF> horizontalTicks;
    // The amounts and dates printed, oldest first: a label that would run into one already
    // placed or into an axis' title is left out; the first and the last are always there.
    QList<GraphText> valueTexts;
    QList<GraphText> dateLabels;
    // count - 1 lines joining each point to the next.
    QList<QLineF> segments;
};

inline constexpr int GraphTickHalf = 4;
// Room kept between two labels, and between the widest amount and the window's left edge.
inline constexpr int GraphLabelGap = 4;

// How the graph's font measures a text, in pixels.
struct GraphTextMetrics
{
    std::function<int(const QString&)> width;
    int height = 0;
};

// The coordinates of a graph of the first count points of data, in a plotting area of width by
// height pixels whose top-left corner (the top of the vertical axis) is at left, top. Where the
// widest amount would not fit left of the axis, the axis moves right and the area narrows by as
// much. Texts are measured with metrics, those of the font the graph is printed in; labels are
// shown through DisplayedText.
GraphLayout LayOutGraph(const GraphData& data, int width, int height, int count, int left, int top,
                        const QString& xTitle, const QString& yTitle,
                        const GraphTextMetrics& metrics);

// How an amount is printed beside the vertical axis: a blank before a non-negative number and
// one after every number.
QString GraphValueText(double value);

} // namespace kvora
