#pragma once

#include "core/HistoryKind.h"

#include <QByteArray>
#include <QLocale>

namespace kvora {

// The histories for a spreadsheet (LibreOffice Calc, Excel): UTF-8 with a byte order mark, ";"
// between fields, CR LF after every row, the header row first, then the entries newest first.
// A field is quoted (its quotes doubled) when it holds a comma, a semicolon, a tab, a quote or a
// line break, so each sum and text stays one cell whichever of these the import takes for
// separators: Calc shows its import dialog with comma, semicolon and tab ticked. A sum is written
// as a number with the locale's decimal mark, which a spreadsheet reads as a number even when
// quoted; a text field that begins with "=", "+", "-" or "@" gets a "'" in front, so a
// spreadsheet shows it instead of running it as a formula.

// One history, a column for each of its fields; its archive follows its fifty slots.
QByteArray HistoryCsv(const UserData& data, HistoryKind kind, const QLocale& locale = QLocale());
// The five histories one after another, in the columns "История" (the history's title), "Сумма",
// "Дата", "Человек" and "Источник, повод или причина".
QByteArray AllHistoriesCsv(const UserData& data, const QLocale& locale = QLocale());
// The totals by month (MonthlyTotals), a row a month newest first under MonthlyTotalsColumns().
QByteArray MonthlyTotalsCsv(const UserData& data, const QLocale& locale = QLocale());

} // namespace kvora
