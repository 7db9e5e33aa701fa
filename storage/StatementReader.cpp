/*
 * Turns a statement file's bytes into a StatementReading or a refusal. ReadStatement first refuses
 * empty, PDF and binary files, then picks the encoding and decodes the whole file. It hands the
 * text to the OFX, QIF or CSV reader, chosen by its first 4096 characters. A reading left with no
 * refusal and no rows is refused at the end. UnreadableReason gives the format readers one wording
 * for rows that do not read.
 */
#include "storage/StatementReader.h"

#include "storage/StatementFormats.h"

namespace kvora {

namespace {

// How much of the start tells the kind of file.
constexpr qsizetype StartSize = 4096;

bool isPdf(QByteArrayView bytes)
{
    // The marker is looked for anywhere in the first 1024 bytes, not only at the very start.
    return bytes.first(std::min<qsizetype>(bytes.size(), 1024)).contains("%PDF-");
}

// Text has no NUL bytes and few control characters besides line breaks, tabs and form feeds.
bool looksBinary(QByteArrayView bytes, StatementEncoding encoding)
{
    // UTF-16 text holds a zero byte in most ASCII characters, so the NUL test would refuse every
    // UTF-16 statement.
    if (encoding == StatementEncoding::Utf16LittleEndian ||
        encoding == StatementEncoding::Utf16BigEndian)
        return false;
    const QByteArrayView start = bytes.first(std::min(bytes.size(), StartSize));
    qsizetype control = 0;
    for (const char c : start) {
        if (c == 0)
            return true;
        const uchar b = uchar(c);
        control += b < 0x20 && b != '\t' && b != '\n' && b != '\r' && b != '\f' && b != 0x1A;
    }
    // More than one control byte in twenty means binary: in a 4096-byte start, 205 such bytes give
    // 4100 > 4096 and refuse the file, while 204 give 4080 and pass.
    return control * 20 > start.size();
}

StatementReading refused(QString refusal)
{
    StatementReading reading;
    reading.refusal = std::move(refusal);
    return reading;
}

// The encoding an OFX 1 header or an XML declaration names, where it names one.
std::optional<StatementEncoding> namedEncoding(QByteArrayView start)
{
    // Upper-casing makes the search case-insensitive; only the spellings listed are recognised,
    // and a header naming 1251 wins over one naming UTF-8.
    const QByteArray head = start.toByteArray().toUpper();
    if (head.contains("CHARSET:1251") || head.contains("ENCODING=\"WINDOWS-1251\"") ||
        head.contains("CHARSET:WINDOWS-1251"))
        return StatementEncoding::Windows1251;
    if (head.contains("ENCODING:UTF-8") || head.contains("ENCODING=\"UTF-8\""))
        return StatementEncoding::Utf8;
    return std::nullopt;
}

} // namespace

QString UnreadableReason(const std::optional<StatementDate>& date, QStringView dateText,
                         const std::optional<qint64>& kopecks, QStringView sumText)
{
    // The checks run in this order, so a row missing both date and sum reports only the date; a
    // date text "abc" that gives no date reports "abc" trimmed.
    if (dateText.trimmed().isEmpty())
        return QStringLiteral("нет даты");
    if (!date)
        return QStringLiteral("дата «%1» не читается").arg(dateText.trimmed());
    if (sumText.trimmed().isEmpty())
        return QStringLiteral("нет суммы");
    if (!kopecks)
        return QStringLiteral("сумма «%1» не читается").arg(sumText.trimmed());
    if (*kopecks == 0)
        return QStringLiteral("сумма равна нулю");
    return {};
}

StatementReading ReadStatement(QByteArrayView bytes, const StatementChoices& choices)
{
    // Bytes that are only whitespace count as an empty file.
    if (QByteArrayView(bytes).trimmed().isEmpty())
        return refused(QStringLiteral("Файл пуст: в нём нет ни одной строки выписки."));
    if (isPdf(bytes))
        return refused(PdfRefusal);
    const StatementEncoding found = DetectEncoding(bytes);
    // Binary-looking files whose first bytes match either signature get the Excel-or-archive
    // refusal; every other binary file gets the general one.
    if (looksBinary(bytes, found)) {
        if (bytes.startsWith("PK\x03\x04") || bytes.startsWith("\xD0\xCF\x11\xE0"))
            return refused(QStringLiteral(
                "Файл — таблица Excel или архив, а не текстовая выписка: выгрузите выписку из "
                "интернет-банка в формате CSV или OFX."));
        return refused(QStringLiteral("Файл не является выпиской: в нём двоичные данные, а не "
                                      "текст."));
    }
    const QByteArrayView start = bytes.first(std::min(bytes.size(), StartSize));
    StatementReading reading;
    const bool foundByMark = found == StatementEncoding::Utf16LittleEndian ||
                             found == StatementEncoding::Utf16BigEndian ||
                             bytes.startsWith("\xEF\xBB\xBF");
    // A user's choice wins; otherwise a byte order mark decides, then an encoding the header
    // names, then detection. A file without a mark that is ASCII in its header but names
    // CHARSET:1251 is thus read as Windows-1251, though detection alone may say UTF-8.
    reading.encoding =
        choices.encoding.value_or(foundByMark ? found : namedEncoding(start).value_or(found));
    const QString text = DecodeStatement(bytes, reading.encoding);
    const QStringView textStart = QStringView(text).first(std::min(text.size(), StartSize));
    if (LooksLikeOfx(textStart))
        ReadOfxStatement(text, reading);
    else if (LooksLikeQif(textStart))
        ReadQifStatement(text, choices, reading);
    else
        ReadCsvStatement(text, choices, reading);
    // Unreadable rows stay among the rows, so only a file with no row at all gets this refusal.
    if (reading.refusal.isEmpty() && reading.statement.rows.isEmpty())
        reading.refusal = QStringLiteral("В файле нет ни одной операции.");
    return reading;
}

} // namespace kvora
