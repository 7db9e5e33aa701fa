#pragma once

#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kvora {

class Dialogs;

// The purchase planner: months of saving for a purchase from the price, the monthly income and
// the monthly minimum spending. Touches no budget data.
class frmPlans : public QDialog
{
    Q_OBJECT

public:
    explicit frmPlans(Dialogs& dialogs, QWidget* parent = nullptr);

    QWidget* Shape1;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLineEdit* txtTov;
    QLabel* Label6;
    QLineEdit* txtCena;
    QLabel* Label4;
    QLineEdit* txtDohod;
    QLabel* Label5;
    QLineEdit* txtRashod;
    QGroupBox* Frame1;
    QLabel* Label7;
    QLineEdit* txtResult;
    QLabel* Label8;
    QPushButton* cmdGo;
    QPushButton* cmdCancel;

private:
    void cmdGo_Click();

    Dialogs& m_dialogs;
};

} // namespace kvora
