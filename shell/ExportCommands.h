#pragma once

#include "core/HistoryKind.h"

#include <QString>
#include <optional>

class QWidget;

namespace kvora {

struct AppContext;

// "Экспорт...": writes one history as a spreadsheet file (CSV) where the user chooses, offering
// the page's title and today's date as its name. owner is the page that gave the command. Returns
// what the page's status line says after a written export; nothing when none was written.
std::optional<QString> ExportHistory(AppContext& app, QWidget* owner, HistoryKind kind);
// "Экспорт всех историй...": the five histories in one spreadsheet file.
std::optional<QString> ExportAllHistories(AppContext& app, QWidget* owner);
// "Экспорт..." of the totals by month; their window has no status line to tell of it.
void ExportMonthlyTotals(AppContext& app, QWidget* owner);

} // namespace kvora
