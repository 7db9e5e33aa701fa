#include "core/PurchasePlan.h"

#include "core/Numbers.h"

#include <cfenv>
#include <cmath>

namespace kvora {

PurchasePlan PlanPurchase(const QString& priceText, const QString& incomeText,
                          const QString& spendingText)
{
    using Outcome = PurchasePlan::Outcome;
    // Blanks anywhere, as the operation pages read sums: "60 000" is sixty thousand.
    const std::optional<double> price = TextToNumber(WithoutBlanks(priceText));
    const std::optional<double> income = TextToNumber(WithoutBlanks(incomeText));
    const std::optional<double> spending = TextToNumber(WithoutBlanks(spendingText));
    if (!price || !income || !spending || *price < 0)
        return {Outcome::BadInput};
    const double difference = *income - *spending;
    if (!std::isfinite(difference))
        return {Outcome::BadInput};
    if (*price / 10000 > std::abs(difference))
        return {Outcome::TooSlow};
    // Spending above income: the saving never arrives, however small the price.
    if (difference < 0)
        return {Outcome::TooSlow};
    // Only a price of 0 gets here with no difference: 0 / 0 has no answer.
    if (difference == 0)
        return {Outcome::BadInput};
    const int rounding = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double months = std::nearbyint(*price / difference);
    std::fesetround(rounding);
    return {Outcome::Months, static_cast<qint64>(months)};
}

} // namespace kvora
