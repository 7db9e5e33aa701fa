#pragma once

#include <QString>
#include <QtGlobal>

namespace kvora {

// What the purchase planner makes of its three figures.
struct PurchasePlan
{
    enum class Outcome
    {
        Months,  // months holds the saving time
        TooSlow, // the saving would take more than 10000 months, or never arrives
        BadInput // a figure is missing, not a number, or makes no sense
    };
    Outcome outcome = Outcome::BadInput;
    qint64 months = 0;
};

// Months of saving for a purchase: the price over what is left of the income after the
// spending, rounded to the nearest whole month, halves to the even neighbour. The figures are
// typed texts read with either decimal separator and blanks anywhere, as the operation pages
// read sums ("60 000").
PurchasePlan PlanPurchase(const QString& price, const QString& income, const QString& spending);

} // namespace kvora
