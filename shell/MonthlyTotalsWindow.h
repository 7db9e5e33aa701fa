#pragma once

#include "core/MonthlyTotals.h"

#include <QWidget>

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
};

// "Итоги по месяцам": a row a month, newest first, with income, spending, borrowed, lent and
// income less spending from every kept entry, the entries without a readable date in a row of
// their own, and the bars of the last months below. It follows the record while it is open.
class MonthlyTotalsWindow : public QWidget
{
    Q_OBJECT

public:
    explicit MonthlyTotalsWindow(AppContext& app, QWidget* parent = nullptr);

    void refreshFromRecord();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    AppContext& m_app;
    QTableWidget* m_table;
    MonthBars* m_bars;
};

} // namespace kvora
