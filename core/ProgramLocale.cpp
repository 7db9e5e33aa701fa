/*
 * Picks the program's locale, Russian when the system reports only C, and installs it as QLocale's
 * default.
 */
#include "core/ProgramLocale.h"

namespace kvora {

QLocale ProgramLocale(const QLocale& system)
{
    if (system.language() == QLocale::C)
        return QLocale(QLocale::Russian, QLocale::Russia);
    return system;
}

void UseProgramLocale()
{
    QLocale::setDefault(ProgramLocale(QLocale::system()));
}

} // namespace kvora
