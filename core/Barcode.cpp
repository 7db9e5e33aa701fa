/*
 * Checks an EAN-13 code typed one digit per box and names the country its prefix belongs to.
 * CheckBarcode weights each box's value by BarcodeWeight, derives the check digit from the sum and
 * compares it with box 13. It gets the country from BarcodeCountry, which searches the three-digit
 * table first and the two-digit one after it.
 */
#include "core/Barcode.h"

#include "core/AppState.h"
#include "core/Numbers.h"

#include <cstddef>

namespace kvora {

namespace {

struct PrefixRange
{
    int from;
    int to;
    const char16_t* country;
};

const PrefixRange ThreeDigitPrefixes[] = {
    {460, 469, u"СНГ"},   {489, 489, u"Гонконг"},   {529, 529, u"Кипр"},  {569, 569, u"Исландия"},
    {690, 690, u"Китай"}, {860, 860, u"Югославия"}, {880, 880, u"Корея"}, {888, 888, u"Сингапур"},
};

const PrefixRange TwoDigitPrefixes[] = {
    {0, 4, u"США или Канада"}, {6, 6, u"США или Канада"},
    {30, 37, u"Франция"},      {40, 43, u"Германия"},
    {49, 49, u"Япония"},       {50, 50, u"Великобритания или Сев.Ирландия"},
    {52, 52, u"Греция"},       {54, 54, u"Бельгия"},
    {56, 56, u"Португалия"},   {57, 57, u"Дания"},
    {60, 60, u"ЮАР"},          {64, 64, u"Финляндия"},
    {70, 70, u"Норвегия"},     {72, 72, u"Израиль"},
    {73, 73, u"Швеция"},       {76, 76, u"Швейцария"},
    {78, 78, u"Бразилия"},     {80, 83, u"Италия"},
    {84, 84, u"Испания"},      {85, 85, u"Чехия, Словакия"},
    {86, 86, u"Турция"},       {87, 87, u"Нидерланды"},
    {90, 91, u"Австрия"},      {93, 93, u"Австралия"},
};

// The first row whose range holds the prefix.
template <std::size_t N> const char16_t* lookUp(const PrefixRange (&table)[N], double prefix)
{
    // The tables are searched in order, so the first range that holds the prefix wins.
    for (const PrefixRange& row : table) {
        if (prefix >= row.from && prefix <= row.to)
            return row.country;
    }
    return nullptr;
}

// A box's value: a digit gives itself, anything else 0.
int boxValue(const QString& text)
{
    const double value = ReadNumber(text);
    // A value below 0 or above 9 counts as 0, as an empty box does.
    return value >= 0 && value <= 9 ? static_cast<int>(value) : 0;
}

} // namespace

int BarcodeWeight(int box)
{
    // Box 13 and any box outside 1 to 13 weigh 0, so the check digit never counts toward its own
    // sum.
    if (box < 1 || box >= BarcodeDigits)
        return 0;
    return box % 2 == 1 ? 1 : 3;
}

QString BarcodeCountry(const QString& firstThree)
{
    if (const char16_t* country = lookUp(ThreeDigitPrefixes, ReadNumber(firstThree)))
        return QString::fromUtf16(country);
    // When the three-digit lookup fails, only the first two boxes are read: "401" is in no
    // three-digit row, and "40" then gives Германия.
    if (const char16_t* country = lookUp(TwoDigitPrefixes, ReadNumber(firstThree.left(2))))
        return QString::fromUtf16(country);
    return QStringLiteral(" (неизвестно)");
}

BarcodeCheck CheckBarcode(const QStringList& boxes)
{
    // Boxes past the end of a short list read as empty text.
    auto box = [&boxes](int k) { return k <= boxes.size() ? boxes.at(k - 1) : QString(); };
    int sum = 0;
    for (int k = 1; k <= BarcodeDigits; ++k)
        sum += BarcodeWeight(k) * boxValue(box(k));
    // The digit that brings the sum up to a multiple of ten: a sum of 57 gives 3, and a sum of 60
    // gives 0 because of the second % 10.
    const int expected = (10 - sum % 10) % 10;

    BarcodeCheck check;
    // The country is looked up even for a code that fails the check, though only the message of a
    // genuine code names it.
    check.country = BarcodeCountry(box(1) + box(2) + box(3));
    check.genuine = expected == boxValue(box(BarcodeDigits));
    check.message = check.genuine
                        ? QStringLiteral("Штрих-код верный.") + CrLf2 +
                              QStringLiteral("Товар с этим штрих-кодом сделан в стране: ") +
                              check.country
                        : QStringLiteral("Этот штрих-код поддельный!");
    return check;
}

} // namespace kvora
