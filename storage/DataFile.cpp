#include "storage/DataFile.h"

#include "core/AppContext.h"
#include "core/HistoryKind.h"
#include "core/Numbers.h"
#include "storage/DataFileFormat.h"
#include "storage/Files.h"
#include "storage/OriginalCipher.h"
#include "storage/SealedFile.h"
#include "storage/SectionReader.h"

#include <QFile>

namespace kvora {

namespace {

void reportDamagedFile(AppContext& app)
{
    app.dialogs.message(QStringLiteral("Указанный файл поврежден, записан предыдущей версией Kvora "
                                       "или зашифрован."),
                        MsgIcon::Information);
}

void reportWrongPassword(AppContext& app)
{
    app.dialogs.message(QStringLiteral("Вы ввели неверный пароль!"), MsgIcon::Exclamation);
}

// A sealed file that could not be read or its key not derived: a fault of this machine, not of
// the password.
void reportDecodingFailure(AppContext& app, const QString& reason)
{
    app.dialogs.message(QStringLiteral("Ошибка при декодировании файла!") + CrLf2 + reason,
                        MsgIcon::Critical);
}

// The right password, a text that does not match it: the file was changed or damaged.
void reportCorruptedFile(AppContext& app)
{
    app.dialogs.message(QStringLiteral("Файл поврежден: пароль верный, но зашифрованные данные "
                                       "в файле изменены или испорчены. Откройте резервную копию "
                                       "файла."),
                        MsgIcon::Exclamation);
}

void reportLoadFailure(AppContext& app, const QString& description)
{
    app.dialogs.message(QStringLiteral("Ошибка при загрузке данных:") + CrLf2 + description,
                        MsgIcon::Critical);
}

QString balanceFailure(const QString& text)
{
    if (text.isEmpty())
        return QStringLiteral("баланс в файле не указан.");
    // A damaged file may hold any length of text there; its start tells enough.
    constexpr qsizetype Shown = 40;
    const QString shown = text.size() > Shown ? text.left(Shown) + QChar(u'…') : text;
    return QStringLiteral("баланс \"%1\" в файле не является числом.").arg(shown);
}

// The record of a new budget, as a create writes it and a file left so opens.
UserData newBudget()
{
    UserData data;
    data.name = DefaultOwnerName;
    data.bal = 0;
    data.iecap = QStringLiteral("рубли");
    data.ieshort = QStringLiteral("р.");
    return data;
}

// What a create writes: one empty line, until the budget is first saved.
bool isUnsavedNewFile(const SectionReader& text)
{
    return text.lineCount() == 1 && text.line(0).isEmpty();
}

// A load of a data file's text: the type and password checks, then every field of the record.
bool LoadDataText(AppContext& app, SectionReader& text, const QString& password)
{
    const bool crypted = !password.isEmpty();
    // A budget created and left unsaved is the new budget it was, not a damaged file. It still
    // differs from what a save writes, so leaving offers to save it, as after the create.
    if (!crypted && isUnsavedNewFile(text)) {
        app.budget.replaceRecord(newBudget());
        app.budget.markUnsaved();
        return true;
    }
    const QString tag = text.keyValue(QString(), QStringLiteral("type"));
    if (crypted && tag != TypeTagCrypted) {
        app.dialogs.message(
            QStringLiteral("Неверно декодирован файл. Убедитесь, что пароль введен правильно."),
            MsgIcon::Information);
        return false;
    }
    if (!crypted && tag != TypeTagPlain) {
        reportDamagedFile(app);
        return false;
    }
    if (text.keyValue(QStringLiteral("user"), QStringLiteral("pass")) != password) {
        reportWrongPassword(app);
        return false;
    }

    // Filled from a copy of the record, so a balance the file garbles keeps the one shown so far.
    UserData data = app.budget.data();
    data.name = text.keyValue(QStringLiteral("user"), QStringLiteral("name"));
    if (data.name.isEmpty())
        data.name = DefaultOwnerName;
    const QString balance = text.keyValue(QStringLiteral("user"), QStringLiteral("bal"));
    if (const std::optional<double> value = TextToNumber(balance))
        data.bal = *value;
    else
        reportLoadFailure(app, balanceFailure(balance));
    data.iecap = text.keyValue(QStringLiteral("user"), QStringLiteral("iecap"));
    data.ieshort = text.keyValue(QStringLiteral("user"), QStringLiteral("ieshort"));

    QString key;
    for (int i = 1; i <= HistoryList::Size; ++i) {
        for (const ListSection& list : ListSections()) {
            key = list.keyPrefix + QString::number(i);
            (data.*list.list).setSlot(i, text.keyValue(QString(list.section), key));
        }
        app.progress.SetProgress(100, 2 * i);
    }
    for (const HistoryKindInfo& history : HistoryKinds())
        (data.*history.member)
            .setArchive(text.numberedValues(QString(history.section), QString(history.keyPrefix),
                                            HistoryList::Size + 1));
    for (const QString& line :
         text.numberedValues(QString(RegularSection), QString(RegularKeyPrefix), 1)) {
        if (std::optional<RegularPayment> payment = ReadRegularPaymentLine(line))
            data.regular.append(std::move(*payment));
    }
    data.imported = ImportedRowsOf(
        text.numberedValues(QString(ImportedSection), QString(ImportedKeyPrefix), 1));
    // The notes come last and empty the reader: by far the largest part of the file, they then
    // take over its memory instead of being copied out of it.
    std::optional<QString> notes = text.takeSectionText(u"notes");
    if (!notes)
        app.dialogs.message(QStringLiteral("Ошибка при загрузке данных!"), MsgIcon::Critical);
    data.notes = std::move(notes).value_or(QString());
    app.budget.replaceRecord(std::move(data));
    return true;
}

// The text the sealed file at path holds, opened with password in memory, its key derived
// while the progress window keeps the screen drawn; empty after a failure it has reported.
std::optional<QByteArray> UnsealDataFile(AppContext& app, const QString& path,
                                         const QString& password)
{
    QString error;
    const std::optional<QByteArray> bytes = ReadWholeFile(path, error);
    if (!bytes) {
        reportDecodingFailure(app, error);
        return std::nullopt;
    }
    Unsealed unsealed =
        Unseal(*bytes, password, DefaultSealCosts,
               [&app](const std::function<void()>& derive) { app.progress.RunAside(derive); });
    switch (unsealed.failure) {
    case UnsealFailure::None:
        return std::move(unsealed.plain);
    case UnsealFailure::Damaged:
        reportDamagedFile(app);
        break;
    case UnsealFailure::Refused:
        reportWrongPassword(app);
        break;
    case UnsealFailure::Corrupted:
        reportCorruptedFile(app);
        break;
    case UnsealFailure::NoKey:
        reportDecodingFailure(app, KeyFailure);
        break;
    }
    return std::nullopt;
}

} // namespace

bool CanOpenFile(Dialogs& dialogs, const QString& path, const QString& missing, MsgIcon missingIcon)
{
    QString reason;
    switch (ObstacleToReading(path, reason)) {
    case ReadObstacle::None:
        return true;
    case ReadObstacle::Missing:
        dialogs.message(missing, missingIcon);
        return false;
    case ReadObstacle::NotReadable:
    case ReadObstacle::NotRegular:
        break;
    }
    dialogs.message(QStringLiteral("Не удалось открыть файл:") + CrLf2 + path + CrLf2 + reason,
                    MsgIcon::Critical);
    return false;
}

SectionReader ReadDataText(Dialogs& dialogs, const QString& path)
{
    QFile file(path);
    QString ignored;
    std::optional<QString> text;
    if (OpenRegularFile(file, ignored))
        text = ReadText(file);
    if (!text) {
        dialogs.message(QStringLiteral("Ошибка при открытии служебного файла."),
                        MsgIcon::Information);
        return {};
    }
    return SectionReader(std::move(*text));
}

bool LoadDataFile(AppContext& app, const QString& path, const QString& password)
{
    if (!CanOpenFile(app.dialogs, path,
                     QStringLiteral("Указанный файл") + CrLf2 + path + CrLf2 +
                         QStringLiteral("не найден."),
                     MsgIcon::Exclamation))
        return false;
    SectionReader text = ReadDataText(app.dialogs, path);
    return LoadDataText(app, text, password);
}

bool LoadDataBytes(AppContext& app, QByteArrayView bytes, const QString& password)
{
    SectionReader text(DecodeText(bytes));
    return LoadDataText(app, text, password);
}

std::optional<CipherFormat> OpenDataFile(AppContext& app, const QString& path,
                                         const QString& password)
{
    if (password.isEmpty()) {
        if (!LoadDataFile(app, path, password))
            return std::nullopt;
        return CipherFormat::Original;
    }
    // Deciphered into memory and loaded from there: the plain text never reaches the disk.
    const CipherFormat format = IsSealedFile(path) ? CipherFormat::Sealed : CipherFormat::Original;
    std::optional<QByteArray> plain = format == CipherFormat::Sealed
                                          ? UnsealDataFile(app, path, password)
                                          : DecryptFile(app.dialogs, path, password);
    if (!plain)
        return std::nullopt;
    const bool loaded = LoadDataBytes(app, *plain, password);
    WipeBytes(*plain);
    if (!loaded)
        return std::nullopt;
    return format;
}

bool CreateDataFile(AppContext& app, const QString& path)
{
    QString error;
    // Through a temporary file, so a failed create leaves a file that stood at path as it was.
    if (!WriteFileSafely(path, "\r\n", error)) {
        app.dialogs.message(QStringLiteral("Ошибка при создании файла!") + CrLf2 + error,
                            MsgIcon::Critical);
        return false;
    }
    app.budget.setProtection(QString(), CipherFormat::Original);
    app.budget.replaceRecord(newBudget());
    // The file holds only an empty line until the first save.
    app.budget.markUnsaved();
    return true;
}

} // namespace kvora
