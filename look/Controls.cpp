/*
 * Builds the program's controls at places given in twips. Each maker creates a widget under its
 * parent, sets its object and accessible names and places it through placeTw, with named doing the
 * shared part. Page dialogs and heading bands are assembled from these makers. fitLabelTexts then
 * makes each wrapping label's text fit: first a wider box, then a taller one, then smaller type.
 * placeIsFree keeps any growth clear of neighbours and of the parent's edges.
 */
#include "look/Controls.h"

#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QTableView>

namespace kvora {

namespace {

// A check box that draws its caption word-wrapped to the right of the indicator, and toggles on a
// click anywhere inside its rectangle.
class WrappingCheckBox : public QCheckBox
{
public:
    using QCheckBox::QCheckBox;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QStylePainter painter(this);
        QStyleOptionButton option;
        initStyleOption(&option);
        const QString caption = option.text;
        // The style is left to draw the indicator only: with no text and no focus flag it draws
        // neither the caption nor its own focus frame, and both are drawn below around the wrapped
        // text.
        option.text.clear();
        option.state &= ~QStyle::State_HasFocus;
        painter.drawControl(QStyle::CE_CheckBox, option);

        // The text starts where the style's own caption would: the indicator's width plus the
        // label spacing.
        const int indent = style()->pixelMetric(QStyle::PM_IndicatorWidth, &option, this) +
                           style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, &option, this);
        const QRect textArea = rect().adjusted(indent, 0, 0, 0);
        const int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap;
        // The pen follows the enabled state, so a disabled caption is greyed as the style would
        // grey it.
        painter.setPen(palette().color(isEnabled() ? QPalette::Normal : QPalette::Disabled,
                                       QPalette::WindowText));
        painter.drawText(textArea, flags, caption);
        if (hasFocus()) {
            QStyleOptionFocusRect focus;
            focus.initFrom(this);
            // The focus frame hugs the wrapped text as drawn, widened by one pixel on each side.
            focus.rect = painter.boundingRect(textArea, flags, caption).adjusted(-1, 0, 1, 0);
            painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
        }
    }
    // Without this, a click on the wrapped lines below the indicator would not toggle the box.
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
};

// Returns the same widget with its own type, so each maker can hand back the result directly.
template <typename Widget>
Widget* named(Widget* w, const QString& name, const QString& accessibleName, TwRect at)
{
    w->setObjectName(name);
    w->setAccessibleName(accessibleName);
    placeTw(w, at);
    return w;
}

} // namespace

QLabel* makeLabel(QWidget* parent, const QString& name, const QString& text, TwRect at)
{
    auto* label = new QLabel(parent);
    // Plain text, so a caption holding tag-like characters shows exactly as typed.
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    label->setObjectName(name);
    placeTw(label, at);
    // A place of zero width and height means the label takes the size of its text.
    if (at.width == 0 && at.height == 0)
        label->adjustSize();
    return label;
}

QLabel* makeWrappingLabel(QWidget* parent, const QString& name, const QString& text, TwRect at)
{
    QLabel* label = makeLabel(parent, name, text, at);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

void setCaption(QWidget* value, QLabel* caption)
{
    // The caption's mnemonic then moves focus to value, and screen readers are given the caption
    // as value's description.
    caption->setBuddy(value);
    value->setAccessibleDescription(caption->text());
}

QLineEdit* makeTextBox(QWidget* parent, const QString& name, const QString& accessibleName,
                       TwRect at, const QString& text, int maxLength)
{
    auto* box = new QLineEdit(parent);
    // A maxLength of zero or less keeps QLineEdit's own limit.
    if (maxLength > 0)
        box->setMaxLength(maxLength);
    box->setText(text);
    return named(box, name, accessibleName, at);
}

QPushButton* makeButton(QWidget* parent, const QString& name, const QString& text, TwRect at,
                        const QColor& colour)
{
    auto* button = new QPushButton(text, parent);
    // An invalid colour keeps the style's button colour.
    if (colour.isValid()) {
        QPalette palette = button->palette();
        palette.setColor(QPalette::Button, colour);
        button->setPalette(palette);
    }
    return named(button, name, text, at);
}

QPushButton* makeFlatButton(QWidget* parent, const QString& name, const QString& text,
                            const QColor& colour, TwRect at, const QString& tip)
{
    auto* button = new QPushButton(text, parent);
    button->setStyleSheet(flatButtonStyle(colour));
    if (!tip.isEmpty()) {
        button->setToolTip(tip);
        button->setAccessibleDescription(tip);
    }
    return named(button, name, text, at);
}

QPushButton* makePictureButton(QWidget* parent, const QString& name, const QString& pictureName,
                               const QColor& colour, const QString& tip, TwRect at)
{
    auto* button = new QPushButton(parent);
    button->setIcon(QIcon(picture(pictureName)));
    button->setIconSize(QSize(20, 20));
    button->setStyleSheet(flatButtonStyle(colour));
    button->setToolTip(tip);
    // A picture button has no text, so the tip also serves as its accessible name.
    return named(button, name, tip, at);
}

QRadioButton* makeOption(QWidget* parent, const QString& name, const QString& text, TwRect at)
{
    return named(new QRadioButton(text, parent), name, text, at);
}

QCheckBox* makeCheckBox(QWidget* parent, const QString& name, const QString& text, bool checked,
                        TwRect at)
{
    auto* box = new WrappingCheckBox(text, parent);
    box->setChecked(checked);
    return named(box, name, text, at);
}

QGroupBox* makeGroup(QWidget* parent, const QString& name, const QString& caption, TwRect at)
{
    return named(new QGroupBox(caption, parent), name, caption, at);
}

QWidget* makeShape(QWidget* parent, const QString& name, const QString& description,
                   const QColor& colour, TwRect at, const QColor& border)
{
    auto* shape = new QWidget(parent);
    if (border.isValid()) {
        // A palette fills a widget but draws no frame around it; a style sheet does both.
        shape->setAttribute(Qt::WA_StyledBackground);
        shape->setStyleSheet(QStringLiteral("background-color: %1; border: 1px solid %2;")
                                 .arg(colour.name(QColor::HexArgb), border.name(QColor::HexArgb)));
    } else {
        // Without a border, the colour fills the widget through setBackground.
        setBackground(shape, colour);
    }
    return named(shape, name, description, at);
}

void setUpPageDialog(QDialog* dialog, int widthTw, int heightTw)
{
    // Title and close button only; the dialog is deleted once closed, and it blocks only the
    // window it belongs to.
    dialog->setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(Qt::WindowModal);
    dialog->setFont(uiFont());
    setBackground(dialog, LightGrey);
    dialog->setFixedSize(twipsToPixels(widthTw), twipsToPixels(heightTw));
}

void makeHeadingBand(QWidget* window, const QColor& colour, TwRect bandAt, const QString& heading,
                     double pointSize, const QColor& textColour, TwRect headingAt)
{
    // The band and heading take the fixed names "Shape1" and "Label1" on every window.
    makeShape(window, QStringLiteral("Shape1"), QStringLiteral("Заголовок"), colour, bandAt);
    QLabel* label = makeLabel(window, QStringLiteral("Label1"), heading, headingAt);
    label->setFont(uiFont(pointSize, true));
    fitToText(label);
    if (textColour.isValid())
        setTextColour(label, textColour);
}

QMenu* makeMenu(QMenuBar* bar, const QString& name, const QString& title,
                const QString& accessibleName)
{
    QMenu* menu = bar->addMenu(title);
    menu->setObjectName(name);
    // An empty accessibleName falls back to the menu's title.
    menu->setAccessibleName(accessibleName.isEmpty() ? title : accessibleName);
    return menu;
}

QAction* makeMenuItem(QMenu* menu, const QString& name, const QString& text)
{
    QAction* item = menu->addAction(text);
    item->setObjectName(name);
    return item;
}

LinkLabel::LinkLabel(const QString& text, QWidget* parent) : QLabel(text, parent)
{
    setFont(uiFont(8.25, false, true));
    setTextColour(this, Qt::white);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(text);
}

void LinkLabel::mouseReleaseEvent(QMouseEvent* event)
{
    QLabel::mouseReleaseEvent(event);
    // Only a left-button release that is still inside the label emits clicked, so dragging off it
    // before letting go does nothing.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT clicked();
}

bool textFits(const QLabel* label)
{
    const QRect room = label->contentsRect();
    // Measures with the label's own alignment and wrapping, so the result follows what it draws;
    // the text fits when its bounding box lies inside the contents rectangle.
    const int flags = int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
    return room.contains(label->fontMetrics().boundingRect(room, flags, label->text()));
}

namespace {

// Whether label may grow into the place at: where it grows it stays short of its parent's right
// edge (and of the bottom, unless its parent scrolls), and it meets no control it did not meet
// already.
bool placeIsFree(const QLabel* label, const QRect& at)
{
    constexpr int Edge = 8;
    const QWidget* parent = label->parentWidget();
    const QRect now = label->geometry();
    // Only growth to the right is held 8 pixels short of the parent's edge; a label already past
    // that edge may keep its width.
    if (at.right() > now.right() && at.right() >= parent->width() - Edge)
        return false;
    // A parent named "frame" lets labels grow past its bottom.
    if (at.bottom() > now.bottom() && parent->objectName() != QLatin1String("frame") &&
        at.bottom() >= parent->height())
        return false;
    for (const QObject* object : parent->children()) {
        const auto* sibling = qobject_cast<const QWidget*>(object);
        if (!sibling || sibling == label || sibling->isWindow() || sibling->isHidden())
            continue;
        // A sibling the label already overlaps is tolerated; only a new overlap refuses the place.
        if (sibling->geometry().intersects(at) &&
            !sibling->geometry().intersects(label->geometry()))
            return false;
    }
    return true;
}

// Widens label to the narrowest width that shows its text, where there is room beside it; false
// when no width there does. A text that fits a width fits every wider one, so the width is
// found by doubling a step and then halving it, which measures the text a few times rather than
// once for every pixel.
bool fitWider(QLabel* label)
{
    const QRect design = label->geometry();
    int widest = design.width();
    // Finds the widest free width one pixel at a time, asking placeIsFree at each step.
    while (placeIsFree(label, QRect(design.topLeft(), QSize(widest + 1, design.height()))))
        ++widest;
    int tooNarrow = design.width();
    int fits = 0;
    // Example: design width 100 and widest 140. Widths 101, 103 and 107 are too narrow; then 115
    // fits. Halving between 107 and 115 then tries 111, 113 or 109 and so on, until the two bounds
    // are one pixel apart.
    for (int step = 1; fits == 0 && tooNarrow < widest; step *= 2) {
        const int width = std::min(tooNarrow + step, widest);
        label->resize(width, design.height());
        (textFits(label) ? fits : tooNarrow) = width;
    }
    // fits stays 0 when there is no room to widen, or when even the widest width fails; the label
    // may be left at a trial width, which the caller puts back.
    if (fits == 0)
        return false;
    while (fits - tooNarrow > 1) {
        const int middle = (fits + tooNarrow) / 2;
        label->resize(middle, design.height());
        (textFits(label) ? fits : tooNarrow) = middle;
    }
    label->resize(fits, design.height());
    return true;
}

} // namespace

void fitLabelText(QLabel* label)
{
    constexpr double SmallestPointSize = 8;
    constexpr double Step = 0.25;
    // Kept on the label at its first fit, these hold the point size and height the page gave it.
    const char* const DesignSize = "designPointSize";
    const char* const DesignHeight = "designHeight";
    // Only wrapping labels that hold text are fitted.
    if (!label->wordWrap() || label->text().isEmpty())
        return;
    // Every fit starts again from the size the page gave, so a label that widens gets it back.
    QFont font = label->font();
    if (!label->property(DesignSize).isValid()) {
        label->setProperty(DesignSize, font.pointSizeF());
        label->setProperty(DesignHeight, label->height());
    }
    const double designSize = label->property(DesignSize).toDouble();
    if (font.pointSizeF() != designSize) {
        font.setPointSizeF(designSize);
        label->setFont(font);
    }
    // The height goes back to the design height; the width stays as it stands.
    label->resize(label->width(), label->property(DesignHeight).toInt());
    if (textFits(label))
        return;

    // A wider box where there is room beside it, else a taller one where there is room below,
    // else smaller type.
    const QRect design = label->geometry();
    if (fitWider(label))
        return;
    // fitWider may have left the label at a trial width.
    label->setGeometry(design);
    // The height the text needs at the design width, never less than the design height.
    const QRect taller(
        design.topLeft(),
        QSize(design.width(), std::max(design.height(), label->heightForWidth(design.width()))));
    if (placeIsFree(label, taller)) {
        label->setGeometry(taller);
        if (textFits(label))
            return;
        // Even the taller box did not show the text, so the design box comes back before the type
        // shrinks.
        label->setGeometry(design);
    }
    // Shrinks in quarter points, never below 8: from 10 points that is at most eight steps, ending
    // at 8. The box keeps its design size.
    while (!textFits(label) && font.pointSizeF() - Step >= SmallestPointSize) {
        font.setPointSizeF(font.pointSizeF() - Step);
        label->setFont(font);
    }
}

void fitLabelTexts(QWidget* root)
{
    // Reaches every QLabel below root, not just its direct children.
    for (QLabel* label : root->findChildren<QLabel*>())
        fitLabelText(label);
}

void setUpRowList(QTableView* table, const QString& name, const QString& accessibleName, TwRect at)
{
    table->setObjectName(name);
    table->setAccessibleName(accessibleName);
    placeTw(table, at);
    // Rows are selected whole and cannot be edited in place.
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setWordWrap(false);
    table->setShowGrid(false);
    QHeaderView* rows = table->verticalHeader();
    rows->hide();
    // Every row has a fixed height of the font's height plus 4 pixels.
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setDefaultSectionSize(table->fontMetrics().height() + 4);
    QHeaderView* columns = table->horizontalHeader();
    // The last column stretches to fill the rest of the table's width.
    columns->setStretchLastSection(true);
    columns->setHighlightSections(false);
    columns->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

} // namespace kvora
