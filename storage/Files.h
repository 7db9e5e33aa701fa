#pragma once

#include <QByteArrayView>
#include <QString>
#include <functional>
#include <optional>

class QFile;
class QIODevice;

namespace kvora {

struct AppState;
class DiskAccess;
DiskAccess& SystemDisk();

// The data files' extension.
inline const QString DataExtension = QStringLiteral(".kv6");
// True when name ends in DataExtension, in any case.
bool HasDataExtension(const QString& name);
// True when something other than a folder exists at path: a regular file, but also a FIFO or a
// device, which the readers then refuse (OpenRegularFile).
bool FileExists(const QString& path);
// True when anything, a folder or a file, exists at path.
bool FolderExists(const QString& path);
// The file name of a path, for window captions: the text after the last "/" or "\", the whole
// text when it holds neither.
QString FileNamePart(const QString& path);
// Creates the data folder "Kvora Files" in AppDir when it is missing (MakeFolders); goes on
// silently when it cannot be made.
void EnsureDataFolder(const AppState& state, DiskAccess& disk = SystemDisk());
// Makes the folder at path, and those above it, when missing, each synced into the folder above
// it, so that a power cut once it is made cannot lose it and what is then saved in it; false when
// it is not there after.
bool MakeFolders(const QString& path, DiskAccess& disk = SystemDisk());
// The same, and leaves it open to its owner alone (a folder of copies of budgets, say).
bool MakeOwnerOnlyFolder(const QString& path, DiskAccess& disk = SystemDisk());
// The folder the program keeps its settings and data folder in, ending with a
// separator: the program's own folder for a portable copy, that is when the folder is writable
// and already holds the settings file; otherwise the user's application data folder (created
// when missing).
QString ChooseAppDir(const QString& programFolder);

// Opens file (its name set) for reading when it names a regular file or a link to one. Anything
// else, a FIFO, a device or a folder, is refused without ever being opened for reading, so it
// can neither block the program nor feed it endless bytes. False with the reason in error.
bool OpenRegularFile(QFile& file, QString& error);
// What keeps the file at path from being opened for reading.
enum class ReadObstacle
{
    None,
    Missing,     // nothing there, or a link to nothing
    NotReadable, // there, but the system refuses it: rights, a loop of links, a bad name
    NotRegular,  // a folder, a FIFO, a device or a socket
};
// The obstacle to reading the file at path, its reason put into reason (the system's words, or
// what the thing is when it is not a regular file). The file is looked at, and opened without
// blocking only when it is a regular one.
ReadObstacle ObstacleToReading(const QString& path, QString& reason);
// The whole of the regular file at path, opened as OpenRegularFile does. Empty with the reason in
// error when it cannot be opened or read to its end.
std::optional<QByteArray> ReadWholeFile(const QString& path, QString& error);
// The first size bytes of the regular file at path (fewer when it is shorter); empty when it
// cannot be opened.
std::optional<QByteArray> ReadFileStart(const QString& path, qsizetype size);

// The steps of a safe write that only the disk sees, so that tests can record them, stop a save
// at any one of them, and take the way of a file system that has no unnamed files.
class DiskAccess
{
public:
    virtual ~DiskAccess() = default;
    // Waits until what was written through handle is on the disk: the bytes of the new version
    // of the file at path, or the names in the folder at path.
    virtual bool sync(int handle, const QString& path);
    // Gives the unnamed file open at handle the name path; fails when path is taken.
    virtual bool link(int handle, const QString& path);
    // Puts the file at from in the place of to, replacing what was there.
    virtual bool rename(const QString& from, const QString& to);
    // Removes the file at path.
    virtual bool remove(const QString& path);
    // Whether a temporary is first made without a name.
    virtual bool unnamedTemporaries() const;
};
// The disk itself.
DiskAccess& SystemDisk();

// How a safe write meets the disk and the file it replaces.
struct SafeWriting
{
    SafeWriting() = default;
    explicit SafeWriting(DiskAccess& on, std::function<bool()> check = {}, bool linkItself = false)
        : disk(&on), beforeReplace(std::move(check)), replaceLink(linkItself)
    {}

    DiskAccess* disk = &SystemDisk();
    // Runs once the new version is complete and on the disk, right before it takes the file's
    // place. False leaves the file as it is; the write then fails with no reason of its own.
    std::function<bool()> beforeReplace;
    // Whether a link at the path is replaced itself; otherwise the file it points to is.
    bool replaceLink = false;
};

// Removes the temporaries that saves killed half-way left in folder, of the files whose names
// ofFile accepts: regular files of this user named as the safe writes name them, ".", the file
// name, ".kvora-" and six ASCII letters or digits. A file of any other name is the user's and
// stays.
void RemoveStaleTemporariesIn(const QString& folder,
                              const std::function<bool(const QString& name)>& ofFile);
// Writes bytes as the whole content of path: through a temporary beside it, without a name
// where the file system allows, that replaces it once complete and on the disk, the folder
// synced after the rename. A failure leaves the old file byte for byte as it was. The
// temporary has, before a byte is in it, the rights of the file it replaces (a new file's as
// the umask allows). The temporaries a killed save of the same file left go first. False with
// the system's reason in error.
bool WriteFileSafely(const QString& path, QByteArrayView bytes, QString& error,
                     const SafeWriting& how = {});
// The same with the content written by write, which returns false when writing fails.
bool WriteFileSafely(const QString& path, const std::function<bool(QIODevice&)>& write,
                     QString& error, const SafeWriting& how = {});
// The same for a file that holds secrets: it is readable by its owner alone, and so is its
// temporary before a byte is in it.
bool WriteOwnerOnlyFileSafely(const QString& path, QByteArrayView bytes, QString& error,
                              const SafeWriting& how = {});
bool WriteOwnerOnlyFileSafely(const QString& path, const std::function<bool(QIODevice&)>& write,
                              QString& error, const SafeWriting& how = {});
// Writes bytes as a new file at path, readable by its owner alone, that no file has yet: where
// the file system allows, the complete unnamed file takes that name at once, so a write cut short
// leaves no other name behind; elsewhere it goes as WriteOwnerOnlyFileSafely does. Fails when
// path is taken.
bool WriteNewOwnerOnlyFile(const QString& path, QByteArrayView bytes, QString& error,
                           DiskAccess& disk = SystemDisk());
// Writes all of bytes to out. Qt reports a short write (a device filling up) as no error;
// writing the rest brings out the system's reason, so a truncated file never passes for whole.
bool WriteAll(QIODevice& out, QByteArrayView bytes);
// Deletes the work file that older copies of the program deciphered protected files into,
// should one have outlived a crash of theirs; silently goes on when it cannot.
void RemoveLeftoverWorkFile(const AppState& state);
// Removes the file at path when there is one. False with the system's reason in error when it
// is still there.
bool RemoveFileIfExists(const QString& path, QString& error);

} // namespace kvora
