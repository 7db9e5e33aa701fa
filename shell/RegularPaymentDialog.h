#pragma once

#include "core/RegularPayments.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QRadioButton;
class QSpinBox;

namespace kvora {

struct AppContext;

// One regular payment, new or to change: its kind, sum, person and text, first date, how it
// repeats and ends, and whether it is added at once when due. "Сохранить" checks the sum and the
// person as the operation pages do.
class RegularPaymentDialog : public QDialog
{
    Q_OBJECT

public:
    RegularPaymentDialog(AppContext& app, const RegularPayment& payment, QWidget* parent = nullptr);

    // The payment as the dialog holds it; the dates dealt with stay those it was given.
    RegularPayment payment() const;

private:
    void showWhatApplies();
    void saveIfValid();

    AppContext& m_app;
    RegularPayment m_payment;
    QComboBox* m_kind;
    QLineEdit* m_sum;
    QLineEdit* m_person;
    QLineEdit* m_text;
    QDateEdit* m_first;
    QSpinBox* m_every;
    QComboBox* m_unit;
    QComboBox* m_day;
    QComboBox* m_weekday;
    QRadioButton* m_never;
    QRadioButton* m_afterCount;
    QSpinBox* m_count;
    QRadioButton* m_onDate;
    QDateEdit* m_until;
    QCheckBox* m_atOnce;
};

// How a schedule repeats, in a few words: "каждый месяц, 5-го", "каждые 2 недели, пт".
QString RepeatText(const Schedule& schedule);

} // namespace kvora
