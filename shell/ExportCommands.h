#pragma once

#include "core/HistoryKind.h"

class QWidget;

namespace kvora {

struct AppContext;

// "Экспорт...": writes one history as a spreadsheet file (CSV) where the user chooses, offering
// the page's title and today's date as its name. owner is the page that gave the command.
void ExportHistory(AppContext& app, QWidget* owner, HistoryKind kind);
// "Экспорт всех историй...": the five histories in one spreadsheet file.
void ExportAllHistories(AppContext& app, QWidget* owner);
// "Экспорт..." of the totals by month.
void ExportMonthlyTotals(AppContext& app, QWidget* owner);

} // namespace kvora
