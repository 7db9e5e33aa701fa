#include "Numbers.h"

#include <QRegularExpression>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace kvora {

QString NumberToText(double value, const QLocale& locale)
{
    if (value == 0)
        return QStringLiteral("0"); // also for -0
    QString text = QString::number(value, 'g', 15);
    text.replace(QLatin1Char('.'), locale.decimalPoint());
    text.replace(QLatin1Char('e'), QLatin1Char('E'));
    return text;
}

std::optional<double> TextToNumber(const QString& text)
{
    static const QRegularExpression number(
        QStringLiteral(R"(^[+-]?(\d+[.,]?\d*|[.,]\d+)([eE][+-]?\d+)?$)"));
    QString trimmed = text.trimmed();
    if (!number.match(trimmed).hasMatch())
        return std::nullopt;
    trimmed.replace(QLatin1Char(','), QLatin1Char('.'));
    const QByteArray ascii = trimmed.toLatin1();
    const double value = std::strtod(ascii.constData(), nullptr);
    if (!std::isfinite(value))
        return std::nullopt;
    return value;
}

namespace {

// Digits of the radix from the start of the text; the first other character ends the number.
double readRadixInteger(const QString& digits, int radix)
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

double ReadNumber(const QString& text)
{
    QString s;
    s.reserve(text.size());
    for (const QChar c : text) {
        if (c != QLatin1Char(' ') && c != QLatin1Char('\t') && c != QLatin1Char('\n'))
            s.append(c);
    }

    if (s.size() >= 2 && s.at(0) == QLatin1Char('&')) {
        const QChar kind = s.at(1).toUpper();
        if (kind == QLatin1Char('H'))
            return readRadixInteger(s.mid(2), 16);
        if (kind == QLatin1Char('O'))
            return readRadixInteger(s.mid(2), 8);
    }

    QByteArray number;
    qsizetype i = 0;
    auto at = [&s](qsizetype k) { return k < s.size() ? s.at(k).unicode() : u'\0'; };
    if (at(i) == u'+' || at(i) == u'-')
        number.append(char(at(i++)));
    bool anyDigit = false;
    bool seenPoint = false;
    for (;; ++i) {
        const char16_t c = at(i);
        if (c >= u'0' && c <= u'9') {
            number.append(char(c));
            anyDigit = true;
        } else if (c == u'.' && !seenPoint) {
            number.append('.');
            seenPoint = true;
        } else {
            break;
        }
    }
    if (!anyDigit)
        return 0;
    const char16_t e = at(i);
    if (e == u'E' || e == u'e' || e == u'D' || e == u'd') {
        qsizetype j = i + 1;
        QByteArray exponent("e");
        if (at(j) == u'+' || at(j) == u'-')
            exponent.append(char(at(j++)));
        bool expDigit = false;
        while (at(j) >= u'0' && at(j) <= u'9') {
            exponent.append(char(at(j++)));
            expDigit = true;
        }
        if (expDigit)
            number.append(exponent);
    }
    return std::strtod(number.constData(), nullptr);
}

} // namespace kvora
