#include "look/Look.h"

#include <QGuiApplication>
#include <QImageReader>
#include <QPalette>
#include <QScreen>
#include <QWidget>

// Q_INIT_RESOURCE has to be called outside any namespace; the pictures live in this static
// library, so the executable would otherwise drop them.
static void initLookResources()
{
    Q_INIT_RESOURCE(look);
}

namespace kvora {

QRect toPixels(TwRect at)
{
    return QRect(twipsToPixels(at.left), twipsToPixels(at.top), twipsToPixels(at.width),
                 twipsToPixels(at.height));
}

void placeTw(QWidget* w, TwRect at)
{
    w->setGeometry(toPixels(at));
}

void placeTw(QWidget* w, int left, int top, int width, int height)
{
    placeTw(w, {left, top, width, height});
}

QFont uiFont(double pointSize, bool bold, bool underline)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    font.setUnderline(underline);
    return font;
}

void setBackground(QWidget* w, const QColor& colour)
{
    QPalette palette = w->palette();
    palette.setColor(QPalette::Window, colour);
    w->setPalette(palette);
    w->setAutoFillBackground(true);
}

void setTextColour(QWidget* w, const QColor& colour)
{
    QPalette palette = w->palette();
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::ButtonText, colour);
    palette.setColor(QPalette::Text, colour);
    w->setPalette(palette);
}

QString flatButtonStyle(const QColor& colour)
{
    return QStringLiteral("QPushButton, QToolButton { background-color: %1; border: 1px solid "
                          "%2; color: black; }"
                          " QPushButton:pressed, QToolButton:pressed { background-color: %3; }"
                          " QPushButton:focus, QToolButton:focus { border: 1px dotted black; }"
                          " QPushButton:disabled { color: gray; }")
        .arg(colour.name(), colour.darker(160).name(), colour.darker(120).name());
}

void fitToText(QWidget* w)
{
    const int needed = w->sizeHint().width();
    if (needed > w->width())
        w->resize(needed, w->height());
}

void setTabChain(const QList<QWidget*>& widgets)
{
    QWidget* previous = nullptr;
    for (QWidget* widget : widgets) {
        if (!widget)
            continue;
        if (previous)
            QWidget::setTabOrder(previous, widget);
        previous = widget;
    }
}

void centreOn(QWidget* window, const QRect& area)
{
    QRect frame = window->frameGeometry();
    frame.moveCenter(area.center());
    window->move(frame.topLeft());
}

void centreOnScreen(QWidget* window)
{
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        centreOn(window, screen->availableGeometry());
}

void bringForward(QWidget* window)
{
    window->show();
    window->raise();
    window->activateWindow();
}

QPixmap picture(const QString& name)
{
    static const bool registered = [] {
        initLookResources();
        return true;
    }();
    Q_UNUSED(registered);
    // Read as PNG outright: a reader left to guess the format loads every image plug-in first.
    // Nor is the picture kept in the pixmap cache, so the splash's logo goes with the splash.
    QImageReader reader(QStringLiteral(":/look/") + name + QStringLiteral(".png"), "png");
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

QIcon programIcon()
{
    QIcon icon;
    for (const int size : {16, 32, 48, 64, 128, 256})
        icon.addPixmap(picture(QStringLiteral("icon-%1").arg(size)));
    return icon;
}

} // namespace kvora
