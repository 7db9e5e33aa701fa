#pragma once

#include "storage/Files.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

namespace kvora {

struct AppState;

// The copies a save keeps of a data file as it stood on disk before, in AppDir +
// "Резервные копии/", each named after the file, the moment it was made, its place in the order
// the file's copies were made, and the key of the file's full path:
// "budget 2026-12-12 21-05-33 #7 0123456789ab.kv6". The key keeps apart the copies of budgets
// of one name in different folders; the place orders them whatever the clock said. The newest
// BackupsKept of each file stay.
inline constexpr int BackupsKept = 10;

// One copy of a data file.
struct BackupCopy
{
    QString path;
    QDateTime made;
    // 1 for the file's first copy, then one more for each later one.
    qint64 place = 1;
};

QString BackupFolderPath(const AppState& state);

// With backups on (BackupEnabled), copies the data file CurrentFile, byte for byte, into the
// backup folder (KeepBackupCopy) before a save replaces it. Nothing is copied when backups are
// off or when there is no file yet. False with the reason in error when the copy could not be
// made; the save goes on all the same.
bool BackUpBeforeSave(const AppState& state, const QDateTime& now, QString& error,
                      DiskAccess& disk = SystemDisk());
// Keeps bytes, what the data file at dataFile held, as its newest copy made at now, in the backup
// folder (made when missing), and removes the file's copies beyond the newest BackupsKept in the
// order they were made, never the one just made. A protected file's copy stays enciphered; every
// copy is readable by its owner only, and is whole or not there at all, whenever the write is cut
// short. Bytes that hold nothing but line breaks, as a new budget does until its first save, are
// not kept. The copy's path, "" when nothing was kept, or nothing with the reason in error.
std::optional<QString> KeepBackupCopy(const AppState& state, const QString& dataFile,
                                      QByteArrayView bytes, const QDateTime& now, QString& error,
                                      DiskAccess& disk = SystemDisk());
// Whether name is that of a copy of the data file at dataFile, whatever moment and place it has.
bool IsCopyOf(const QString& name, const QString& dataFile);

// The copies of the data file at dataFile, the last made first. Copies of another file of the same
// name, and those of older versions, which do not say whose they are, are not among them.
QList<BackupCopy> BackupsOf(const AppState& state, const QString& dataFile);

// What a copy's list shows of it besides its moment and number: its size, and the owner's name
// and the balance it holds, as the program shows them. A protected copy shows them only when
// password opens it (its key derived, for a sealed one); a copy that cannot be read shows none.
struct BackupSummary
{
    bool protectedFile = false;
    std::optional<QString> balance;
    QString owner;
    qint64 size = 0;
};
BackupSummary SummaryOf(const BackupCopy& copy, const QString& password = QString());
// The text the protected data file at path deciphers to with password, in either format, when it
// is the text of a budget protected with that password; nothing otherwise, a damaged file
// included. Says nothing, so that another password can be asked for first. The caller wipes the
// text once it is used (WipeBytes).
std::optional<QByteArray> OpenWithPassword(const QString& path, const QString& password);
// Whether the file at path is a protected data file: any file that is not plain text beginning
// with the type line.
bool IsProtectedDataFile(const QString& path);

} // namespace kvora
