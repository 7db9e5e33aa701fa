#pragma once

#include "OperationPage.h"

class QCheckBox;
class QLabel;

namespace kvora {

// Adds income to the balance.
class frmAddZar : public OperationPage
{
    Q_OBJECT

public:
    explicit frmAddZar(AppContext& app, Navigator& navigator, QWidget* parent = nullptr);

    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    QLineEdit* txtDate;
    QPushButton* cmdCurDate;
    QLabel* Label5;
    QLineEdit* txtSum;
    QLabel* Label6;
    QLineEdit* txtSource;
    QPushButton* cmdCancel;
    QPushButton* cmdAdd;

protected:
    bool runOperation() override;
};

// Records funds borrowed from someone.
class frmZan : public OperationPage
{
    Q_OBJECT

public:
    explicit frmZan(AppContext& app, Navigator& navigator, QWidget* parent = nullptr);

    QLabel* Label2;
    QLabel* Label7;
    QLabel* Label6;
    QLineEdit* txtDate;
    QPushButton* cmdCurDate;
    QLabel* Label3;
    QLineEdit* txtTo;
    QLabel* Label4;
    QLineEdit* txtSum;
    QLabel* Label5;
    QLineEdit* txtPovod;
    QCheckBox* chkAddToList;
    QPushButton* cmdBackIt;
    QPushButton* cmdGo;

protected:
    bool runOperation() override;
};

// Records a purchase paid from the balance.
class frmPotrZar : public OperationPage
{
    Q_OBJECT

public:
    explicit frmPotrZar(AppContext& app, Navigator& navigator, QWidget* parent = nullptr);

    QLabel* Label2;
    QLabel* Label6;
    QLabel* Label3;
    QLineEdit* txtDate;
    QPushButton* cmdNowDate;
    QLabel* Label4;
    QLineEdit* txtSum;
    QLabel* Label5;
    QLineEdit* txtPovod;
    QCheckBox* chkAddToList;
    QPushButton* cmdBackIt;
    QPushButton* cmdPotr;

protected:
    bool runOperation() override;
};

// Records funds lent to someone.
class frmOdol : public OperationPage
{
    Q_OBJECT

public:
    explicit frmOdol(AppContext& app, Navigator& navigator, QWidget* parent = nullptr);

    QLabel* Label2;
    QLabel* Label6;
    QLineEdit* txtDate;
    QPushButton* cmdCurDate;
    QLabel* Label3;
    QLineEdit* txtTo;
    QLabel* Label4;
    QLineEdit* txtSum;
    QLabel* Label5;
    QLineEdit* txtPovod;
    QCheckBox* chkAddToList;
    QPushButton* cmdBackIt;
    QPushButton* cmdGo;

protected:
    bool runOperation() override;
};

} // namespace kvora
