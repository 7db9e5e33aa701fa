#include "storage/Backups.h"

#include "core/AppState.h"
#include "core/Numbers.h"
#include "storage/DataFileFormat.h"
#include "storage/Files.h"
#include "storage/OriginalCipher.h"
#include "storage/SealedFile.h"
#include "storage/SectionReader.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>

namespace kvora {

namespace {

const QString StampFormat = QStringLiteral("yyyy-MM-dd HH-mm-ss");

// The name a file's copies start with: the file's name without ".kv6".
QString baseNameOf(const QString& dataFile)
{
    QString name = QFileInfo(dataFile).fileName();
    if (HasDataExtension(name))
        name.chop(DataExtension.size());
    return name;
}

// What the copies of dataFile carry in their names to tell them from the copies of every other
// budget: the start of a hash of its full path, its links resolved.
QString ownerKey(const QString& dataFile)
{
    const QFileInfo info(dataFile);
    const QString path = info.exists() ? info.canonicalFilePath() : info.absoluteFilePath();
    return QString::fromLatin1(
        QCryptographicHash::hash(path.toUtf8(), QCryptographicHash::Sha256).toHex().left(12));
}

QString copyName(const QString& dataFile, const QDateTime& made, qint64 place)
{
    return QStringLiteral("%1 %2 #%3 %4%5")
        .arg(baseNameOf(dataFile), made.toString(StampFormat), QString::number(place),
             ownerKey(dataFile), DataExtension);
}

// The names of the copies of dataFile, the moment and the place captured. The key alone tells
// whose a copy is; the name before it is for the eye.
QRegularExpression copyPattern(const QString& dataFile)
{
    return QRegularExpression(
        QStringLiteral("^.* (\\d{4}-\\d\\d-\\d\\d \\d\\d-\\d\\d-\\d\\d) #(\\d{1,18}) %1%2$")
            .arg(ownerKey(dataFile), QRegularExpression::escape(DataExtension)));
}

bool holdsOnlyLineBreaks(QByteArrayView bytes)
{
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return c == '\r' || c == '\n'; });
}

} // namespace

QString BackupFolderPath(const AppState& state)
{
    return state.AppDir + QStringLiteral("Резервные копии/");
}

bool BackUpBeforeSave(const AppState& state, const QDateTime& now, QString& error, DiskAccess& disk)
{
    if (!state.BackupEnabled || !FileExists(state.CurrentFile))
        return true;
    const std::optional<QByteArray> bytes = ReadWholeFile(state.CurrentFile, error);
    return bytes && KeepBackupCopy(state, state.CurrentFile, *bytes, now, error, disk);
}

std::optional<QString> KeepBackupCopy(const AppState& state, const QString& dataFile,
                                      QByteArrayView bytes, const QDateTime& now, QString& error,
                                      DiskAccess& disk)
{
    if (holdsOnlyLineBreaks(bytes))
        return QString();
    const QString folder = BackupFolderPath(state);
    if (!MakeOwnerOnlyFolder(folder, disk)) {
        error = QStringLiteral("не удалось создать папку ") + folder;
        return std::nullopt;
    }
    // What a copy killed half-way on a file system without unnamed files left.
    RemoveStaleTemporariesIn(folder,
                             [&dataFile](const QString& name) { return IsCopyOf(name, dataFile); });
    // Placed after every copy there is, so a clock set back never makes it the oldest.
    const QList<BackupCopy> earlier = BackupsOf(state, dataFile);
    qint64 place = earlier.isEmpty() ? 1 : earlier.first().place + 1;
    while (QFileInfo::exists(folder + copyName(dataFile, now, place)))
        ++place;
    // For the owner alone, as it may hold a plain budget.
    const QString copy = folder + copyName(dataFile, now, place);
    if (!WriteNewOwnerOnlyFile(copy, bytes, error, disk))
        return std::nullopt;

    for (qsizetype i = BackupsKept - 1; i < earlier.size(); ++i)
        disk.remove(earlier.at(i).path);
    return copy;
}

bool IsCopyOf(const QString& name, const QString& dataFile)
{
    return copyPattern(dataFile).match(name).hasMatch();
}

QList<BackupCopy> BackupsOf(const AppState& state, const QString& dataFile)
{
    const QRegularExpression pattern = copyPattern(dataFile);
    const QDir folder(BackupFolderPath(state));
    QList<BackupCopy> copies;
    const QStringList names = folder.entryList(QDir::Files);
    for (const QString& name : names) {
        const QRegularExpressionMatch match = pattern.match(name);
        if (!match.hasMatch())
            continue;
        const QDateTime made = QDateTime::fromString(match.captured(1), StampFormat);
        if (!made.isValid())
            continue;
        copies.append({folder.filePath(name), made, match.captured(2).toLongLong()});
    }
    std::sort(copies.begin(), copies.end(),
              [](const BackupCopy& a, const BackupCopy& b) { return a.place > b.place; });
    return copies;
}

namespace {

// The owner and balance a budget's text holds, put into summary; left out when its balance does
// not read.
void readOwnerAndBalance(const QString& text, BackupSummary& summary)
{
    const SectionReader reader(text);
    const std::optional<double> balance =
        TextToNumber(reader.keyValue(QStringLiteral("user"), QStringLiteral("bal")));
    if (!balance)
        return;
    const QString owner = reader.keyValue(QStringLiteral("user"), QStringLiteral("name"));
    summary.balance = NumberToText(*balance);
    summary.owner = owner.isEmpty() ? DefaultOwnerName : owner;
}

} // namespace

BackupSummary SummaryOf(const BackupCopy& copy, const QString& password)
{
    BackupSummary summary;
    QFile file(copy.path);
    QString ignored;
    if (!OpenRegularFile(file, ignored))
        return summary;
    summary.size = file.size();
    // A protected copy is known by its start; what it holds shows only when password opens it.
    if (!BeginsAsPlainData(file.peek(5))) {
        summary.protectedFile = true;
        file.close();
        std::optional<QByteArray> plain = OpenWithPassword(copy.path, password);
        if (plain) {
            QString text = DecodeText(*plain);
            WipeBytes(*plain);
            readOwnerAndBalance(text, summary);
            text.fill(QChar(0));
        }
        return summary;
    }
    if (const std::optional<QString> text = ReadText(file))
        readOwnerAndBalance(*text, summary);
    return summary;
}

std::optional<QByteArray> OpenWithPassword(const QString& path, const QString& password)
{
    if (password.isEmpty())
        return std::nullopt;
    QFile file(path);
    QString ignored;
    if (!OpenRegularFile(file, ignored))
        return std::nullopt;
    std::optional<QByteArray> plain;
    if (IsSealed(file.peek(SealedHeaderSize))) {
        Unsealed unsealed = Unseal(file.readAll(), password);
        if (unsealed.failure == UnsealFailure::None)
            plain = std::move(unsealed.plain);
    } else {
        plain = DecipherLines(file, password);
    }
    if (!plain)
        return std::nullopt;
    if (!IsBudgetText(*plain, TypeTagCrypted, password)) {
        WipeBytes(*plain);
        return std::nullopt;
    }
    return plain;
}

bool IsProtectedDataFile(const QString& path)
{
    const std::optional<QByteArray> start = ReadFileStart(path, 5);
    return start && !BeginsAsPlainData(*start);
}

} // namespace kvora
