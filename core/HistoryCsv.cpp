#include "core/HistoryCsv.h"

#include "core/MonthlyTotals.h"
#include "core/Numbers.h"

#include <algorithm>

namespace kvora {

namespace {

const QString Separator = QStringLiteral(";");
const QString RowEnd = QStringLiteral("\r\n");

// Quoted whenever a character that a spreadsheet's import may take for a separator or a row's
// end is in it: Calc's import ticks the comma, the semicolon and the tab together, and a decimal
// comma would then split a sum in two.
QString quoted(const QString& field)
{
    static const QString special = QStringLiteral(",;\t\"\r\n");
    if (std::none_of(field.begin(), field.end(), [](QChar c) { return special.contains(c); }))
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
        return quoted(NumberToText(*value, locale));
    return textField(text);
}

QString row(const QStringList& cells)
{
    return cells.join(Separator) + RowEnd;
}

// The column names, quoted like any text: one holds a comma.
QString headerRow(QStringList names)
{
    for (QString& name : names)
        name = quoted(name);
    return row(names);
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
    QString text = headerRow(info.fieldNames);
    for (const QString& entry : HistoryOf(data, kind).allEntries())
        text += row(cellsOf(FieldsOf(entry, info.fieldNames.size(), QLatin1Char('\t')), locale));
    return withByteOrderMark(text);
}

QByteArray AllHistoriesCsv(const UserData& data, const QLocale& locale)
{
    QString text =
        headerRow({QStringLiteral("История"), QStringLiteral("Сумма"), QStringLiteral("Дата"),
                   QStringLiteral("Человек"), QStringLiteral("Источник, повод или причина")});
    for (const HistoryKindInfo& info : HistoryKinds()) {
        const qsizetype count = info.fieldNames.size();
        for (const QString& entry : HistoryOf(data, info.kind).allEntries()) {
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

QByteArray MonthlyTotalsCsv(const UserData& data, const QLocale& locale)
{
    QString text = headerRow(MonthlyTotalsColumns());
    for (const MonthTotals& month : MonthlyTotals(data, locale)) {
        QStringList cells{textField(MonthName(month.month, locale))};
        for (const double sum : SumsOf(month))
            cells.append(quoted(NumberToText(sum, locale)));
        text += row(cells);
    }
    return withByteOrderMark(text);
}

} // namespace kvora
