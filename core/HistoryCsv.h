#pragma once

#include "core/HistoryKind.h"

#include <QByteArray>
#include <QLocale>

namespace kvora {

// The histories as a spreadsheet (LibreOffice Calc, Excel) opens them with Russian settings
// without an import dialog: UTF-8 with a byte order mark, ";" between fields, CR LF after every
// row, a field quoted when it holds ";", a quote or a line break (its quotes doubled), the
// header row first, then the entries newest first. A sum is written as a number with the
// locale's decimal mark; a text field that begins with "=", "+", "-" or "@" gets a "'" in front,
// so a spreadsheet shows it instead of running it as a formula.

// One history, a column for each of its fields.
QByteArray HistoryCsv(const UserData& data, HistoryKind kind, const QLocale& locale = QLocale());
// The five histories one after another, in the columns "История" (the history's title), "Сумма",
// "Дата", "Человек" and "Источник, повод или причина".
QByteArray AllHistoriesCsv(const UserData& data, const QLocale& locale = QLocale());

} // namespace kvora
