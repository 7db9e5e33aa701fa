#include "Files.h"

#include "AppState.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <algorithm>

namespace kvora {

namespace {

QString withSeparator(QString folder)
{
    if (!folder.endsWith(QLatin1Char('/')))
        folder.append(QLatin1Char('/'));
    return folder;
}

} // namespace

bool FileExists(const QString& path)
{
    return !path.isEmpty() && QFileInfo(path).isFile();
}

bool FolderExists(const QString& path)
{
    return !path.isEmpty() && QFileInfo::exists(path);
}

QString FileNamePart(const QString& path)
{
    const qsizetype separator =
        std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return path.mid(separator + 1);
}

void EnsureDataFolder(const AppState& state)
{
    // Start-up goes on without the folder; the open screen then offers AppDir instead.
    if (!FolderExists(state.dataFolderPath()))
        QDir().mkdir(state.dataFolderPath());
}

QString ChooseAppDir(const QString& programFolder)
{
    const QFileInfo program(programFolder);
    if (program.isDir() && program.isWritable() &&
        FileExists(QDir(programFolder).filePath(SettingsFileName)))
        return withSeparator(programFolder);
    // Installed or built: budgets must outlive an uninstall or a clean build tree, so they live
    // in the user's own folder.
    const QString userFolder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir().mkpath(userFolder);
    return withSeparator(userFolder);
}

bool WriteFileSafely(const QString& path, QByteArrayView bytes, QString& error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        error = file.errorString();
        return false;
    }
    if (file.write(bytes.data(), bytes.size()) != bytes.size() || !file.commit()) {
        error = file.errorString();
        file.cancelWriting();
        return false;
    }
    return true;
}

bool WriteOwnerOnlyFile(const QString& path, QByteArrayView bytes, QString& error)
{
    if (!RemoveFileIfExists(path, error))
        return false;
    QFile file(path);
    // Created with its rights in one step, before any byte is in it; NewOnly refuses to follow
    // a link that appeared at path meanwhile.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly,
                   QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        error = file.errorString();
        return false;
    }
    const bool written = file.write(bytes.data(), bytes.size()) == bytes.size() && file.flush();
    if (!written) {
        error = file.errorString();
        file.close();
        file.remove();
        return false;
    }
    file.close();
    return true;
}

bool RemoveFileIfExists(const QString& path, QString& error)
{
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink())
        return true;
    QFile file(path);
    if (file.remove())
        return true;
    error = file.errorString();
    return false;
}

} // namespace kvora
