#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

namespace kvora {

struct AppState;

// The copies a save keeps of a data file as it stood on disk before, in AppDir +
// "Резервные копии/", each named after the file and the moment it was made:
// "budget 2026-12-12 21-05-33.kv6", and "budget 2026-12-12 21-05-33 (2).kv6" for a second copy
// made within the same second. The newest BackupsKept of each file stay.
inline constexpr int BackupsKept = 10;

// One copy of a data file.
struct BackupCopy
{
    QString path;
    QDateTime made;
    // 1 for the first copy of its second, 2 for the next, and so on.
    int number = 1;
};

QString BackupFolderPath(const AppState& state);

// With backups on (BackupEnabled), copies the data file CurrentFile, byte for byte, into the
// backup folder (made when missing) before a save replaces it, and removes the copies of the
// file beyond the newest BackupsKept. A protected file's copy stays enciphered; every copy is
// readable by its owner only. Nothing is copied when backups are off, when there is no file yet,
// or when it holds nothing but line breaks, as a new budget does until its first save. False
// with the reason in error when the copy could not be made; the save goes on all the same.
bool BackUpBeforeSave(const AppState& state, const QDateTime& now, QString& error);

// The copies of the data file at dataFile, newest first.
QList<BackupCopy> BackupsOf(const AppState& state, const QString& dataFile);

// What a copy's list shows of it: the balance a plain copy holds, as the program writes numbers;
// nothing for a protected copy, whose balance cannot be read without its password, or for a
// copy that cannot be read.
struct BackupSummary
{
    bool protectedFile = false;
    std::optional<QString> balance;
};
BackupSummary SummaryOf(const BackupCopy& copy);
// Whether the file at path is a protected data file: any file that is not plain text beginning
// with the type line.
bool IsProtectedDataFile(const QString& path);

} // namespace kvora
