/*
 * Shows income, spending and the other monthly sums as a table and as bars, and keeps them in step
 * with the budget record. Each change of the record runs followRecord, which measures the change
 * against the held MonthlyTally. A small change is applied in place and shown at once. A larger
 * one starts a new tally built from a copy of the record through WorkAside, with a status label
 * showing meanwhile. When that finishes, the new tally is taken and followRecord runs again to
 * pick up anything changed during the count. showTotals fills the table and hands the same months
 * to MonthBars.
 */
#include "shell/MonthlyTotalsWindow.h"

#include "core/AppContext.h"
#include "core/Numbers.h"
#include "look/Controls.h"
#include "shell/ExportCommands.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <QTableWidget>
#include <algorithm>

namespace kvora {

namespace {

// The fixed window size in twips, 600 × 528 px.
constexpr int WindowWidth = 9000;
constexpr int WindowHeight = 7920;

// Entries totalled at once when the window follows the record: about what fits in a frame. A
// longer change (the first count of long histories, another file) is counted aside.
constexpr qsizetype EntriesCountedAtOnce = 5000;

// The scale of the bars has at most this many steps above 0.
constexpr int MostScaleSteps = 4;

// Used both for the bars and for the legend's colour squares.
const QColor IncomeColour(0, 128, 0);
const QColor SpendingColour(192, 0, 0);

} // namespace

MonthBars::MonthBars(QWidget* parent) : QWidget(parent)
{
    setAccessibleName(QStringLiteral("Доходы и расходы по месяцам"));
    setBackground(this, Qt::white);
}

void MonthBars::setMonths(const QList<MonthTotals>& months)
{
    m_months.clear();
    // The months come newest first; prepending up to MonthsShown leaves the newest twelve dated
    // months in m_months, oldest first. Undated months are skipped and do not count toward the
    // twelve.
    for (const MonthTotals& month : months) {
        if (!month.month.isNull() && m_months.size() < MonthsShown)
            m_months.prepend(month);
    }
    // The scale has to cover the larger of income and spending in any month shown; negative sums
    // leave it at 0.
    double highest = 0;
    for (const MonthTotals& month : std::as_const(m_months))
        highest = std::max({highest, month.income, month.spent});
    m_marks = ScaleMarks(highest, MostScaleSteps);
    // A screen reader hears the scale the bars are drawn on.
    setAccessibleDescription(m_marks.size() < 2 ? QString()
                                                : QStringLiteral("шкала от 0 до %1 с шагом %2")
                                                      .arg(NumberToText(m_marks.constLast()),
                                                           NumberToText(m_marks.at(1))));
    update();
}

void MonthBars::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QFontMetrics metrics(font());
    // A line of text plus padding is reserved above for the legend and below for the month labels.
    const int legendHeight = metrics.height() + 6;
    const int labelHeight = metrics.height() + 4;

    QStringList markTexts;
    int markWidth = 0;
    // Every mark is measured before drawing, so the plot area can start right of the widest one.
    for (const double mark : std::as_const(m_marks)) {
        markTexts.append(NumberToText(mark));
        markWidth = std::max(markWidth, metrics.horizontalAdvance(markTexts.constLast()));
    }
    // The scale's values stand left of the bars, each level with its line across them.
    const QRect area =
        rect().adjusted(8 + markWidth + 6, legendHeight + metrics.height() / 2, -8, -labelHeight);

    int x = area.left();
    // The legend is drawn even when there are no months or no room to plot them.
    for (const auto& [colour, text] : {std::pair{IncomeColour, QStringLiteral("доходы")},
                                       std::pair{SpendingColour, QStringLiteral("расходы")}}) {
        painter.fillRect(x, 4, 10, 10, colour);
        painter.setPen(Qt::black);
        painter.drawText(x + 14, 4 + metrics.ascent() - 2, text);
        x += 14 + metrics.horizontalAdvance(text) + 16;
    }
    if (m_months.isEmpty() || area.width() <= 0 || area.height() <= 0)
        return;

    const double top = m_marks.constLast();
    // Heights are scaled against the top mark: with top 4000 and an area 200 px high, 1000 gives
    // 50 px. Negative values draw as 0, and a top of 0 flattens everything.
    const auto heightOf = [&](double value) {
        return top > 0 ? int(std::max(0.0, value) / top * area.height()) : 0;
    };
    for (qsizetype i = 0; i < m_marks.size(); ++i) {
        const int y = area.bottom() - heightOf(m_marks.at(i));
        // The 0 line is drawn grey and the lines above it lighter.
        painter.setPen(i == 0 ? Qt::gray : QColor(224, 224, 224));
        painter.drawLine(area.left(), y, area.right(), y);
        painter.setPen(Qt::black);
        painter.drawText(QRect(8, y - metrics.height() / 2, markWidth, metrics.height()),
                         Qt::AlignRight | Qt::AlignVCenter, markTexts.at(i));
    }

    // m_months is not empty here, so there is no division by zero. For an area 560 px wide and 12
    // months, each slot is 46 px, each bar 15 px, and the pair starts (46 − 30) / 2 = 8 px into
    // its slot.
    const int slot = area.width() / int(m_months.size());
    const int barWidth = std::max(2, slot / 3);
    for (int i = 0; i < m_months.size(); ++i) {
        const MonthTotals& month = m_months.at(i);
        const int left = area.left() + i * slot + (slot - 2 * barWidth) / 2;
        const auto bar = [&](double value, int at, const QColor& colour) {
            const int height = heightOf(value);
            painter.fillRect(at, area.bottom() - height, barWidth, height, colour);
        };
        bar(month.income, left, IncomeColour);
        bar(month.spent, left + barWidth, SpendingColour);
        painter.setPen(Qt::black);
        // Each month is labelled under its own slot as two-digit month and year.
        painter.drawText(QRect(area.left() + i * slot, area.bottom() + 2, slot, labelHeight),
                         Qt::AlignHCenter | Qt::AlignTop,
                         month.month.toString(QStringLiteral("MM.yy")));
    }
}

MonthlyTotalsWindow::MonthlyTotalsWindow(AppContext& app, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      m_app(app), m_count(app.workers)
{
    setObjectName(QStringLiteral("frmMonthly"));
    setWindowTitle(AppTitle);
    setFont(uiFont());
    setFixedSize(twipsToPixels(WindowWidth), twipsToPixels(WindowHeight));
    setBackground(this, WindowBlue);
    makeHeadingBand(this, Navy, {0, 0, WindowWidth, 495}, QStringLiteral("Итоги по месяцам"),
                    HeadingPointSize, Qt::white, {120, 60, 8000, 375});

    const QStringList columns = MonthlyTotalsColumns();
    m_table = new QTableWidget(0, int(columns.size()), this);
    setUpRowList(m_table, QStringLiteral("lstMonths"), QStringLiteral("Итоги по месяцам"),
                 {120, 600, WindowWidth - 240, 3840});
    m_table->setHorizontalHeaderLabels(columns);
    m_table->setColumnWidth(0, twipsToPixels(1500));
    // The sum columns are right-aligned; the last one keeps its default width.
    for (int column = 1; column < columns.size(); ++column) {
        m_table->horizontalHeaderItem(column)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        if (column + 1 < columns.size())
            m_table->setColumnWidth(column, twipsToPixels(1260));
    }

    m_status = makeLabel(this, QStringLiteral("lblStatus"), QStringLiteral("Подсчёт итогов..."),
                         {240, 1000, 4000, 285});
    m_status->setBackgroundRole(QPalette::Base);
    m_status->setAutoFillBackground(true);
    // Shown only while a count runs aside, over the table.
    m_status->hide();

    m_bars = new MonthBars(this);
    m_bars->setObjectName(QStringLiteral("picBars"));
    placeTw(m_bars, {120, 4560, WindowWidth - 240, 2640});

    QPushButton* closeButton =
        makeButton(this, QStringLiteral("cmdClose"), QStringLiteral("Закрыть"),
                   {WindowWidth - 1335, WindowHeight - 555, 1215, 375}, Peach);
    QPushButton* exportButton =
        makeButton(this, QStringLiteral("cmdExport"), QStringLiteral("Экспорт..."),
                   {WindowWidth - 2670, WindowHeight - 555, 1215, 375}, Peach);
    setTabChain({m_table, exportButton, closeButton});
    connect(exportButton, &QPushButton::clicked, this,
            [this] { ExportMonthlyTotals(m_app, this); });
    connect(closeButton, &QPushButton::clicked, this, &QWidget::close);
    // Each change of the budget refreshes the totals for as long as the window exists.
    connect(&m_app.budget, &Budget::changed, this, &MonthlyTotalsWindow::followRecord);
    // The first fill, which for a long history starts the count aside.
    followRecord();
}

void MonthlyTotalsWindow::followRecord()
{
    // A count under way follows the record once it is over.
    if (m_count.isRunning())
        return;
    const UserData& record = m_app.budget.data();
    // The first count of long histories has nothing to compare: all of it is counted aside.
    if (m_tally.isEmpty() && MonthlyTally::EntriesIn(record) > EntriesCountedAtOnce) {
        countAside(record);
        return;
    }
    const MonthlyTally::Histories histories = MonthlyTally::HistoriesOf(record);
    // The number of entries changed since the held tally decides the route: above 5000 the count
    // goes aside, otherwise the tally follows in place.
    const qsizetype changes = m_tally.changesTo(histories);
    if (changes > EntriesCountedAtOnce) {
        countAside(record);
        return;
    }
    // With no changes the tally stays as it is, but the table and bars are still redrawn.
    if (changes > 0)
        m_tally.follow(histories);
    showTotals();
}

void MonthlyTotalsWindow::countAside(const UserData& record)
{
    m_status->show();
    m_status->raise();
    m_count.start<MonthlyTally>(
        this,
        [record, locale = QLocale()](const std::atomic_bool& stop) {
            return MonthlyTally::build(MonthlyTally::HistoriesOf(record), locale, stop);
        },
        [this](MonthlyTally tally) {
            // The new tally is taken first, so the followRecord that comes next compares the
            // current record against it and catches changes made while counting.
            m_tally = std::move(tally);
            m_status->hide();
            followRecord();
            Q_EMIT counted();
        });
}

void MonthlyTotalsWindow::showTotals()
{
    const QList<MonthTotals> months = m_tally.months();
    // Every cell gets a new item, which the table takes over in place of the one before.
    m_table->setRowCount(int(months.size()));
    for (int row = 0; row < months.size(); ++row) {
        const MonthTotals& month = months.at(row);
        // The month's name comes first, then one cell for each sum in the order SumsOf gives.
        QStringList cells{MonthName(month.month)};
        for (const double sum : SumsOf(month))
            cells.append(NumberToText(sum));
        for (int column = 0; column < cells.size(); ++column) {
            auto* item = new QTableWidgetItem(cells.at(column));
            if (column > 0)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            m_table->setItem(row, column, item);
        }
    }
    m_bars->setMonths(months);
}

void MonthlyTotalsWindow::keyPressEvent(QKeyEvent* event)
{
    // Escape closes the window; every other key goes to QWidget.
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace kvora
