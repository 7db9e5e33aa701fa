/*
 * Lays out the purchase planner dialog and, when cmdGo is pressed, hands the price, income and
 * spending texts to PlanPurchase, then shows either the month count or a message for the outcome.
 * The product name box is laid out and reachable by Tab but is never read. The field labels are
 * narrowed together when the interface font would push any of them under its box, so they keep one
 * look.
 */
#include "frmPlans.h"

#include "AppState.h"
#include "Controls.h"
#include "Dialogs.h"
#include "PurchasePlan.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace kvora {

namespace {

// Whether a label runs under the control to its right, at rightTwips: the windows' font is
// wider than the one their layout was drawn for.
bool overruns(const QLabel* label, int rightTwips)
{
    // Compares the label's preferred right edge in pixels with the box's left edge; a label at x 8
    // with a 200-pixel hint reaches 208 and overruns a box starting at 200 pixels, and merely
    // touching counts too.
    return label->x() + label->sizeHint().width() >= twipsToPixels(rightTwips);
}

// The same face in narrower type.
void narrow(QLabel* label)
{
    QFont font = label->font();
    // SemiCondensed keeps the family and size and narrows only the stretch; adjustSize then
    // resizes the label to its new, narrower size hint.
    font.setStretch(QFont::SemiCondensed);
    label->setFont(font);
    label->adjustSize();
}

} // namespace

frmPlans::frmPlans(Dialogs& dialogs, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      m_dialogs(dialogs)
{
    setObjectName(QStringLiteral("frmPlans"));
    setWindowTitle(AppTitle);
    setFont(uiFont());
    setFixedSize(twipsToPixels(7110), twipsToPixels(5025));
    setBackground(this, Qt::white);

    const HeadingBand heading =
        makeHeadingBand(this, Lilac, {0, 0, 6975, 495}, QStringLiteral("Ваш планировщик"), 13.5,
                        QColor(), {120, 0, 5895, 375});
    Shape1 = heading.band;
    Label1 = heading.heading;
    Label2 = makeWrappingLabel(
        this, QStringLiteral("Label2"),
        QStringLiteral(
            "Планировщик поможет Вам запланировать покупку. Введите название товара, который вы "
            "собираетесь покупать, его стоимость, ежемесячный доход (в и.е.), минимальный месячный "
            "расход денег (в и.е.). После введения данных нажмите \"Готово\", и Вы увидите срок (в "
            "месяцах), через который у вас появится необходимая для покупки сумма денег (в и.е.)."),
        {120, 600, 6855, 1095});

    Label3 = makeLabel(this, QStringLiteral("Label3"), QStringLiteral("Название товара:"),
                       {120, 1800, 0, 0});
    txtTov = makeTextBox(this, QStringLiteral("txtTov"), Label3->text(), {1560, 1800, 5415, 285});
    Label6 = makeLabel(this, QStringLiteral("Label6"), QStringLiteral("Стоимость товара (в и.е.):"),
                       {120, 2280, 0, 0});
    txtCena = makeTextBox(this, QStringLiteral("txtCena"), Label6->text(), {3360, 2280, 1455, 285});
    Label4 = makeLabel(this, QStringLiteral("Label4"),
                       QStringLiteral("Средний доход в месяц (в и.е.):"), {120, 2760, 0, 0});
    txtDohod =
        makeTextBox(this, QStringLiteral("txtDohod"), Label4->text(), {3360, 2760, 1455, 285});
    Label5 = makeLabel(this, QStringLiteral("Label5"),
                       QStringLiteral("Минимальный расход в месяц (в и.е.):"), {120, 3240, 0, 0});
    // The four labels stay alike: all narrowed when one would run under its box.
    if (overruns(Label3, 1560) || overruns(Label6, 3360) || overruns(Label4, 3360) ||
        overruns(Label5, 3360)) {
        for (QLabel* label : {Label3, Label6, Label4, Label5})
            narrow(label);
    }
    txtRashod =
        makeTextBox(this, QStringLiteral("txtRashod"), Label5->text(), {3360, 3240, 1455, 285});

    Frame1 = makeGroup(this, QStringLiteral("Frame1"), QStringLiteral("Результат"),
                       {120, 3720, 5415, 1215});
    setBackground(Frame1, Qt::white);
    Label7 =
        makeLabel(Frame1, QStringLiteral("Label7"),
                  QStringLiteral("Необходимую сумму вы накопите в течение:"), {120, 240, 0, 0});
    txtResult =
        makeTextBox(Frame1, QStringLiteral("txtResult"), Label7->text(), {120, 600, 1455, 285});
    // Read-only so only cmdGo_Click writes to it; it stays last in the tab chain so the result can
    // still be reached and copied.
    txtResult->setReadOnly(true);
    Label8 = makeLabel(Frame1, QStringLiteral("Label8"), QStringLiteral("месяца(-ев)"),
                       {1680, 600, 0, 0});

    cmdGo = makeButton(this, QStringLiteral("cmdGo"), QStringLiteral("Готово"),
                       {5640, 4080, 1335, 375}, Peach);
    // As the dialog's default button, Enter in any box runs the calculation.
    cmdGo->setDefault(true);
    cmdCancel = makeButton(this, QStringLiteral("cmdCancel"), QStringLiteral("Отмена"),
                           {5640, 4560, 1335, 375}, Peach);

    setTabChain({txtTov, txtCena, txtDohod, txtRashod, cmdGo, cmdCancel, txtResult});

    connect(cmdGo, &QPushButton::clicked, this, &frmPlans::cmdGo_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QWidget::close);
}

void frmPlans::cmdGo_Click()
{
    // The texts go in unparsed; reading them as numbers and judging them is left to PlanPurchase,
    // whose outcome picks the branch below.
    const PurchasePlan plan = PlanPurchase(txtCena->text(), txtDohod->text(), txtRashod->text());
    switch (plan.outcome) {
    case PurchasePlan::Outcome::Months:
        // Only this branch writes the result; after TooSlow or BadInput the box keeps whatever it
        // showed before.
        txtResult->setText(QString::number(plan.months));
        break;
    case PurchasePlan::Outcome::TooSlow:
        m_dialogs.message(QStringLiteral("При такой разнице доходов и расходов не удастся накопить "
                                         "требующуюся сумму денег в разумное время."),
                          MsgIcon::Exclamation);
        break;
    case PurchasePlan::Outcome::BadInput:
        m_dialogs.message(QStringLiteral("Введены некорректные данные!"), MsgIcon::Information);
        break;
    }
}

} // namespace kvora
