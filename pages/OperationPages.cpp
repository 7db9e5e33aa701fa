#include "OperationPages.h"

#include "Controls.h"
#include "FundOps.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace kvora {

namespace {

constexpr int DateLimit = 20;

const QString DateLabel = QStringLiteral("Дата:");
const QString NowText = QStringLiteral("< текущая");
const QString BackText = QStringLiteral("< Назад");
const QString AddToListText =
    QStringLiteral("Добавить текущий баланс в список старых балансов перед выполнением операции");

PageDesign operationDesign(const QString& title, int frameWidth, int frameHeight, int vsTop,
                           int scrollStep = 800, int leftBarTop = 490)
{
    PageDesign design;
    design.title = title;
    design.frameWidth = frameWidth;
    design.frameHeight = frameHeight;
    design.vsTop = vsTop;
    design.scrollStep = scrollStep;
    design.leftBarTop = leftBarTop;
    return design;
}

} // namespace

frmAddZar::frmAddZar(AppContext& app, Navigator& navigator, QWidget* parent)
    : OperationPage(app, navigator,
                    operationDesign(QStringLiteral("Добавить зарплату"), 5655, 5055, 600), parent)
{
    setObjectName(QStringLiteral("frmAddZar"));
    QWidget* f = contentFrame();
    Label2 = makeWrappingLabel(
        f, "Label2",
        QStringLiteral("Здесь вы можете добавить определенную сумму денег к вашему "
                       "балансу. Обычно эта операция применяется к заработанным "
                       "деньгам."),
        {120, 120, 4815, 735});
    Label3 = makeWrappingLabel(
        f, "Label3",
        QStringLiteral("Введите сумму добавляемых денег, их источник. После этого "
                       "нажмите \"Добавить\"."),
        {120, 960, 4935, 375});
    Label4 = makeWrappingLabel(f, "Label4", DateLabel, {240, 1560, 1215, 255});
    txtDate = makeTextBox(f, "txtDate", DateLabel, {1560, 1560, 1935, 285}, QString(), DateLimit);
    cmdCurDate = makeFlatButton(f, "cmdCurDate", NowText, Peach, {3720, 1560, 1335, 255});
    Label5 =
        makeWrappingLabel(f, "Label5", QStringLiteral("Сумма (в и.е.):"), {240, 1920, 1215, 255});
    txtSum =
        makeTextBox(f, "txtSum", Label5->text(), {1560, 1920, 1935, 285}, QStringLiteral("0"), 20);
    Label6 = makeWrappingLabel(f, "Label6", QStringLiteral("Источник:"), {240, 2280, 1095, 255});
    txtSource = makeTextBox(f, "txtSource", Label6->text(), {1560, 2280, 3615, 285},
                            QStringLiteral("Работа"));
    cmdCancel = makeFlatButton(f, "cmdCancel", BackText, Peach, {240, 4200, 1215, 375});
    cmdAdd =
        makeFlatButton(f, "cmdAdd", QStringLiteral("Добавить"), Peach, {3840, 4200, 1335, 375});
    connectControls(txtDate, cmdCurDate, cmdCancel, cmdAdd);
    setContentControls({txtDate, cmdCurDate, txtSum, txtSource, cmdCancel, cmdAdd});
}

bool frmAddZar::runOperation()
{
    return AddIncome(m_app, txtDate->text(), txtSum->text(), txtSource->text());
}

frmZan::frmZan(AppContext& app, Navigator& navigator, QWidget* parent)
    : OperationPage(app, navigator,
                    operationDesign(QStringLiteral("Занять деньги"), 5655, 5295, 600, 800, 480),
                    parent)
{
    setObjectName(QStringLiteral("frmZan"));
    QWidget* f = contentFrame();
    Label2 = makeWrappingLabel(f, "Label2",
                               QStringLiteral("Здесь вы можете зарегистрировать факт займа денег у "
                                              "какого-либо лица."),
                               {240, 240, 5055, 615});
    Label7 = makeWrappingLabel(
        f, "Label7",
        QStringLiteral("Заполните поля \"У кого\", \"Сколько\", \"Повод\" и нажмите "
                       "\"Занять\"."),
        {240, 720, 4815, 375});
    Label6 = makeWrappingLabel(f, "Label6", DateLabel, {240, 1320, 1095, 255});
    txtDate = makeTextBox(f, "txtDate", DateLabel, {1560, 1320, 1215, 285}, QString(), DateLimit);
    cmdCurDate = makeFlatButton(f, "cmdCurDate", NowText, Peach, {3000, 1320, 1455, 255});
    Label3 = makeWrappingLabel(f, "Label3", QStringLiteral("У кого:"), {240, 1680, 735, 255});
    txtTo = makeTextBox(f, "txtTo", Label3->text(), {1560, 1680, 3255, 285}, QString(), 100);
    Label4 =
        makeWrappingLabel(f, "Label4", QStringLiteral("Сколько (в и.е.):"), {240, 2040, 1335, 255});
    txtSum = makeTextBox(f, "txtSum", Label4->text(), {1560, 2040, 1335, 285}, QString(), 50);
    Label5 = makeWrappingLabel(f, "Label5", QStringLiteral("Повод:"), {240, 2400, 855, 255});
    txtPovod = makeTextBox(f, "txtPovod", Label5->text(), {1560, 2400, 3255, 285});
    chkAddToList = makeCheckBox(f, "chkAddToList", AddToListText, true, {240, 2880, 4695, 375});
    cmdBackIt = makeFlatButton(f, "cmdBackIt", BackText, Peach, {240, 4200, 1335, 375});
    cmdGo = makeFlatButton(f, "cmdGo", QStringLiteral("Занять"), Peach, {3480, 4200, 1455, 375});
    connectControls(txtDate, cmdCurDate, cmdBackIt, cmdGo);
    setContentControls(
        {txtDate, cmdCurDate, txtTo, txtSum, txtPovod, chkAddToList, cmdBackIt, cmdGo});
}

bool frmZan::runOperation()
{
    return BorrowFunds(m_app, txtDate->text(), txtSum->text(), txtTo->text(), txtPovod->text(),
                       chkAddToList->isChecked());
}

frmPotrZar::frmPotrZar(AppContext& app, Navigator& navigator, QWidget* parent)
    : OperationPage(app, navigator,
                    operationDesign(QStringLiteral("Потратить деньги"), 5535, 5055, 480), parent)
{
    setObjectName(QStringLiteral("frmPotrZar"));
    QWidget* f = contentFrame();
    Label2 =
        makeWrappingLabel(f, "Label2",
                          QStringLiteral("Здесь вы можете зарегистрировать трату денег. Указанная "
                                         "сумма будет вычтена из Вашего баланса."),
                          {240, 240, 4335, 495});
    Label6 =
        makeWrappingLabel(f, "Label6",
                          QStringLiteral("Введите Дату покупки, сумму (в и.е.), предмет покупки. "
                                         "После этого нажмите \"Потратить\""),
                          {240, 960, 4695, 495});
    Label3 = makeWrappingLabel(f, "Label3", DateLabel, {360, 1560, 1215, 255});
    txtDate = makeTextBox(f, "txtDate", DateLabel, {1560, 1560, 1335, 285}, QString(), DateLimit);
    cmdNowDate = makeFlatButton(f, "cmdNowDate", NowText, Peach, {3240, 1560, 1095, 255});
    Label4 =
        makeWrappingLabel(f, "Label4", QStringLiteral("Сумма (в и.е.):"), {360, 2040, 1335, 255});
    txtSum = makeTextBox(f, "txtSum", Label4->text(), {1560, 2040, 1335, 285});
    Label5 = makeWrappingLabel(f, "Label5", QStringLiteral("На что:"), {360, 2520, 1215, 255});
    txtPovod = makeTextBox(f, "txtPovod", Label5->text(), {1560, 2520, 3615, 285},
                           QStringLiteral("Покупка..."));
    chkAddToList = makeCheckBox(f, "chkAddToList", AddToListText, true, {240, 3000, 4695, 375});
    cmdBackIt = makeFlatButton(f, "cmdBackIt", BackText, Peach, {240, 4200, 1215, 375});
    cmdPotr =
        makeFlatButton(f, "cmdPotr", QStringLiteral("Потратить"), Peach, {3720, 4200, 1455, 375});
    connectControls(txtDate, cmdNowDate, cmdBackIt, cmdPotr);
    setContentControls({txtDate, cmdNowDate, txtSum, txtPovod, chkAddToList, cmdBackIt, cmdPotr});
}

bool frmPotrZar::runOperation()
{
    return SpendFunds(m_app, txtDate->text(), txtSum->text(), txtPovod->text(),
                      chkAddToList->isChecked());
}

frmOdol::frmOdol(AppContext& app, Navigator& navigator, QWidget* parent)
    : OperationPage(app, navigator,
                    operationDesign(QStringLiteral("Одолжить деньги"), 5175, 4695, 600, 400),
                    parent)
{
    setObjectName(QStringLiteral("frmOdol"));
    QWidget* f = contentFrame();
    Label2 =
        makeWrappingLabel(f, "Label2",
                          QStringLiteral("Здесь вы можете зарегистрировать факт одалживания денег "
                                         "какому-либо лицу. Заполните поля \"Кому\", \"Сколько\", "
                                         "\"Повод\" и нажмите \"Одолжить\"."),
                          {120, 120, 4815, 615});
    Label6 = makeWrappingLabel(f, "Label6", DateLabel, {240, 960, 1095, 255});
    txtDate = makeTextBox(f, "txtDate", DateLabel, {1560, 960, 1215, 285}, QString(), DateLimit);
    cmdCurDate = makeFlatButton(f, "cmdCurDate", NowText, Peach, {3000, 960, 1455, 255});
    Label3 = makeWrappingLabel(f, "Label3", QStringLiteral("Кому:"), {240, 1320, 735, 255});
    txtTo = makeTextBox(f, "txtTo", Label3->text(), {1560, 1320, 3255, 285}, QString(), 100);
    Label4 =
        makeWrappingLabel(f, "Label4", QStringLiteral("Сколько (в и.е.):"), {240, 1680, 1335, 255});
    txtSum = makeTextBox(f, "txtSum", Label4->text(), {1560, 1680, 1335, 285}, QString(), 50);
    Label5 = makeWrappingLabel(f, "Label5", QStringLiteral("Повод:"), {240, 2040, 855, 255});
    txtPovod = makeTextBox(f, "txtPovod", Label5->text(), {1560, 2040, 3255, 285});
    chkAddToList = makeCheckBox(f, "chkAddToList", AddToListText, true, {240, 2640, 4695, 375});
    cmdBackIt = makeFlatButton(f, "cmdBackIt", BackText, Peach, {240, 3840, 1335, 375});
    cmdGo = makeFlatButton(f, "cmdGo", QStringLiteral("Одолжить"), Peach, {3480, 3840, 1455, 375});
    connectControls(txtDate, cmdCurDate, cmdBackIt, cmdGo);
    setContentControls(
        {txtDate, cmdCurDate, txtTo, txtSum, txtPovod, chkAddToList, cmdBackIt, cmdGo});
}

bool frmOdol::runOperation()
{
    return LendFunds(m_app, txtDate->text(), txtSum->text(), txtTo->text(), txtPovod->text(),
                     chkAddToList->isChecked());
}

} // namespace kvora
