/*
 * Exports budget tables as CSV: each command builds its bytes, then exportTable asks for a path
 * and writes the file. It reports either the error in a message or a status text naming the
 * written file.
 */
#include "shell/ExportCommands.h"

#include "core/AppContext.h"
#include "core/HistoryCsv.h"
#include "shell/SaveCommands.h"
#include "storage/Files.h"

namespace kvora {

namespace {

// Asks where to write, offering title and today's date as the name, and writes bytes there.
std::optional<QString> exportTable(AppContext& app, QWidget* owner, const QString& title,
                                   const QByteArray& bytes)
{
    // The offered name is the title, a space, today's date as dd.MM.yyyy and ".csv".
    const QString defaultName = title + QLatin1Char(' ') +
                                app.now().date().toString(QStringLiteral("dd.MM.yyyy")) +
                                QStringLiteral(".csv");
    const QString path = AskSavePath(app, owner, QStringLiteral("Экспорт в таблицу"),
                                     QStringLiteral("Таблицы CSV (*.csv);;Все файлы (*.*)"),
                                     QStringLiteral("csv"), defaultName);
    // An empty path means the save box was cancelled; nothing is written and no message is shown.
    if (path.isEmpty())
        return std::nullopt;
    QString error;
    // A protected budget's histories are as private as the budget itself.
    const bool written = app.budget.state().FileCrypted
                             ? WriteOwnerOnlyFileSafely(path, bytes, error)
                             : WriteFileSafely(path, bytes, error);
    // On failure the message carries the path and the writer's error text, and the caller gets
    // nothing to show.
    if (!written) {
        app.dialogs.message(QStringLiteral("Ошибка при экспорте в файл ") + path + CrLf2 + error,
                            MsgIcon::Critical);
        return std::nullopt;
    }
    return QStringLiteral("Экспорт сохранен в файл ") + FileNamePart(path);
}

} // namespace

std::optional<QString> ExportHistory(AppContext& app, QWidget* owner, HistoryKind kind)
{
    return exportTable(app, owner, InfoOf(kind).pageTitle, HistoryCsv(app.budget.data(), kind));
}

std::optional<QString> ExportAllHistories(AppContext& app, QWidget* owner)
{
    return exportTable(app, owner, QStringLiteral("Все истории"),
                       AllHistoriesCsv(app.budget.data()));
}

// The status text is dropped; a failed write still shows its error message.
void ExportMonthlyTotals(AppContext& app, QWidget* owner)
{
    exportTable(app, owner, QStringLiteral("Итоги по месяцам"),
                MonthlyTotalsCsv(app.budget.data()));
}

} // namespace kvora
