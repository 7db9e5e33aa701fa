// The start every fuzz target shares: the locale the program's users have, a decimal comma in
// every number it writes.

#include <QLocale>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    return 0;
}
