// The two number readers on any text: the balance reader (TextToNumber) takes back every number
// the writer writes, and on a text of plain number characters both readers read the same.

#include "FuzzSupport.h"
#include "core/Numbers.h"

#include <QLocale>
#include <QRegularExpression>
#include <cmath>

using namespace kvora;
using namespace kvora::fuzz;

namespace {

bool closeEnough(double a, double b)
{
    // The writer keeps 15 significant digits.
    return a == b || std::fabs(a - b) <= 1e-14 * std::max(std::fabs(a), std::fabs(b));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(Bytes(data, size));
    const double typed = ReadNumber(text);
    const std::optional<double> balance = TextToNumber(text);
    if (!balance)
        return 0;
    Check(std::isfinite(*balance), "a balance read is finite");
    for (const QLocale& locale : {QLocale(), QLocale::c()}) {
        const std::optional<double> back = TextToNumber(NumberToText(*balance, locale));
        Check(back && closeEnough(*back, *balance), "a balance written reads back");
    }
    static const QRegularExpression plainNumber(QStringLiteral("^[0-9+\\-.eE]*$"));
    if (plainNumber.match(text).hasMatch())
        Check(typed == *balance, "both readers read a plain number alike");
    return 0;
}
