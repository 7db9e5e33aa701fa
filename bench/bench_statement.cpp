// A statement of 10,000 rows in Т-Банк's layout (Windows-1251, every field quoted, fifteen
// columns), read, judged against a budget that 10,000 earlier rows came into, and imported. The
// floor of reading is decoding the file and splitting it into lines and fields with bare Qt; the
// floor of judging and importing is copying the budget's record once, which any change of it
// costs at least.

#include "BenchSupport.h"
#include "core/Budget.h"
#include "core/StatementImport.h"
#include "storage/DataFileFormat.h"
#include "storage/StatementReader.h"

#include <QDate>

using namespace kvora;
using namespace kvora::bench;

namespace {

constexpr int Rows = 10000;

// Builds a header line and rows lines, from the highest i down, so dates run newest first; row i
// is dated (firstDay + i) / 4 days after the start date, so four rows share a day. With firstDay 0
// the last day is 2499; with firstDay Rows the first is 2500, so the two statements never share a
// date.
QByteArray StatementBytes(int rows, int firstDay)
{
    QString text = QStringLiteral(
        "\"Дата операции\";\"Дата платежа\";\"Номер карты\";\"Статус\";\"Сумма операции\";"
        "\"Валюта операции\";\"Сумма платежа\";\"Валюта платежа\";\"Кэшбэк\";\"Категория\";"
        "\"MCC\";\"Описание\";\"Бонусы (включая кэшбэк)\";\"Округление на инвесткопилку\";"
        "\"Сумма операции с округлением\"\r\n");
    const QDate start(2015, 1, 1);
    for (int i = rows - 1; i >= 0; --i) {
        const QString date = start.addDays((firstDay + i) / 4).toString(u"dd.MM.yyyy");
        // The amount varies with i: i = 1234 gives 100 + 334 and 34, so "-434,34".
        const QString sum =
            QStringLiteral("-%1,%2").arg(100 + i % 900).arg(i % 100, 2, 10, QLatin1Char('0'));
        text += QStringLiteral("\"%1 12:%2:00\";\"%1\";\"*1234\";\"OK\";\"%3\";\"RUB\";\"%3\";"
                               "\"RUB\";\"\";\"Супермаркеты\";\"5411\";\"Магазин №%4\";\"0,00\";"
                               "\"0,00\";\"%3\"\r\n")
                    .arg(date)
                    .arg(i % 60, 2, 10, QLatin1Char('0'))
                    .arg(sum)
                    .arg(i % 97);
    }
    return EncodeText(text);
}

void BM_ReadStatement(benchmark::State& state)
{
    const QByteArray bytes = StatementBytes(Rows, 0);
    Times ours;
    Times floor;
    bool ok = true;
    for (auto _ : state) {
        // The floor counts the fields of every line, and the count's check keeps its result in
        // use.
        floor += Measure(
            [&] {
                qsizetype fields = 0;
                for (const QStringView line : QStringView(DecodeText(bytes)).split(u'\n'))
                    fields += line.split(u';').size();
                return fields > Rows;
            },
            ok);
        // Only the reader's wall time goes to the benchmark's manual timing; the floor is kept
        // apart for the report.
        const Times took =
            Measure([&] { return ReadStatement(bytes).statement.rows.size() == Rows; }, ok);
        ours += took;
        state.SetIterationTime(took.wall);
    }
    if (!ok) {
        state.SkipWithError("the statement did not read");
        return;
    }
    Report(state, QStringLiteral("read %1 rows vs decode and split").arg(Rows), ours, floor,
           bytes.size());
}

void BM_JudgeAndImport(benchmark::State& state)
{
    const Statement earlier = ReadStatement(StatementBytes(Rows, 0)).statement;
    const Statement statement = ReadStatement(StatementBytes(Rows, Rows)).statement;
    Times ours;
    Times floor;
    bool ok = true;
    for (auto _ : state) {
        // The budget is rebuilt and filled with the earlier statement each iteration, outside any
        // measurement, so every measured import starts from the same Rows records.
        Budget budget;
        QList<qsizetype> all;
        // Indices 0 to Rows - 1 select every row of a statement.
        for (qsizetype i = 0; i < Rows; ++i)
            all.append(i);
        ImportRows(budget, earlier, all, true);
        floor += Measure(
            [&] {
                // Copying the whole record and changing one field is the least any change of the
                // record costs.
                UserData copy = budget.data();
                copy.bal += 1;
                return copy.imported.size() == Rows;
            },
            ok);
        const Times took = Measure(
            [&] {
                const QList<RowVerdict> verdicts = JudgeRows(statement, budget.data());
                ImportRows(budget, statement, all, true);
                // The check requires 2 * Rows imported records, so every later row must be
                // imported beside the earlier ones.
                return verdicts.size() == Rows && budget.data().imported.size() == 2 * Rows;
            },
            ok);
        ours += took;
        state.SetIterationTime(took.wall);
    }
    if (!ok) {
        state.SkipWithError("the import did not go through");
        return;
    }
    // The size is 0 because this work reads no file.
    Report(state, QStringLiteral("judge and import %1 rows vs a record copy").arg(Rows), ours,
           floor, 0);
}

void Register()
{
    // Manual time makes the reported time that of the measured work alone, without the
    // per-iteration setup.
    benchmark::RegisterBenchmark("BM_ReadStatement", BM_ReadStatement)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_JudgeAndImport", BM_JudgeAndImport)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
}

} // namespace

int main(int argc, char** argv)
{
    return RunBenchmarks(argc, argv, Register);
}
