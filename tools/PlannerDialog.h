#pragma once

#include "tools/ToolWindowBoxes.h"

#include <QDialog>

class QLineEdit;

namespace kvora {

// The purchase planner: months of saving for a purchase from the price, the monthly income and
// the monthly minimum spending. Touches no budget data.
class PlannerDialog : public QDialog
{
    Q_OBJECT

public:
    explicit PlannerDialog(Dialogs& dialogs, QWidget* parent = nullptr);

private:
    void showPlan();

    ToolWindowBoxes m_dialogs;
    QLineEdit* m_price;
    QLineEdit* m_income;
    QLineEdit* m_spending;
    QLineEdit* m_months;
};

} // namespace kvora
