#pragma once

#include <QWidget>

class QTableWidget;

namespace kvora {

struct AppContext;
struct RegularPayment;

// "Регулярные операции": the budget's regular payments, one a row with its kind, sum, text,
// repeat and next date; "Добавить..." and "Изменить..." open the payment's dialog, "Удалить"
// asks first. Each change is a step of "Отменить", and the list follows the record.
class RegularPaymentsWindow : public QWidget
{
    Q_OBJECT

public:
    explicit RegularPaymentsWindow(AppContext& app, QWidget* parent = nullptr);

    void refreshFromRecord();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void addPayment();
    void editPayment();
    void removePayment();
    // Opens the dialog over this window; stored replaces row row, or is added when row is -1.
    void openDialog(const RegularPayment& payment, int row);

    AppContext& m_app;
    QTableWidget* m_table;
};

} // namespace kvora
