#pragma once

#include "core/HistoryKind.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QTableView;

namespace kvora {

struct AppContext;
class HistoryEntriesModel;

// "Все записи": every entry a history keeps, its fifty slots and its archive, newest first, in
// the columns of its page, narrowed as the user types into the search box to the entries any
// field of which holds the text; below them how many are shown and the total of their sums. It
// follows the record: an operation, an undo or another file shows at once.
class AllEntriesWindow : public QWidget
{
    Q_OBJECT

public:
    AllEntriesWindow(AppContext& app, HistoryKind kind, QWidget* parent = nullptr);

    // Refills the list from the record, keeping the search text.
    void refreshFromRecord();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void showCounts();

    AppContext& m_app;
    HistoryKind m_kind;
    HistoryEntriesModel* m_model;
    QLineEdit* m_search;
    QTableView* m_table;
    QLabel* m_count;
    QLabel* m_total;
};

} // namespace kvora
