/*
 * Reads an OFX bank statement, either the open-element version 1 or the closed-element version 2,
 * into a StatementReading. ReadOfxStatement walks the tags once and collects each transaction's
 * element texts in a Transaction. rowOf turns each Transaction into a StatementRow through ofxDate
 * and ReadAmount. The ledger balance's amount and date become the closing balance. LooksLikeOfx
 * only tests the start of a text.
 */
#include "storage/StatementFormats.h"

#include <QRegularExpression>

namespace kvora {

namespace {

// The text of an element's value, its character references resolved.
QString valueText(QStringView raw)
{
    QString text = raw.trimmed().toString();
    if (!text.contains(u'&'))
        return text;
    // Named references are lowercase letters only. Numeric ones are decimal, or hexadecimal after
    // "#x".
    static const QRegularExpression reference(QStringLiteral("&(#x?[0-9A-Fa-f]+|[a-z]+);"));
    QString result;
    qsizetype at = 0;
    QRegularExpressionMatchIterator it = reference.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        result += QStringView(text).sliced(at, match.capturedStart() - at);
        const QString name = match.captured(1);
        // Starts as the whole reference, so an unknown name such as "nbsp", or a number that does
        // not parse, stays in the text as written.
        QString replacement = match.captured();
        if (name == u"amp")
            replacement = QStringLiteral("&");
        else if (name == u"lt")
            replacement = QStringLiteral("<");
        else if (name == u"gt")
            replacement = QStringLiteral(">");
        else if (name == u"quot")
            replacement = QStringLiteral("\"");
        else if (name == u"apos")
            replacement = QStringLiteral("'");
        else if (name.startsWith(u'#')) {
            bool ok = false;
            const uint code =
                name.startsWith(u"#x") ? name.mid(2).toUInt(&ok, 16) : name.mid(1).toUInt(&ok, 10);
            // Zero and codes past the Unicode range stay as written. For example, "&#x41;" gives
            // code 65 and so "A".
            if (ok && code > 0 && code <= 0x10FFFF)
                replacement = QString::fromUcs4(reinterpret_cast<const char32_t*>(&code), 1);
        }
        result += replacement;
        at = match.capturedEnd();
    }
    // The text after the last reference, or all of it when none matched.
    result += QStringView(text).sliced(at);
    return result;
}

// An OFX date and time: yyyyMMdd, then optionally HHmmss, fractions and a time zone.
std::optional<StatementDate> ofxDate(const QString& text)
{
    // Only the start is anchored, so a time zone or fractions after the seconds are ignored. The
    // hour and minute come as a pair, and the seconds are optional within it.
    static const QRegularExpression pattern(
        QStringLiteral(R"(^(\d{4})(\d{2})(\d{2})(?:(\d{2})(\d{2})(\d{2})?)?)"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const QDate date(match.capturedView(1).toInt(), match.capturedView(2).toInt(),
                     match.capturedView(3).toInt());
    // A day that does not exist, such as month 13, gives no date at all.
    if (!date.isValid())
        return std::nullopt;
    StatementDate result{date, {}};
    if (match.hasCaptured(4)) {
        const QTime time(match.capturedView(4).toInt(), match.capturedView(5).toInt(),
                         match.hasCaptured(6) ? match.capturedView(6).toInt() : 0);
        // Midnight is how most banks write a date without a time.
        if (time.isValid() && time != QTime(0, 0))
            result.time = time;
    }
    return result;
}

// One transaction's elements as the file gives them.
struct Transaction
{
    int line = 0;
    QString posted;
    QString amount;
    QString id;
    QString name;
    QString memo;
};

StatementRow rowOf(const Transaction& t)
{
    StatementRow row;
    row.line = t.line;
    const std::optional<StatementDate> date = ofxDate(t.posted);
    const std::optional<qint64> kopecks = ReadAmount(t.amount);
    // A row is kept even when its date or amount cannot be read. The reason is recorded and the
    // amount falls back to 0.
    row.unreadable = UnreadableReason(date, t.posted, kopecks, t.amount);
    if (date) {
        row.date = date->date;
        row.time = date->time;
    }
    row.kopecks = kopecks.value_or(0);
    row.bankId = t.id;
    row.text = t.name;
    // The memo is added after the name unless it is empty or repeats the name. A memo alone
    // becomes the whole text.
    if (!t.memo.isEmpty() && t.memo != t.name)
        row.text = row.text.isEmpty() ? t.memo : row.text + QStringLiteral(", ") + t.memo;
    return row;
}

} // namespace

// Either the version 1 header keyword or the root tag, in any case, is enough.
bool LooksLikeOfx(QStringView start)
{
    return start.contains(u"OFXHEADER", Qt::CaseInsensitive) ||
           start.contains(u"<OFX>", Qt::CaseInsensitive);
}

// One walk over the tags serves both versions: OFX 1 leaves the elements that hold a value open
// (<TRNAMT>-12.50 and the next tag), OFX 2 closes them, and either way the value is the text up
// to the next tag. The aggregates (STMTTRN, LEDGERBAL) are closed in both.
void ReadOfxStatement(const QString& text, StatementReading& reading)
{
    reading.format = StatementFormat::Ofx;
    QList<StatementRow> rows;
    Transaction transaction;
    bool inTransaction = false;
    bool inLedger = false;
    QString ledgerAmount;
    QString ledgerDate;
    int line = 1;
    qsizetype counted = 0;
    // Counts newlines only from the last counted position. This is correct only because positions
    // passed in never go back, which holds since the walk moves forward.
    const auto lineAt = [&](qsizetype at) {
        line += int(QStringView(text).sliced(counted, at - counted).count(u'\n'));
        counted = at;
        return line;
    };
    // A transaction ends at its closing tag, the list's closing tag, the next STMTTRN or the end
    // of the text. A file that leaves one open still gives every row, and a second closing tag
    // adds nothing.
    const auto finish = [&] {
        if (inTransaction)
            rows.append(rowOf(transaction));
        inTransaction = false;
    };
    qsizetype at = text.indexOf(u'<');
    while (at >= 0) {
        const qsizetype close = text.indexOf(u'>', at);
        // An unclosed "<" ends the walk, and anything after it is not read.
        if (close < 0)
            break;
        // Trimmed and upper-cased, so tag case does not matter. Closing tags keep their "/".
        const QString tag = text.sliced(at + 1, close - at - 1).trimmed().toUpper();
        qsizetype next = text.indexOf(u'<', close);
        // The value is the text up to the next "<", or to the end of the text. Tags that hold no
        // value simply ignore it.
        const QString value = valueText(
            QStringView(text).sliced(close + 1, (next < 0 ? text.size() : next) - close - 1));
        if (tag == u"STMTTRN") {
            finish();
            transaction = Transaction{lineAt(at), {}, {}, {}, {}, {}};
            inTransaction = true;
        } else if (tag == u"/STMTTRN" || tag == u"/BANKTRANLIST") {
            finish();
        } else if (tag == u"LEDGERBAL") {
            inLedger = true;
        } else if (tag == u"/LEDGERBAL" || tag == u"AVAILBAL") {
            inLedger = false;
        } else if (inTransaction) {
            if (tag == u"DTPOSTED")
                transaction.posted = value;
            else if (tag == u"TRNAMT")
                transaction.amount = value;
            else if (tag == u"FITID")
                transaction.id = value;
            else if (tag == u"NAME")
                transaction.name = value;
            else if (tag == u"MEMO")
                transaction.memo = value;
        } else if (inLedger) {
            if (tag == u"BALAMT")
                ledgerAmount = value;
            else if (tag == u"DTASOF")
                ledgerDate = value;
        }
        at = next;
    }
    finish();
    // The closing balance is set only when a ledger amount reads. A missing or unreadable date
    // leaves it a null QDate.
    if (const std::optional<qint64> balance = ReadAmount(ledgerAmount)) {
        const std::optional<StatementDate> date = ofxDate(ledgerDate);
        reading.statement.closingBalance = StatementBalance{*balance, date ? date->date : QDate()};
    }
    reading.statement.rows = std::move(rows);
}

} // namespace kvora
