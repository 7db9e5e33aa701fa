#pragma once

// Geometry in twips, fonts and colours shared by the program's windows. Window layouts are
// given in twips; one pixel is 15 twips.

#include <QColor>
#include <QFont>
#include <QList>
#include <QPixmap>
#include <QString>

class QWidget;

namespace kvora {

inline constexpr int TwipsPerPixel = 15;

constexpr int twipsToPixels(int twips)
{
    return twips >= 0 ? (twips + TwipsPerPixel / 2) / TwipsPerPixel
                      : -((-twips + TwipsPerPixel / 2) / TwipsPerPixel);
}
constexpr int pixelsToTwips(int pixels)
{
    return pixels * TwipsPerPixel;
}

// Places w at left, top with the size width x height, all in twips.
void placeTw(QWidget* w, int left, int top, int width, int height);

// The bars the open/create screen and the pages share.
inline constexpr int StatusLineHeight = 255;
inline constexpr int SupportLinksHeight = 1695;
// The layout rules reckon with the window's outer size; the client area lacks the borders (six
// pixels across) and the title and menu bars (so the status line ends up on the bottom edge of
// the client area).
inline constexpr int BorderWidthTwips = 90;
inline constexpr int BarsHeightTwips = 650;

// The outer width and height, in twips, of the window whose client area is client.
int outerWidthTwips(const QWidget* client);
int outerHeightTwips(const QWidget* client);
// Top of the status line in a window of outer height H.
constexpr int statusLineTop(int H)
{
    return H - StatusLineHeight - BarsHeightTwips;
}
// Stretches the top bar and the status line across a window of outer size W x H, puts the
// status line on the bottom edge, and the left bar down to it with the support links at its
// foot. A step that would give a negative size is skipped.
void layoutSharedBars(QWidget* topBar, QWidget* statusLine, QWidget* leftBar, QWidget* supportLinks,
                      int W, int H);

// Widens w to its text where the font needs more room than the design gave it; the left edge
// stays.
void fitToText(QWidget* w);

// Tab moves the focus through widgets in this order, Shift+Tab back; null entries (controls a
// window does not have) are skipped. Widgets not named keep their place after the last one.
void setTabChain(const QList<QWidget*>& widgets);

// The windows' font, "DejaVu Sans" at the given point size.
QFont uiFont(double pointSize = 8.25, bool bold = false, bool underline = false);

// Fills w's background with colour (child widgets draw over it).
void setBackground(QWidget* w, const QColor& colour);
void setTextColour(QWidget* w, const QColor& colour);

// Colours the windows share.
inline const QColor DarkBlue(0, 0, 128);
inline const QColor WindowBlue(149, 164, 249);
inline const QColor ButtonLilac(192, 192, 255);
inline const QColor ButtonPeach(255, 224, 192);
inline const QColor StatusGrey(224, 224, 224);

// A flat button colour: background colour, a thin border, a darker face while pressed.
QString flatButtonStyle(const QColor& colour);

// One of the program's pictures: "logo", "banner", "strip", "home", "back", "save", "icon",
// "proc".
QPixmap shellPicture(const QString& name);

} // namespace kvora
