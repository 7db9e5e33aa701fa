#include "storage/Files.h"

#include "core/AppState.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QStandardPaths>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kvora {

namespace {

QString withSeparator(QString folder)
{
    if (!folder.endsWith(QLatin1Char('/')))
        folder.append(QLatin1Char('/'));
    return folder;
}

QString notRegularReason()
{
    return QStringLiteral("Это не обычный файл.");
}

// QSaveFile's temporary name for name: name, "." and six ASCII letters.
bool isSaveTemporaryName(QStringView entry, QStringView name)
{
    constexpr qsizetype Placeholder = 6;
    if (entry.size() != name.size() + 1 + Placeholder || !entry.startsWith(name) ||
        entry.at(name.size()) != u'.')
        return false;
    const QStringView tail = entry.last(Placeholder);
    return std::all_of(tail.begin(), tail.end(), [](QChar c) {
        return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
    });
}

// The file a save of path replaces: QSaveFile writes beside the file a link points to.
QFileInfo savedFile(const QString& path)
{
    QFileInfo info(path);
    for (int depth = 0; depth < 128 && info.isSymLink(); ++depth)
        info.setFile(info.symLinkTarget());
    return info;
}

// A name beside path as QSaveFile gives its temporaries, so that one left by a killed write is
// cleared like a killed save's.
QByteArray temporaryName(const QString& path)
{
    static constexpr char Letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    QString name = path + QLatin1Char('.');
    for (int i = 0; i < 6; ++i)
        name.append(QLatin1Char(Letters[QRandomGenerator::global()->bounded(52)]));
    return QFile::encodeName(name);
}

bool writeAllToHandle(int handle, QByteArrayView bytes)
{
    const char* data = bytes.data();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(handle, data, size_t(left));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            if (written == 0)
                errno = ENOSPC;
            return false;
        }
        data += written;
        left -= written;
    }
    return true;
}

} // namespace

bool HasDataExtension(const QString& name)
{
    return name.endsWith(DataExtension, Qt::CaseInsensitive);
}

bool FileExists(const QString& path)
{
    const QFileInfo info(path);
    return !path.isEmpty() && info.exists() && !info.isDir();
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

bool OpenRegularFile(QFile& file, QString& error)
{
    const QByteArray name = QFile::encodeName(file.fileName());
    struct stat info
    {};
    if (::stat(name.constData(), &info) != 0) {
        error = qt_error_string(errno);
        return false;
    }
    if (!S_ISREG(info.st_mode)) {
        error = notRegularReason();
        return false;
    }
    // Without blocking, and looked at once more, in case something else took the name meanwhile.
    const int handle = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (handle < 0) {
        error = qt_error_string(errno);
        return false;
    }
    if (::fstat(handle, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(handle);
        error = notRegularReason();
        return false;
    }
    if (!file.open(handle, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(handle);
        error = file.errorString();
        return false;
    }
    return true;
}

std::optional<QByteArray> ReadWholeFile(const QString& path, QString& error)
{
    QFile file(path);
    if (!OpenRegularFile(file, error))
        return std::nullopt;
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        error = file.errorString();
        return std::nullopt;
    }
    return bytes;
}

std::optional<QByteArray> ReadFileStart(const QString& path, qsizetype size)
{
    QFile file(path);
    QString ignored;
    if (!OpenRegularFile(file, ignored))
        return std::nullopt;
    return file.read(size);
}

bool OpenSaveFile(QSaveFile& file, bool ownerOnly, QString& error)
{
    RemoveStaleSaveTemporaries(file.fileName());
    // QSaveFile gives its temporary the rights of the file it replaces before handing it over.
    if (!file.open(QIODevice::WriteOnly)) {
        error = file.errorString();
        return false;
    }
    if (ownerOnly && !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        error = file.errorString();
        file.cancelWriting();
        return false;
    }
    return true;
}

void RemoveStaleSaveTemporaries(const QString& path)
{
    const QFileInfo target = savedFile(path);
    const QString name = target.fileName();
    if (name.isEmpty())
        return;
    const QDir folder = target.absoluteDir();
    const QStringList entries =
        folder.entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        if (!isSaveTemporaryName(entry, name))
            continue;
        const QString stale = folder.filePath(entry);
        struct stat info
        {};
        if (::lstat(QFile::encodeName(stale).constData(), &info) == 0 && S_ISREG(info.st_mode) &&
            info.st_uid == ::geteuid())
            QFile::remove(stale);
    }
}

namespace {

bool WriteSaveFile(const QString& path, const std::function<bool(QIODevice&)>& write,
                   bool ownerOnly, QString& error)
{
    QSaveFile file(path);
    if (!OpenSaveFile(file, ownerOnly, error))
        return false;
    if (!write(file) || !file.commit()) {
        error = file.errorString();
        file.cancelWriting();
        return false;
    }
    return true;
}

std::function<bool(QIODevice&)> Writer(QByteArrayView bytes)
{
    return [bytes](QIODevice& out) { return WriteAll(out, bytes); };
}

} // namespace

bool WriteFileSafely(const QString& path, QByteArrayView bytes, QString& error)
{
    return WriteSaveFile(path, Writer(bytes), false, error);
}

bool WriteFileSafely(const QString& path, const std::function<bool(QIODevice&)>& write,
                     QString& error)
{
    return WriteSaveFile(path, write, false, error);
}

bool WriteOwnerOnlyFileSafely(const QString& path, QByteArrayView bytes, QString& error)
{
    return WriteSaveFile(path, Writer(bytes), true, error);
}

bool WriteOwnerOnlyFileSafely(const QString& path, const std::function<bool(QIODevice&)>& write,
                              QString& error)
{
    return WriteSaveFile(path, write, true, error);
}

bool WriteAll(QIODevice& out, QByteArrayView bytes)
{
    const char* data = bytes.data();
    qint64 size = bytes.size();
    while (size > 0) {
        const qint64 written = out.write(data, size);
        if (written <= 0)
            return false;
        data += written;
        size -= written;
    }
    return true;
}

bool WriteFileWithoutSync(const QString& path, QByteArrayView bytes, QString& error)
{
    const QString target = savedFile(path).absoluteFilePath();
    const QByteArray targetName = QFile::encodeName(target);
    struct stat existing
    {};
    const bool exists = ::stat(targetName.constData(), &existing) == 0;
    // As QSaveFile refuses them: a folder, and a file the user may not write.
    if (exists && (S_ISDIR(existing.st_mode) || ::access(targetName.constData(), W_OK) != 0)) {
        error = qt_error_string(S_ISDIR(existing.st_mode) ? EISDIR : EACCES);
        return false;
    }
    RemoveStaleSaveTemporaries(path);
    QByteArray temporary;
    int handle = -1;
    for (int attempt = 0; handle < 0 && attempt < 100; ++attempt) {
        temporary = temporaryName(target);
        handle = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (handle < 0 && errno != EEXIST)
            break;
    }
    if (handle < 0) {
        error = qt_error_string(errno);
        return false;
    }
    bool written = (!exists || ::fchmod(handle, existing.st_mode & 07777) == 0) &&
                   writeAllToHandle(handle, bytes);
    int reason = errno;
    if (::close(handle) != 0 && written) {
        written = false;
        reason = errno;
    }
    if (written && ::rename(temporary.constData(), targetName.constData()) != 0) {
        written = false;
        reason = errno;
    }
    if (!written) {
        ::unlink(temporary.constData());
        error = qt_error_string(reason);
    }
    return written;
}

void RemoveLeftoverWorkFile(const AppState& state)
{
    QString ignored;
    RemoveFileIfExists(state.workFilePath(), ignored);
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
