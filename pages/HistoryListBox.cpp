#include "HistoryListBox.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QStyledItemDelegate>

namespace kvora {

namespace {

// Tab stops every eight average characters, as list boxes of this kind have always used.
constexpr int TabStopCharacters = 8;

// Paints an item's text with its TABs expanded to tab stops, clipped to its column.
class TabStopDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override
    {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        const QString text = opt.text;
        opt.text.clear();
        const QWidget* widget = opt.widget;
        QStyle* style = widget ? widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);

        painter->save();
        painter->setClipRect(opt.rect);
        painter->setFont(opt.font);
        const bool selected = opt.state & QStyle::State_Selected;
        painter->setPen(opt.palette.color(opt.state & QStyle::State_Enabled ? QPalette::Normal
                                                                            : QPalette::Disabled,
                                          selected ? QPalette::HighlightedText : QPalette::Text));
        QTextOption textOption(Qt::AlignLeft | Qt::AlignVCenter);
        textOption.setWrapMode(QTextOption::NoWrap);
        textOption.setTabStopDistance(TabStopCharacters * opt.fontMetrics.averageCharWidth());
        const QRectF textRect = QRectF(opt.rect).adjusted(2, 0, -2, 0);
        painter->drawText(textRect, text, textOption);
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override
    {
        return {1, option.fontMetrics.height() + 2};
    }
};

} // namespace

HistoryListBox::HistoryListBox(int columns, QWidget* parent)
    : QListWidget(parent), m_columns(qMax(1, columns))
{
    setItemDelegate(new TabStopDelegate(this));
    setFlow(QListView::TopToBottom);
    setWrapping(true);
    setResizeMode(QListView::Adjust);
    setUniformItemSizes(true);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerItem);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setTextElideMode(Qt::ElideNone);
    updateGrid();
}

void HistoryListBox::setItems(const QStringList& items)
{
    clear();
    addItems(items);
}

QStringList HistoryListBox::items() const
{
    QStringList result;
    for (int row = 0; row < count(); ++row)
        result.append(item(row)->text());
    return result;
}

int HistoryListBox::columnWidth() const
{
    return qMax(1, viewport()->width() / m_columns);
}

void HistoryListBox::resizeEvent(QResizeEvent* event)
{
    QListWidget::resizeEvent(event);
    updateGrid();
}

void HistoryListBox::changeEvent(QEvent* event)
{
    QListWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        updateGrid();
}

void HistoryListBox::updateGrid()
{
    const QSize grid(columnWidth(), fontMetrics().height() + 2);
    if (gridSize() != grid)
        setGridSize(grid);
}

} // namespace kvora
