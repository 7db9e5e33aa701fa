#pragma once

// Builders for the controls the pages place into their content frame. Positions and sizes are
// in twips within the parent; each control gets its objectName and an accessible name.

#include <QColor>
#include <QString>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace kvora {

struct TwRect
{
    int left;
    int top;
    int width;
    int height;
};

// Font sizes the pages use besides the window's default.
inline constexpr double MediumPointSize = 9.75;
inline constexpr double HeadingPointSize = 12;

// A label whose text wraps inside its width and keeps its runs of blanks.
QLabel* addLabel(QWidget* parent, const QString& name, const QString& text, TwRect at);
// A one-line text box named, for a screen reader, by the label in front of it. maxLength 0 means
// no limit beyond the platform's.
QLineEdit* addTextBox(QWidget* parent, const QString& name, const QString& labelText, int maxLength,
                      const QString& text, TwRect at);
// A flat button in the given colour. Enter on it presses it, as on any button with the focus.
QPushButton* addFlatButton(QWidget* parent, const QString& name, const QString& text,
                           const QColor& colour, TwRect at);
// A push button in the platform's own look.
QPushButton* addPushButton(QWidget* parent, const QString& name, const QString& text, TwRect at);
QCheckBox* addCheckBox(QWidget* parent, const QString& name, const QString& text, bool checked,
                       TwRect at);
// A frame with a caption, for a group of controls.
QGroupBox* addGroup(QWidget* parent, const QString& name, const QString& caption, TwRect at);

// The windows' font is wider than the one the page sizes were made for, so a wrapping label
// under root whose text does not fit its box gets a smaller font until it does (down to a
// legible minimum). Call it once the page's controls and fonts are in place.
void fitLabelTexts(QWidget* root);
void fitLabelText(QLabel* label);

} // namespace kvora
