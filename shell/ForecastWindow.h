#pragma once

#include "core/RegularPayments.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QTableWidget;

namespace kvora {

struct AppContext;

// The balance ahead as a line in the history graph's colours: today at the left edge, the zero
// line, and the lowest point with its date and sum.
class ForecastChart : public QWidget
{
public:
    explicit ForecastChart(QWidget* parent = nullptr);
    void setForecast(const Forecast& forecast);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Forecast m_forecast;
};

// "Прогноз баланса": the balance day by day over the coming 1, 3, 6 or 12 months from the
// regular payments, the sentence that says whether it stays above zero, and the coming dates.
// It follows the record while it is open.
class ForecastWindow : public QWidget
{
    Q_OBJECT

public:
    explicit ForecastWindow(AppContext& app, QWidget* parent = nullptr);

    void refreshFromRecord();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    AppContext& m_app;
    QComboBox* m_period;
    ForecastChart* m_chart;
    QLabel* m_sentence;
    QTableWidget* m_coming;
};

} // namespace kvora
