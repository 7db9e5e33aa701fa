#pragma once

#include "storage/StatementReader.h"

namespace kvora {

// The readers of the three formats, each filling reading from the statement's text: its rows
// and closing balance, its date order, and for CSV the table's layout, or a refusal.
void ReadCsvStatement(const QString& text, const StatementChoices& choices,
                      StatementReading& reading);
void ReadOfxStatement(const QString& text, StatementReading& reading);
void ReadQifStatement(const QString& text, const StatementChoices& choices,
                      StatementReading& reading);

// Whether text starts as an OFX file (its SGML header or an OFX element) or a QIF one.
bool LooksLikeOfx(QStringView start);
bool LooksLikeQif(QStringView start);

// Why a row with this date and sum, read from these texts, is not read: no date, a date that
// does not read, no sum, a sum that does not read, or a sum of zero; empty when it reads.
QString UnreadableReason(const std::optional<StatementDate>& date, QStringView dateText,
                         const std::optional<qint64>& kopecks, QStringView sumText);

} // namespace kvora
