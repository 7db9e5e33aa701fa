#pragma once

#include <QString>

namespace kvora {

struct AppState;

// True when path names an existing file; a folder does not count.
bool FileExists(const QString& path);
// True when anything, a folder or a file, exists at path.
bool FolderExists(const QString& path);
// The file name of a path, for window captions.
QString FileNamePart(const QString& path);
// Creates the data folder "Kvora Files" in AppDir when it is missing; goes on silently when it
// cannot be made.
void EnsureDataFolder(const AppState& state);
// The folder the program keeps its settings, data folder and work file in, ending with a
// separator: the program's own folder when it is writable, otherwise the user's application
// data folder (created when missing).
QString ChooseAppDir(const QString& programFolder);

} // namespace kvora
