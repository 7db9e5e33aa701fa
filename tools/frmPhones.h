#pragma once

#include <QWidget>

class QLabel;
class QListWidget;
class QPushButton;

namespace kvora {

struct AppContext;

// The phone book: names and numbers in two lists kept row by row together. The lists are the
// working copy; the record takes them when the window closes.
class frmPhones : public QWidget
{
    Q_OBJECT

public:
    static constexpr int MaxEntries = 50;

    explicit frmPhones(AppContext& app, QWidget* parent = nullptr);

    // Refills both lists from the record.
    void Update();
    // Stores both lists into the record's phone slots.
    void SaveIt();

    QWidget* Shape1;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QListWidget* List;
    QListWidget* ListP;
    QPushButton* cmdAdd;
    QPushButton* cmdDel;
    QPushButton* cmdChange;
    QPushButton* cmdClear;
    QPushButton* cmdClose;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void cmdAdd_Click();
    void cmdChange_Click();
    void cmdDel_Click();
    void cmdClear_Click();
    int selectedRow() const;
    void insertEntry(int row, const QString& name, const QString& phone);
    void removeEntry(int row);

    AppContext& m_app;
};

} // namespace kvora
