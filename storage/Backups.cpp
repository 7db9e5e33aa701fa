#include "storage/Backups.h"

#include "core/AppState.h"
#include "core/Numbers.h"
#include "storage/DataFileFormat.h"
#include "storage/Files.h"
#include "storage/ServiceFile.h"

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

QString copyName(const QString& baseName, const QDateTime& made, int number)
{
    QString name = baseName + QLatin1Char(' ') + made.toString(StampFormat);
    if (number > 1)
        name += QStringLiteral(" (%1)").arg(number);
    return name + DataExtension;
}

bool holdsOnlyLineBreaks(const QByteArray& bytes)
{
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return c == '\r' || c == '\n'; });
}

} // namespace

QString BackupFolderPath(const AppState& state)
{
    return state.AppDir + QStringLiteral("Резервные копии/");
}

bool BackUpBeforeSave(const AppState& state, const QDateTime& now, QString& error)
{
    if (!state.BackupEnabled || !FileExists(state.CurrentFile))
        return true;
    const std::optional<QByteArray> bytes = ReadWholeFile(state.CurrentFile, error);
    if (!bytes)
        return false;
    if (holdsOnlyLineBreaks(*bytes))
        return true;
    const QString folder = BackupFolderPath(state);
    if (!MakeOwnerOnlyFolder(folder)) {
        error = QStringLiteral("не удалось создать папку ") + folder;
        return false;
    }
    // A second save within the same second gets a copy of its own.
    const QString baseName = baseNameOf(state.CurrentFile);
    int number = 1;
    while (QFileInfo::exists(folder + copyName(baseName, now, number)))
        ++number;
    // For the owner alone, as it may hold a plain budget.
    if (!WriteOwnerOnlyFileSafely(folder + copyName(baseName, now, number), *bytes, error))
        return false;

    const QList<BackupCopy> copies = BackupsOf(state, state.CurrentFile);
    for (qsizetype i = BackupsKept; i < copies.size(); ++i)
        QFile::remove(copies.at(i).path);
    return true;
}

QList<BackupCopy> BackupsOf(const AppState& state, const QString& dataFile)
{
    const QString baseName = baseNameOf(dataFile);
    const QRegularExpression pattern(
        QStringLiteral("^%1 (\\d{4}-\\d\\d-\\d\\d \\d\\d-\\d\\d-\\d\\d)(?: \\((\\d+)\\))?%2$")
            .arg(QRegularExpression::escape(baseName), QRegularExpression::escape(DataExtension)));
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
        const int number = match.captured(2).isEmpty() ? 1 : match.captured(2).toInt();
        copies.append({folder.filePath(name), made, number});
    }
    std::sort(copies.begin(), copies.end(), [](const BackupCopy& a, const BackupCopy& b) {
        return a.made != b.made ? a.made > b.made : a.number > b.number;
    });
    return copies;
}

BackupSummary SummaryOf(const BackupCopy& copy)
{
    QFile file(copy.path);
    QString ignored;
    if (!OpenRegularFile(file, ignored))
        return {};
    // A protected copy is known by its start; only a plain one is read, once, for its balance.
    if (!BeginsAsPlainData(file.peek(5)))
        return {true, std::nullopt};
    const std::optional<QString> text = ReadText(file);
    if (!text)
        return {};
    const QString balance =
        SectionReader(*text).keyValue(QStringLiteral("user"), QStringLiteral("bal"));
    if (const std::optional<double> value = TextToNumber(balance))
        return {false, NumberToText(*value)};
    return {};
}

bool IsProtectedDataFile(const QString& path)
{
    const std::optional<QByteArray> start = ReadFileStart(path, 5);
    return start && !BeginsAsPlainData(*start);
}

} // namespace kvora
