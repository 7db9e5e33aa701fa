/*
 * Builds the home page: owner name, balance and unit with their change buttons, buttons that open
 * the four operation pages and the five history pages, and a sum converter. Pages are made on
 * first open, one per slot in m_pages, and reused afterwards; openPage shows the target in the
 * home page's window state, refreshes it and hides the home page. Budget::changed keeps the name,
 * balance and unit labels current, and layoutContent widens the description labels with the
 * window.
 */
#include "pages/HomePage.h"

#include "core/AppContext.h"
#include "core/Converter.h"
#include "core/DisplayText.h"
#include "core/Numbers.h"
#include "look/Controls.h"
#include "pages/HistoryPage.h"
#include "pages/OperationPages.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

namespace kvora {

namespace {

const PageDesign HomeDesign{.title = QStringLiteral("Ваш домашний бюджет"),
                            .homePage = true,
                            .windowHeight = 7740,
                            .frameHeight = 8655,
                            .vsTop = 480,
                            .vsMaximum = 5};

constexpr int VSWidthTwips = 255;
// Left edge of the description labels, in twips from the window's left edge.
constexpr int DescriptionsLeft = 4680;

// Returns the label so it can wrap a make call directly.
QLabel* withFont(QLabel* label, const QFont& font)
{
    label->setFont(font);
    return label;
}

QLabel* bordered(QLabel* label)
{
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    label->setLineWidth(1);
    // A bordered value stays on one line.
    label->setWordWrap(false);
    return label;
}

} // namespace

HomePage::HomePage(AppContext& app, Navigator& navigator, QWidget* parent)
    : PageFrame(app, navigator, HomeDesign, parent)
{
    setObjectName(QStringLiteral("frmMain"));
    buildContent();
    connect(&m_app.budget, &Budget::changed, this, &HomePage::RefreshHomeLabels);
    // Every page opened from here takes this state over.
    setWindowState(Qt::WindowMaximized);
}

void HomePage::buildContent()
{
    QWidget* f = contentFrame();
    const QFont medium = uiFont(MediumPointSize);
    const QFont heading = uiFont(HeadingPointSize, true);
    // Every page-opening button is flat and peach-coloured.
    auto pageButton = [f](const char* name, const QString& text, TwRect at) {
        return makeFlatButton(f, QLatin1String(name), text, Peach, at);
    };
    // Stores the label at its index for layoutContent; the calls below fill each index from 0 to 7
    // once, though not in order down the page.
    auto description = [f, this](int index, const QString& text, TwRect at) {
        m_descriptions[index] = makeWrappingLabel(f, QStringLiteral("lblx%1").arg(index), text, at);
    };

    QLabel* nameCaption = withFont(
        makeWrappingLabel(f, "Label2", QStringLiteral("Имя:"), {120, 240, 495, 255}), medium);
    m_name = withFont(makeWrappingLabel(f, "lblName", QString(), {720, 240, 3615, 255}), medium);
    // The name stays on one line, so a long name may show only in part.
    m_name->setWordWrap(false);
    setCaption(m_name, nameCaption);
    QPushButton* nameButton = makeFlatButton(f, "cmdNewName", QStringLiteral("Изменить"), LightGrey,
                                             {4440, 240, 1095, 375});
    QLabel* balanceCaption =
        withFont(makeWrappingLabel(f, "Label3", QStringLiteral("Ваш текущий баланс (и.е.):"),
                                   {120, 720, 2655, 255}),
                 medium);
    m_balance =
        bordered(makeWrappingLabel(f, "lblBal", QStringLiteral("0"), {2880, 720, 1455, 255}));
    setCaption(m_balance, balanceCaption);
    QPushButton* earlierBalances = makeFlatButton(f, "cmdOldBal", QStringLiteral("Список..."),
                                                  ButtonFace, {4440, 720, 1095, 375});
    makeWrappingLabel(f, "Label4", QStringLiteral("И.е. - Используемая денежная Единица"),
                      {120, 1080, 4215, 255});
    QLabel* unitCaption =
        makeWrappingLabel(f, "Label5", QStringLiteral("Текущая и.е.:"), {120, 1440, 1095, 255});
    m_unit = bordered(
        makeWrappingLabel(f, "lblIe", QStringLiteral("рубли, р."), {1320, 1440, 1815, 255}));
    setCaption(m_unit, unitCaption);
    QPushButton* unitButton =
        makeButton(f, "lblNewIe", QStringLiteral("изменить"), {4440, 1320, 1095, 375});

    withFont(makeWrappingLabel(f, "Label6", QStringLiteral("Доходы:"), {120, 1920, 1095, 375}),
             heading);
    QPushButton* addIncome =
        pageButton("cmdAddZar", QStringLiteral("Добавить зарплату"), {360, 2280, 1935, 375});
    description(0,
                QStringLiteral("Добавление к вашему балансу заданной суммы (заработанных) денег "
                               "в и.е"),
                {2400, 2280, 3135, 495});
    QPushButton* income =
        pageButton("cmdDohod", QStringLiteral("Доходы..."), {360, 2760, 1935, 375});
    description(7, QStringLiteral("Список Ваших прошлых доходов"), {2400, 2760, 3135, 375});
    QPushButton* borrow =
        pageButton("cmdZan", QStringLiteral("Занять деньги"), {360, 3240, 1935, 375});
    description(1, QStringLiteral("Добавление к вашему балансу занятой суммы денег в и.е."),
                {2400, 3240, 3135, 495});
    QPushButton* borrowed =
        pageButton("cmdZanList", QStringLiteral("Занятые деньги"), {360, 3840, 1935, 375});
    description(2, QStringLiteral("Список людей, у которых вы занимали деньги."),
                {2400, 3840, 3135, 495});
    withFont(makeWrappingLabel(f, "Label7", QStringLiteral("Расходы:"), {120, 4320, 1215, 255}),
             heading);
    QPushButton* spend =
        pageButton("cmdBuy", QStringLiteral("Потратить деньги"), {360, 4680, 1935, 375});
    description(3, QStringLiteral("Потратить деньги из вашего баланса на что-либо."),
                {2400, 4680, 3135, 495});
    QPushButton* spent =
        pageButton("cmdOldPotr", QStringLiteral("Потраченные деньги"), {360, 5160, 1935, 375});
    description(6, QStringLiteral("Просмотр потраченных денег"), {2400, 5160, 2895, 375});
    QPushButton* lend =
        pageButton("cmdOdol", QStringLiteral("Одолжить деньги"), {360, 5640, 1935, 375});
    description(4, QStringLiteral("Одолжить кому-либо деньги из вашего баланса."),
                {2400, 5640, 3135, 495});
    QPushButton* lent =
        pageButton("cmdOdolList", QStringLiteral("Одолженные деньги"), {360, 6120, 1935, 375});
    description(5, QStringLiteral("Список людей, которые у вас занимали деньги."),
                {2400, 6120, 3135, 495});
    withFont(
        makeWrappingLabel(f, "Label15", QStringLiteral("Инструменты:"), {120, 6600, 2775, 375}),
        heading);
    const QList<QWidget*> converter = buildConverter();
    fitLabelTexts(f);
    // Down the page as it reads; in the converter the sum and both rates come before its buttons.
    setContentControls(QList<QWidget*>{nameButton, earlierBalances, unitButton, addIncome, income,
                                       borrow, borrowed, spend, spent, lend, lent} +
                       converter);

    connect(nameButton, &QPushButton::clicked, this, &HomePage::changeName);
    connect(unitButton, &QPushButton::clicked, this, &HomePage::changeUnit);
    // Operation pages and history pages share one Page type, so one loop connects all nine
    // buttons.
    const std::pair<QPushButton*, Page> openers[] = {{addIncome, Operation::Income},
                                                     {borrow, Operation::Borrow},
                                                     {spend, Operation::Spend},
                                                     {lend, Operation::Lend},
                                                     {income, HistoryKind::Income},
                                                     {borrowed, HistoryKind::Borrowed},
                                                     {spent, HistoryKind::Spent},
                                                     {lent, HistoryKind::Lent},
                                                     {earlierBalances, HistoryKind::OldBalances}};
    for (const auto& [button, page] : openers)
        connect(button, &QPushButton::clicked, this, [this, p = page] { openPage(p); });
}

QList<QWidget*> HomePage::buildConverter()
{
    QGroupBox* g = makeGroup(contentFrame(), QStringLiteral("Frame1"),
                             QStringLiteral("Денежные переводы"), {360, 6960, 5175, 2055});
    g->setFont(uiFont(MediumPointSize));
    const QFont normal = uiFont();
    const QFont medium = uiFont(MediumPointSize);
    const QString other = QStringLiteral("другая и.е.");

    withFont(makeWrappingLabel(g, "Label10",
                               QStringLiteral("Здесь вы можете перевести сумму из одной денежной "
                                              "единицы в другую, например, и рублей в доллары. "
                                              "Введите переводимую сумму, курс и.е. и нажмите "
                                              "\"ОК\"."),
                               {120, 240, 4935, 615}),
             normal);
    QLabel* sumCaption = withFont(
        makeWrappingLabel(g, "Label8", QStringLiteral("Сумма (в и.е.):"), {120, 960, 1215, 255}),
        normal);
    m_sum = makeTextBox(g, "txtSum", sumCaption->text(), {1440, 960, 1575, 285});
    QPushButton* reset = makeButton(g, "cmdReset", QStringLiteral("Сброс"), {3600, 840, 615, 375});
    QPushButton* ok = makeButton(g, "cmdOK", QStringLiteral("OK"), {4320, 840, 735, 375});
    QLabel* rateCaption = withFont(
        makeWrappingLabel(g, "Label9", QStringLiteral("Курс и.е.:"), {120, 1320, 1215, 255}),
        normal);
    // Both rates start at "1", the same values resetConverter restores.
    m_rate = makeTextBox(g, "txtKurs1", rateCaption->text(), {1440, 1320, 615, 285},
                         QStringLiteral("1"));
    QLabel* equals = withFont(
        makeWrappingLabel(g, "Label11", QStringLiteral("и.е. ="), {2160, 1320, 615, 255}), medium);
    m_otherRate = makeTextBox(g, "txtKurs2", equals->text() + QLatin1Char(' ') + other,
                              {2820, 1320, 735, 285}, QStringLiteral("1"));
    withFont(makeWrappingLabel(g, "Label12", other, {3660, 1320, 1455, 255}), medium);
    QLabel* resultCaption = withFont(
        makeWrappingLabel(g, "Label13", QStringLiteral("Результат:"), {120, 1680, 1095, 255}),
        normal);
    m_result = makeTextBox(g, "txtRes", resultCaption->text(), {1440, 1680, 2535, 285});
    withFont(makeWrappingLabel(g, "Label14", other, {4080, 1680, 1035, 255}), normal);
    for (QLineEdit* box : {m_sum, m_rate, m_otherRate, m_result})
        box->setFont(normal);
    for (QPushButton* button : {reset, ok})
        button->setFont(normal);

    connect(ok, &QPushButton::clicked, this, &HomePage::convert);
    connect(reset, &QPushButton::clicked, this, &HomePage::resetConverter);
    // Returned in the order they join the page's controls: the sum and both rates, then the
    // buttons and the result.
    return {m_sum, m_rate, m_otherRate, ok, reset, m_result};
}

void HomePage::RefreshHomeLabels()
{
    // The balance is formatted by NumberToText; the name and the unit's parts go through
    // DisplayedText.
    m_balance->setText(NumberToText(m_app.budget.data().bal));
    m_name->setText(DisplayedText(m_app.budget.data().name));
    m_unit->setText(DisplayedText(m_app.budget.data().iecap) + QStringLiteral(", ") +
                    DisplayedText(m_app.budget.data().ieshort));
}

void HomePage::changeName()
{
    // The label may show only the beginning of a long name; the box offers the whole of it.
    const QString answer = m_app.dialogs.inputBox(QStringLiteral("Введите новое имя пользователя:"),
                                                  QStringLiteral("Изменение имени пользователя"),
                                                  m_app.budget.data().name);
    // An empty answer leaves the name unchanged.
    if (answer.isEmpty())
        return;
    m_app.budget.setOwnerName(answer);
}

void HomePage::changeUnit()
{
    const QString title = QStringLiteral("Изменение и.е.");
    const QString full = m_app.dialogs.inputBox(
        QStringLiteral("Введите наименование Используемое Единицы (и.е.), например, рубль."), title,
        QString());
    // Both answers are needed: an empty one at either step changes nothing, so a full name without
    // a mark is dropped.
    if (full.isEmpty())
        return;
    const QString mark = m_app.dialogs.inputBox(
        QStringLiteral("Введите краткое обозначение Используемое Единицы (и.е.), например, для "
                       "рубля - р."),
        title, QString());
    if (mark.isEmpty())
        return;
    m_app.budget.setUnit(full, mark);
}

void HomePage::convert()
{
    const ConversionResult result = ConvertSum(m_sum->text(), m_rate->text(), m_otherRate->text());
    // On either error the result box keeps its previous text; only a result replaces it.
    switch (result.kind) {
    case ConversionResult::Kind::MissingInput:
        m_app.dialogs.message(QStringLiteral("Вы ввели некорректные данные!"),
                              MsgIcon::Exclamation);
        break;
    case ConversionResult::Kind::BadRate:
        m_app.dialogs.message(QStringLiteral("Неверно указан курс и.е.!"), MsgIcon::Exclamation);
        break;
    case ConversionResult::Kind::Result:
        m_result->setText(result.text);
        break;
    }
}

void HomePage::resetConverter()
{
    // The result box is left as it is.
    m_sum->clear();
    m_rate->setText(QStringLiteral("1"));
    m_otherRate->setText(QStringLiteral("1"));
}

std::size_t HomePage::slotOf(Page page)
{
    // Operations take the slots at their own values and histories follow them, so HistoryKind
    // value 0 takes slot OperationCount.
    if (const auto* kind = std::get_if<HistoryKind>(&page))
        return OperationCount + static_cast<std::size_t>(*kind);
    return static_cast<std::size_t>(std::get<Operation>(page));
}

std::unique_ptr<PageFrame> HomePage::makePage(Page page)
{
    if (const auto* kind = std::get_if<HistoryKind>(&page))
        return std::make_unique<HistoryPage>(m_app, m_navigator, *kind);
    switch (std::get<Operation>(page)) {
    case Operation::Income:
        return std::make_unique<IncomePage>(m_app, m_navigator);
    case Operation::Borrow:
        return std::make_unique<BorrowPage>(m_app, m_navigator);
    case Operation::Spend:
        return std::make_unique<SpendPage>(m_app, m_navigator);
    case Operation::Lend:
        return std::make_unique<LendPage>(m_app, m_navigator);
    }
    // Reached only for an Operation value not listed above.
    return nullptr;
}

void HomePage::openPage(Page page)
{
    std::unique_ptr<PageFrame>& slot = m_pages.at(slotOf(page));
    if (!slot) {
        slot = makePage(page);
        // Placed as at design, centred on the screen, for when it is shown at normal size.
        if (const QScreen* screen = this->screen())
            centreOn(slot.get(), screen->availableGeometry());
    }
    PageFrame* target = slot.get();
    // The target follows the home page's maximized state; it is refreshed on every open, so a
    // reused page shows current data, and the home page is hidden last.
    target->setWindowState(isMaximized() ? Qt::WindowMaximized : Qt::WindowNoState);
    target->show();
    target->setWindowTitle(windowTitle());
    target->refreshFromRecord();
    hide();
}

PageFrame* HomePage::loadedPage(Page page) const
{
    // Null for a page that has not been opened yet.
    return m_pages.at(slotOf(page)).get();
}

void HomePage::layoutContent(int W, int)
{
    // W is in twips here; the room right of the descriptions' left edge, less VSWidthTwips and 100
    // more. A window too narrow for that leaves the labels untouched.
    const int width = W - DescriptionsLeft - VSWidthTwips - 100;
    if (width < 0)
        return;
    for (QLabel* label : m_descriptions) {
        label->resize(twipsToPixels(width), label->height());
        // Refitted after each resize, since the text's fit depends on the new width.
        fitLabelText(label);
    }
}

} // namespace kvora
