#pragma once

#include <QLocale>

namespace kvora {

// The locale the program shows numbers and dates in: the user's own, or Russian, the language
// of the interface, when the system names none (C, POSIX or no locale set at all).
QLocale ProgramLocale(const QLocale& system);
// Makes ProgramLocale of the system's locale the default of every QLocale made from now on.
void UseProgramLocale();

} // namespace kvora
