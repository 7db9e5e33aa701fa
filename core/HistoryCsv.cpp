#include "core/HistoryCsv.h"

#include "core/Numbers.h"

namespace kvora {

namespace {

const QString Separator = QStringLiteral(";");
const QString RowEnd = QStringLiteral("\r\n");

QString quoted(const QString& field)
{
    if (!field.contains(QLatin1Char(';')) && !field.contains(QLatin1Char('"')) &&
        !field.contains(QLatin1Char('\r')) && !field.contains(QLatin1Char('\n')))
        return field;
    QString text = field;
    text.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + text + QLatin1Char('"');
}

QString textField(const QString& text)
{
    static const QString formulaStarts = QStringLiteral("=+-@");
    if (!text.isEmpty() && formulaStarts.contains(text.front()))
        return quoted(QLatin1Char('\'') + text);
    return quoted(text);
}

// A sum stays a number the spreadsheet can add up; a text that is none (a hand-edited file) is
// written as text.
QString sumField(const QString& text, const QLocale& locale)
{
    if (const std::optional<double> value = TextToNumber(text))
        return NumberToText(*value, locale);
    return textField(text);
}

QString row(const QStringList& cells)
{
    return cells.join(Separator) + RowEnd;
}

// The entry's fields as cells: the sum, then the texts.
QStringList cellsOf(const QStringList& fields, const QLocale& locale)
{
    QStringList cells{sumField(fields.front(), locale)};
    for (qsizetype i = 1; i < fields.size(); ++i)
        cells.append(textField(fields.at(i)));
    return cells;
}

QByteArray withByteOrderMark(const QString& text)
{
    return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}

} // namespace

QByteArray HistoryCsv(const UserData& data, HistoryKind kind, const QLocale& locale)
{
    const HistoryKindInfo& info = InfoOf(kind);
    QString text = row(info.fieldNames);
    for (const QString& entry : HistoryOf(data, kind).entries())
        text += row(cellsOf(FieldsOf(entry, info.fieldNames.size(), QLatin1Char('\t')), locale));
    return withByteOrderMark(text);
}

QByteArray AllHistoriesCsv(const UserData& data, const QLocale& locale)
{
    QString text = row({QStringLiteral("История"), QStringLiteral("Сумма"), QStringLiteral("Дата"),
                        QStringLiteral("Человек"), QStringLiteral("Источник, повод или причина")});
    for (const HistoryKindInfo& info : HistoryKinds()) {
        const qsizetype count = info.fieldNames.size();
        for (const QString& entry : HistoryOf(data, info.kind).entries()) {
            // Sum and date, then the person where the history names one, then its purpose.
            QStringList fields = FieldsOf(entry, count, QLatin1Char('\t'));
            if (count < 4)
                fields.insert(2, QString());
            while (fields.size() < 4)
                fields.append(QString());
            text += row(QStringList{textField(info.pageTitle)} + cellsOf(fields, locale));
        }
    }
    return withByteOrderMark(text);
}

} // namespace kvora
