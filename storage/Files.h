#pragma once

#include <QByteArrayView>
#include <QString>

namespace kvora {

struct AppState;

// True when path names an existing file; a folder does not count.
bool FileExists(const QString& path);
// True when anything, a folder or a file, exists at path.
bool FolderExists(const QString& path);
// The file name of a path, for window captions: the text after the last "/" or "\", the whole
// text when it holds neither.
QString FileNamePart(const QString& path);
// Creates the data folder "Kvora Files" in AppDir when it is missing; goes on silently when it
// cannot be made.
void EnsureDataFolder(const AppState& state);
// The folder the program keeps its settings, data folder and work file in, ending with a
// separator: the program's own folder for a portable copy, that is when the folder is writable
// and already holds the settings file; otherwise the user's application data folder (created
// when missing).
QString ChooseAppDir(const QString& programFolder);

// Writes bytes as the whole content of path through a temporary file in the same folder that
// replaces path only once it is complete, so a failure leaves the old file byte for byte as it
// was. False with the system's reason in error.
bool WriteFileSafely(const QString& path, QByteArrayView bytes, QString& error);
// Writes bytes to a new file at path that only its owner may read and write; whatever was at
// path is removed first, so neither an old file's rights nor a link planted there carry over.
// On failure the partly written file is removed again. False with the system's reason in error.
bool WriteOwnerOnlyFile(const QString& path, QByteArrayView bytes, QString& error);
// Removes the file at path when there is one. False with the system's reason in error when it
// is still there.
bool RemoveFileIfExists(const QString& path, QString& error);

} // namespace kvora
