/*
 * Helpers that place widgets by twips, pick the windows' font, set palette colours and flat button
 * style sheets, load the program's pictures, and lay out the bars the windows share. Every twip
 * value is turned into pixels by twipsToPixels, rounding to the nearest pixel. The pictures live
 * in a Qt resource compiled into this library, which is registered the first time a picture is
 * asked for.
 */
#include "Look.h"

#include <QPalette>
#include <QWidget>

// Q_INIT_RESOURCE has to be called outside any namespace; the pictures live in this static
// library, so the executable would otherwise drop them.
static void initShellResources()
{
    Q_INIT_RESOURCE(shell);
}

namespace kvora {

void placeTw(QWidget* w, int left, int top, int width, int height)
{
    // Each value is rounded on its own: 120 twips gives 8 px and 1215 gives 81 px.
    w->setGeometry(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width),
                   twipsToPixels(height));
}

void fitToText(QWidget* w)
{
    // Only ever widens the widget; one that is already wider keeps its width.
    const int needed = w->sizeHint().width();
    if (needed > w->width())
        w->resize(needed, w->height());
}

void setTabChain(const QList<QWidget*>& widgets)
{
    QWidget* previous = nullptr;
    for (QWidget* widget : widgets) {
        // A null entry does not break the chain: {a, null, b} links a straight to b.
        if (!widget)
            continue;
        if (previous)
            QWidget::setTabOrder(previous, widget);
        previous = widget;
    }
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
    // The palette is copied, changed and set back, so every other role keeps its colour.
    QPalette palette = w->palette();
    palette.setColor(QPalette::Window, colour);
    w->setPalette(palette);
    w->setAutoFillBackground(true);
}

void setTextColour(QWidget* w, const QColor& colour)
{
    QPalette palette = w->palette();
    palette.setColor(QPalette::WindowText, colour);
    // ButtonText and Text are set as well, so buttons and text fields follow the same colour as
    // labels.
    palette.setColor(QPalette::ButtonText, colour);
    palette.setColor(QPalette::Text, colour);
    w->setPalette(palette);
}

QString flatButtonStyle(const QColor& colour)
{
    // The border is the colour darkened by 160 and the pressed face darkened by 120, both worked
    // out from the one colour passed in.
    return QStringLiteral("QPushButton, QToolButton { background-color: %1; border: 1px solid "
                          "%2; color: black; }"
                          " QPushButton:pressed, QToolButton:pressed { background-color: %3; }"
                          " QPushButton:focus, QToolButton:focus { border: 1px dotted black; }"
                          " QPushButton:disabled { color: gray; }")
        .arg(colour.name(), colour.darker(160).name(), colour.darker(120).name());
}

QPixmap shellPicture(const QString& name)
{
    // A function-local static, so the resource is registered once, on the first call, and never
    // again.
    static const bool registered = [] {
        initShellResources();
        return true;
    }();
    Q_UNUSED(registered);
    // "logo" becomes ":/shell/logo.png"; a name with no picture gives a null pixmap.
    return QPixmap(QStringLiteral(":/shell/") + name + QStringLiteral(".png"));
}

int outerWidthTwips(const QWidget* client)
{
    // A client area 600 px wide gives 9000 + 90 = 9090 twips.
    return pixelsToTwips(client->width()) + BorderWidthTwips;
}

int outerHeightTwips(const QWidget* client)
{
    return pixelsToTwips(client->height()) + BarsHeightTwips;
}

void layoutSharedBars(QWidget* topBar, QWidget* statusLine, QWidget* leftBar, QWidget* supportLinks,
                      int W, int H)
{
    // Only the widths change; both bars keep their heights.
    topBar->resize(twipsToPixels(W), topBar->height());
    statusLine->resize(twipsToPixels(W), statusLine->height());
    // With H = 7000, statusLineTop gives 7000 − 255 − 650 = 6095 twips, which is 406 px.
    statusLine->move(statusLine->x(), twipsToPixels(statusLineTop(H)));
    // With H = 7000 the left bar is 5770 twips (385 px), and the support links' top lands at 5770
    // − 1695 = 4075 twips (272 px).
    const int leftHeight = H - 975 - StatusLineHeight;
    // A window lower than 1230 twips leaves the left bar and support links where they were.
    if (leftHeight >= 0) {
        leftBar->resize(leftBar->width(), twipsToPixels(leftHeight));
        supportLinks->move(supportLinks->x(), twipsToPixels(leftHeight - SupportLinksHeight));
    }
}

} // namespace kvora
