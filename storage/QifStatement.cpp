/*
 * Turns the text of a QIF statement into statement rows. Lines are read one at a time: each line's
 * first character names a field of the current record, and a '^' line ends the record. Once every
 * record is collected, all dates and all amounts are parsed as two whole columns. Each record then
 * becomes one row with its line number, date and time, amount in kopecks and a text made from
 * payee and memo.
 */
#include "storage/StatementFormats.h"

namespace kvora {

namespace {

// One record of a QIF file: its fields as the file gives them.
struct QifRecord
{
    // The number, counting from 1, of the line holding the record's first field.
    int line = 0;
    QString date;
    QString amount;
    QString payee;
    QString memo;
};

// A QIF date as the common date readers take it: "12/31'23" and "1/ 5/24" are 12/31/23 and
// 1/5/24.
QString plainDate(const QString& date)
{
    QString text = date;
    text.replace(u'\'', u'/');
    text.remove(u' ');
    return text;
}

} // namespace

// True when the trimmed start of the text opens with one of the three QIF header words, in any
// letter case.
bool LooksLikeQif(QStringView start)
{
    const QStringView first = start.trimmed();
    return first.startsWith(u"!Type:", Qt::CaseInsensitive) ||
           first.startsWith(u"!Account", Qt::CaseInsensitive) ||
           first.startsWith(u"!Option", Qt::CaseInsensitive);
}

void ReadQifStatement(const QString& text, const StatementChoices& choices,
                      StatementReading& reading)
{
    reading.format = StatementFormat::Qif;
    QList<QifRecord> records;
    QifRecord record;
    // Set once a field has been read since the last '^'. A record is appended only while it is
    // set, so repeated '^' lines add no empty records.
    bool started = false;
    int number = 0;
    for (const QStringView line : QStringView(text).split(u'\n')) {
        ++number;
        const QStringView content = line.trimmed();
        // Blank lines and '!' header lines are skipped anywhere, even in the middle of a record.
        if (content.isEmpty() || content.startsWith(u'!'))
            continue;
        // The first field after a '^' starts a fresh record and gives it this line's number.
        if (!started) {
            record = QifRecord();
            record.line = number;
        }
        // The text after the one-letter code, trimmed: "T-1,234.56" gives "-1,234.56". The content
        // is never empty here, so sliced(1) is in range.
        const QString value = content.sliced(1).trimmed().toString();
        switch (content.front().unicode()) {
        case u'^':
            if (started)
                records.append(record);
            started = false;
            continue;
        case u'D':
            record.date = value;
            break;
        case u'T':
            record.amount = value;
            break;
        case u'U':
            // A U amount is taken only when no T came first. A T that comes later still overwrites
            // it.
            if (record.amount.isEmpty())
                record.amount = value;
            break;
        case u'P':
            record.payee = value;
            break;
        case u'M':
            record.memo = value;
            break;
        default:
            break;
        }
        // Unknown codes also start a record, so a record holding only unknown fields still becomes
        // a row, with an empty date and amount.
        started = true;
    }
    // The last record is kept even without a closing '^'.
    if (started)
        records.append(record);

    // Index i of both columns matches records[i]. The date order is judged from all the dates
    // together.
    QStringList dates;
    QStringList amounts;
    for (const QifRecord& r : std::as_const(records)) {
        dates.append(plainDate(r.date));
        amounts.append(r.amount);
    }
    const DateColumn dateColumn = ReadDateColumn(dates, choices.dateOrder);
    const AmountColumn amountColumn = ReadAmountColumn(amounts);
    reading.dateOrder = dateColumn.order;
    // Ambiguity is reported only when the caller did not fix the date order.
    reading.dateOrderAmbiguous = dateColumn.ambiguous && !choices.dateOrder;
    for (qsizetype i = 0; i < records.size(); ++i) {
        const QifRecord& r = records[i];
        StatementRow row;
        row.line = r.line;
        const std::optional<StatementDate>& date = dateColumn.dates[i];
        row.unreadable = UnreadableReason(date, r.date, amountColumn.kopecks[i], r.amount);
        if (date) {
            row.date = date->date;
            row.time = date->time;
        }
        // An amount that cannot be read is stored as 0; the row is marked unreadable above.
        row.kopecks = amountColumn.kopecks[i].value_or(0);
        row.text = r.payee;
        // Payee "Shop" with memo "Food" gives "Shop, Food". The memo stands alone when the payee
        // is empty, and is dropped when it equals the payee.
        if (!r.memo.isEmpty() && r.memo != r.payee)
            row.text = row.text.isEmpty() ? r.memo : row.text + QStringLiteral(", ") + r.memo;
        reading.statement.rows.append(std::move(row));
    }
}

} // namespace kvora
