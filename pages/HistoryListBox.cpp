/*
 * Shows each history entry as a row of its TAB-separated fields and sizes the columns from the
 * texts themselves. setItems splits the entries, keeps each whole entry under EntryRole in column
 * 0 and calls layOutColumns. layOutColumns also runs on a viewport resize, a font change and new
 * caption widths; it sets the widths and tooltips and emits columnsMoved, which horizontal
 * scrolling emits too, so a header can follow the columns. FieldDelegate paints and measures with
 * the same CellMargin as cellWidthFor, so widths reckoned from the texts match what is drawn.
 */
#include "pages/HistoryListBox.h"

#include "core/DisplayText.h"
#include "core/HistoryKind.h"

#include <QApplication>
#include <QEvent>
#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QtMath>

namespace kvora {

namespace {

// The last column keeps room for the beginning of its field at least.
constexpr int LastColumnCharacters = 12;
// Between a cell's text and its edges, on either side.
constexpr int CellMargin = 4;
// Role of the whole entry, kept with its row.
constexpr int EntryRole = Qt::UserRole;

// The width of a cell that shows text whole, fractions of a pixel included.
int cellWidthFor(const QFont& font, const QString& text)
{
    // Rounding the fractional advance up keeps the text from being elided by a part of a pixel: an
    // advance of 37.2 gives 38 plus 8 for the margins, 46 in all.
    return qCeil(QFontMetricsF(font).horizontalAdvance(text)) + 2 * CellMargin;
}

// Paints a field in its cell, CellMargin from either edge, cut with an ellipsis where the cell is
// too narrow, so the columns' widths can be reckoned from the texts alone.
class FieldDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override
    {
        QStyleOptionViewItem cell = option;
        initStyleOption(&cell, index);
        const QString text = cell.text;
        // The style draws the background, selection and focus without any text; the text is drawn
        // below inside the margins, so its room is exactly what cellWidthFor reckoned.
        cell.text.clear();
        const QWidget* view = cell.widget;
        QStyle* style = view ? view->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, view);

        const QRect area = cell.rect.adjusted(CellMargin, 0, -CellMargin, 0);
        const bool selected = cell.state & QStyle::State_Selected;
        painter->save();
        painter->setFont(cell.font);
        painter->setPen(cell.palette.color(cell.state & QStyle::State_Enabled ? QPalette::Normal
                                                                              : QPalette::Disabled,
                                           selected ? QPalette::HighlightedText : QPalette::Text));
        painter->drawText(area, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                          cell.fontMetrics.elidedText(text, Qt::ElideRight, area.width()));
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return {cellWidthFor(option.font, index.data().toString()),
                option.fontMetrics.height() + 2};
    }
};

} // namespace

HistoryListBox::HistoryListBox(int fields, QWidget* parent)
    : QTreeWidget(parent), m_fields(qMax(1, fields))
{
    setColumnCount(m_fields);
    setItemDelegate(new FieldDelegate(this));
    setHeaderHidden(true);
    setRootIsDecorated(false);
    setIndentation(0);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setTextElideMode(Qt::ElideRight);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The last column's width is set by layOutColumns rather than stretched, and a minimum of 1
    // lets that width go below the style's usual minimum.
    header()->setStretchLastSection(false);
    header()->setMinimumSectionSize(1);
}

void HistoryListBox::setItems(const QStringList& entries)
{
    clear();
    QList<QTreeWidgetItem*> rows;
    for (const QString& entry : entries) {
        QStringList shown;
        // TABs after the last field show as blanks.
        for (const QString& field : FieldsOf(entry, m_fields, QLatin1Char(' ')))
            shown.append(DisplayedText(field));
        auto* row = new QTreeWidgetItem(shown);
        // The whole entry is kept so items() returns it as given, not the displayed fields.
        row->setData(0, EntryRole, entry);
        rows.append(row);
    }
    // All rows are added at once and then measured together by a single layout pass.
    addTopLevelItems(rows);
    layOutColumns();
}

QStringList HistoryListBox::items() const
{
    QStringList entries;
    for (int row = 0; row < topLevelItemCount(); ++row)
        entries.append(topLevelItem(row)->data(0, EntryRole).toString());
    return entries;
}

void HistoryListBox::setCaptionWidths(const QList<int>& widths)
{
    m_captionWidths = widths;
    layOutColumns();
}

int HistoryListBox::cellMargin() const
{
    return CellMargin;
}

QList<int> HistoryListBox::columnTextStarts() const
{
    QList<int> starts;
    for (int column = 0; column < m_fields; ++column)
        starts.append(viewport()->x() + header()->sectionViewportPosition(column) + cellMargin());
    return starts;
}

bool HistoryListBox::viewportEvent(QEvent* event)
{
    // A new viewport width changes the room left for the last column.
    if (event->type() == QEvent::Resize)
        layOutColumns();
    return QTreeWidget::viewportEvent(event);
}

void HistoryListBox::scrollContentsBy(int dx, int dy)
{
    QTreeWidget::scrollContentsBy(dx, dy);
    // Only sideways scrolling moves the columns under a header; vertical scrolling does not.
    if (dx != 0)
        Q_EMIT columnsMoved();
}

void HistoryListBox::changeEvent(QEvent* event)
{
    QTreeWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        layOutColumns();
}

void HistoryListBox::layOutColumns()
{
    const QFontMetrics metrics(font());
    const int margins = 2 * cellMargin();
    QList<int> needed(m_fields, 0);
    // Caption widths beyond the number of fields are ignored; a column without a caption width
    // starts from 0.
    for (int column = 0; column < m_fields && column < m_captionWidths.size(); ++column)
        needed[column] = m_captionWidths.at(column);
    QList<QList<int>> rowWidths;
    for (int row = 0; row < topLevelItemCount(); ++row) {
        QList<int> widths;
        for (int column = 0; column < m_fields; ++column) {
            // Each row's widths are kept so the tooltip pass below need not measure again.
            widths.append(cellWidthFor(font(), topLevelItem(row)->text(column)));
            needed[column] = qMax(needed.at(column), widths.constLast());
        }
        rowWidths.append(widths);
    }

    int fixed = 0;
    for (int column = 0; column + 1 < m_fields; ++column) {
        setColumnWidth(column, needed.at(column));
        fixed += needed.at(column);
    }
    const int room = viewport()->width();
    const int beginning = LastColumnCharacters * metrics.averageCharWidth() + margins;
    // The last column takes the room left over, but never less than the smaller of twelve average
    // characters plus margins and its widest field. With room 400, fixed 350, beginning 92 and a
    // widest last field of 60, it is max(50, 60) = 60, so the rows run 10 pixels past the viewport
    // and the list scrolls sideways.
    setColumnWidth(m_fields - 1, qMax(room - fixed, qMin(beginning, needed.constLast())));

    for (int row = 0; row < topLevelItemCount(); ++row) {
        QTreeWidgetItem* item = topLevelItem(row);
        QString tip;
        // Only a row whose last field does not fit beside the fixed columns gets a tooltip; the
        // others get an empty one, clearing a tooltip from an earlier layout.
        if (fixed + rowWidths.at(row).constLast() > room) {
            QStringList lines;
            for (int column = 0; column < m_fields; ++column)
                lines.append(item->text(column));
            tip = lines.join(QLatin1Char('\n'));
        }
        // Every column carries the same tooltip, so it shows wherever the row is hovered.
        for (int column = 0; column < m_fields; ++column)
            item->setToolTip(column, tip);
    }
    // Emitted after each layout, whether or not any width changed.
    Q_EMIT columnsMoved();
}

} // namespace kvora
