#pragma once

#include <QString>
#include <QStringList>

namespace kvora {

inline constexpr int BarcodeDigits = 13;

// The weight of box k (1 to 13) of an EAN-13 code in its check sum: 1 for the odd boxes, 3 for
// the even ones, and 0 for the check digit in box 13.
int BarcodeWeight(int box);

// The country a code comes from, by the texts of its first three boxes joined: the three-digit
// prefix is looked up first, then the two-digit one; " (неизвестно)" when neither is known.
QString BarcodeCountry(const QString& firstThree);

struct BarcodeCheck
{
    bool genuine = false;
    QString country;
    // The text the checker shows.
    QString message;
};

// Checks a code typed one digit per box; boxes holds the thirteen texts from the left. A box
// that is empty or holds anything but a digit counts as 0.
BarcodeCheck CheckBarcode(const QStringList& boxes);

} // namespace kvora
