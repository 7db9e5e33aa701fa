#pragma once

#include "core/Statement.h"
#include "core/StatementValues.h"
#include "storage/StatementText.h"

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace kvora {

// What a column of a CSV statement holds.
enum class ColumnRole
{
    None,
    Date,
    // A signed sum: income positive, spending negative.
    Amount,
    // The two halves of a sum split in two columns.
    Income,
    Spending,
    // One of the columns whose texts, joined, describe the operation.
    Text,
    Status,
    Currency,
    // The balance after the row.
    Balance,
};

enum class StatementFormat
{
    Csv,
    Ofx,
    Qif,
};

// What the user chose instead of what the reader found; nothing left to the reader.
struct StatementChoices
{
    std::optional<StatementEncoding> encoding;
    std::optional<QChar> delimiter;
    // One role per column of the CSV table.
    std::optional<QList<ColumnRole>> roles;
    std::optional<DateOrder> dateOrder;

    bool operator==(const StatementChoices&) const = default;
};

// A statement read from a file's bytes, or why it was refused.
struct StatementReading
{
    // Empty when the file reads as a statement; else a message for the user, naming what the
    // file holds instead.
    QString refusal;
    Statement statement;
    StatementFormat format = StatementFormat::Csv;
    StatementEncoding encoding = StatementEncoding::Utf8;
    DateOrder dateOrder = DateOrder::DayFirst;
    // No date of the file tells the day from the month: the user is to choose.
    bool dateOrderAmbiguous = false;

    // A CSV statement's table: its delimiter, its header line (empty without one), and the
    // role of each column.
    QChar delimiter;
    QStringList header;
    QList<ColumnRole> roles;
};

// Reads a bank statement: CSV (with or without a header, the delimiter and the roles of its
// columns found by themselves), OFX 1.x (SGML) or 2.x (XML), or QIF. A row that cannot be read
// stays among the rows with its reason; lines before a CSV table and summary lines after it are
// no rows, but a closing balance they name is the statement's.
StatementReading ReadStatement(QByteArrayView bytes, const StatementChoices& choices = {});

// The refusal of a PDF file.
inline const QString PdfRefusal = QStringLiteral(
    "Выписка в формате PDF не читается: выгрузите её из интернет-банка в формате CSV или OFX.");

} // namespace kvora
