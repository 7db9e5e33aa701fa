#include "storage/Settings.h"

#include "core/Budget.h"
#include "core/Dialogs.h"
#include "storage/DataFileFormat.h"
#include "storage/Files.h"
#include "storage/SectionReader.h"

#include <QFile>
#include <QLockFile>

namespace kvora {

namespace {

// The text of an ini file for its lookups; nothing to find in a missing or unreadable one.
SectionReader readIniFile(const QString& path)
{
    if (path.isEmpty())
        return {};
    QString ignored;
    const std::optional<QByteArray> bytes = ReadWholeFile(path, ignored);
    return bytes ? SectionReader(DecodeText(*bytes)) : SectionReader();
}

QStringList sealedMarksIn(const SectionReader& settings)
{
    return settings.keyValue(QStringLiteral("general"), QStringLiteral("sealed"))
        .split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// Whether line is one of the keys of [general] that WriteSettings writes itself.
bool isOwnKey(const QString& line)
{
    for (const char* key : {"last=", "backup=", "sealed="})
        if (line.startsWith(QLatin1String(key), Qt::CaseInsensitive))
            return true;
    return false;
}

// The lines of the settings file that WriteSettings keeps as they are, another copy's or a later
// version's: the keys of [general] it does not know, and every other section.
QStringList foreignLines(const QString& text)
{
    QStringList general;
    QStringList sections;
    enum class Where
    {
        Top,
        General,
        Other,
    } where = Where::Top;
    for (const QString& line : text.split(CrLf)) {
        if (line.startsWith(QLatin1Char('['))) {
            const bool isGeneral = where == Where::Top &&
                                   line.startsWith(QLatin1String("[general]"), Qt::CaseInsensitive);
            where = isGeneral ? Where::General : Where::Other;
            if (isGeneral)
                continue;
        }
        if (where == Where::General && !line.isEmpty() && !isOwnKey(line))
            general.append(line);
        else if (where == Where::Other)
            sections.append(line);
    }
    while (!sections.isEmpty() && sections.constLast().isEmpty())
        sections.removeLast();
    return general + sections;
}

// The sealed budgets after this copy's write: those in the file now, less the ones this copy
// forgot and with the ones it learnt since it last read or wrote the file.
QStringList mergedMarks(const QStringList& inFile, const AppState& state)
{
    QStringList marks;
    for (const QString& mark : inFile)
        if (state.SealedBudgets.contains(mark) || !state.SealedBudgetsStored.contains(mark))
            marks.append(mark);
    for (const QString& mark : state.SealedBudgets)
        if (!marks.contains(mark) && !state.SealedBudgetsStored.contains(mark))
            marks.append(mark);
    return marks;
}

void reportWriteFailure(Dialogs& dialogs, const QString& path, const QString& reason)
{
    dialogs.message(QStringLiteral("Ошибка при записи файла:") + path +
                        QStringLiteral(". Возможно, имя неверное или текст слишком большой.") +
                        CrLf2 + reason,
                    MsgIcon::Exclamation, QStringLiteral("Запись файла"));
}

} // namespace

void ReadSettings(Budget& budget)
{
    const SectionReader settings = readIniFile(budget.state().settingsFilePath());
    const QString last = settings.keyValue(QStringLiteral("general"), QStringLiteral("Last"));
    if (!last.isEmpty())
        budget.setLastFile(last);
    budget.setBackupEnabled(settings.keyValue(QStringLiteral("general"),
                                              QStringLiteral("backup")) == QLatin1String("1"));
    budget.setSealedBudgetsAsStored(sealedMarksIn(settings));
}

void WriteSettings(Budget& budget, Dialogs& dialogs)
{
    const AppState& state = budget.state();
    const QString path = state.settingsFilePath();
    // Another copy of the program may share the file: it is read, merged and written in one turn.
    QLockFile lock(path + QStringLiteral(".lock"));
    lock.setStaleLockTime(10000);
    // A lock that cannot even be made (a folder that cannot be written) leaves the write to fail
    // with the system's reason.
    if (!lock.tryLock(20000) && lock.error() == QLockFile::LockFailedError) {
        reportWriteFailure(dialogs, path, QStringLiteral("файл занят другой копией Kvora."));
        return;
    }
    QString ignored;
    const QString stored = DecodeText(ReadWholeFile(path, ignored).value_or(QByteArray()));
    const QStringList marks = mergedMarks(sealedMarksIn(SectionReader(stored)), state);
    QString text =
        QStringLiteral("[general]") + CrLf + QStringLiteral("Last=") + state.LastFile + CrLf +
        (state.BackupEnabled ? QStringLiteral("backup=1") : QStringLiteral("backup=0")) + CrLf;
    if (!marks.isEmpty())
        text += QStringLiteral("sealed=") + marks.join(QLatin1Char(' ')) + CrLf;
    for (const QString& line : foreignLines(stored))
        text += line + CrLf;
    if (WriteTextFile(path, text, dialogs))
        budget.setSealedBudgetsAsStored(marks);
}

QString ReadIniValue(const QString& path, const QString& section, const QString& key)
{
    return readIniFile(path).keyValue(section, key);
}

bool WriteTextFile(const QString& path, const QString& text, Dialogs& dialogs)
{
    dialogs.setBusyPointer(true);
    QString error;
    const bool written = WriteFileSafely(path, EncodeText(text + CrLf), error);
    dialogs.setBusyPointer(false);
    if (!written)
        reportWriteFailure(dialogs, path, error);
    return written;
}

} // namespace kvora
