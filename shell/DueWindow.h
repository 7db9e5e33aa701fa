#pragma once

#include "core/RegularPayments.h"

#include <QWidget>

class QPushButton;
class QTableWidget;

namespace kvora {

struct AppContext;

// "Пора внести": the dates of regular payments that have come due, each ticked with its sum,
// which the user may change for this time. "Внести" adds the ticked ones as entries,
// "Пропустить" deals with them for good without one, "Позже" leaves every date due for the next
// time. A date its page refuses stays in the list.
class DueWindow : public QWidget
{
    Q_OBJECT

public:
    DueWindow(AppContext& app, const QList<Occurrence>& due, QWidget* parent = nullptr);

    // The dates still listed.
    const QList<Occurrence>& listed() const { return m_listed; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void fillTable();
    // The ticked rows with their sums as typed; empty after a refusal it has shown.
    std::optional<QList<Occurrence>> tickedOccurrences();
    void addTicked();
    void skipTicked();
    // Drops the rows dealt with; the window closes when none is left.
    void keepDue();

    AppContext& m_app;
    QList<Occurrence> m_listed;
    QTableWidget* m_table;
};

// The word of a kind in lists: "доход", "расход", "занять", "одолжить".
QString KindWord(RegularKind kind);
// A payment's person and text as one line.
QString PaymentText(const RegularPayment& payment);

} // namespace kvora
