/*
 * Builds the barcode checking dialog: a row of one-character boxes, one per digit, kept in m_boxes
 * and mirrored by txt1 to txt13. Typing a character into a box moves focus on along the tab order,
 * and the check button hands every box's text, in order, to CheckBarcode and shows the message it
 * returns.
 */
#include "frmShtrih.h"

#include "Barcode.h"
#include "Dialogs.h"
#include "ToolLook.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace kvora {

using namespace look;

frmShtrih::frmShtrih(Dialogs& dialogs, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      m_dialogs(dialogs)
{
    setObjectName(QStringLiteral("frmShtrih"));
    setWindowTitle(QStringLiteral("Проверка штрих-кода"));
    setFont(uiFont());
    setFixedSize(px(7035), px(2730));
    fillBackground(this, BlueBackground);

    Shape1 = makeBand(this, QStringLiteral("Shape1"), twips(0, 0, 7095, 495), NavyBand);
    Label1 = makeLabel(this, QStringLiteral("Label1"), QStringLiteral("Проверка штрих-кода"), 120,
                       0, 4095, 495);
    fitHeading(Label1, uiFont(18, true));
    setTextColour(Label1, Qt::white);
    Метка1 = makeLabel(this, QStringLiteral("Метка1"),
                       QStringLiteral("Введите штрих-код (по одной цифре в каждое текстовое поле)  "
                                      "и нажмите \"Проверить\".  После нажатия на эту кнопку  вы "
                                      "увидите результат: верный код или подделанный."),
                       120, 600, 6375, 735);
    setTextColour(Метка1, Qt::black);

    for (int k = 1; k <= BarcodeDigits; ++k) {
        auto* box = new QLineEdit(this);
        box->setObjectName(QStringLiteral("txt%1").arg(k));
        box->setAccessibleName(QStringLiteral("Цифра %1 штрих-кода").arg(k));
        box->setMaxLength(1);
        box->setAlignment(Qt::AlignCenter);
        // The k-th box starts at 720 + 360 × (k − 1) twips, so box 13 starts at 720 + 4320 = 5040.
        box->setGeometry(twips(720 + 360 * (k - 1), 1440, 255, 285));
        box->setTextMargins(0, 0, 0, 0);
        // The box is captured so one handler serves every box.
        connect(box, &QLineEdit::textChanged, this, [this, box] { txt_Change(box); });
        m_boxes[k - 1] = box;
    }
    txt1 = m_boxes[0];
    txt2 = m_boxes[1];
    txt3 = m_boxes[2];
    txt4 = m_boxes[3];
    txt5 = m_boxes[4];
    txt6 = m_boxes[5];
    txt7 = m_boxes[6];
    txt8 = m_boxes[7];
    txt9 = m_boxes[8];
    txt10 = m_boxes[9];
    txt11 = m_boxes[10];
    txt12 = m_boxes[11];
    txt13 = m_boxes[12];

    cmdStart = makeButton(this, QStringLiteral("cmdStart"), QStringLiteral("Проверить"),
                          twips(3960, 2280, 1335, 375));
    cmdStart->setDefault(true);
    cmd = makeButton(this, QStringLiteral("cmd"), QStringLiteral("Отмена"),
                     twips(5640, 2280, 1335, 375));

    // Tab order runs left to right through the boxes, then to the check and cancel buttons;
    // txt_Change follows this chain.
    for (int k = 1; k < BarcodeDigits; ++k)
        setTabOrder(m_boxes[k - 1], m_boxes[k]);
    setTabOrder(txt13, cmdStart);
    setTabOrder(cmdStart, cmd);

    connect(cmdStart, &QPushButton::clicked, this, &frmShtrih::cmdStart_Click);
    connect(cmd, &QPushButton::clicked, this, &QWidget::close);
}

void frmShtrih::txt_Change(QLineEdit* box)
{
    // Only a box holding exactly one character advances; clearing a box leaves an empty text and
    // keeps focus where it is.
    if (box->text().size() != 1)
        return;
    // Walks the focus chain from the box until it comes back round to it, taking the first widget
    // that accepts Tab focus and is enabled and visible.
    for (QWidget* next = box->nextInFocusChain(); next != box; next = next->nextInFocusChain()) {
        if ((next->focusPolicy() & Qt::TabFocus) && next->isEnabled() && next->isVisibleTo(this)) {
            next->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

void frmShtrih::cmdStart_Click()
{
    QStringList texts;
    // Texts are passed as typed, empty boxes included, so judging missing or non-digit entries is
    // left to CheckBarcode.
    for (const QLineEdit* box : m_boxes)
        texts.append(box->text());
    m_dialogs.message(CheckBarcode(texts).message, MsgIcon::Information);
}

} // namespace kvora
