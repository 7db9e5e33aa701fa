#pragma once

#include "tools/ToolWindowBoxes.h"

#include <QDialog>
#include <array>

class QLineEdit;

namespace kvora {

// The barcode checker: thirteen one-digit boxes, the check digit and the country of origin.
// Touches no budget data.
class BarcodeChecker : public QDialog
{
    Q_OBJECT

public:
    explicit BarcodeChecker(Dialogs& dialogs, QWidget* parent = nullptr);

private:
    void checkBarcode();
    // Moves on to the next box once a digit is typed.
    void moveOnAfterOneDigit(QLineEdit* box);

    ToolWindowBoxes m_dialogs;
    // txt1 to txt13, one digit each.
    std::array<QLineEdit*, 13> m_digitEdits{};
};

} // namespace kvora
