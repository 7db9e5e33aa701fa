/*
 * Creates the controls the pages place in their content: each builder parents a new widget to the
 * given parent, gives it an object name and an accessible name and positions it from a twip
 * rectangle through placeTw. Check boxes use a subclass that wraps its caption and toggles on a
 * click anywhere in its rectangle. fitLabelText shrinks a wrapping label's font step by step until
 * its text fits, always starting again from the size it had at its first fit.
 */
#include "PageControls.h"

#include "Look.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace kvora {

namespace {

// A check box whose caption wraps onto further lines inside its width, and which reacts to a
// click anywhere on it.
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
        // The style draws only the indicator: with the text cleared and the focus flag removed it
        // paints neither a one-line caption nor its own focus frame, both of which are drawn below
        // around the wrapped text.
        option.text.clear();
        option.state &= ~QStyle::State_HasFocus;
        painter.drawControl(QStyle::CE_CheckBox, option);

        // The caption starts after the indicator and the style's gap, and is centred vertically
        // across the full height.
        const int indent = style()->pixelMetric(QStyle::PM_IndicatorWidth, &option, this) +
                           style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, &option, this);
        const QRect textArea = rect().adjusted(indent, 0, 0, 0);
        const int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap;
        painter.setPen(palette().color(isEnabled() ? QPalette::Normal : QPalette::Disabled,
                                       QPalette::WindowText));
        painter.drawText(textArea, flags, caption);
        if (hasFocus()) {
            QStyleOptionFocusRect focus;
            focus.initFrom(this);
            // The focus frame hugs the wrapped text, widened by one pixel on each side, rather
            // than the whole control.
            focus.rect = painter.boundingRect(textArea, flags, caption).adjusted(-1, 0, 1, 0);
            painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
        }
    }
    // The default hit area is the indicator and its caption; the whole rectangle makes a click in
    // the blank part of a wrapped caption toggle the box too.
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
};

void place(QWidget* w, const QString& name, const QString& accessibleName, TwRect at)
{
    w->setObjectName(name);
    w->setAccessibleName(accessibleName);
    placeTw(w, at.left, at.top, at.width, at.height);
}

} // namespace

QLabel* addLabel(QWidget* parent, const QString& name, const QString& text, TwRect at)
{
    auto* label = new QLabel(parent);
    // Plain text keeps a caption that looks like markup from being rendered as rich text.
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    place(label, name, text, at);
    return label;
}

QLineEdit* addTextBox(QWidget* parent, const QString& name, const QString& labelText, int maxLength,
                      const QString& text, TwRect at)
{
    auto* box = new QLineEdit(parent);
    // With 0 or below the QLineEdit default limit stays; the limit is set before the text so a
    // longer initial text is cut to it.
    if (maxLength > 0)
        box->setMaxLength(maxLength);
    box->setText(text);
    place(box, name, labelText, at);
    return box;
}

QPushButton* addFlatButton(QWidget* parent, const QString& name, const QString& text,
                           const QColor& colour, TwRect at)
{
    auto* button = new QPushButton(text, parent);
    button->setStyleSheet(flatButtonStyle(colour));
    // Auto-default lets Enter press the button while it has the focus.
    button->setAutoDefault(true);
    place(button, name, text, at);
    return button;
}

QPushButton* addPushButton(QWidget* parent, const QString& name, const QString& text, TwRect at)
{
    auto* button = new QPushButton(text, parent);
    button->setAutoDefault(true);
    place(button, name, text, at);
    return button;
}

QCheckBox* addCheckBox(QWidget* parent, const QString& name, const QString& text, bool checked,
                       TwRect at)
{
    auto* box = new WrappingCheckBox(text, parent);
    box->setChecked(checked);
    place(box, name, text, at);
    return box;
}

void fitLabelText(QLabel* label)
{
    constexpr double SmallestPointSize = 6.5;
    constexpr double Step = 0.25;
    const char* const DesignSize = "designPointSize";
    if (!label->wordWrap() || label->text().isEmpty())
        return;
    // Every fit starts again from the size the page gave, so a label that widens gets it back.
    QFont font = label->font();
    // The size at the first fit is stored as a property and treated as the design size from then
    // on.
    if (!label->property(DesignSize).isValid())
        label->setProperty(DesignSize, font.pointSizeF());
    const double designSize = label->property(DesignSize).toDouble();
    if (font.pointSizeF() != designSize) {
        font.setPointSizeF(designSize);
        label->setFont(font);
    }
    // Worked example: from a design size of 8.25 the loop can step down through 8.0, 7.75 and so
    // on to 6.5, at most seven steps; it stops at the first size whose wrapped height fits, or at
    // 6.5 even if the text still overflows.
    while (label->heightForWidth(label->width()) > label->height() &&
           font.pointSizeF() - Step >= SmallestPointSize) {
        font.setPointSizeF(font.pointSizeF() - Step);
        label->setFont(font);
    }
}

void fitLabelTexts(QWidget* root)
{
    // findChildren searches the whole subtree, so labels inside group boxes are fitted too.
    for (QLabel* label : root->findChildren<QLabel*>())
        fitLabelText(label);
}

QGroupBox* addGroup(QWidget* parent, const QString& name, const QString& caption, TwRect at)
{
    auto* group = new QGroupBox(caption, parent);
    place(group, name, caption, at);
    return group;
}

} // namespace kvora
