#pragma once

#include <QString>

namespace kvora {

struct AppState;
class Budget;
class Dialogs;

// Reads the settings file AppDir + "kvorase.ini" into the budget's LastFile, BackupEnabled and
// SealedBudgets. LastFile is set only when the file names a last file; the open screen then shows
// LastFile in its file box and, when it is not empty, selects its "open an existing file" option. A
// missing or unreadable file is no error: LastFile stays as it was, BackupEnabled becomes false and
// SealedBudgets empty.
void ReadSettings(Budget& budget);
// Writes LastFile, BackupEnabled and SealedBudgets (when there are any) to the settings file; a
// failure is reported and the caller goes on. Another copy of the program may share the file (a
// home folder two machines share): under a lock file the write reads the file again and keeps
// what the other wrote meanwhile, the budgets it recorded as sealed (less those this run forgot
// and with those it added since it last read or wrote the file, SealedBudgets then taking the
// merged list) and the keys and sections this program does not know.
void WriteSettings(Budget& budget, Dialogs& dialogs);
// The value of key in section of an ini file, or "" (also for a missing or unreadable file),
// found by the rules of the data file's lookups.
QString ReadIniValue(const QString& path, const QString& section, const QString& key);
// Writes text and a closing CR LF as the whole content of the file at path, in Windows-1251,
// with the busy pointer shown meanwhile; false after a reported failure, the old file then
// unchanged.
bool WriteTextFile(const QString& path, const QString& text, Dialogs& dialogs);

} // namespace kvora
