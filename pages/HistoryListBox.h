#pragma once

#include <QListWidget>

namespace kvora {

// A list box that shows its items in a fixed number of columns side by side: the items fill
// the first column from top to bottom, then the next, and the box scrolls sideways when they do
// not fit. Each column is that fraction of the box's width, so the columns widen with the box.
// TAB characters inside an item are shown as tab stops.
class HistoryListBox : public QListWidget
{
    Q_OBJECT

public:
    explicit HistoryListBox(int columns, QWidget* parent = nullptr);

    int columns() const { return m_columns; }
    // Replaces the items, in the given order.
    void setItems(const QStringList& items);
    QStringList items() const;
    // The width of one column in pixels.
    int columnWidth() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void updateGrid();

    int m_columns;
};

} // namespace kvora
