/*
 * The four fund-operation pages: each constructor builds its labels, boxes, date button, back
 * button and action button in the content frame at fixed rectangles, names the boxes whose text is
 * checked against the data file's code page, sets the tab order with setContentControls and
 * finally calls connectControls, which needs every box already created. Each runOperation hands
 * the boxes' raw text, and where present the check box's state, to a FundOps function whose result
 * decides whether OperationPage goes back home. The object names are frmMain's Page names with a
 * frm prefix.
 */
#include "pages/OperationPages.h"

#include "core/FundOps.h"
#include "look/Controls.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace kvora {

namespace {

// Maximum length of every page's date box.
constexpr int DateLimit = 20;

const QString DateLabel = QStringLiteral("Дата:");
const QString NowText = QStringLiteral("< текущая");
const QString BackText = QStringLiteral("< Назад");
// Caption of the check box on the borrow, spend and lend pages; it starts checked on each.
const QString AddToListText =
    QStringLiteral("Добавить текущий баланс в список старых балансов перед выполнением операции");

} // namespace

IncomePage::IncomePage(AppContext& app, Navigator& navigator, QWidget* parent)
    : OperationPage(app, navigator, {.title = QStringLiteral("Добавить зарплату")}, parent)
{
    setObjectName(QStringLiteral("frmAddZar"));
    QWidget* f = contentFrame();
    makeWrappingLabel(f, "Label2",
                      QStringLiteral("Здесь вы можете добавить определенную сумму денег к вашему "
                                     "балансу. Обычно эта операция применяется к заработанным "
                                     "деньгам."),
                      {120, 120, 4815, 735});
    makeWrappingLabel(f, "Label3",
                      QStringLiteral("Введите сумму добавляемых денег, их источник. После этого "
                                     "нажмите \"Добавить\"."),
                      {120, 960, 4935, 375});
    // The date box starts empty and gets today's date from refreshFromRecord each time the page is
    // opened.
    QLineEdit* date = addField("Label4", DateLabel, {240, 1560, 1215, 255}, "txtDate",
                               {1560, 1560, 1935, 285}, QString(), DateLimit);
    QPushButton* today = makeFlatButton(f, "cmdCurDate", NowText, Peach, {3720, 1560, 1335, 255});
    // Only the income sum starts at 0; the other pages' sum boxes start empty. Its length is
    // capped at 20, against 50 on the borrow and lend pages and no cap on the spend page.
    m_sum = addField("Label5", QStringLiteral("Сумма (в и.е.):"), {240, 1920, 1215, 255}, "txtSum",
                     {1560, 1920, 1935, 285}, QStringLiteral("0"), 20);
    m_source = addField("Label6", QStringLiteral("Источник:"), {240, 2280, 1095, 255}, "txtSource",
                        {1560, 2280, 3615, 285}, QStringLiteral("Работа"));
    QPushButton* back = makeFlatButton(f, "cmdCancel", BackText, Peach, {240, 4200, 1215, 375});
    QPushButton* add =
        makeFlatButton(f, "cmdAdd", QStringLiteral("Добавить"), Peach, {3840, 4200, 1335, 375});
    // The sum is not among the kept boxes, so only the date and the source are checked against the
    // code page.
    showKeptForms({date, m_source}, {240, 2760, 4935, 495});
    // Tab order: the three boxes first, then the date button, back and add, so the date button is
    // reached after the fields rather than right after the date.
    setContentControls({date, m_sum, m_source, today, back, add});
    // Called last, after showKeptForms and setContentControls, so the Enter filter covers every
    // box built above.
    connectControls(date, m_sum, today, back, add);
}

bool IncomePage::runOperation()
{
    // The texts go unparsed; AddIncome decides whether they form a valid operation, and its result
    // alone decides whether the page returns home. This page has no check box, so no flag is
    // passed.
    return AddIncome(m_app, enteredDate(), m_sum->text(), m_source->text());
}

BorrowPage::BorrowPage(AppContext& app, Navigator& navigator, QWidget* parent)
    : OperationPage(
          app, navigator,
          {.title = QStringLiteral("Занять деньги"), .frameHeight = 5295, .leftBarTop = 480},
          parent)
{
    setObjectName(QStringLiteral("frmZan"));
    QWidget* f = contentFrame();
    makeWrappingLabel(f, "Label2",
                      QStringLiteral("Здесь вы можете зарегистрировать факт займа денег у "
                                     "какого-либо лица."),
                      {240, 240, 5055, 615});
    makeWrappingLabel(f, "Label7",
                      QStringLiteral("Заполните поля \"У кого\", \"Сколько\", \"Повод\" и нажмите "
                                     "\"Занять\"."),
                      {240, 720, 4815, 375});
    QLineEdit* date = addField("Label6", DateLabel, {240, 1320, 1095, 255}, "txtDate",
                               {1680, 1320, 1215, 285}, QString(), DateLimit);
    QPushButton* today = makeFlatButton(f, "cmdCurDate", NowText, Peach, {3000, 1320, 1455, 255});
    // The lender box is capped at 100 characters and the sum at 50; the reason box has no cap.
    m_person = addField("Label3", QStringLiteral("У кого:"), {240, 1680, 735, 255}, "txtTo",
                        {1680, 1680, 3255, 285}, QString(), 100);
    m_sum = addField("Label4", QStringLiteral("Сколько (в и.е.):"), {240, 2040, 1335, 255},
                     "txtSum", {1680, 2040, 1335, 285}, QString(), 50);
    m_reason = addField("Label5", QStringLiteral("Повод:"), {240, 2400, 855, 255}, "txtPovod",
                        {1680, 2400, 3255, 285});
    // Starts checked when the page is built; as the page keeps its inputs and refreshFromRecord
    // does not touch it, an unchecked box stays unchecked on later visits.
    m_addToList = makeCheckBox(f, "chkAddToList", AddToListText, true, {240, 2880, 4695, 405});
    QPushButton* back = makeFlatButton(f, "cmdBackIt", BackText, Peach, {240, 4200, 1335, 375});
    QPushButton* borrow =
        makeFlatButton(f, "cmdGo", QStringLiteral("Занять"), Peach, {3480, 4200, 1455, 375});
    showKeptForms({date, m_person, m_reason}, {240, 3360, 4935, 735});
    // The sum comes second in the tab order although it sits below the lender box, so Tab from the
    // date goes straight to the sum box that refreshFromRecord focuses.
    setContentControls({date, m_sum, m_person, m_reason, m_addToList, today, back, borrow});
    connectControls(date, m_sum, today, back, borrow);
}

bool BorrowPage::runOperation()
{
    // The check box's state is passed as the last argument, read at the moment the action runs.
    return BorrowFunds(m_app, enteredDate(), m_sum->text(), m_person->text(), m_reason->text(),
                       m_addToList->isChecked());
}

SpendPage::SpendPage(AppContext& app, Navigator& navigator, QWidget* parent)
    : OperationPage(app, navigator,
                    {.title = QStringLiteral("Потратить деньги"), .frameWidth = 5535, .vsTop = 480},
                    parent)
{
    setObjectName(QStringLiteral("frmPotrZar"));
    QWidget* f = contentFrame();
    makeWrappingLabel(f, "Label2",
                      QStringLiteral("Здесь вы можете зарегистрировать трату денег. Указанная "
                                     "сумма будет вычтена из Вашего баланса."),
                      {240, 240, 4335, 495});
    makeWrappingLabel(f, "Label6",
                      QStringLiteral("Введите Дату покупки, сумму (в и.е.), предмет покупки. "
                                     "После этого нажмите \"Потратить\""),
                      {240, 960, 4695, 495});
    QLineEdit* date = addField("Label3", DateLabel, {360, 1560, 1215, 255}, "txtDate",
                               {1680, 1560, 1335, 285}, QString(), DateLimit);
    QPushButton* today = makeFlatButton(f, "cmdNowDate", NowText, Peach, {3240, 1560, 1095, 255});
    // This sum box has neither a default text nor a length cap.
    m_sum = addField("Label4", QStringLiteral("Сумма (в и.е.):"), {360, 2040, 1335, 255}, "txtSum",
                     {1680, 2040, 1335, 285});
    m_purpose = addField("Label5", QStringLiteral("На что:"), {360, 2520, 1215, 255}, "txtPovod",
                         {1680, 2520, 3615, 285}, QStringLiteral("Покупка..."));
    m_addToList = makeCheckBox(f, "chkAddToList", AddToListText, true, {240, 3000, 4695, 405});
    QPushButton* back = makeFlatButton(f, "cmdBackIt", BackText, Peach, {240, 4200, 1215, 375});
    QPushButton* spend =
        makeFlatButton(f, "cmdPotr", QStringLiteral("Потратить"), Peach, {3720, 4200, 1455, 375});
    // Date and purpose are checked against the code page; the sum is not.
    showKeptForms({date, m_purpose}, {240, 3480, 4935, 615});
    setContentControls({date, m_sum, m_purpose, m_addToList, today, back, spend});
    connectControls(date, m_sum, today, back, spend);
}

bool SpendPage::runOperation()
{
    return SpendFunds(m_app, enteredDate(), m_sum->text(), m_purpose->text(),
                      m_addToList->isChecked());
}

// Lays out the same controls as BorrowPage, with one introductory label in place of two and
// everything moved up accordingly; its action button is also named cmdGo.
LendPage::LendPage(AppContext& app, Navigator& navigator, QWidget* parent)
    : OperationPage(app, navigator,
                    {.title = QStringLiteral("Одолжить деньги"),
                     .frameWidth = 5175,
                     .frameHeight = 4695,
                     .scrollStep = 400},
                    parent)
{
    setObjectName(QStringLiteral("frmOdol"));
    QWidget* f = contentFrame();
    makeWrappingLabel(f, "Label2",
                      QStringLiteral("Здесь вы можете зарегистрировать факт одалживания денег "
                                     "какому-либо лицу. Заполните поля \"Кому\", \"Сколько\", "
                                     "\"Повод\" и нажмите \"Одолжить\"."),
                      {120, 120, 4815, 615});
    QLineEdit* date = addField("Label6", DateLabel, {240, 960, 1095, 255}, "txtDate",
                               {1680, 960, 1215, 285}, QString(), DateLimit);
    QPushButton* today = makeFlatButton(f, "cmdCurDate", NowText, Peach, {3000, 960, 1455, 255});
    m_person = addField("Label3", QStringLiteral("Кому:"), {240, 1320, 735, 255}, "txtTo",
                        {1680, 1320, 3255, 285}, QString(), 100);
    m_sum = addField("Label4", QStringLiteral("Сколько (в и.е.):"), {240, 1680, 1335, 255},
                     "txtSum", {1680, 1680, 1335, 285}, QString(), 50);
    m_reason = addField("Label5", QStringLiteral("Повод:"), {240, 2040, 855, 255}, "txtPovod",
                        {1680, 2040, 3255, 285});
    m_addToList = makeCheckBox(f, "chkAddToList", AddToListText, true, {240, 2640, 4695, 405});
    QPushButton* back = makeFlatButton(f, "cmdBackIt", BackText, Peach, {240, 3840, 1335, 375});
    QPushButton* lend =
        makeFlatButton(f, "cmdGo", QStringLiteral("Одолжить"), Peach, {3480, 3840, 1455, 375});
    showKeptForms({date, m_person, m_reason}, {240, 3120, 4935, 615});
    // Same tab order as the borrow page: date, sum, then the borrower and the reason.
    setContentControls({date, m_sum, m_person, m_reason, m_addToList, today, back, lend});
    connectControls(date, m_sum, today, back, lend);
}

bool LendPage::runOperation()
{
    return LendFunds(m_app, enteredDate(), m_sum->text(), m_person->text(), m_reason->text(),
                     m_addToList->isChecked());
}

} // namespace kvora
