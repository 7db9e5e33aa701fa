#pragma once

#include <QTreeWidget>

namespace kvora {

// A history's entries, one per row in the given order, with their TAB-separated fields in
// columns: each column but the last is as wide as its widest field (and its caption), the last
// field takes the rest of the width. A row that does not fit shows all its fields as its
// tooltip; the list scrolls sideways when even its first columns do not fit.
class HistoryListBox : public QTreeWidget
{
    Q_OBJECT

public:
    explicit HistoryListBox(int fields, QWidget* parent = nullptr);

    int fields() const { return m_fields; }
    // Replaces the entries.
    void setItems(const QStringList& entries);
    // The entries, whole, in their order.
    QStringList items() const;
    int count() const { return topLevelItemCount(); }
    // The widths the columns' captions need; a column is never narrower.
    void setCaptionWidths(const QList<int>& widths);
    // Where the text of each column starts, in the list's own coordinates, as it is scrolled.
    QList<int> columnTextStarts() const;
    // The room a cell keeps between its text and its edges, on either side.
    int cellMargin() const;

Q_SIGNALS:
    // The columns moved or changed their widths.
    void columnsMoved();

protected:
    bool viewportEvent(QEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void changeEvent(QEvent* event) override;

private:
    void layOutColumns();

    int m_fields;
    QList<int> m_captionWidths;
};

} // namespace kvora
