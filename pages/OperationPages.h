#pragma once

#include "pages/OperationPage.h"

class QCheckBox;

namespace kvora {

// Adds income to the balance.
class frmAddZar : public OperationPage
{
    Q_OBJECT

public:
    explicit frmAddZar(AppContext& app, Navigator& navigator, QWidget* parent = nullptr);

protected:
    bool runOperation() override;

private:
    QLineEdit* m_sum;
    QLineEdit* m_source;
};

// Records funds borrowed from someone.
class frmZan : public OperationPage
{
    Q_OBJECT

public:
    explicit frmZan(AppContext& app, Navigator& navigator, QWidget* parent = nullptr);

protected:
    bool runOperation() override;

private:
    QLineEdit* m_person; // the lender
    QLineEdit* m_sum;
    QLineEdit* m_reason;
    QCheckBox* m_addToList;
};

// Records a purchase paid from the balance.
class frmPotrZar : public OperationPage
{
    Q_OBJECT

public:
    explicit frmPotrZar(AppContext& app, Navigator& navigator, QWidget* parent = nullptr);

protected:
    bool runOperation() override;

private:
    QLineEdit* m_sum;
    QLineEdit* m_purpose;
    QCheckBox* m_addToList;
};

// Records funds lent to someone.
class frmOdol : public OperationPage
{
    Q_OBJECT

public:
    explicit frmOdol(AppContext& app, Navigator& navigator, QWidget* parent = nullptr);

protected:
    bool runOperation() override;

private:
    QLineEdit* m_person; // the borrower
    QLineEdit* m_sum;
    QLineEdit* m_reason;
    QCheckBox* m_addToList;
};

} // namespace kvora
