#pragma once

// The makers of the windows' controls. Each control gets its objectName and is placed at its
// design place in twips. A control without text of its own, or whose text is not what it is
// (a text box, a picture), gets an accessible name saying what it is for; a label is read by
// the text it shows, whatever that becomes.

#include "look/Look.h"

#include <QLabel>
#include <QString>

class QAction;
class QCheckBox;
class QDialog;
class QGroupBox;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;
class QRadioButton;
class QTableView;

namespace kvora {

// A label showing text on one line. An empty size (0 x 0) gives it the size of its text.
QLabel* makeLabel(QWidget* parent, const QString& name, const QString& text, TwRect at);
// A label whose text wraps inside its width from the top left and keeps its runs of blanks.
QLabel* makeWrappingLabel(QWidget* parent, const QString& name, const QString& text, TwRect at);
// Makes caption the label of value for a screen reader, which then reads the value with its
// caption ("Ваш текущий баланс (и.е.): 1500,5").
void setCaption(QWidget* value, QLabel* caption);
// A one-line text box, named for a screen reader by the label in front of it. maxLength 0 means
// no limit beyond the platform's.
QLineEdit* makeTextBox(QWidget* parent, const QString& name, const QString& accessibleName,
                       TwRect at, const QString& text = QString(), int maxLength = 0);
// A push button in the platform's own look, its face in colour when one is given.
QPushButton* makeButton(QWidget* parent, const QString& name, const QString& text, TwRect at,
                        const QColor& colour = QColor());
// A flat button in the given colour; a tip shows as its tooltip and describes it to a screen
// reader.
QPushButton* makeFlatButton(QWidget* parent, const QString& name, const QString& text,
                            const QColor& colour, TwRect at, const QString& tip = QString());
// A flat button showing one of the program's pictures, named by its tip.
QPushButton* makePictureButton(QWidget* parent, const QString& name, const QString& pictureName,
                               const QColor& colour, const QString& tip, TwRect at);
QRadioButton* makeOption(QWidget* parent, const QString& name, const QString& text, TwRect at);
// A check box whose caption wraps onto further lines inside its width, and which reacts to a
// click anywhere on it.
QCheckBox* makeCheckBox(QWidget* parent, const QString& name, const QString& text, bool checked,
                        TwRect at);
// A frame with a caption, for a group of controls.
QGroupBox* makeGroup(QWidget* parent, const QString& name, const QString& caption, TwRect at);
// A filled shape: a bar, a band or a line; with a border colour, framed by a line of one pixel
// in it. A transparent colour gives an empty frame.
QWidget* makeShape(QWidget* parent, const QString& name, const QString& description,
                   const QColor& colour, TwRect at, const QColor& border = QColor());

// Makes dialog a fixed-size grey dialog over the page it belongs to, which stays in sight but
// waits for it; the dialog is deleted once closed.
void setUpPageDialog(QDialog* dialog, int widthTw, int heightTw);

// The band across the top of a small window, with the window's heading on it in bold type (in
// the window's text colour when textColour is invalid), widened to its text where the font needs
// more room.
void makeHeadingBand(QWidget* window, const QColor& colour, TwRect bandAt, const QString& heading,
                     double pointSize, const QColor& textColour, TwRect headingAt);

// A menu of the menu bar; a screen reader calls it by its title unless told otherwise.
QMenu* makeMenu(QMenuBar* bar, const QString& name, const QString& title,
                const QString& accessibleName = QString());
QAction* makeMenuItem(QMenu* menu, const QString& name, const QString& text);

// A label that reacts to a click, for the support links.
class LinkLabel : public QLabel
{
    Q_OBJECT

public:
    LinkLabel(const QString& text, QWidget* parent);

Q_SIGNALS:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

// Whether a label's text shows whole inside it.
bool textFits(const QLabel* label);
// The windows' font is wider than the one the page sizes were made for, so a wrapping label
// under root whose text does not fit its box widens where there is room beside it, else grows
// taller where there is room below it, else gets a smaller font (never below 8 points). Call it
// once the controls and fonts are in place, and again when the box's width changes.
void fitLabelTexts(QWidget* root);
void fitLabelText(QLabel* label);

// Makes table a read-only list of rows, named for a screen reader: whole rows selected, no grid,
// rows of one line of one height, so a long list costs only the rows in sight, and the last
// column taking the rest of the width.
void setUpRowList(QTableView* table, const QString& name, const QString& accessibleName, TwRect at);

} // namespace kvora
