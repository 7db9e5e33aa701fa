#include "storage/StatementFormats.h"

#include <QRegularExpression>
#include <algorithm>
#include <map>

namespace kvora {

namespace {

// One record of a CSV file and the line it starts on.
struct CsvRecord
{
    int line = 0;
    QStringList cells;
};

// The records of text split at delimiter by RFC 4180: a quoted field may hold the delimiter,
// line breaks and doubled quotes. Empty lines are no records.
QList<CsvRecord> splitRecords(QStringView text, QChar delimiter)
{
    QList<CsvRecord> records;
    CsvRecord record;
    QString cell;
    int line = 1;
    record.line = line;
    bool quoted = false;
    bool cellStarted = false;
    const auto endCell = [&] {
        record.cells.append(cell);
        cell.clear();
        cellStarted = false;
    };
    const auto endRecord = [&] {
        if (cellStarted || !record.cells.isEmpty() || !cell.isEmpty())
            endCell();
        const bool empty = std::all_of(record.cells.cbegin(), record.cells.cend(),
                                       [](const QString& c) { return c.trimmed().isEmpty(); });
        if (!empty)
            records.append(std::move(record));
        record = CsvRecord();
        record.line = line;
    };
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == u'"') {
                if (i + 1 < size && text[i + 1] == u'"') {
                    cell.append(u'"');
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                if (c == u'\n' || (c == u'\r' && !(i + 1 < size && text[i + 1] == u'\n')))
                    ++line;
                cell.append(c);
            }
        } else if (c == u'"' && cell.trimmed().isEmpty()) {
            cell.clear();
            quoted = true;
            cellStarted = true;
        } else if (c == delimiter) {
            endCell();
            cellStarted = true;
        } else if (c == u'\r' || c == u'\n') {
            if (c == u'\r' && i + 1 < size && text[i + 1] == u'\n')
                ++i;
            ++line;
            endRecord();
        } else {
            cell.append(c);
            cellStarted = true;
        }
    }
    endRecord();
    return records;
}

// How many records hold the most frequent number of cells (two or more), and that number.
std::pair<qsizetype, qsizetype> commonWidth(const QList<CsvRecord>& records)
{
    std::map<qsizetype, qsizetype> counts;
    for (const CsvRecord& record : records) {
        if (record.cells.size() > 1)
            ++counts[record.cells.size()];
    }
    std::pair<qsizetype, qsizetype> best{0, 0};
    for (const auto& [width, count] : counts) {
        if (count >= best.first)
            best = {count, width};
    }
    return best;
}

// The candidate that gives the same number of columns on most lines; of two alike, the one with
// more columns, then the earlier one. The file's first lines tell, however long it is.
QChar detectDelimiter(QStringView text)
{
    constexpr qsizetype Sample = 64 * 1024;
    const QStringView sample = text.first(std::min(text.size(), Sample));
    QChar best = u';';
    std::pair<qsizetype, qsizetype> bestWidth{0, 0};
    for (const QChar candidate : {QChar(u';'), QChar(u','), QChar(u'\t'), QChar(u'|')}) {
        const std::pair<qsizetype, qsizetype> width = commonWidth(splitRecords(sample, candidate));
        if (width > bestWidth) {
            bestWidth = width;
            best = candidate;
        }
    }
    return best;
}

QString normalized(const QString& text)
{
    QString result = text.simplified().toLower();
    result.replace(u'ё', u'е');
    return result;
}

bool containsAny(const QString& text, std::initializer_list<const char16_t*> words)
{
    return std::any_of(words.begin(), words.end(),
                       [&](const char16_t* word) { return text.contains(QStringView(word)); });
}

bool isAny(const QString& text, std::initializer_list<const char16_t*> words)
{
    return std::any_of(words.begin(), words.end(),
                       [&](const char16_t* word) { return text == QStringView(word); });
}

// A header's role, and how strongly it claims it against another header of the same role: of
// two dates the operation's is the one the user remembers, of two sums the payment's changed
// the balance, and of the texts the description comes first and the category last.
struct HeaderRole
{
    ColumnRole role = ColumnRole::None;
    int rank = 0;
};

HeaderRole roleOfHeader(const QString& header)
{
    const QString h = normalized(header);
    if (h.isEmpty())
        return {};
    if (h.contains(u"дата") || h.contains(u"date")) {
        const bool operation = isAny(h, {u"дата", u"date"}) ||
                               containsAny(h, {u"операц", u"transaction", u"совершен"});
        return {ColumnRole::Date, operation ? 2 : 1};
    }
    if (h.startsWith(u"сумма") || h.contains(u"amount")) {
        if (containsAny(h, {u"округл", u"кэшбэк", u"кешбэк", u"бонус", u"комисс", u"fee"}))
            return {};
        if (containsAny(h, {u"платеж", u"валюте счета", u"валюте карты", u"account currency"}))
            return {ColumnRole::Amount, 3};
        return {ColumnRole::Amount, h.contains(u"операц") ? 1 : 2};
    }
    if (isAny(h, {u"приход", u"поступление", u"поступления", u"зачисление", u"зачисления",
                  u"пополнение", u"доход", u"credit", u"credits", u"credit amount", u"deposit",
                  u"deposits", u"money in", u"paid in"}))
        return {ColumnRole::Income, 1};
    if (isAny(h, {u"расход", u"списание", u"списания", u"debit", u"debits", u"debit amount",
                  u"withdrawal", u"withdrawals", u"money out", u"paid out"}))
        return {ColumnRole::Spending, 1};
    if (isAny(h, {u"описание", u"описание операции", u"назначение платежа", u"назначение",
                  u"description", u"details", u"transaction details", u"narrative"}))
        return {ColumnRole::Text, 1};
    if (isAny(h, {u"контрагент", u"получатель", u"плательщик", u"наименование", u"payee", u"name",
                  u"merchant", u"counterparty"}))
        return {ColumnRole::Text, 2};
    if (isAny(h, {u"memo", u"комментарий", u"примечание", u"note", u"notes"}))
        return {ColumnRole::Text, 3};
    if (isAny(h, {u"категория", u"category"}))
        return {ColumnRole::Text, 4};
    if (isAny(h, {u"статус", u"status", u"state", u"состояние"}))
        return {ColumnRole::Status, 1};
    if (h.contains(u"валюта") || h.contains(u"currency")) {
        if (containsAny(h, {u"платеж", u"счета", u"карты", u"account"}))
            return {ColumnRole::Currency, 3};
        return {ColumnRole::Currency, h.contains(u"операц") ? 1 : 2};
    }
    if (h.contains(u"остаток") || h.contains(u"баланс") || h.contains(u"balance"))
        return {ColumnRole::Balance, 1};
    return {};
}

// The roles of a header line: of the roles one column takes, the strongest claim wins (the
// first of equals); the texts all stay. A signed sum makes income and spending columns none.
QList<ColumnRole> rolesOfHeader(const QStringList& header)
{
    QList<HeaderRole> claims;
    for (const QString& cell : header)
        claims.append(roleOfHeader(cell));
    QList<ColumnRole> roles(header.size(), ColumnRole::None);
    for (const ColumnRole role :
         {ColumnRole::Date, ColumnRole::Amount, ColumnRole::Status, ColumnRole::Currency,
          ColumnRole::Balance, ColumnRole::Income, ColumnRole::Spending}) {
        qsizetype best = -1;
        for (qsizetype i = 0; i < claims.size(); ++i) {
            if (claims[i].role == role && (best < 0 || claims[i].rank > claims[best].rank))
                best = i;
        }
        if (best >= 0)
            roles[best] = role;
    }
    for (qsizetype i = 0; i < claims.size(); ++i) {
        if (claims[i].role == ColumnRole::Text)
            roles[i] = ColumnRole::Text;
    }
    if (roles.contains(ColumnRole::Amount))
        std::replace_if(
            roles.begin(), roles.end(),
            [](ColumnRole r) { return r == ColumnRole::Income || r == ColumnRole::Spending; },
            ColumnRole::None);
    return roles;
}

bool hasSum(const QList<ColumnRole>& roles)
{
    return roles.contains(ColumnRole::Amount) || roles.contains(ColumnRole::Income) ||
           roles.contains(ColumnRole::Spending);
}

// A header line names a date and a sum.
bool isHeader(const QList<ColumnRole>& roles)
{
    return roles.contains(ColumnRole::Date) && hasSum(roles);
}

QStringList column(const QList<CsvRecord>& records, qsizetype index)
{
    QStringList cells;
    cells.reserve(records.size());
    for (const CsvRecord& record : records)
        cells.append(index < record.cells.size() ? record.cells[index].trimmed() : QString());
    return cells;
}

// The share of a column's non-empty cells read; 0 for a column of empty cells.
template <typename Values> double shareRead(const QStringList& cells, const Values& values)
{
    qsizetype filled = 0;
    qsizetype read = 0;
    for (qsizetype i = 0; i < cells.size(); ++i) {
        if (cells[i].isEmpty())
            continue;
        ++filled;
        read += values[i].has_value();
    }
    return filled ? double(read) / double(filled) : 0;
}

bool anyFilled(const QStringList& cells)
{
    return std::any_of(cells.cbegin(), cells.cend(), [](const QString& c) { return !c.isEmpty(); });
}

// The roles of a table without a header, by what its cells hold: the first column of dates, the
// first other column of sums (one with a decimal mark or a sign before one of whole numbers,
// which may be numbers of cards or codes), and the other columns of words as texts.
QList<ColumnRole> rolesByContent(const QList<CsvRecord>& records, qsizetype width)
{
    constexpr double Mostly = 0.8;
    static const QRegularExpression sumMarks(QStringLiteral(R"([.,+\-\x{2212}(])"));
    QList<ColumnRole> roles(width, ColumnRole::None);
    qsizetype wholeNumbers = -1;
    for (qsizetype i = 0; i < width; ++i) {
        const QStringList cells = column(records, i);
        if (!anyFilled(cells))
            continue;
        const bool dates = shareRead(cells, ReadDateColumn(cells).dates) >= Mostly;
        const bool sums = !dates && shareRead(cells, ReadAmountColumn(cells).kopecks) >= Mostly;
        if (dates) {
            if (!roles.contains(ColumnRole::Date))
                roles[i] = ColumnRole::Date;
        } else if (sums) {
            const bool marked = std::any_of(cells.cbegin(), cells.cend(),
                                            [](const QString& c) { return c.contains(sumMarks); });
            if (marked && !roles.contains(ColumnRole::Amount))
                roles[i] = ColumnRole::Amount;
            else if (!marked && wholeNumbers < 0)
                wholeNumbers = i;
        } else {
            roles[i] = ColumnRole::Text;
        }
    }
    if (!roles.contains(ColumnRole::Amount) && wholeNumbers >= 0)
        roles[wholeNumbers] = ColumnRole::Amount;
    return roles;
}

bool didNotHappen(const QString& status)
{
    return containsAny(normalized(status), {u"fail", u"отклон", u"отмен", u"declin", u"reject",
                                            u"cancel", u"error", u"ошибк", u"не выполн"});
}

bool isSummaryLabel(const QString& text)
{
    return containsAny(normalized(text), {u"итог", u"всего", u"остаток", u"баланс", u"оборот",
                                          u"total", u"balance", u"сальдо"});
}

bool isClosingLabel(const QString& text)
{
    return containsAny(normalized(text),
                       {u"исходящий остаток", u"остаток исходящий", u"исходящий баланс",
                        u"остаток на конец", u"баланс на конец", u"конечный остаток",
                        u"остаток на дату окончания", u"closing balance", u"ending balance",
                        u"balance at the end", u"сальдо исходящее", u"исходящее сальдо"});
}

std::optional<QDate> dateIn(const QString& text)
{
    static const QRegularExpression date(
        QStringLiteral(R"(\d{1,2}[./-]\d{1,2}[./-](\d{4}|\d{2})|\d{4}-\d{1,2}-\d{1,2})"));
    const QRegularExpressionMatch match = date.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const DateColumn read = ReadDateColumn({match.captured()});
    if (!read.dates.first())
        return std::nullopt;
    return read.dates.first()->date;
}

// The closing balance a line names: its label in one cell, the sum after ":" in that cell or
// in the first later cell that reads as one, and a date in the label or the line.
std::optional<StatementBalance> closingBalanceIn(const CsvRecord& record)
{
    for (qsizetype i = 0; i < record.cells.size(); ++i) {
        const QString& cell = record.cells[i];
        if (!isClosingLabel(cell))
            continue;
        std::optional<qint64> kopecks;
        if (const qsizetype colon = cell.indexOf(u':'); colon >= 0)
            kopecks = ReadAmount(QStringView(cell).sliced(colon + 1).trimmed());
        for (qsizetype k = i + 1; !kopecks && k < record.cells.size(); ++k)
            kopecks = ReadAmount(record.cells[k].trimmed());
        if (!kopecks)
            continue;
        StatementBalance balance{*kopecks, {}};
        for (const QString& other : record.cells) {
            if (const std::optional<QDate> date = dateIn(other)) {
                balance.date = *date;
                break;
            }
        }
        return balance;
    }
    return std::nullopt;
}

// The index of the first record whose cells, taken as a header, give roles that fit.
template <typename Fits> qsizetype findRecord(const QList<CsvRecord>& records, Fits fits)
{
    for (qsizetype i = 0; i < records.size(); ++i) {
        if (fits(rolesOfHeader(records[i].cells)))
            return i;
    }
    return -1;
}

// A line as the refusals quote it: its cells without the empty ones at its end, cut short.
QString lineShown(const CsvRecord& record, QChar delimiter)
{
    constexpr qsizetype Shown = 80;
    QStringList cells = record.cells;
    while (!cells.isEmpty() && cells.back().trimmed().isEmpty())
        cells.removeLast();
    const QString line = cells.join(delimiter);
    return line.size() > Shown ? line.left(Shown) + QChar(u'…') : line;
}

} // namespace

void ReadCsvStatement(const QString& text, const StatementChoices& choices,
                      StatementReading& reading)
{
    reading.format = StatementFormat::Csv;
    reading.delimiter = choices.delimiter.value_or(detectDelimiter(text));
    const QList<CsvRecord> records = splitRecords(text, reading.delimiter);
    const qsizetype width = commonWidth(records).second;

    // The header is the first line that names a date and a sum; without one, the table is the
    // run of lines of the common width.
    // A header that names two roles but lacks a date or a sum is still the header: the refusal
    // then says what is missing.
    qsizetype headerAt =
        findRecord(records, [](const QList<ColumnRole>& r) { return isHeader(r); });
    if (headerAt < 0)
        headerAt = findRecord(records, [](const QList<ColumnRole>& r) {
            return r.size() - r.count(ColumnRole::None) >= 2;
        });
    QList<ColumnRole> roles;
    if (headerAt >= 0)
        roles = rolesOfHeader(records[headerAt].cells);
    qsizetype first = headerAt + 1;
    qsizetype end = records.size();
    if (headerAt < 0) {
        first = 0;
        while (first < end && records[first].cells.size() != width)
            ++first;
        while (end > first && records[end - 1].cells.size() != width)
            --end;
    }
    QList<CsvRecord> table = records.mid(first, end - first);
    if (headerAt >= 0)
        reading.header = records[headerAt].cells;
    else
        roles = rolesByContent(table, width);
    if (choices.roles)
        roles = *choices.roles;
    const qsizetype columns = headerAt >= 0 ? reading.header.size() : width;
    roles.resize(columns, ColumnRole::None);
    reading.roles = roles;

    const QString seen = records.isEmpty() ? QString()
                                           : QStringLiteral(" Первая строка таблицы: «%1».")
                                                 .arg(lineShown(headerAt >= 0 ? records[headerAt]
                                                                : table.isEmpty() ? records.first()
                                                                                  : table.first(),
                                                                reading.delimiter));
    if (!roles.contains(ColumnRole::Date)) {
        reading.refusal = QStringLiteral("В файле нет столбца, который читается как дата "
                                         "операции.") +
                          seen;
        return;
    }
    if (!hasSum(roles)) {
        reading.refusal = QStringLiteral("В файле нет столбца, который читается как сумма "
                                         "операции.") +
                          seen;
        return;
    }

    const QStringList dateCells = column(table, roles.indexOf(ColumnRole::Date));
    const DateColumn dates = ReadDateColumn(dateCells, choices.dateOrder);
    reading.dateOrder = dates.order;
    reading.dateOrderAmbiguous = dates.ambiguous && !choices.dateOrder;
    const auto sumsOf = [&](ColumnRole role) {
        const qsizetype at = roles.indexOf(role);
        return at < 0 ? std::make_pair(QStringList(), AmountColumn())
                      : std::make_pair(column(table, at), ReadAmountColumn(column(table, at)));
    };
    const auto [amountCells, amounts] = sumsOf(ColumnRole::Amount);
    const auto [incomeCells, incomes] = sumsOf(ColumnRole::Income);
    const auto [spendingCells, spendings] = sumsOf(ColumnRole::Spending);
    const auto [balanceCells, balances] = sumsOf(ColumnRole::Balance);
    QList<qsizetype> texts;
    for (qsizetype i = 0; i < roles.size(); ++i) {
        if (roles[i] == ColumnRole::Text)
            texts.append(i);
    }
    // Of several text columns, the header's ranks decide the order they are joined in.
    if (headerAt >= 0)
        std::stable_sort(texts.begin(), texts.end(), [&](qsizetype a, qsizetype b) {
            return roleOfHeader(reading.header[a]).rank < roleOfHeader(reading.header[b]).rank;
        });
    const qsizetype statusAt = roles.indexOf(ColumnRole::Status);
    const qsizetype currencyAt = roles.indexOf(ColumnRole::Currency);

    QList<StatementRow> rows;
    rows.reserve(table.size());
    for (qsizetype r = 0; r < table.size(); ++r) {
        const QStringList& cells = table[r].cells;
        const auto cellAt = [&](qsizetype at) {
            return at >= 0 && at < cells.size() ? cells[at].trimmed() : QString();
        };
        StatementRow row;
        row.line = table[r].line;
        std::optional<qint64> kopecks;
        QString sumText;
        if (!amountCells.isEmpty()) {
            kopecks = amounts.kopecks[r];
            sumText = amountCells[r];
        } else {
            const QString in = incomeCells.isEmpty() ? QString() : incomeCells[r];
            const QString out = spendingCells.isEmpty() ? QString() : spendingCells[r];
            sumText = in.isEmpty() ? out : out.isEmpty() ? in : in + u' ' + out;
            const std::optional<qint64> income = in.isEmpty() ? 0 : incomes.kopecks[r];
            const std::optional<qint64> spending = out.isEmpty() ? 0 : spendings.kopecks[r];
            if (income && spending && !sumText.isEmpty())
                kopecks = qAbs(*income) - qAbs(*spending);
        }
        const std::optional<StatementDate>& date = dates.dates[r];
        row.unreadable = UnreadableReason(date, dateCells[r], kopecks, sumText);
        if (date) {
            row.date = date->date;
            row.time = date->time;
        }
        row.kopecks = kopecks.value_or(0);
        QStringList parts;
        for (const qsizetype at : std::as_const(texts)) {
            const QString part = cellAt(at).simplified();
            if (!part.isEmpty() && !parts.contains(part))
                parts.append(part);
        }
        row.text = parts.join(QStringLiteral(", "));
        row.didNotHappen = didNotHappen(cellAt(statusAt));
        row.currency = cellAt(currencyAt);
        rows.append(std::move(row));
    }

    // Summary lines after the last row that reads: lines of another width, without a date, or
    // labelled as totals or balances. A line of the table that does not read stays a row.
    qsizetype kept = rows.size();
    while (kept > 0 && !rows[kept - 1].readable()) {
        const CsvRecord& record = table[kept - 1];
        const bool summary =
            record.cells.size() != columns || dateCells[kept - 1].isEmpty() ||
            std::any_of(record.cells.cbegin(), record.cells.cend(), isSummaryLabel);
        if (!summary)
            break;
        --kept;
    }
    QList<CsvRecord> around = records.mid(0, headerAt >= 0 ? headerAt : first);
    around += table.mid(kept);
    around += records.mid(end);
    rows.resize(kept);
    for (const CsvRecord& record : std::as_const(around)) {
        if (const std::optional<StatementBalance> balance = closingBalanceIn(record)) {
            reading.statement.closingBalance = balance;
            break;
        }
    }
    // Without a labelled one, the balance after the newest row is the closing balance.
    if (!reading.statement.closingBalance && !balanceCells.isEmpty()) {
        const QList<qsizetype> order = ChronologicalOrder(rows);
        for (auto it = order.crbegin(); it != order.crend(); ++it) {
            if (rows[*it].readable() && balances.kopecks[*it]) {
                reading.statement.closingBalance =
                    StatementBalance{*balances.kopecks[*it], rows[*it].date};
                break;
            }
        }
    }
    reading.statement.rows = std::move(rows);
}

} // namespace kvora
