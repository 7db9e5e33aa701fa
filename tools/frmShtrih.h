#pragma once

#include <QDialog>
#include <array>

class QLabel;
class QLineEdit;
class QPushButton;

namespace kvora {

class Dialogs;

// The barcode checker: thirteen one-digit boxes, the check digit and the country of origin.
// Touches no budget data.
class frmShtrih : public QDialog
{
    Q_OBJECT

public:
    explicit frmShtrih(Dialogs& dialogs, QWidget* parent = nullptr);

    QWidget* Shape1;
    QLabel* Label1;
    QLabel* Метка1;
    QLineEdit* txt1;
    QLineEdit* txt2;
    QLineEdit* txt3;
    QLineEdit* txt4;
    QLineEdit* txt5;
    QLineEdit* txt6;
    QLineEdit* txt7;
    QLineEdit* txt8;
    QLineEdit* txt9;
    QLineEdit* txt10;
    QLineEdit* txt11;
    QLineEdit* txt12;
    QLineEdit* txt13;
    QPushButton* cmdStart;
    QPushButton* cmd;

private:
    void cmdStart_Click();
    // Moves on to the next box once a digit is typed.
    void txt_Change(QLineEdit* box);

    Dialogs& m_dialogs;
    std::array<QLineEdit*, 13> m_boxes{};
};

} // namespace kvora
