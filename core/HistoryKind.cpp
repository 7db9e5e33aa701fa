/*
 * Holds the fixed description of each of the five histories, built once on the first call, and
 * splits an entry into a set number of TAB-separated fields.
 */
#include "core/HistoryKind.h"

namespace kvora {

namespace {

// This text is shared by four kinds; the earlier balances have their own wording.
const QString TooFewEntries = QStringLiteral("Данный список содержит недостаточно данных!");

} // namespace

const std::array<HistoryKindInfo, 5>& HistoryKinds()
{
    // InfoOf indexes this array by the enum's value, so its order must follow HistoryKind's.
    static const std::array<HistoryKindInfo, 5> kinds{{
        {HistoryKind::OldBalances,
         &UserData::oldbal,
         QLatin1StringView("oldbal"),
         QLatin1StringView("bal"),
         QStringLiteral("Старые балансы"),
         QStringLiteral("График прошлых балансов"),
         QStringLiteral("Данный список не содержит достаточно данных!"),
         true,
         {QStringLiteral("Сумма"), QStringLiteral("Дата")}},
        {HistoryKind::Borrowed,
         &UserData::oldzan,
         QLatin1StringView("oldzan"),
         QLatin1StringView("zan"),
         QStringLiteral("Занятые деньги"),
         QStringLiteral("Ваш займ"),
         TooFewEntries,
         false,
         {QStringLiteral("Сумма"), QStringLiteral("Дата"), QStringLiteral("У кого взяли"),
          QStringLiteral("Причина")}},
        {HistoryKind::Lent,
         &UserData::oldodol,
         QLatin1StringView("oldodol"),
         QLatin1StringView("oldodol"),
         QStringLiteral("Одолженные деньги"),
         QStringLiteral("Одолженные деньги"),
         TooFewEntries,
         false,
         {QStringLiteral("Сумма"), QStringLiteral("Дата"), QStringLiteral("Кому одолжили"),
          QStringLiteral("Повод")}},
        {HistoryKind::Spent,
         &UserData::rashod,
         QLatin1StringView("rashod"),
         QLatin1StringView("ras"),
         QStringLiteral("Потраченные деньги"),
         QStringLiteral("Расходы"),
         TooFewEntries,
         false,
         {QStringLiteral("Сумма"), QStringLiteral("Дата"), QStringLiteral("Повод")}},
        {HistoryKind::Income,
         &UserData::dohod,
         QLatin1StringView("dohod"),
         QLatin1StringView("d"),
         QStringLiteral("Ваши доходы"),
         QStringLiteral("Ваши доходы"),
         TooFewEntries,
         false,
         {QStringLiteral("Сумма"), QStringLiteral("Дата"), QStringLiteral("Источник")}},
    }};
    return kinds;
}

QStringList FieldsOf(const QString& entry, qsizetype count, QChar joiner)
{
    // split always yields at least one field, even for an empty entry, so count must be at least 1
    // for the merge below.
    QStringList fields = entry.split(QLatin1Char('\t'));
    while (fields.size() > count)
        fields[count - 1] += joiner + fields.takeAt(count);
    while (fields.size() < count)
        fields.append(QString());
    return fields;
}

const HistoryKindInfo& InfoOf(HistoryKind kind)
{
    // std::array::at throws std::out_of_range for a value outside the five kinds.
    return HistoryKinds().at(static_cast<std::size_t>(kind));
}

} // namespace kvora
