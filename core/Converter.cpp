#include "core/Converter.h"

#include "core/Numbers.h"

#include <cmath>

namespace kvora {

namespace {

const QString OverflowDescription = QStringLiteral("Переполнение");

ConversionResult overflow()
{
    return {ConversionResult::Kind::Result, QStringLiteral("Ошибка: ") + OverflowDescription};
}

} // namespace

ConversionResult ConvertSum(const QString& sumText, const QString& rate1Text,
                            const QString& rate2Text)
{
    if (sumText.isEmpty() || rate1Text.isEmpty() || rate2Text.isEmpty())
        return {ConversionResult::Kind::MissingInput, {}};

    // A typed number beyond a double's range is an arithmetic error at the moment it is read,
    // before the rates are judged.
    const double sum = ReadNumber(sumText);
    const double rate1 = ReadNumber(rate1Text);
    const double rate2 = ReadNumber(rate2Text);
    if (!std::isfinite(sum) || !std::isfinite(rate1) || !std::isfinite(rate2))
        return overflow();

    if (rate1 <= 0 || rate2 <= 0)
        return {ConversionResult::Kind::BadRate, {}};

    const double quotient = rate2 / rate1;
    if (!std::isfinite(quotient))
        return overflow();
    const double result = quotient * sum;
    if (!std::isfinite(result))
        return overflow();
    return {ConversionResult::Kind::Result, NumberToText(result)};
}

} // namespace kvora
