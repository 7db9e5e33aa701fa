/*
 * Builds a window with one single-character box for each barcode digit and checks the entered code
 * on request. Typing a digit moves the focus on to the next tab stop, so a code can be typed
 * straight through, and Enter presses the default check button. The check collects the box texts
 * in order, hands them to CheckBarcode and shows its message through the window's own dialogs;
 * Cancel closes the window.
 */
#include "tools/BarcodeChecker.h"

#include "core/Barcode.h"
#include "core/Dialogs.h"
#include "look/Controls.h"
#include "tools/ToolWindows.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace kvora {

BarcodeChecker::BarcodeChecker(Dialogs& dialogs, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      m_dialogs(dialogs, *this)
{
    const QString title = QStringLiteral("Проверка штрих-кода");
    setUpToolWindow(this, {.name = QStringLiteral("frmShtrih"),
                           .title = title,
                           .width = 7035,
                           .height = 2730,
                           .heading = title,
                           .bandAt = {0, 0, 7095, 495},
                           .headingAt = {120, 0, 4095, 495}});
    QLabel* instructions = makeWrappingLabel(
        this, QStringLiteral("Метка1"),
        QStringLiteral("Введите штрих-код (по одной цифре в каждое текстовое поле)  и нажмите "
                       "\"Проверить\".  После нажатия на эту кнопку  вы увидите результат: "
                       "верный код или подделанный."),
        {120, 600, 6375, 735});
    setTextColour(instructions, Qt::black);

    // Boxes are numbered from 1 in their names and labels but stored from index 0. Each sits 360
    // to the right of the one before, so box 3 starts at 720 + 2 * 360 = 1440.
    for (int k = 1; k <= BarcodeDigits; ++k) {
        QLineEdit* box = makeTextBox(this, QStringLiteral("txt%1").arg(k),
                                     QStringLiteral("Цифра %1 штрих-кода").arg(k),
                                     {720 + 360 * (k - 1), 1440, 255, 285}, QString(), 1);
        box->setAlignment(Qt::AlignCenter);
        box->setTextMargins(0, 0, 0, 0);
        // Each box passes itself, so the handler knows which box changed.
        connect(box, &QLineEdit::textChanged, this, [this, box] { moveOnAfterOneDigit(box); });
        m_digitEdits[k - 1] = box;
    }

    QPushButton* check = makeButton(this, QStringLiteral("cmdStart"), QStringLiteral("Проверить"),
                                    {3960, 2280, 1335, 375}, Peach);
    // Default, so Enter in any digit box runs the check.
    check->setDefault(true);
    QPushButton* cancel = makeButton(this, QStringLiteral("cmd"), QStringLiteral("Отмена"),
                                     {5640, 2280, 1335, 375}, Peach);

    QList<QWidget*> tabChain(m_digitEdits.begin(), m_digitEdits.end());
    // Tab goes through the digits in order, then to Check and Cancel.
    setTabChain(tabChain + QList<QWidget*>{check, cancel});

    connect(check, &QPushButton::clicked, this, &BarcodeChecker::checkBarcode);
    connect(cancel, &QPushButton::clicked, this, &QWidget::close);
}

void BarcodeChecker::moveOnAfterOneDigit(QLineEdit* box)
{
    // Only a box holding exactly one character moves on; clearing a box or a longer text leaves
    // the focus where it is.
    if (box->text().size() != 1)
        return;
    // Walks the focus chain from the box and stops on coming back to it, so a window with no other
    // tab stop still ends the loop.
    for (QWidget* next = box->nextInFocusChain(); next != box; next = next->nextInFocusChain()) {
        // Takes the first widget that Tab can reach and that is enabled and shown within this
        // window.
        if ((next->focusPolicy() & Qt::TabFocus) && next->isEnabled() && next->isVisibleTo(this)) {
            next->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

void BarcodeChecker::checkBarcode()
{
    QStringList texts;
    for (const QLineEdit* box : m_digitEdits)
        texts.append(box->text());
    // The texts go in box order, empty ones included, and the verdict's message is shown with the
    // information icon.
    m_dialogs.message(CheckBarcode(texts).message, MsgIcon::Information);
}

} // namespace kvora
