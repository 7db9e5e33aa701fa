#pragma once

#include "core/HistoryGraph.h"

#include <QColor>
#include <QString>

class QPainter;

namespace kvora {

inline constexpr int GraphFontPointSize = 8;
inline constexpr int GraphMarkRadius = 2;

// Paints the graph onto window's device, in the window's font at 8 points.
void DrawGraph(QPainter& window, const GraphData& data, int width, int height,
               const QColor& lineColour, const QColor& axisColour, int count, int left, int top,
               const QString& xTitle, const QString& yTitle);

} // namespace kvora
