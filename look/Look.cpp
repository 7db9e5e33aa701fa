/*
 * Implements the shared look: twip geometry turned into pixels, one font, a fixed palette whose
 * ink is chosen by WCAG contrast with the background, flat button style sheets, window placing
 * helpers and the pictures read from the resource bundle. picture registers the resources on its
 * first call through a function-local static, so programIcon and the windows can ask for pictures
 * in any order.
 */
#include "look/Look.h"

#include <QGuiApplication>
#include <QImageReader>
#include <QPalette>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <cmath>

// Q_INIT_RESOURCE has to be called outside any namespace; the pictures live in this static
// library, so the executable would otherwise drop them.
static void initLookResources()
{
    Q_INIT_RESOURCE(look);
}

namespace kvora {

QRect toPixels(TwRect at)
{
    // Each field is rounded on its own: 8 twips become 1 pixel and 7 become 0, and the right edge
    // is left plus the rounded width rather than the rounded far edge.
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

namespace {

double relativeLuminance(const QColor& colour)
{
    const auto linear = [](double channel) {
        // The sRGB transfer curve: a channel in 0..1 from redF and its kin is made linear, with a
        // straight segment below 0.04045.
        return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
           0.0722 * linear(colour.blueF());
}

} // namespace

double contrastRatio(const QColor& a, const QColor& b)
{
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    // The 0.05 keeps the ratio finite for black: white against black gives 1.05 / 0.05 = 21, and a
    // colour against itself gives 1.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QPalette fixedPalette(const QColor& background)
{
    // For WindowBlue the luminance is about 0.40, giving 2.3 against white and 9.0 against black,
    // so its ink is black; Navy's is about 0.016, giving 16 against white, so its ink is white.
    const bool darkBackground =
        contrastRatio(background, Qt::white) > contrastRatio(background, Qt::black);
    const QColor ink = darkBackground ? QColor(Qt::white) : QColor(Qt::black);
    const QColor disabledInk = darkBackground ? QColor(170, 170, 170) : DisabledInk;

    QPalette palette;
    // Every role is set in all three groups so a widget keeps its colours when it loses focus;
    // only the text roles and Highlight differ for Disabled.
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        const bool enabled = group != QPalette::Disabled;
        const auto set = [&](QPalette::ColorRole role, const QColor& colour) {
            palette.setColor(group, role, colour);
        };
        set(QPalette::Window, background);
        set(QPalette::WindowText, enabled ? ink : disabledInk);
        set(QPalette::Base, Qt::white);
        set(QPalette::AlternateBase, QColor(245, 245, 245));
        set(QPalette::Text, enabled ? QColor(Qt::black) : DisabledInk);
        set(QPalette::PlaceholderText, QColor(110, 110, 110));
        set(QPalette::Button, ButtonFace);
        set(QPalette::ButtonText, enabled ? QColor(Qt::black) : DisabledInk);
        set(QPalette::BrightText, Qt::white);
        // The frames' shades, lighter and darker than the buttons as the styles expect.
        set(QPalette::Light, Qt::white);
        set(QPalette::Midlight, ButtonFace.darker(105));
        set(QPalette::Mid, ButtonFace.darker(150));
        set(QPalette::Dark, ButtonFace.darker(200));
        set(QPalette::Shadow, Qt::black);
        set(QPalette::Highlight, enabled ? Navy : DisabledInk);
        set(QPalette::HighlightedText, Qt::white);
        set(QPalette::Link, darkBackground ? QColor(160, 200, 255) : Navy);
        set(QPalette::LinkVisited, darkBackground ? QColor(220, 170, 255) : QColor(128, 0, 128));
        set(QPalette::ToolTipBase, QColor(255, 255, 225));
        set(QPalette::ToolTipText, Qt::black);
    }
    return palette;
}

void setBackground(QWidget* w, const QColor& colour)
{
    w->setPalette(fixedPalette(colour));
    // Without auto-fill a child widget does not paint the Window role and the parent shows
    // through.
    w->setAutoFillBackground(true);
}

void setTextColour(QWidget* w, const QColor& colour)
{
    // Starts from the widget's current palette so every other role is kept; Text is set too so
    // text boxes take the colour.
    QPalette palette = w->palette();
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::ButtonText, colour);
    palette.setColor(QPalette::Text, colour);
    w->setPalette(palette);
}

QString flatButtonStyle(const QColor& colour)
{
    // %1 is the face, %2 the border, %3 the pressed face, %4 the disabled text; focus is shown by
    // swapping the border for a dotted black one.
    return QStringLiteral("QPushButton, QToolButton { background-color: %1; border: 1px solid "
                          "%2; color: black; }"
                          " QPushButton:pressed, QToolButton:pressed { background-color: %3; }"
                          " QPushButton:focus, QToolButton:focus { border: 1px dotted black; }"
                          " QPushButton:disabled { color: %4; }")
        .arg(colour.name(), colour.darker(160).name(), colour.darker(120).name(),
             DisabledInk.name());
}

void fitToText(QWidget* w)
{
    const int needed = w->sizeHint().width();
    // Only ever widens; resize keeps the top-left corner, so the left edge stays.
    if (needed > w->width())
        w->resize(needed, w->height());
}

void setTabChain(const QList<QWidget*>& widgets)
{
    QWidget* previous = nullptr;
    for (QWidget* widget : widgets) {
        // A null entry leaves previous as it was, so the next widget is linked to the last one
        // that exists.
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
    // Working on the frame rectangle counts the title bar and borders when centring.
    frame.moveCenter(area.center());
    window->move(frame.topLeft());
}

void centreOnScreen(QWidget* window)
{
    // With no primary screen the window stays where it is.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        centreOn(window, screen->availableGeometry());
}

void bringForward(QWidget* window)
{
    window->show();
    window->raise();
    // activateWindow comes after show, since a hidden window cannot take the focus.
    window->activateWindow();
}

QPixmap picture(const QString& name)
{
    // Initialised once, on the first call; C++ runs a local static's initialiser a single time
    // even with concurrent callers.
    static const bool registered = [] {
        initLookResources();
        return true;
    }();
    Q_UNUSED(registered);
    // Read as PNG outright: a reader left to guess the format loads every image plug-in first.
    // Nor is the picture kept in the pixmap cache, so the splash's logo goes with the splash.
    QImageReader reader(QStringLiteral(":/look/") + name + QStringLiteral(".png"), "png");
    reader.setAutoDetectImageFormat(false);
    // A picture that cannot be read yields a null image and so a null pixmap.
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
