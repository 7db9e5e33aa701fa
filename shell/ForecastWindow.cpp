/*
 * Shows a balance forecast for one to twelve months. The window feeds the record's regular
 * payments, current balance and today's date to ForecastBalance for the chosen period, and passes
 * the result to ForecastChart for drawing. It shows the forecast's sentence under the chart and
 * lists the coming occurrences with their signed balance change. It recomputes on every change of
 * period and every record change, and ForecastChart redraws from the copy it holds.
 */
#include "shell/ForecastWindow.h"

#include "core/AppContext.h"
#include "core/Numbers.h"
#include "look/Controls.h"
#include "shell/DueWindow.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLocale>
#include <QPainter>
#include <QPushButton>
#include <QTableWidget>
#include <algorithm>

namespace kvora {

namespace {

constexpr int WindowWidth = 11400;
constexpr int WindowHeight = 7800;

// The history graph's colours.
const QColor ChartBack(64, 64, 64);
const QColor ChartLine(255, 255, 128);
const QColor ChartAxis(255, 255, 255);
const QColor BelowZero(255, 128, 128);

// These are the period choices in months, in combo order; the constructor selects index 1, which
// is three months.
constexpr int Months[] = {1, 3, 6, 12};

// 1 gives "1 месяц" and 3 gives "3 месяца"; 6 and 12 fall to the default, e.g. "6 месяцев".
QString monthsText(int months)
{
    switch (months) {
    case 1:
        return QStringLiteral("1 месяц");
    case 3:
        return QStringLiteral("3 месяца");
    default:
        return QString::number(months) + QStringLiteral(" месяцев");
    }
}

} // namespace

ForecastChart::ForecastChart(QWidget* parent) : QWidget(parent)
{
    setBackground(this, ChartBack);
    setTextColour(this, ChartLine);
}

void ForecastChart::setForecast(const Forecast& forecast)
{
    m_forecast = forecast;
    const QLocale locale;
    setAccessibleName(QStringLiteral("Прогноз баланса. Наименьший: ") +
                      NumberToText(m_forecast.lowest) + QStringLiteral(", ") +
                      locale.toString(m_forecast.lowestDate, QLocale::ShortFormat));
    update();
}

void ForecastChart::paintEvent(QPaintEvent*)
{
    const QList<double>& balances = m_forecast.balances;
    if (balances.isEmpty())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QFontMetrics metrics(font());
    const QLocale locale;
    const int margin = 8;
    const int textHeight = metrics.height();
    // One text line plus 4 pixels is left above the plot for the axis caption, and another below
    // it for the "сегодня" and end-date labels.
    const QRectF area(margin, margin + textHeight + 4, width() - 2 * margin,
                      height() - 2 * margin - 2 * textHeight - 8);
    const auto [low, high] = std::minmax_element(balances.begin(), balances.end());
    // Zero is always inside the vertical range so the zero line can be drawn: balances from 500 to
    // 1200 give top 1200, bottom 0 and span 1200. All-zero balances give a span of 1, which avoids
    // dividing by zero.
    const double top = std::max(*high, 0.0);
    const double bottom = std::min(*low, 0.0);
    const double span = top > bottom ? top - bottom : 1;
    // Each balance is one day, spread evenly over the width: with 91 balances, day 45 sits at the
    // middle, and a single balance sits at the left edge.
    const auto x = [&](qsizetype day) {
        return area.left() +
               (balances.size() > 1 ? area.width() * double(day) / double(balances.size() - 1) : 0);
    };
    // This maps top to the area's top and bottom to its bottom, so higher balances are drawn
    // higher.
    const auto y = [&](double value) { return area.top() + (top - value) / span * area.height(); };

    painter.setPen(ChartAxis);
    painter.drawLine(QPointF(area.left(), y(0)), QPointF(area.right(), y(0)));
    painter.drawLine(area.topLeft(), area.bottomLeft());
    painter.drawText(QPointF(area.left() + 4, area.top() - 4), QStringLiteral("деньги"));

    // Each day is drawn as a step: a horizontal segment at the previous balance, coloured by that
    // balance's sign, then a vertical segment to the new balance, coloured by the new balance's
    // sign. A drop below zero therefore takes the BelowZero colour from its vertical segment
    // onward.
    QPointF previous(x(0), y(balances.first()));
    for (qsizetype day = 1; day < balances.size(); ++day) {
        // A balance that steps on a day with payments steps straight up or down.
        const QPointF level(x(day), previous.y());
        const QPointF next(x(day), y(balances.at(day)));
        painter.setPen(QPen(balances.at(day - 1) < 0 ? BelowZero : ChartLine, 2));
        painter.drawLine(previous, level);
        painter.setPen(QPen(balances.at(day) < 0 ? BelowZero : ChartLine, 2));
        painter.drawLine(level, next);
        previous = next;
    }

    // Today, and the lowest point with its date and sum.
    painter.setPen(ChartAxis);
    painter.setBrush(ChartAxis);
    painter.drawEllipse(QPointF(x(0), y(balances.first())), 3, 3);
    const QString todayText = QStringLiteral("сегодня");
    painter.drawText(QPointF(area.left() + 4, area.bottom() + textHeight + 2), todayText);
    // The lowest day is counted from m_forecast.from, which is taken as the day of the first
    // balance.
    const qsizetype lowestDay = m_forecast.from.daysTo(m_forecast.lowestDate);
    const QPointF lowest(x(lowestDay), y(m_forecast.lowest));
    painter.setBrush(m_forecast.lowest < 0 ? BelowZero : ChartLine);
    painter.drawEllipse(lowest, 4, 4);
    const QString lowestText = locale.toString(m_forecast.lowestDate, QLocale::ShortFormat) +
                               QStringLiteral(": ") + NumberToText(m_forecast.lowest);
    const int textWidth = metrics.horizontalAdvance(lowestText);
    // The label is centred on the point but clamped so it stays within the plot's left and right
    // edges.
    const double textLeft =
        std::clamp(lowest.x() - textWidth / 2.0, area.left(), area.right() - textWidth);
    // textHeight cancels out of the test: the label goes below the point when the point is at
    // least 6 pixels above the plot's bottom, and above it otherwise.
    const double textTop = lowest.y() + 6 + textHeight <= area.bottom() + textHeight
                               ? lowest.y() + 6 + metrics.ascent()
                               : lowest.y() - 6 - metrics.descent();
    painter.setPen(ChartAxis);
    painter.drawText(QPointF(textLeft, textTop), lowestText);
    const QString lastText = locale.toString(m_forecast.to, QLocale::ShortFormat);
    painter.drawText(
        QPointF(area.right() - metrics.horizontalAdvance(lastText), area.bottom() + textHeight + 2),
        lastText);
}

ForecastWindow::ForecastWindow(AppContext& app, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      m_app(app)
{
    setObjectName(QStringLiteral("frmForecast"));
    setWindowTitle(AppTitle);
    setFont(uiFont());
    setFixedSize(twipsToPixels(WindowWidth), twipsToPixels(WindowHeight));
    setBackground(this, WindowBlue);
    makeHeadingBand(this, Navy, {0, 0, WindowWidth, 495}, QStringLiteral("Прогноз баланса"),
                    HeadingPointSize, Qt::white, {120, 60, 8000, 375});

    QLabel* periodCaption = makeLabel(this, QStringLiteral("lblPeriod"),
                                      QStringLiteral("На сколько вперёд:"), {120, 660, 1800, 300});
    m_period = new QComboBox(this);
    m_period->setObjectName(QStringLiteral("cboPeriod"));
    placeTw(m_period, {1980, 600, 1800, 345});
    for (const int months : Months)
        m_period->addItem(monthsText(months), months);
    // Three months is preselected before the signal is connected, so only the explicit call below
    // computes the first forecast.
    m_period->setCurrentIndex(1);
    setCaption(m_period, periodCaption);

    m_chart = new ForecastChart(this);
    m_chart->setObjectName(QStringLiteral("picForecast"));
    placeTw(m_chart, {120, 1080, 6600, 5460});

    m_sentence =
        makeWrappingLabel(this, QStringLiteral("lblSentence"), QString(), {120, 6600, 6600, 480});

    m_coming = new QTableWidget(0, 3, this);
    setUpRowList(m_coming, QStringLiteral("lstComing"), QStringLiteral("Предстоящие операции"),
                 {6840, 1080, WindowWidth - 6960, 6000});
    m_coming->setHorizontalHeaderLabels(
        {QStringLiteral("Дата"), QStringLiteral("Сумма"), QStringLiteral("Описание")});
    m_coming->setColumnWidth(0, twipsToPixels(1140));
    m_coming->setColumnWidth(1, twipsToPixels(1140));

    QPushButton* closeButton =
        makeButton(this, QStringLiteral("cmdClose"), QStringLiteral("Закрыть"),
                   {WindowWidth - 1335, WindowHeight - 555, 1215, 375}, Peach);
    setTabChain({m_period, m_coming, closeButton});
    connect(closeButton, &QPushButton::clicked, this, &QWidget::close);
    connect(m_period, &QComboBox::currentIndexChanged, this, &ForecastWindow::refreshFromRecord);
    // Any record change recomputes, so a payment edited elsewhere shows here at once.
    connect(&m_app.budget, &Budget::changed, this, &ForecastWindow::refreshFromRecord);
    refreshFromRecord();
    m_period->setFocus();
}

void ForecastWindow::refreshFromRecord()
{
    const UserData& record = m_app.budget.data();
    const Forecast forecast = ForecastBalance(record.regular, record.bal, m_app.now().date(),
                                              m_period->currentData().toInt());
    m_chart->setForecast(forecast);
    m_sentence->setText(forecast.sentence());

    const QLocale locale;
    m_coming->setRowCount(int(forecast.occurrences.size()));
    for (int row = 0; row < forecast.occurrences.size(); ++row) {
        const Occurrence& occurrence = forecast.occurrences.at(row);
        const RegularPayment& payment = record.regular.at(occurrence.payment);
        // BalanceChange turns the payment's kind and unsigned sum into the signed change shown;
        // the payment is found by its index in the current record.
        auto* sum = new QTableWidgetItem(NumberToText(BalanceChange(payment.kind, occurrence.sum)));
        sum->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_coming->setItem(
            row, 0, new QTableWidgetItem(locale.toString(occurrence.date, QLocale::ShortFormat)));
        m_coming->setItem(row, 1, sum);
        m_coming->setItem(row, 2, new QTableWidgetItem(PaymentText(payment)));
    }
}

// Escape closes the window, as the close button does.
void ForecastWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace kvora
