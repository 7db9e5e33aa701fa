/*
 * Reads the sum and date cells of a statement's columns into kopecks and dates. Each sum cell is
 * first split into a sign and a body of digits and marks. ReadAmountColumn weighs each cell's
 * evidence of the decimal mark, takes the majority, and reads every cell through ReadAmount, which
 * can still read a cell its own way when the column's mark fails it. Dates go the same way:
 * splitDate parses each cell once, ReadDateColumn counts the "/" cells whose numbers show the
 * order of day and month, and dateOf builds each QDate in the decided order.
 */
#include "core/StatementValues.h"

#include <QRegularExpression>

namespace kvora {

namespace {

// A sum's cell taken apart: its sign, and its digits with their marks, blanks and currency
// marks gone.
struct AmountText
{
    bool negative = false;
    QString body;
};

bool isGroupingBlank(QChar c)
{
    return c == u' ' || c == u'\u00A0' || c == u'\u202F' || c == u'\u2009' || c == u'\'';
}

bool isMinus(QChar c)
{
    return c == u'-' || c == u'\u2212';
}

std::optional<AmountText> splitAmount(QStringView cell)
{
    // "руб." comes before "руб" and "р.", so the whole mark goes with its point; matching ignores
    // letter case.
    static const QStringList currencyMarks = {
        QStringLiteral("руб."), QStringLiteral("руб"), QStringLiteral("р."), QStringLiteral("RUB"),
        QStringLiteral("RUR"),  QStringLiteral("₽"), QStringLiteral("$"),  QStringLiteral("€")};
    QString text = cell.toString();
    for (const QString& mark : currencyMarks)
        text.remove(mark, Qt::CaseInsensitive);
    text.removeIf(isGroupingBlank);
    AmountText amount;
    // Accounting brackets: "(1 500,00)" is negative with the body "1500,00".
    if (text.size() >= 2 && text.front() == u'(' && text.back() == u')') {
        amount.negative = true;
        text = text.mid(1, text.size() - 2);
    }
    if (!text.isEmpty() && (text.front() == u'+' || isMinus(text.front()))) {
        // A sign inside the brackets flips it again: "(-5)" ends up positive, and "+" leaves it as
        // it was.
        amount.negative = amount.negative != isMinus(text.front());
        text.remove(0, 1);
    } else if (!text.isEmpty() && isMinus(text.back())) {
        amount.negative = !amount.negative;
        text.chop(1);
    }
    bool digit = false;
    for (const QChar c : std::as_const(text)) {
        // Only ASCII digits count, since QChar::isDigit also accepts digits of other scripts. Any
        // other character, such as a currency word not in the list, rejects the cell.
        if (c.isDigit() && c.unicode() < 0x80)
            digit = true;
        else if (c != u',' && c != u'.')
            return std::nullopt;
    }
    // A cell of marks alone (",", ".") or an empty cell is no sum.
    if (!digit)
        return std::nullopt;
    amount.body = std::move(text);
    return amount;
}

// What one cell tells of its column's decimal mark.
DecimalMark evidenceOf(QStringView body)
{
    const qsizetype commas = body.count(u',');
    const qsizetype points = body.count(u'.');
    // Both marks present: "1.234,56" gives Comma, "1,234.56" gives Point.
    if (commas > 0 && points > 0)
        return body.lastIndexOf(u',') > body.lastIndexOf(u'.') ? DecimalMark::Comma
                                                               : DecimalMark::Point;
    // A repeated comma only groups: "1,234,567" shows the point as decimal.
    if (commas > 1)
        return DecimalMark::Point;
    if (points > 1)
        return DecimalMark::Comma;
    if (commas + points == 0)
        return DecimalMark::Undecided;
    const QChar mark = commas ? u',' : u'.';
    // "1,234" could be 1234 or 1.234, so it says nothing; "12,5" gives Comma.
    if (body.size() - body.indexOf(mark) - 1 == 3)
        return DecimalMark::Undecided;
    return commas ? DecimalMark::Comma : DecimalMark::Point;
}

// The cell's own reading when its column says nothing: the last mark is decimal, unless it
// repeats.
QChar decimalOfCell(QStringView body)
{
    switch (evidenceOf(body)) {
    case DecimalMark::Comma:
        return u',';
    case DecimalMark::Point:
        return u'.';
    case DecimalMark::Undecided:
        break;
    }
    // Reached only for a lone mark before three digits or for no mark at all. "1,234" on its own
    // reads as 1.234 rubles, which rounds to 123 kopecks.
    if (body.count(u',') == 1)
        return u',';
    if (body.count(u'.') == 1)
        return u'.';
    // No mark at all: the whole body is rubles.
    return QChar();
}

// Digits between grouping marks come in threes, the first group in one to three.
bool groupsInThrees(QStringView integer, QChar grouping)
{
    const QList<QStringView> groups = integer.split(grouping);
    for (qsizetype i = 0; i < groups.size(); ++i) {
        const qsizetype size = groups.at(i).size();
        // "1.234.567" passes; "12.34" fails on its second group; ".123" fails on its empty first
        // group.
        if (i == 0 ? (size < 1 || size > 3) : size != 3)
            return false;
    }
    return true;
}

// 15 digits of rubles times 100 stay below 10^17, far inside qint64.
constexpr int MostWholeDigits = 15;

std::optional<qint64> kopecksOf(const AmountText& amount, QChar decimal)
{
    // With a null decimal the comma groups, but such a body has no marks anyway.
    const QChar grouping = decimal == u',' ? u'.' : u',';
    QStringView whole(amount.body);
    QStringView fraction;
    if (const qsizetype at = decimal.isNull() ? -1 : whole.indexOf(decimal); at >= 0) {
        fraction = whole.sliced(at + 1);
        whole = whole.first(at);
    }
    // Splitting at the first decimal mark, so "1,2,3" with a decimal comma is rejected here.
    if (fraction.contains(u',') || fraction.contains(u'.'))
        return std::nullopt;
    if (whole.contains(grouping) && !groupsInThrees(whole, grouping))
        return std::nullopt;
    QString digits = whole.toString();
    digits.remove(grouping);
    // Leading zeros are stripped so they do not count toward MostWholeDigits.
    while (digits.startsWith(u'0'))
        digits.remove(0, 1);
    if (digits.size() > MostWholeDigits)
        return std::nullopt;
    qint64 kopecks = 0;
    for (const QChar c : std::as_const(digits))
        kopecks = kopecks * 10 + c.digitValue();
    kopecks *= 100;
    if (!fraction.isEmpty())
        kopecks += 10 * fraction.at(0).digitValue();
    if (fraction.size() > 1)
        kopecks += fraction.at(1).digitValue();
    // Only two fraction digits are kept and the third rounds the magnitude before the sign is
    // applied: "1,005" gives 101, "-1,005" gives -101, "0,0049" gives 0.
    if (fraction.size() > 2 && fraction.at(2).digitValue() >= 5)
        ++kopecks;
    return amount.negative ? -kopecks : kopecks;
}

} // namespace

std::optional<qint64> ReadAmount(QStringView cell, DecimalMark mark)
{
    const std::optional<AmountText> amount = splitAmount(cell);
    if (!amount)
        return std::nullopt;
    QChar decimal;
    switch (mark) {
    case DecimalMark::Comma:
        decimal = u',';
        break;
    case DecimalMark::Point:
        decimal = u'.';
        break;
    case DecimalMark::Undecided:
        decimal = decimalOfCell(amount->body);
        break;
    }
    // A mark the column takes as decimal but which repeats in this cell groups its digits.
    if (!decimal.isNull() && amount->body.count(decimal) > 1 &&
        !amount->body.contains(decimal == u',' ? u'.' : u','))
        decimal = decimal == u',' ? u'.' : u',';
    if (const std::optional<qint64> kopecks = kopecksOf(*amount, decimal))
        return kopecks;
    // A cell that reads only its own way ("3.25" among decimal commas) is read so.
    if (const QChar own = decimalOfCell(amount->body); own != decimal)
        return kopecksOf(*amount, own);
    return std::nullopt;
}

AmountColumn ReadAmountColumn(const QStringList& cells)
{
    qsizetype commas = 0;
    qsizetype points = 0;
    for (const QString& cell : cells) {
        if (const std::optional<AmountText> amount = splitAmount(cell)) {
            const DecimalMark evidence = evidenceOf(amount->body);
            // Cells that are no sum, or that say nothing, add no evidence.
            commas += evidence == DecimalMark::Comma;
            points += evidence == DecimalMark::Point;
        }
    }
    AmountColumn column;
    // Equal counts, zero against zero included, leave the column Undecided, so each cell decides
    // for itself. For the cells "1,234" and "5.50" the point wins, and "1,234" then reads as 1234
    // rubles, 123400 kopecks.
    column.mark = commas > points   ? DecimalMark::Comma
                  : points > commas ? DecimalMark::Point
                                    : DecimalMark::Undecided;
    column.kopecks.reserve(cells.size());
    for (const QString& cell : cells)
        column.kopecks.append(ReadAmount(cell, column.mark));
    return column;
}

namespace {

struct DateParts
{
    int first = 0;
    int second = 0;
    int third = 0;
    bool yearFirst = false;
    bool slashed = false;
    bool twoDigitYear = false;
    std::optional<QTime> time;
};

std::optional<DateParts> splitDate(const QString& cell)
{
    // The backreference \2 demands the same separator twice, so "01.02-2024" does not match.
    static const QRegularExpression pattern(QStringLiteral(
        R"(^\s*(\d{1,4})([./-])(\d{1,2})\2(\d{1,4})(?:(?:\s+|T|,\s*)(\d{1,2}):(\d{2})(?::(\d{2}))?)?\s*$)"));
    const QRegularExpressionMatch match = pattern.match(cell);
    if (!match.hasMatch())
        return std::nullopt;
    DateParts parts;
    parts.first = match.capturedView(1).toInt();
    parts.second = match.capturedView(3).toInt();
    parts.third = match.capturedView(4).toInt();
    parts.slashed = match.capturedView(2) == u"/";
    const qsizetype firstLength = match.capturedLength(1);
    const qsizetype lastLength = match.capturedLength(4);
    parts.yearFirst = firstLength == 4;
    parts.twoDigitYear = !parts.yearFirst && lastLength == 2;
    // Rejects a three-digit year, a three-digit first number, or a year-first date whose last part
    // is longer than two digits.
    const bool fits = parts.yearFirst ? lastLength <= 2
                                      : firstLength <= 2 && (lastLength == 2 || lastLength == 4);
    if (!fits)
        return std::nullopt;
    if (match.hasCaptured(5)) {
        const QTime time(match.capturedView(5).toInt(), match.capturedView(6).toInt(),
                         match.hasCaptured(7) ? match.capturedView(7).toInt() : 0);
        // An impossible time such as 25:00 rejects the whole cell, not only its time.
        if (!time.isValid())
            return std::nullopt;
        parts.time = time;
    }
    return parts;
}

int fullYear(int year, bool twoDigits)
{
    if (!twoDigits)
        return year;
    return year < 50 ? 2000 + year : 1900 + year;
}

std::optional<StatementDate> dateOf(const DateParts& parts, DateOrder order)
{
    QDate date;
    if (parts.yearFirst) {
        date = QDate(parts.first, parts.second, parts.third);
    } else {
        // Only "/" dates follow the order; "." and "-" dates always put the day first, and
        // year-first dates ignore it.
        const bool dayFirst = !parts.slashed || order == DateOrder::DayFirst;
        const int day = dayFirst ? parts.first : parts.second;
        const int month = dayFirst ? parts.second : parts.first;
        date = QDate(fullYear(parts.third, parts.twoDigitYear), month, day);
    }
    // QDate does not roll over, so day 31 in a 30-day month or month 13 makes the cell read as no
    // date.
    if (!date.isValid())
        return std::nullopt;
    return StatementDate{date, parts.time};
}

} // namespace

DateColumn ReadDateColumn(const QStringList& cells, std::optional<DateOrder> chosen)
{
    QList<std::optional<DateParts>> parts;
    parts.reserve(cells.size());
    qsizetype dayFirst = 0;
    qsizetype monthFirst = 0;
    bool slashed = false;
    for (const QString& cell : cells) {
        parts.append(splitDate(cell));
        const std::optional<DateParts>& p = parts.back();
        if (!p || !p->slashed || p->yearFirst)
            continue;
        slashed = true;
        // A cell counts only when exactly one of its first two numbers is above 12; "13/14/…"
        // counts for neither order and reads as no date in either.
        dayFirst += p->first > 12 && p->second <= 12;
        monthFirst += p->second > 12 && p->first <= 12;
    }
    DateColumn column;
    // A column with no "/" dates is never ambiguous. The flag stays set even when an order is
    // chosen.
    column.ambiguous = slashed && dayFirst == 0 && monthFirst == 0;
    // A chosen order overrides the evidence; equal counts fall to day first.
    column.order = chosen                  ? *chosen
                   : monthFirst > dayFirst ? DateOrder::MonthFirst
                                           : DateOrder::DayFirst;
    column.dates.reserve(cells.size());
    for (const std::optional<DateParts>& p : std::as_const(parts))
        column.dates.append(p ? dateOf(*p, column.order) : std::nullopt);
    return column;
}

} // namespace kvora
