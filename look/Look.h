#pragma once

// The program's look: geometry in twips, the palette, the font, the pictures, and a few helpers
// every window uses. The windows were laid out in twips (1/1440 inch); at 96 dots per inch
// 15 twips make a pixel.

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QList>
#include <QPalette>
#include <QPixmap>
#include <QRect>
#include <QString>

class QWidget;

namespace kvora {

inline constexpr int TwipsPerPixel = 15;

// Twips to pixels, rounded to the nearest pixel (halves, which only a fraction of a twip can
// give, away from zero).
constexpr int twipsToPixels(double twips)
{
    const double pixels = twips / TwipsPerPixel;
    return pixels >= 0 ? static_cast<int>(pixels + 0.5) : -static_cast<int>(-pixels + 0.5);
}
constexpr int pixelsToTwips(int pixels)
{
    return pixels * TwipsPerPixel;
}

// A place and size in twips.
struct TwRect
{
    int left;
    int top;
    int width;
    int height;
};
QRect toPixels(TwRect at);
// Places w at left, top with the size width x height, all in twips.
void placeTw(QWidget* w, TwRect at);
void placeTw(QWidget* w, int left, int top, int width, int height);

// The palette the windows share.
inline const QColor Navy(0, 0, 128);           // bars and bands
inline const QColor WindowBlue(149, 164, 249); // the pages' and tools' background
inline const QColor Lilac(192, 192, 255);      // tool buttons, the splash's edge
inline const QColor Peach(255, 224, 192);      // action buttons
inline const QColor LightGrey(224, 224, 224);  // the status line, the password dialog
inline const QColor ButtonFace(240, 240, 240); // buttons in the default colour
inline const QColor SaveBlue(128, 128, 255);   // the home page's save button
inline const QColor LogoGreen(0, 192, 0);      // the "Se" of the progress window's logo
// Text of a control that is switched off: a grey that still reads over the window blue.
inline const QColor DisabledInk(85, 85, 85);

// The windows' font. Their layouts were drawn for "MS Sans Serif" and "Tahoma"; "DejaVu Sans"
// stands in for both.
QFont uiFont(double pointSize = 8.25, bool bold = false, bool underline = false);
// Font sizes used besides the default.
inline constexpr double MediumPointSize = 9.75;
inline constexpr double HeadingPointSize = 12;

// The contrast of two colours as WCAG reckons it, from 1 (alike) to 21 (black on white).
double contrastRatio(const QColor& a, const QColor& b);

// The program's own colours over a fixed background: black text (white over a dark one), white
// text boxes, buttons in the default colour and a navy selection, in every state. A desktop
// theme's colours would put its light texts of a dark theme on the design's light backgrounds.
QPalette fixedPalette(const QColor& background);
// Fills w's background with colour (child widgets draw over it) and gives w and its children the
// fixed palette over it.
void setBackground(QWidget* w, const QColor& colour);
void setTextColour(QWidget* w, const QColor& colour);
// A flat button colour: background colour, a thin border, a darker face while pressed.
QString flatButtonStyle(const QColor& colour);

// Widens w to its text where the font needs more room than the design gave it; the left edge
// stays.
void fitToText(QWidget* w);

// Tab moves the focus through widgets in this order, Shift+Tab back; null entries (controls a
// window does not have) are skipped. Widgets not named keep their place after the last one.
void setTabChain(const QList<QWidget*>& widgets);

// Moves window, frame included, to the middle of area, or of the primary screen's free area.
void centreOn(QWidget* window, const QRect& area);
void centreOnScreen(QWidget* window);
// Shows window in front of the others and gives it the focus.
void bringForward(QWidget* window);

// One of the program's pictures: "logo", "banner", "strip", "home", "back", "save", "proc".
QPixmap picture(const QString& name);
// The windows' icon: the same pictures, in every size, that the desktop's menu shows.
QIcon programIcon();

} // namespace kvora
