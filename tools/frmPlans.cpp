#include "frmPlans.h"

#include "AppState.h"
#include "Dialogs.h"
#include "PurchasePlan.h"
#include "ToolLook.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace kvora {

using namespace look;

namespace {

QLineEdit* makeBox(QWidget* parent, const QString& name, const QLabel* label, const QRect& place)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setAccessibleName(label->text());
    box->setGeometry(place);
    return box;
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
    setFixedSize(px(7110), px(5025));
    fillBackground(this, Qt::white);

    Shape1 =
        makeBand(this, QStringLiteral("Shape1"), twips(0, 0, 6975, 495), QColor(192, 192, 255));
    Label1 = makeLabel(this, QStringLiteral("Label1"), QStringLiteral("Ваш планировщик"), 120, 0,
                       5895, 375);
    fitHeading(Label1, uiFont(13.5, true));
    Label2 = makeLabel(
        this, QStringLiteral("Label2"),
        QStringLiteral(
            "Планировщик поможет Вам запланировать покупку. Введите название товара, который вы "
            "собираетесь покупать, его стоимость, ежемесячный доход (в и.е.), минимальный месячный "
            "расход денег (в и.е.). После введения данных нажмите \"Готово\", и Вы увидите срок (в "
            "месяцах), через который у вас появится необходимая для покупки сумма денег (в и.е.)."),
        120, 600, 6855, 1095);

    Label3 =
        makeLabel(this, QStringLiteral("Label3"), QStringLiteral("Название товара:"), 120, 1800);
    txtTov = makeBox(this, QStringLiteral("txtTov"), Label3, twips(1560, 1800, 5415, 285));
    Label6 = makeLabel(this, QStringLiteral("Label6"), QStringLiteral("Стоимость товара (в и.е.):"),
                       120, 2280);
    txtCena = makeBox(this, QStringLiteral("txtCena"), Label6, twips(3360, 2280, 1455, 285));
    Label4 = makeLabel(this, QStringLiteral("Label4"),
                       QStringLiteral("Средний доход в месяц (в и.е.):"), 120, 2760);
    txtDohod = makeBox(this, QStringLiteral("txtDohod"), Label4, twips(3360, 2760, 1455, 285));
    Label5 = makeLabel(this, QStringLiteral("Label5"),
                       QStringLiteral("Минимальный расход в месяц (в и.е.):"), 120, 3240);
    // The four labels stay alike: all narrowed when one would run under its box.
    if (overruns(Label3, 1560) || overruns(Label6, 3360) || overruns(Label4, 3360) ||
        overruns(Label5, 3360)) {
        for (QLabel* label : {Label3, Label6, Label4, Label5})
            narrow(label);
    }
    txtRashod = makeBox(this, QStringLiteral("txtRashod"), Label5, twips(3360, 3240, 1455, 285));

    Frame1 = new QGroupBox(QStringLiteral("Результат"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setAccessibleName(Frame1->title());
    Frame1->setGeometry(twips(120, 3720, 5415, 1215));
    fillBackground(Frame1, Qt::white);
    Label7 = makeLabel(Frame1, QStringLiteral("Label7"),
                       QStringLiteral("Необходимую сумму вы накопите в течение:"), 120, 240);
    txtResult = makeBox(Frame1, QStringLiteral("txtResult"), Label7, twips(120, 600, 1455, 285));
    txtResult->setReadOnly(true);
    Label8 = makeLabel(Frame1, QStringLiteral("Label8"), QStringLiteral("месяца(-ев)"), 1680, 600);

    cmdGo = makeButton(this, QStringLiteral("cmdGo"), QStringLiteral("Готово"),
                       twips(5640, 4080, 1335, 375));
    cmdGo->setDefault(true);
    cmdCancel = makeButton(this, QStringLiteral("cmdCancel"), QStringLiteral("Отмена"),
                           twips(5640, 4560, 1335, 375));

    setTabOrder(txtTov, txtCena);
    setTabOrder(txtCena, txtDohod);
    setTabOrder(txtDohod, txtRashod);
    setTabOrder(txtRashod, cmdGo);
    setTabOrder(cmdGo, cmdCancel);
    setTabOrder(cmdCancel, txtResult);

    connect(cmdGo, &QPushButton::clicked, this, &frmPlans::cmdGo_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QWidget::close);
}

void frmPlans::cmdGo_Click()
{
    const PurchasePlan plan = PlanPurchase(txtCena->text(), txtDohod->text(), txtRashod->text());
    switch (plan.outcome) {
    case PurchasePlan::Outcome::Months:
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
