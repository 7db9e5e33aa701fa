#pragma once

#include <QString>

namespace kvora {

struct AppState;
class Dialogs;

// Reads the settings file AppDir + "kvorase.ini" into LastFile and BackupEnabled.
void ReadSettings(AppState& state);
// Writes LastFile and BackupEnabled to the settings file.
void WriteSettings(const AppState& state, Dialogs& dialogs);
// The value of key in section of an ini file, or "".
QString ReadIniValue(const QString& path, const QString& section, const QString& key);
// Writes text as the whole content of the file at path; false after a reported failure.
bool WriteTextFile(const QString& path, const QString& text, Dialogs& dialogs);

} // namespace kvora
