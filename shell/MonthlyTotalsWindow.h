#pragma once

#include "core/MonthlyTotals.h"
#include "core/WorkAside.h"

#include <QWidget>

class QLabel;
class QTableWidget;

namespace kvora {

struct AppContext;

// Income against spending as bars, a pair a month for the last months (oldest on the left).
class MonthBars : public QWidget
{
public:
    static constexpr int MonthsShown = 12;

    explicit MonthBars(QWidget* parent = nullptr);
    // The months newest first, as MonthlyTotals gives them; those without a date stay out.
    void setMonths(const QList<MonthTotals>& months);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Oldest first.
    QList<MonthTotals> m_months;
    // The values the scale marks, from 0 up to the top of the bars' height.
    QList<double> m_marks{0};
};

// "Итоги по месяцам": a row a month, newest first, with income, spending, borrowed, lent and
// income less spending from every kept entry, the entries without a readable date in a row of
// their own, and the bars of the last months below. It follows the record while it is open by
// what changed. Long histories are totalled aside from the window's thread while the window
// already shows.
class MonthlyTotalsWindow : public QWidget
{
    Q_OBJECT

public:
    explicit MonthlyTotalsWindow(AppContext& app, QWidget* parent = nullptr);

    // True while the totals are being counted aside.
    bool isCounting() const { return m_count.isRunning(); }

Q_SIGNALS:
    // The totals are those of the record, after counting aside.
    void counted();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void followRecord();
    // Counts a copy of record aside, the window showing meanwhile that it does.
    void countAside(const UserData& record);
    void showTotals();

    AppContext& m_app;
    QTableWidget* m_table;
    QLabel* m_status;
    MonthBars* m_bars;
    MonthlyTally m_tally;
    WorkAside m_count;
};

} // namespace kvora
