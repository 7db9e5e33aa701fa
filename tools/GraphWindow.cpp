#include "tools/GraphWindow.h"

#include "core/AppState.h"
#include "look/Controls.h"
#include "look/Look.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScreen>

namespace kvora {

namespace {

const QColor BackColour(64, 64, 64);
const QColor ForeColour(255, 255, 128);
const QColor AxisColour(255, 255, 255);
const QColor TitleColour(192, 255, 255);
const QColor HintColour(255, 255, 255);
// The plotting area leaves this margin on every side for the texts around the axes.
constexpr int Margin = 50;

// A transparent label in colour over the drawing.
QLabel* overlay(QLabel* label, const QColor& colour)
{
    label->setAttribute(Qt::WA_TranslucentBackground);
    setTextColour(label, colour);
    return label;
}

} // namespace

GraphWindow::GraphWindow(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmGraph"));
    setWindowTitle(AppTitle);
    setAccessibleName(AppTitle);
    setFont(uiFont(GraphFontPointSize));
    setBackground(this, BackColour);
    setTextColour(this, ForeColour);

    m_title =
        overlay(makeLabel(this, QStringLiteral("lblTitle"), QStringLiteral("Загрузка..."), {}),
                TitleColour);
    m_title->setFont(uiFont(18, true));
    m_title->setGeometry(8, 8, 457, 33);

    m_hint =
        overlay(makeLabel(this, QStringLiteral("Label1"),
                          QStringLiteral("Чтобы вернуться в предыдущее окно, нажмите Esc."), {}),
                HintColour);
    m_hint->setGeometry(8, 332, 337, 17);

    // The window is only ever shown maximised. Without a window manager to honour that state,
    // it would keep its size, so it is given the whole screen beforehand.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        setGeometry(screen->availableGeometry());
    setWindowState(Qt::WindowMaximized);
}

void GraphWindow::showGraph(const GraphData& points, const QString& Title, int Imax,
                            const QString& XT, const QString& YT)
{
    m_title->setText(Title);
    // New or asked for again while behind the page that asked, the graph takes the keyboard at
    // once: it tells the user to press Esc.
    bringForward(this);
    m_data = points;
    m_count = Imax;
    m_xTitle = XT;
    m_yTitle = YT;
    redraw();
}

void GraphWindow::redraw()
{
    const qreal ratio = devicePixelRatioF();
    m_drawing = QPixmap(size() * ratio);
    m_drawing.setDevicePixelRatio(ratio);
    m_drawing.fill(Qt::transparent);
    QPainter painter(&m_drawing);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(font());
    painter.setPen(ForeColour);
    DrawGraph(painter, m_data, width() - 2 * Margin, height() - 2 * Margin, ForeColour, AxisColour,
              m_count, Margin, Margin, m_xTitle, m_yTitle);
    painter.end();
    update();
}

void GraphWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_drawing);
}

void GraphWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (isMinimized())
        return;
    m_hint->move(m_hint->x(), height() - m_hint->height() - 10);
    // A window manager maximises the window only after it is shown, so a graph drawn for the
    // smaller size is drawn again for the size the window has reached.
    if (m_count > 0 && m_drawing.deviceIndependentSize().toSize() != size())
        redraw();
}

void GraphWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace kvora
