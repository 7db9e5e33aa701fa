// Stand-ins that let the windows link until the storage routines land; each file's real
// implementation replaces its part of this file.
#include "DataFile.h"
#include "Files.h"
#include "Saving.h"
#include "Settings.h"

#include <QDir>
#include <QFileInfo>

namespace kvora {

// True only for a regular file: a folder or a missing path gives false.
bool FileExists(const QString& path)
{
    return QFileInfo(path).isFile();
}
bool FolderExists(const QString& path)
{
    // True for any existing path, a file included.
    return QFileInfo::exists(path);
}
QString FileNamePart(const QString& path)
{
    return QFileInfo(path).fileName();
}
void EnsureDataFolder(const AppState&) {}
QString ChooseAppDir(const QString& programFolder)
{
    // The trailing slash lets callers append file names directly, as AppDir + "kvorase.ini".
    return programFolder + QLatin1Char('/');
}
// Always false: no data file is loaded or created here, and the save routines below do nothing.
bool LoadDataFile(AppContext&, const QString&, const QString&)
{
    return false;
}
bool CreateDataFile(AppContext&, const QString&)
{
    return false;
}
void SaveDataFile(AppContext&) {}
void SaveCurrentFile(AppContext&, QObject*) {}
void AskSaveChanges(AppContext&, QObject*) {}
void SaveDataFileAs(AppContext&, QObject*) {}
void ReadSettings(AppState&) {}
void WriteSettings(const AppState&, Dialogs&) {}
// Always "" and false, without touching the file or dialogs.
QString ReadIniValue(const QString&, const QString&, const QString&)
{
    return {};
}
bool WriteTextFile(const QString&, const QString&, Dialogs&)
{
    return false;
}
bool EncryptFile(Dialogs&, const QString&, const QString&, const QString&)
{
    return false;
}
bool DecryptFile(Dialogs&, const QString&, const QString&, const QString&)
{
    return false;
}

} // namespace kvora
