#pragma once

#include <QColor>
#include <QFont>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QRect>
#include <QString>
#include <QWidget>

// Small helpers that give the tool windows their fixed look: places and sizes in twips, the
// program's fonts and colours.
namespace kvora::look {

// Fifteen twips to a pixel.
constexpr int px(int twips)
{
    return twips / 15;
}

inline QRect twips(int left, int top, int width, int height)
{
    return QRect(px(left), px(top), px(width), px(height));
}

inline QFont uiFont(qreal points = 8.25, bool bold = false)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

inline const QColor ButtonColour(255, 224, 192);
inline const QColor BlueBackground(149, 164, 249);
inline const QColor NavyBand(0, 0, 128);

inline void fillBackground(QWidget* widget, const QColor& colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

inline void setTextColour(QWidget* widget, const QColor& colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    widget->setPalette(palette);
}

// A filled band across the top of a window.
inline QWidget* makeBand(QWidget* parent, const QString& name, const QRect& place,
                         const QColor& colour)
{
    auto* band = new QWidget(parent);
    band->setObjectName(name);
    band->setAccessibleName(QStringLiteral("Заголовок"));
    band->setGeometry(place);
    fillBackground(band, colour);
    return band;
}

// A label at a place in twips; without a size it takes the size of its text.
inline QLabel* makeLabel(QWidget* parent, const QString& name, const QString& text, int left,
                         int top, int width = 0, int height = 0)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setAccessibleName(text.simplified());
    if (width > 0) {
        label->setGeometry(twips(left, top, width, height));
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    } else {
        label->move(px(left), px(top));
        label->adjustSize();
    }
    return label;
}

// A heading at its given place, widened where the text is longer than the place allows.
inline void fitHeading(QLabel* label, const QFont& font)
{
    label->setFont(font);
    label->setWordWrap(false);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->resize(qMax(label->width(), label->sizeHint().width()), label->height());
}

// Whether a label runs under the control to its right, at rightTwips: the windows' font is
// wider than the one their layout was drawn for.
inline bool overruns(const QLabel* label, int rightTwips)
{
    return label->x() + label->sizeHint().width() >= px(rightTwips);
}

// The same face in narrower type.
inline void narrow(QLabel* label)
{
    QFont font = label->font();
    font.setStretch(QFont::SemiCondensed);
    label->setFont(font);
    label->adjustSize();
}

inline QPushButton* makeButton(QWidget* parent, const QString& name, const QString& text,
                               const QRect& place)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setAccessibleName(text);
    button->setGeometry(place);
    QPalette palette = button->palette();
    palette.setColor(QPalette::Button, ButtonColour);
    button->setPalette(palette);
    return button;
}

} // namespace kvora::look
