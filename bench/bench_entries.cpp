// The all-entries window and the monthly totals at size, each beside a bare Qt window doing the
// same, measured in one process on the offscreen platform and interleaved:
//  - a keystroke in "Все записи..." search box at 50 and 2,600 entries, from the key to the window
//    drawn again, beside a QLineEdit filtering a QSortFilterProxyModel (over a QStandardItemModel
//    of the same cells) at each key in a QTableView;
//  - "Итоги по месяцам..." at 26,000 and 260,000 entries in each of the four histories that move
//    money: the window drawn (its sign), beside an empty window of its size drawn; and its totals
//    drawn, beside one bare pass over the same entries that reads each sum and adds it to its
//    month's;
//  - "Все записи..." at 260,000 entries: the window drawn, and filled and drawn, beside the bare
//    filter window built and drawn; and the resident memory each adds.
// "load" is the machine's load average meanwhile: the machine may be shared.

#include "BenchSupport.h"
#include "core/AppContext.h"
#include "core/HistoryKind.h"
#include "look/Look.h"
#include "pages/AllEntriesWindow.h"
#include "shell/MonthlyTotalsWindow.h"

#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QHash>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>
#include <fstream>
#include <memory>

using namespace kvora;
using namespace kvora::bench;

namespace {

double LoadAverage()
{
    std::ifstream loadavg("/proc/loadavg");
    double load = 0;
    loadavg >> load;
    return load;
}

double ProcessCpuSeconds()
{
    timespec now{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// Wall and process CPU time of work: the process's, since the windows fill on other threads.
Times Timed(const std::function<void()>& work)
{
    const double cpuStart = ProcessCpuSeconds();
    const auto start = std::chrono::steady_clock::now();
    work();
    return {std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
            ProcessCpuSeconds() - cpuStart};
}

void ReportTimes(benchmark::State& state, const QString& what, const Times& ours,
                 const Times& floor, double load)
{
    const double iterations = double(state.iterations());
    ReportRow(state, what + QStringLiteral(" (ms)"), ours.wall / iterations * 1000,
              floor.wall / iterations * 1000);
    state.counters["cpu_ratio"] = ours.cpu / floor.cpu;
    state.counters["load"] = load;
}

// count entries of kind, newest first, a day apart back from 2026, in the fields of the
// program's own entries.
QStringList Entries(HistoryKind kind, qsizetype count)
{
    const QStringList purposes{"продукты", "Пятёрочка",    "кафе с друзьями",
                               "бензин",   "подарок маме", "коммунальные платежи"};
    QStringList entries;
    entries.reserve(count);
    QDate date(2026, 1, 1);
    for (qsizetype i = 0; i < count; ++i) {
        QStringList fields{QString::number(double(i % 5000) + 0.5, 'f', 1).replace(u'.', u','),
                           date.toString(QStringLiteral("dd.MM.yyyy")),
                           purposes.at(i % purposes.size()) + u' ' + QString::number(i)};
        if (kind == HistoryKind::Borrowed || kind == HistoryKind::Lent)
            fields.insert(2, QStringLiteral("Ольга"));
        entries.append(fields.join(u'\t'));
        if (i % 7 == 6)
            date = date.addDays(-1);
    }
    return entries;
}

void SetEntries(UserData& data, HistoryKind kind, const QStringList& entries)
{
    HistoryList& history = HistoryOf(data, kind);
    history.clear();
    for (qsizetype i = std::min<qsizetype>(entries.size(), HistoryList::Size) - 1; i >= 0; --i)
        history.push(entries.at(i));
    if (entries.size() > HistoryList::Size)
        history.setArchive(entries.mid(HistoryList::Size));
}

void Settle()
{
    QCoreApplication::processEvents();
}

void Key(QWidget* box, int key, const QString& text = QString())
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(box, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(box, &release);
}

// The keys of one search: a word typed and taken back, each timed until the window has drawn
// what it changed (the pending updates are drawn as the events are processed).
void TypeAndTakeBack(QLineEdit* box, const QString& word, Times& total)
{
    for (const QChar c : word) {
        total += Timed([&] {
            Key(box, Qt::Key_unknown, QString(c));
            Settle();
        });
    }
    for (qsizetype i = 0; i < word.size(); ++i) {
        total += Timed([&] {
            Key(box, Qt::Key_Backspace);
            Settle();
        });
    }
}

// A bare Qt window with a search box over a table: the box filters the proxy at each key.
class BareFilterWindow : public QWidget
{
public:
    BareFilterWindow(const QStringList& entries, int columns, QSize size)
    {
        resize(size);
        auto* layout = new QVBoxLayout(this);
        box = new QLineEdit(this);
        auto* table = new QTableView(this);
        layout->addWidget(box);
        layout->addWidget(table);
        model.setColumnCount(columns);
        for (const QString& entry : entries) {
            QList<QStandardItem*> row;
            for (const QString& field : FieldsOf(entry, columns, u' '))
                row.append(new QStandardItem(field));
            model.appendRow(row);
        }
        proxy.setSourceModel(&model);
        proxy.setFilterKeyColumn(-1);
        proxy.setFilterCaseSensitivity(Qt::CaseInsensitive);
        table->setModel(&proxy);
        connect(box, &QLineEdit::textChanged, &proxy, &QSortFilterProxyModel::setFilterFixedString);
    }

    QLineEdit* box;
    QStandardItemModel model;
    QSortFilterProxyModel proxy;
};

struct Program
{
    SilentDialogs dialogs;
    NoProgress progress;
    AppContext app{dialogs, progress};

    explicit Program(const UserData& data) { app.budget.replaceRecord(data); }
};

UserData RecordWith(const QList<HistoryKind>& kinds, qsizetype count)
{
    UserData data;
    for (const HistoryKind kind : kinds)
        SetEntries(data, kind, Entries(kind, count));
    return data;
}

void BM_SearchKeystroke(benchmark::State& state)
{
    const qsizetype count = state.range(0);
    const QStringList entries = Entries(HistoryKind::Spent, count);
    UserData data;
    SetEntries(data, HistoryKind::Spent, entries);
    Program program(data);
    AllEntriesWindow ours(program.app, HistoryKind::Spent);
    BareFilterWindow bare(entries, 3, ours.size());
    ours.show();
    bare.show();
    Settle();
    auto* ourBox = ours.findChild<QLineEdit*>(QStringLiteral("txtSearch"));
    const double load = LoadAverage();
    Times oursTimes, floorTimes;
    for (auto _ : state) {
        TypeAndTakeBack(ourBox, QStringLiteral("продукты 1"), oursTimes);
        TypeAndTakeBack(bare.box, QStringLiteral("продукты 1"), floorTimes);
    }
    const double keys = 2.0 * QStringLiteral("продукты 1").size();
    for (Times* times : {&oursTimes, &floorTimes}) {
        times->wall /= keys;
        times->cpu /= keys;
    }
    ReportTimes(state,
                QStringLiteral("all entries: a search keystroke drawn, %L1 entries").arg(count),
                oursTimes, floorTimes, (load + LoadAverage()) / 2);
}

// The sum and the month of every entry, added up in one pass: the least any totals cost.
double BareMonthlyPass(const UserData& data)
{
    QHash<QStringView, double> months;
    for (const HistoryKind kind :
         {HistoryKind::Income, HistoryKind::Spent, HistoryKind::Borrowed, HistoryKind::Lent}) {
        for (const QString& entry : HistoryOf(data, kind).allEntries()) {
            const QStringView view(entry);
            const qsizetype tab = view.indexOf(u'\t');
            months[view.mid(tab + 4, 7)] += view.first(tab).toDouble();
        }
    }
    return months.size();
}

void BM_MonthlyTotals(benchmark::State& state)
{
    const qsizetype count = state.range(0);
    Program program(RecordWith(
        {HistoryKind::Income, HistoryKind::Spent, HistoryKind::Borrowed, HistoryKind::Lent},
        count));
    const double load = LoadAverage();
    Times shown, filled, emptyShown, barePass;
    for (auto _ : state) {
        std::unique_ptr<MonthlyTotalsWindow> window;
        const Times sign = Timed([&] {
            window = std::make_unique<MonthlyTotalsWindow>(program.app);
            window->show();
            window->repaint();
        });
        shown += sign;
        filled += sign;
        filled += Timed([&] {
            while (window->isCounting())
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
            window->repaint();
        });
        window.reset();
        emptyShown += Timed([&] {
            QWidget empty;
            empty.resize(twipsToPixels(9000), twipsToPixels(7920));
            empty.show();
            empty.repaint();
        });
        barePass +=
            Timed([&] { benchmark::DoNotOptimize(BareMonthlyPass(program.app.budget.data())); });
    }
    const double meanLoad = (load + LoadAverage()) / 2;
    if (state.range(1) == 0)
        ReportTimes(
            state, QStringLiteral("monthly totals: window drawn, %L1 entries a history").arg(count),
            shown, emptyShown, meanLoad);
    else
        ReportTimes(
            state, QStringLiteral("monthly totals: totals drawn, %L1 entries a history").arg(count),
            filled, barePass, meanLoad);
}

qint64 ResidentBytes()
{
    ::malloc_trim(0);
    return StatusBytes("VmRSS");
}

void BM_AllEntriesOpen(benchmark::State& state)
{
    const qsizetype count = state.range(0);
    const QStringList entries = Entries(HistoryKind::Spent, count);
    UserData data;
    SetEntries(data, HistoryKind::Spent, entries);
    Program program(data);
    const double load = LoadAverage();
    Times shown, filled, bare;
    qint64 ourMemory = 0, bareMemory = 0;
    for (auto _ : state) {
        std::unique_ptr<AllEntriesWindow> window;
        qint64 before = ResidentBytes();
        const Times sign = Timed([&] {
            window = std::make_unique<AllEntriesWindow>(program.app, HistoryKind::Spent);
            window->show();
            window->repaint();
        });
        shown += sign;
        filled += sign;
        filled += Timed([&] {
            while (window->isFilling())
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
            window->repaint();
        });
        ourMemory = std::max(ourMemory, ResidentBytes() - before);
        const QSize size = window->size();
        window.reset();

        std::unique_ptr<BareFilterWindow> reference;
        before = ResidentBytes();
        bare += Timed([&] {
            reference = std::make_unique<BareFilterWindow>(entries, 3, size);
            reference->show();
            reference->repaint();
        });
        bareMemory = std::max(bareMemory, ResidentBytes() - before);
        reference.reset();
    }
    const double meanLoad = (load + LoadAverage()) / 2;
    switch (state.range(1)) {
    case 0:
        ReportTimes(state, QStringLiteral("all entries: window drawn, %L1 entries").arg(count),
                    shown, bare, meanLoad);
        break;
    case 1:
        ReportTimes(state, QStringLiteral("all entries: filled and drawn, %L1 entries").arg(count),
                    filled, bare, meanLoad);
        break;
    default:
        ReportRow(state, QStringLiteral("all entries: memory added, %L1 entries (MB)").arg(count),
                  double(ourMemory) / 1e6, double(bareMemory) / 1e6);
        state.counters["load"] = meanLoad;
    }
}

void RegisterAll()
{
    benchmark::RegisterBenchmark("BM_SearchKeystroke", BM_SearchKeystroke)
        ->Arg(50)
        ->Arg(2600)
        ->Iterations(5)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_MonthlyTotals", BM_MonthlyTotals)
        ->Args({26000, 0})
        ->Args({26000, 1})
        ->Args({260000, 0})
        ->Args({260000, 1})
        ->Iterations(3)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_AllEntriesOpen", BM_AllEntriesOpen)
        ->Args({260000, 0})
        ->Args({260000, 1})
        ->Args({260000, 2})
        ->Iterations(2)
        ->Unit(benchmark::kMillisecond);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    return RunBenchmarks(argc, argv, RegisterAll);
}
