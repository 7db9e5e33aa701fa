/*
 * Builds the purchase planner window at a fixed twip layout and turns three of its boxes into a
 * month count. The constructor places the labels and boxes, narrows all four labels together when
 * any of them runs under its box, and wires Готово to showPlan and Отмена to close. showPlan
 * passes the raw texts of price, income and spending to PlanPurchase. It then writes the months
 * into the read-only result box, or clears that box and shows a message. The item name box takes
 * no part in the result.
 */
#include "tools/PlannerDialog.h"

#include "core/AppState.h"
#include "core/Dialogs.h"
#include "core/PurchasePlan.h"
#include "look/Controls.h"
#include "tools/ToolWindows.h"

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
    // Touching counts as running under: a label at x 8 with a preferred width of 96 ends at 104,
    // which overruns a box whose left edge is at 104 pixels.
    return label->x() + label->sizeHint().width() >= twipsToPixels(rightTwips);
}

// The same face in narrower type.
void narrow(QLabel* label)
{
    // Family and size stay the same; only the stretch changes.
    QFont font = label->font();
    font.setStretch(QFont::SemiCondensed);
    label->setFont(font);
    // adjustSize is needed because the label was sized to its wider text and would otherwise keep
    // that width.
    label->adjustSize();
}

} // namespace

// Only a title bar, system menu and close button, with no minimise, maximise or help buttons;
// m_dialogs makes every box stand over this planner.
PlannerDialog::PlannerDialog(Dialogs& dialogs, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      m_dialogs(dialogs, *this)
{
    // The invalid headingColour gives the heading the window's own text colour.
    setUpToolWindow(this, {.name = QStringLiteral("frmPlans"),
                           .title = AppTitle,
                           .width = 7110,
                           .height = 5025,
                           .background = Qt::white,
                           .heading = QStringLiteral("Ваш планировщик"),
                           .bandAt = {0, 0, 6975, 495},
                           .headingAt = {120, 0, 5895, 375},
                           .bandColour = Lilac,
                           .headingPointSize = 13.5,
                           .headingColour = QColor()});
    makeWrappingLabel(
        this, QStringLiteral("Label2"),
        QStringLiteral(
            "Планировщик поможет Вам запланировать покупку. Введите название товара, который вы "
            "собираетесь покупать, его стоимость, ежемесячный доход (в и.е.), минимальный месячный "
            "расход денег (в и.е.). После введения данных нажмите \"Готово\", и Вы увидите срок (в "
            "месяцах), через который у вас появится необходимая для покупки сумма денег (в и.е.)."),
        {120, 600, 6855, 1095});

    // The rightTwips values passed to overruns below repeat these boxes' left edges: 1560 for the
    // item box and 3360 for the other three, so a moved box needs its check changed too.
    QLabel* itemLabel = makeLabel(this, QStringLiteral("Label3"),
                                  QStringLiteral("Название товара:"), {120, 1800, 0, 0});
    QLineEdit* item =
        makeTextBox(this, QStringLiteral("txtTov"), itemLabel->text(), {1560, 1800, 5415, 285});
    QLabel* priceLabel = makeLabel(this, QStringLiteral("Label6"),
                                   QStringLiteral("Стоимость товара (в и.е.):"), {120, 2280, 0, 0});
    m_price =
        makeTextBox(this, QStringLiteral("txtCena"), priceLabel->text(), {3360, 2280, 1455, 285});
    QLabel* incomeLabel =
        makeLabel(this, QStringLiteral("Label4"), QStringLiteral("Средний доход в месяц (в и.е.):"),
                  {120, 2760, 0, 0});
    m_income =
        makeTextBox(this, QStringLiteral("txtDohod"), incomeLabel->text(), {3360, 2760, 1455, 285});
    QLabel* spendingLabel =
        makeLabel(this, QStringLiteral("Label5"),
                  QStringLiteral("Минимальный расход в месяц (в и.е.):"), {120, 3240, 0, 0});
    // The four labels stay alike: all narrowed when one would run under its box.
    if (overruns(itemLabel, 1560) || overruns(priceLabel, 3360) || overruns(incomeLabel, 3360) ||
        overruns(spendingLabel, 3360)) {
        for (QLabel* label : {itemLabel, priceLabel, incomeLabel, spendingLabel})
            narrow(label);
    }
    m_spending = makeTextBox(this, QStringLiteral("txtRashod"), spendingLabel->text(),
                             {3360, 3240, 1455, 285});

    QGroupBox* resultGroup = makeGroup(this, QStringLiteral("Frame1"), QStringLiteral("Результат"),
                                       {120, 3720, 5415, 1215});
    setBackground(resultGroup, Qt::white);
    QLabel* resultLabel =
        makeLabel(resultGroup, QStringLiteral("Label7"),
                  QStringLiteral("Необходимую сумму вы накопите в течение:"), {120, 240, 0, 0});
    m_months = makeTextBox(resultGroup, QStringLiteral("txtResult"), resultLabel->text(),
                           {120, 600, 1455, 285});
    // Only showPlan writes here, but the box stays in the tab chain (last) so the result can still
    // be reached and copied.
    m_months->setReadOnly(true);
    makeLabel(resultGroup, QStringLiteral("Label8"), QStringLiteral("месяца(-ев)"),
              {1680, 600, 0, 0});

    QPushButton* go = makeButton(this, QStringLiteral("cmdGo"), QStringLiteral("Готово"),
                                 {5640, 4080, 1335, 375}, Peach);
    // As default button, Enter in any of the boxes runs showPlan.
    go->setDefault(true);
    QPushButton* cancel = makeButton(this, QStringLiteral("cmdCancel"), QStringLiteral("Отмена"),
                                     {5640, 4560, 1335, 375}, Peach);

    // Entry boxes in the order they are filled, then the buttons, with the result box last.
    setTabChain({item, m_price, m_income, m_spending, go, cancel, m_months});

    connect(go, &QPushButton::clicked, this, &PlannerDialog::showPlan);
    // Closing also discards the entries: ToolWindows deletes the window on close, and the next
    // showing starts afresh.
    connect(cancel, &QPushButton::clicked, this, &QWidget::close);
}

void PlannerDialog::showPlan()
{
    // Parsing and checking the texts are left to PlanPurchase; only its three outcomes are handled
    // here.
    const PurchasePlan plan = PlanPurchase(m_price->text(), m_income->text(), m_spending->text());
    // A refused input leaves no earlier result standing beside its message.
    if (plan.outcome != PurchasePlan::Outcome::Months)
        m_months->clear();
    switch (plan.outcome) {
    case PurchasePlan::Outcome::Months:
        m_months->setText(QString::number(plan.months));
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
