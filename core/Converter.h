#pragma once

#include <QString>

namespace kvora {

// What the home page's converter makes of its three boxes.
struct ConversionResult
{
    enum class Kind
    {
        // A box is empty: the "incorrect data" warning; the result box keeps its text.
        MissingInput,
        // A rate is zero, negative or not a number: the "wrong rate" warning.
        BadRate,
        // text is what the result box shows: the converted sum, or "Ошибка: " and the reason.
        Result
    };
    Kind kind;
    QString text;
};

// rate2 / rate1 * sum, each read from its typed text by the program's number rule. A number or
// a result beyond a double's range is not an error box but a result text starting "Ошибка: ".
ConversionResult ConvertSum(const QString& sumText, const QString& rate1Text,
                            const QString& rate2Text);

} // namespace kvora
