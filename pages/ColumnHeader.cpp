/*
 * Paints a column header label either as its plain text or, once caption starts are known, with
 * each comma-ended name drawn at its own x position. captions() splits the text, setCaptionStarts
 * stores the positions and repaints, and paintEvent uses the label's own painting until there is a
 * start for every name.
 */
#include "pages/ColumnHeader.h"

#include <QPainter>
#include <QRegularExpression>

namespace kvora {

ColumnHeader::ColumnHeader(const QString& text, QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setText(text);
}

QStringList ColumnHeader::captions() const
{
    // Splits only on whitespace that follows a comma, so each comma stays with its name: "Сумма,
    // Дата" gives "Сумма," and "Дата".
    static const QRegularExpression afterComma(QStringLiteral("(?<=,)\\s+"));
    return text().trimmed().split(afterComma);
}

void ColumnHeader::setCaptionStarts(const QList<int>& starts)
{
    // An equal list skips the repaint, since columnsMoved may deliver the same starts many times.
    if (starts == m_starts)
        return;
    m_starts = starts;
    update();
}

void ColumnHeader::paintEvent(QPaintEvent* event)
{
    const QStringList names = captions();
    if (m_starts.size() < names.size()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.setPen(palette().color(foregroundRole()));
    const QRect area = contentsRect();
    for (qsizetype i = 0; i < names.size(); ++i) {
        // A name that would run into the next column's stops short of it.
        const int end = i + 1 < names.size() ? m_starts.at(i + 1) : area.right() + 1;
        const QRect at(m_starts.at(i), area.top(), end - m_starts.at(i), area.height());
        painter.drawText(at, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, names.at(i));
    }
}

} // namespace kvora
