#pragma once

#include "core/HistoryKind.h"
#include "core/WorkAside.h"

#include <QTimer>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace kvora {

struct AppContext;
class HistoryEntriesModel;

// "Все записи": every entry a history keeps, its fifty slots and its archive, newest first, in
// the columns of its page, narrowed as the user types into the search box to the entries the
// search finds; below them how many are shown and the total of their sums. The chosen entry's
// fields stand in boxes below the list, to be changed or the entry removed. It follows the
// record by what changed: an operation, an undo, a correction or another file shows at once. A
// long history is read aside from the window's thread while the window already shows.
class AllEntriesWindow : public QWidget
{
    Q_OBJECT

public:
    AllEntriesWindow(AppContext& app, HistoryKind kind, QWidget* parent = nullptr);

    // True while the list is being filled aside.
    bool isFilling() const { return m_fill.isRunning(); }

Q_SIGNALS:
    // The list holds every entry of the record, after a fill aside.
    void filled();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void followRecord();
    // Reads a copy of history aside, the window showing meanwhile that it does.
    void fillAside(const HistoryList& history);
    void searchNow();
    void searchAsTyped();
    void showCounts();
    void showChosenEntry();
    void changeChosenEntry();
    void removeChosenEntry();
    // The shown row chosen in the list, or -1.
    int chosenRow() const;

    AppContext& m_app;
    HistoryKind m_kind;
    HistoryEntriesModel* m_model;
    QLineEdit* m_search;
    QTableView* m_table;
    QList<QLineEdit*> m_fields;
    QPushButton* m_change;
    QPushButton* m_remove;
    QLabel* m_count;
    QLabel* m_total;
    WorkAside m_fill;
    // Waits for a pause in the typing while a search takes longer than a frame.
    QTimer m_searchPause;
    bool m_searchIsSlow = false;
};

} // namespace kvora
