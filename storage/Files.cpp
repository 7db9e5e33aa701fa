#include "storage/Files.h"

#include "core/AppState.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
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

// A save's temporary, when it needs a name, is named a dot, the file's name, this mark and six
// letters or digits: a pattern no user writes, so only the program's own leftovers are removed.
const QString TemporaryMark = QStringLiteral(".kvora-");
constexpr qsizetype TemporaryLetters = 6;

// The name of the file whose temporary entry is, or nothing when entry is not named as one.
std::optional<QStringView> temporaryOf(QStringView entry)
{
    const qsizetype suffix = TemporaryMark.size() + TemporaryLetters;
    if (entry.size() <= 1 + suffix || !entry.startsWith(u'.') ||
        entry.sliced(entry.size() - suffix, TemporaryMark.size()) != TemporaryMark)
        return std::nullopt;
    const QStringView tail = entry.last(TemporaryLetters);
    if (!std::all_of(tail.begin(), tail.end(), [](QChar c) {
            return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
        }))
        return std::nullopt;
    return entry.sliced(1, entry.size() - 1 - suffix);
}

// The file a save of path replaces: the file a link points to, unless the link itself is.
QFileInfo savedFile(const QString& path, bool replaceLink = false)
{
    QFileInfo info(path);
    for (int depth = 0; depth < 128 && !replaceLink && info.isSymLink(); ++depth)
        info.setFile(info.symLinkTarget());
    return info;
}

// A fresh name of that pattern beside target.
QByteArray temporaryName(const QFileInfo& target)
{
    static constexpr char Letters[] =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString name = QLatin1Char('.') + target.fileName() + TemporaryMark;
    for (int i = 0; i < TemporaryLetters; ++i)
        name.append(QLatin1Char(Letters[QRandomGenerator::global()->bounded(62)]));
    return QFile::encodeName(target.absoluteDir().filePath(name));
}

// Syncs the names the folder at path holds to the disk. A file system that keeps no folder on a
// disk cannot sync one, and need not.
bool SyncFolderNames(const QString& path, DiskAccess& disk, QString& error)
{
    const int handle =
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (handle < 0) {
        error = qt_error_string(errno);
        return false;
    }
    const bool synced = disk.sync(handle, path);
    const int reason = errno;
    ::close(handle);
    if (synced || reason == EINVAL)
        return true;
    error = qt_error_string(reason);
    return false;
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

void EnsureDataFolder(const AppState& state, DiskAccess& disk)
{
    // Start-up goes on without the folder; the open screen then offers AppDir instead.
    if (!FolderExists(state.dataFolderPath()))
        MakeFolders(state.dataFolderPath(), disk);
}

bool MakeFolders(const QString& path, DiskAccess& disk)
{
    // The folders of path that are missing, outermost first.
    QStringList missing;
    for (QFileInfo folder(QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
         !folder.exists() && !folder.isRoot(); folder.setFile(folder.absolutePath()))
        missing.prepend(folder.absoluteFilePath());
    if (!QDir().mkpath(path))
        return false;
    QString ignored;
    return std::all_of(missing.begin(), missing.end(), [&](const QString& made) {
        return SyncFolderNames(QFileInfo(made).absolutePath(), disk, ignored);
    });
}

bool MakeOwnerOnlyFolder(const QString& path, DiskAccess& disk)
{
    if (!MakeFolders(path, disk))
        return false;
    // Also when an older version made it open to all.
    ::chmod(QFile::encodeName(path).constData(), 0700);
    return true;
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
    MakeFolders(userFolder);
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

ReadObstacle ObstacleToReading(const QString& path, QString& reason)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat info
    {};
    if (path.isEmpty() || ::stat(name.constData(), &info) != 0) {
        const int error = path.isEmpty() ? ENOENT : errno;
        if (error == ENOENT || error == ENOTDIR)
            return ReadObstacle::Missing;
        reason = qt_error_string(error);
        return ReadObstacle::NotReadable;
    }
    if (!S_ISREG(info.st_mode)) {
        reason = S_ISDIR(info.st_mode) ? QStringLiteral("Это папка, а не файл.")
                 : S_ISFIFO(info.st_mode) ? QStringLiteral("Это именованный канал, а не файл.")
                 : S_ISSOCK(info.st_mode) ? QStringLiteral("Это сокет, а не файл.")
                                          : QStringLiteral("Это устройство, а не файл.");
        return ReadObstacle::NotRegular;
    }
    const int handle = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (handle < 0) {
        reason = qt_error_string(errno);
        return ReadObstacle::NotReadable;
    }
    ::close(handle);
    return ReadObstacle::None;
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

void RemoveStaleTemporariesIn(const QString& folder,
                              const std::function<bool(const QString& name)>& ofFile)
{
    const QDir dir(folder);
    const QStringList entries =
        dir.entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        const std::optional<QStringView> name = temporaryOf(entry);
        if (!name || !ofFile(name->toString()))
            continue;
        const QString stale = dir.filePath(entry);
        struct stat info
        {};
        if (::lstat(QFile::encodeName(stale).constData(), &info) == 0 && S_ISREG(info.st_mode) &&
            info.st_uid == ::geteuid())
            QFile::remove(stale);
    }
}

bool DiskAccess::sync(int handle, const QString&)
{
    return ::fsync(handle) == 0;
}

bool DiskAccess::link(int handle, const QString& path)
{
    // linkat names an unnamed file only through /proc.
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(handle);
    return ::linkat(AT_FDCWD, self.constData(), AT_FDCWD, QFile::encodeName(path).constData(),
                    AT_SYMLINK_FOLLOW) == 0;
}

bool DiskAccess::rename(const QString& from, const QString& to)
{
    return ::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

bool DiskAccess::remove(const QString& path)
{
    return ::unlink(QFile::encodeName(path).constData()) == 0;
}

bool DiskAccess::unnamedTemporaries() const
{
    return true;
}

DiskAccess& SystemDisk()
{
    static DiskAccess disk;
    return disk;
}

namespace {

// A new version of a file, written beside it and put in its place only once whole. Where the
// file system allows, it has no name until then (O_TMPFILE), so a save killed while writing
// leaves nothing behind; elsewhere, and for the moment between its link and its rename, it has
// a name that RemoveStaleTemporariesIn alone removes.
class SaveTemporary
{
public:
    SaveTemporary(QFileInfo target, DiskAccess& disk) : m_target(std::move(target)), m_disk(disk) {}
    ~SaveTemporary()
    {
        if (m_handle >= 0)
            ::close(m_handle);
        if (!m_name.isEmpty())
            m_disk.remove(QFile::decodeName(m_name));
    }
    SaveTemporary(const SaveTemporary&) = delete;
    SaveTemporary& operator=(const SaveTemporary&) = delete;

    int handle() const { return m_handle; }

    // Makes the temporary with the given rights before a byte is in it; a negative rights
    // leaves a new file's rights to the umask.
    bool open(int rights, QString& error)
    {
        const mode_t mode = rights < 0 ? 0666 : mode_t(rights);
        const QByteArray folder = QFile::encodeName(m_target.absolutePath());
        // An unnamed file is named only through /proc.
        if (m_disk.unnamedTemporaries() && ::access("/proc/self/fd", X_OK) == 0)
            m_handle = ::open(folder.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
        for (int attempt = 0; m_handle < 0 && attempt < 100; ++attempt) {
            m_name = temporaryName(m_target);
            m_handle = ::open(m_name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
            if (m_handle < 0) {
                const int reason = errno;
                m_name.clear();
                if (reason != EEXIST) {
                    error = qt_error_string(reason);
                    return false;
                }
            }
        }
        if (m_handle < 0) {
            error = qt_error_string(EEXIST);
            return false;
        }
        // Set again, as the umask may have taken rights away.
        if (rights >= 0 && ::fchmod(m_handle, mode) != 0) {
            error = qt_error_string(errno);
            return false;
        }
        return true;
    }

    // Puts the complete temporary in the place of the target: the bytes reach the disk before
    // the rename, and the folder after it, so a power cut can bring back neither a half-written
    // file nor the old version once this returns true. beforeReplace, when given, runs last
    // before the target is touched, and may stop it.
    bool place(const std::function<bool()>& beforeReplace, QString& error)
    {
        const QString path = m_target.absoluteFilePath();
        if (!m_disk.sync(m_handle, path))
            return fail(error);
        if (beforeReplace && !beforeReplace()) {
            error.clear();
            return false;
        }
        if (m_name.isEmpty() && !link())
            return fail(error);
        if (!m_disk.rename(QFile::decodeName(m_name), path))
            return fail(error);
        m_name.clear();
        return syncFolder(error);
    }

    // Gives the complete temporary the target's name, which no file has: without a name of its
    // own before, a write cut short at any moment leaves either nothing or the whole new file.
    bool create(QString& error)
    {
        const QString path = m_target.absoluteFilePath();
        if (!m_disk.sync(m_handle, path))
            return fail(error);
        if (m_name.isEmpty()) {
            if (!m_disk.link(m_handle, path))
                return fail(error);
        } else if (!m_disk.rename(QFile::decodeName(m_name), path)) {
            return fail(error);
        }
        m_name.clear();
        return syncFolder(error);
    }

private:
    bool fail(QString& error) const
    {
        error = qt_error_string(errno);
        return false;
    }

    // Gives the unnamed temporary a name beside the target; rename needs one to replace it.
    bool link()
    {
        for (int attempt = 0; attempt < 100; ++attempt) {
            const QByteArray name = temporaryName(m_target);
            if (m_disk.link(m_handle, QFile::decodeName(name))) {
                m_name = name;
                return true;
            }
            if (errno != EEXIST)
                return false;
        }
        return false;
    }

    bool syncFolder(QString& error)
    {
        return SyncFolderNames(m_target.absolutePath(), m_disk, error);
    }

    QFileInfo m_target;
    DiskAccess& m_disk;
    int m_handle = -1;
    QByteArray m_name; // empty while the temporary has no name, and once it is the target
};

// Writes the temporary through write and closes it; false with the reason in error.
bool fillTemporary(SaveTemporary& temporary, const std::function<bool(QIODevice&)>& write,
                   QString& error)
{
    QFile out;
    if (!out.open(temporary.handle(), QIODevice::WriteOnly, QFileDevice::DontCloseHandle)) {
        error = out.errorString();
        return false;
    }
    if (!write(out) || !out.flush()) {
        error = out.errorString();
        return false;
    }
    out.close();
    return true;
}

bool WriteSaveFile(const QString& path, const std::function<bool(QIODevice&)>& write,
                   bool ownerOnly, const SafeWriting& how, QString& error)
{
    const QFileInfo target = savedFile(path, how.replaceLink);
    const QByteArray targetName = QFile::encodeName(target.absoluteFilePath());
    struct stat existing
    {};
    const bool exists = ::lstat(targetName.constData(), &existing) == 0;
    const bool regular = exists && S_ISREG(existing.st_mode);
    // Neither a folder nor a file the user may not write is replaced.
    if (exists &&
        (S_ISDIR(existing.st_mode) || (regular && ::access(targetName.constData(), W_OK) != 0))) {
        error = qt_error_string(S_ISDIR(existing.st_mode) ? EISDIR : EACCES);
        return false;
    }
    RemoveStaleTemporariesIn(target.absolutePath(),
                             [&target](const QString& of) { return of == target.fileName(); });
    SaveTemporary temporary(target, *how.disk);
    const int rights = ownerOnly ? 0600 : regular ? int(existing.st_mode & 07777) : -1;
    return temporary.open(rights, error) && fillTemporary(temporary, write, error) &&
           temporary.place(how.beforeReplace, error);
}

std::function<bool(QIODevice&)> Writer(QByteArrayView bytes)
{
    return [bytes](QIODevice& out) { return WriteAll(out, bytes); };
}

} // namespace

bool WriteFileSafely(const QString& path, QByteArrayView bytes, QString& error,
                     const SafeWriting& how)
{
    return WriteSaveFile(path, Writer(bytes), false, how, error);
}

bool WriteFileSafely(const QString& path, const std::function<bool(QIODevice&)>& write,
                     QString& error, const SafeWriting& how)
{
    return WriteSaveFile(path, write, false, how, error);
}

bool WriteOwnerOnlyFileSafely(const QString& path, QByteArrayView bytes, QString& error,
                              const SafeWriting& how)
{
    return WriteSaveFile(path, Writer(bytes), true, how, error);
}

bool WriteOwnerOnlyFileSafely(const QString& path, const std::function<bool(QIODevice&)>& write,
                              QString& error, const SafeWriting& how)
{
    return WriteSaveFile(path, write, true, how, error);
}

bool WriteNewOwnerOnlyFile(const QString& path, QByteArrayView bytes, QString& error,
                           DiskAccess& disk)
{
    const QFileInfo target(path);
    if (target.exists() || target.isSymLink()) {
        error = qt_error_string(EEXIST);
        return false;
    }
    SaveTemporary temporary(target, disk);
    return temporary.open(0600, error) && fillTemporary(temporary, Writer(bytes), error) &&
           temporary.create(error);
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
