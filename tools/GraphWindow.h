#pragma once

#include "tools/GraphDrawing.h"

#include <QPixmap>
#include <QWidget>

class QLabel;

namespace kvora {

// The full-screen window a history is drawn in. It keeps its own copy of the points, so it
// does not follow later changes of the history.
class GraphWindow : public QWidget
{
    Q_OBJECT

public:
    explicit GraphWindow(QWidget* parent = nullptr);

    // Shows the window and draws the first Imax of points under the heading Title, with XT
    // at the end of the horizontal axis and YT above the vertical one. A second call replaces the
    // graph shown.
    void showGraph(const GraphData& points, const QString& Title, int Imax, const QString& XT,
                   const QString& YT);

    // What the window shows behind its labels, drawn once per graph.
    const QPixmap& drawing() const { return m_drawing; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void redraw();

    QLabel* m_title;
    QLabel* m_hint; // how to leave the graph
    GraphData m_data;
    int m_count = 0;
    QString m_xTitle;
    QString m_yTitle;
    QPixmap m_drawing;
};

} // namespace kvora
