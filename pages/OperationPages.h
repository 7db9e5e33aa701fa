#pragma once

#include "pages/OperationPage.h"

class QCheckBox;

namespace kvora {

// Adds income to the balance.
class IncomePage : public OperationPage
{
    Q_OBJECT

public:
    explicit IncomePage(AppContext& app, Navigator& navigator, QWidget* parent = nullptr);

protected:
    bool runOperation() override;

private:
    QLineEdit* m_sum;
    QLineEdit* m_source;
};

// Records funds borrowed from someone.
class BorrowPage : public OperationPage
{
    Q_OBJECT

public:
    explicit BorrowPage(AppContext& app, Navigator& navigator, QWidget* parent = nullptr);

protected:
    bool runOperation() override;

private:
    QLineEdit* m_person; // the lender
    QLineEdit* m_sum;
    QLineEdit* m_reason;
    QCheckBox* m_addToList;
};

// Records a purchase paid from the balance.
class SpendPage : public OperationPage
{
    Q_OBJECT

public:
    explicit SpendPage(AppContext& app, Navigator& navigator, QWidget* parent = nullptr);

protected:
    bool runOperation() override;

private:
    QLineEdit* m_sum;
    QLineEdit* m_purpose;
    QCheckBox* m_addToList;
};

// Records funds lent to someone.
class LendPage : public OperationPage
{
    Q_OBJECT

public:
    explicit LendPage(AppContext& app, Navigator& navigator, QWidget* parent = nullptr);

protected:
    bool runOperation() override;

private:
    QLineEdit* m_person; // the borrower
    QLineEdit* m_sum;
    QLineEdit* m_reason;
    QCheckBox* m_addToList;
};

} // namespace kvora
