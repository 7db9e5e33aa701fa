#include "core/Numbers.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace kvora {

namespace {

// Fifteen digits of value cut, not rounded: near the largest double, rounding goes past it
// (1.7976931348623157E+308 to 1.79769313486232E+308), which no reader takes for a number.
QString digitsTowardZero(double value)
{
    const QString exact = QString::number(value, 'e', 16); // 17 digits: exactly this double
    const qsizetype exponent = exact.indexOf(QLatin1Char('e'));
    QString mantissa = exact.left(exact.indexOf(QLatin1Char('.')) + 15);
    while (mantissa.endsWith(QLatin1Char('0')))
        mantissa.chop(1);
    if (mantissa.endsWith(QLatin1Char('.')))
        mantissa.chop(1);
    return mantissa + exact.mid(exponent);
}

} // namespace

QString NumberToText(double value, const QLocale& locale)
{
    if (value == 0)
        return QStringLiteral("0"); // also for -0
    // QString::number writes the C locale's form whatever the process's locale is.
    QString text = QString::number(value, 'g', 15);
    if (std::abs(value) > 1e308 && !TextToNumber(text))
        text = digitsTowardZero(value);
    // A comma or a point only, the two the reader knows, so a file written under any locale
    // loads back.
    if (locale.decimalPoint() == QLatin1String(","))
        text.replace(QLatin1Char('.'), QLatin1Char(','));
    text.replace(QLatin1Char('e'), QLatin1Char('E'));
    return text;
}

namespace {

bool isAsciiDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

// A decimal number gathered one character at a time by the readers below, so reading takes time
// linear in the text. std::from_chars converts it, which never looks at the C library's locale:
// under a Russian one strtod would stop at the point.
class DecimalNumber
{
public:
    void setNegative() { m_ascii.push_back('-'); }
    void addDigit(char16_t digit)
    {
        m_ascii.push_back(static_cast<char>(digit));
        if (digit != u'0')
            m_nonZero = true;
        else if (!m_nonZero)
            ++m_leadingZeros;
        if (!m_pointSeen)
            ++m_integerDigits;
        m_anyDigit = true;
    }
    void addPoint()
    {
        m_ascii.push_back('.');
        m_pointSeen = true;
    }
    void addExponentDigit(char16_t digit)
    {
        // Far beyond any double; a larger exponent changes nothing but its sign.
        constexpr qint64 Limit = 1'000'000'000'000'000;
        if (m_exponent < Limit)
            m_exponent = m_exponent * 10 + (digit - u'0');
    }
    void setNegativeExponent() { m_negativeExponent = true; }
    bool hasDigits() const { return m_anyDigit; }

    // The value: an infinity beyond a double's range, a zero below its smallest number.
    double value() const
    {
        const bool negative = !m_ascii.empty() && m_ascii.front() == '-';
        const double infinity = negative ? -std::numeric_limits<double>::infinity()
                                         : std::numeric_limits<double>::infinity();
        const double zero = negative ? -0.0 : 0.0;
        if (!m_nonZero)
            return zero;
        const qint64 exponent = m_negativeExponent ? -m_exponent : m_exponent;
        // The power of ten just above the leading digit: 1 for 5, 0 for 0.5, 3 for 5E2.
        const qint64 order = m_integerDigits - m_leadingZeros + exponent;
        if (order > std::numeric_limits<double>::max_exponent10 + 1)
            return infinity;
        if (order < std::numeric_limits<double>::min_exponent10 - 20)
            return zero;
        std::string ascii = m_ascii;
        ascii += 'e';
        ascii += std::to_string(exponent);
        double value = 0;
        const std::from_chars_result result =
            std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
        if (result.ec == std::errc::result_out_of_range)
            return order > 0 ? infinity : zero;
        return value;
    }

private:
    std::string m_ascii;
    bool m_anyDigit = false;
    bool m_nonZero = false;
    bool m_pointSeen = false;
    qint64 m_integerDigits = 0;
    qint64 m_leadingZeros = 0; // digits before the first one that is not 0
    qint64 m_exponent = 0;
    bool m_negativeExponent = false;
};

// Reads an exponent's optional sign and its digits from text at i into number; false, with i
// where it was, when no digit follows.
bool readExponent(QStringView text, qsizetype& i, DecimalNumber& number)
{
    qsizetype j = i;
    const bool negative = j < text.size() && text.at(j) == u'-';
    if (j < text.size() && (text.at(j) == u'+' || text.at(j) == u'-'))
        ++j;
    if (j == text.size() || !isAsciiDigit(text.at(j).unicode()))
        return false;
    if (negative)
        number.setNegativeExponent();
    for (; j < text.size() && isAsciiDigit(text.at(j).unicode()); ++j)
        number.addExponentDigit(text.at(j).unicode());
    i = j;
    return true;
}

// Digits of the radix from the start of the text; the first other character ends the number.
double readRadixInteger(QStringView digits, int radix)
{
    double value = 0;
    for (const QChar c : digits) {
        int digit = c.isDigit() ? c.digitValue() : -1;
        const char16_t lower = c.toLower().unicode();
        if (lower >= u'a' && lower <= u'f')
            digit = lower - u'a' + 10;
        if (digit < 0 || digit >= radix)
            break;
        value = value * radix + digit;
    }
    return value;
}

} // namespace

std::optional<double> TextToNumber(const QString& text)
{
    const QString trimmed = text.trimmed();
    const QStringView s(trimmed);
    DecimalNumber number;
    qsizetype i = 0;
    auto at = [s](qsizetype k) { return k < s.size() ? s.at(k).unicode() : u'\0'; };
    if (at(i) == u'+' || at(i) == u'-') {
        if (at(i) == u'-')
            number.setNegative();
        ++i;
    }
    for (; isAsciiDigit(at(i)); ++i)
        number.addDigit(at(i));
    if (at(i) == u'.' || at(i) == u',') {
        number.addPoint();
        for (++i; isAsciiDigit(at(i)); ++i)
            number.addDigit(at(i));
    }
    if (!number.hasDigits())
        return std::nullopt;
    if (at(i) == u'e' || at(i) == u'E') {
        ++i;
        if (!readExponent(s, i, number))
            return std::nullopt;
    }
    if (i != s.size())
        return std::nullopt;
    const double value = number.value();
    if (!std::isfinite(value))
        return std::nullopt;
    return value;
}

QString WithoutBlanks(const QString& text)
{
    QString s;
    s.reserve(text.size());
    for (const QChar c : text) {
        if (c != QLatin1Char(' ') && c != QLatin1Char('\t') && c != QLatin1Char('\n'))
            s.append(c);
    }
    return s;
}

double ReadNumber(const QString& text)
{
    const QString s = WithoutBlanks(text);

    if (s.size() >= 2 && s.at(0) == QLatin1Char('&')) {
        const QChar kind = s.at(1).toUpper();
        if (kind == QLatin1Char('H'))
            return readRadixInteger(QStringView(s).mid(2), 16);
        if (kind == QLatin1Char('O'))
            return readRadixInteger(QStringView(s).mid(2), 8);
    }

    DecimalNumber number;
    qsizetype i = 0;
    auto at = [&s](qsizetype k) { return k < s.size() ? s.at(k).unicode() : u'\0'; };
    if (at(i) == u'+' || at(i) == u'-') {
        if (at(i) == u'-')
            number.setNegative();
        ++i;
    }
    bool pointSeen = false;
    for (;; ++i) {
        const char16_t c = at(i);
        // The program shows sums with a decimal comma, so a comma before a digit is one too.
        const bool point = c == u'.' || (c == u',' && isAsciiDigit(at(i + 1)));
        if (isAsciiDigit(c)) {
            number.addDigit(c);
        } else if (point && !pointSeen) {
            number.addPoint();
            pointSeen = true;
        } else {
            break;
        }
    }
    if (!number.hasDigits())
        return 0;
    const char16_t e = at(i);
    if (e == u'E' || e == u'e' || e == u'D' || e == u'd') {
        ++i;
        readExponent(s, i, number);
    }
    return number.value();
}

} // namespace kvora
