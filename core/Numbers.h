#pragma once

#include <QLocale>
#include <QString>
#include <optional>

namespace kvora {

// A double as the program shows and stores it: at most 15 significant digits, trailing zeros
// dropped, the locale's decimal separator, no digit grouping; exponent form ("1E+20") from
// 1E+15 up and below 1E-04.
QString NumberToText(double value, const QLocale& locale = QLocale());

// Reads back what NumberToText writes, under any locale. Either "," or "." is taken as the
// decimal separator, so a file written under one locale reads under another; blanks around the
// number are allowed. Nothing for an empty text, a text that is not wholly a number, or one
// beyond a double's range. Takes time linear in the text's length.
std::optional<double> TextToNumber(const QString& text);

// text without the blanks, TABs and line feeds a typed number may hold anywhere ("60 000").
QString WithoutBlanks(const QString& text);

// The leading number of a typed text: blanks, TABs and line feeds are ignored wherever they
// stand, "&H"/"&O" start a hexadecimal or octal integer, otherwise a sign, digits with one "."
// as the decimal point (or a "," that a digit follows, with no "." before it) and an "E" or "D"
// exponent are read up to the first character that does not fit. 0 when the text does not
// begin with a number; an infinity when the number is beyond a double's range. Independent of
// the locale.
double ReadNumber(const QString& text);

} // namespace kvora
