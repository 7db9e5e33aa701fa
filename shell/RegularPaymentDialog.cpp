/*
 * Builds the form for one regular payment, turns its fields back into a RegularPayment, and also
 * words a schedule's repeat for lists. The constructor lays out the fields, fills them from the
 * given payment, then wires the kind, unit and end options to showWhatApplies, which enables only
 * the fields that matter for the current choices. payment() reads the fields over a copy of the
 * payment it was given. saveIfValid, on Сохранить, checks that result and accepts only when the
 * sum and, where enabled, the person are set. Combo indexes stand for enum values, so the item
 * order of the kind and unit boxes must match RegularKind and RepeatUnit.
 */
#include "shell/RegularPaymentDialog.h"

#include "core/AppContext.h"
#include "core/CodePage.h"
#include "core/Numbers.h"
#include "look/Controls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

namespace kvora {

namespace {

// Layout sizes are in the units TwRect and placeTw take, and the buttons are placed from the
// bottom right corner of DialogWidth by DialogHeight.
constexpr int DialogWidth = 7200;
constexpr int DialogHeight = 6480;
constexpr int CaptionLeft = 120;
constexpr int CaptionWidth = 1800;
constexpr int FieldLeft = 2040;
constexpr int RowHeight = 420;

// The day box's last item and RepeatText both use this text, so the form and the list word the
// last day alike.
const QString LastDayText = QStringLiteral("последний день месяца");

// A caption and its field on one row of the form.
QLabel* captionAt(QWidget* parent, const char* name, const QString& text, int top)
{
    // The caption sits 45 units below the top of the field on its row. It spans 120 + 1800 = 1920,
    // which ends 120 short of FieldLeft.
    return makeLabel(parent, QString::fromLatin1(name), text,
                     {CaptionLeft, top + 45, CaptionWidth, 300});
}

QDateEdit* makeDateEdit(QWidget* parent, const QString& name, TwRect at)
{
    auto* edit = new QDateEdit(parent);
    edit->setObjectName(name);
    edit->setCalendarPopup(true);
    // Dates show in the default locale's short format, the same one the regular payments list uses
    // for next dates.
    edit->setDisplayFormat(QLocale().dateFormat(QLocale::ShortFormat));
    placeTw(edit, at);
    return edit;
}

QString unitWords(RepeatUnit unit, int every)
{
    // Russian counts: 1 месяц, 2–4 месяца, 5 месяцев; 21 день...
    const int lastTwo = every % 100;
    const int last = every % 10;
    // Example: 21 gives lastTwo 21 and last 1, so form 0, день; 12 falls in 11 to 14, so form 2,
    // дней; 3 gives form 1, дня; 25 gives form 2.
    const int form = lastTwo >= 11 && lastTwo <= 14 ? 2
                     : last == 1                    ? 0
                     : last >= 2 && last <= 4       ? 1
                                                    : 2;
    // Each list holds its forms in the order form picks them: one, a few, many. The first form of
    // weeks is the one that follows каждую.
    static const QStringList days{"день", "дня", "дней"};
    static const QStringList weeks{"неделю", "недели", "недель"};
    static const QStringList months{"месяц", "месяца", "месяцев"};
    static const QStringList years{"год", "года", "лет"};
    switch (unit) {
    case RepeatUnit::Days:
        return days.at(form);
    case RepeatUnit::Weeks:
        return weeks.at(form);
    case RepeatUnit::Months:
        return months.at(form);
    case RepeatUnit::Years:
        return years.at(form);
    }
    // Reached only with a unit value outside the four cases, which gives an empty word.
    return {};
}

} // namespace

QString RepeatText(const Schedule& schedule)
{
    const Repeat& repeat = schedule.repeat;
    // Only weeks take the feminine каждую; days, months and years take каждый.
    const bool feminine = repeat.unit == RepeatUnit::Weeks;
    // Example: every 1 in months gives каждый месяц, and every 2 in weeks gives каждые 2 недели,
    // with the count written in digits.
    QString text = repeat.every == 1
                       ? (feminine ? QStringLiteral("каждую ") : QStringLiteral("каждый ")) +
                             unitWords(repeat.unit, 1)
                       : QStringLiteral("каждые ") + QString::number(repeat.every) + u' ' +
                             unitWords(repeat.unit, repeat.every);
    // A day of month of 0 means the first date's day, so a schedule starting on 5 March with no
    // day set reads каждый месяц, 5-го. lastDayOfMonth wins over any day number.
    if (repeat.unit == RepeatUnit::Months) {
        text += repeat.lastDayOfMonth
                    ? QStringLiteral(", ") + LastDayText
                    : QStringLiteral(", %1-го").arg(repeat.dayOfMonth > 0 ? repeat.dayOfMonth
                                                                          : schedule.first.day());
    } else if (repeat.unit == RepeatUnit::Weeks) {
        // Weekday 0 likewise falls back to the first date's weekday, 1 to 7 being Monday to Sunday
        // as QDate counts them. The name is the default locale's short form.
        const int weekday = repeat.weekday > 0 ? repeat.weekday : schedule.first.dayOfWeek();
        text += QStringLiteral(", ") + QLocale().dayName(weekday, QLocale::ShortFormat);
    }
    return text;
}

RegularPaymentDialog::RegularPaymentDialog(AppContext& app, const RegularPayment& payment,
                                           QWidget* parent)
    : QDialog(parent), m_app(app), m_payment(payment)
{
    setObjectName(QStringLiteral("frmRegularEdit"));
    setUpPageDialog(this, DialogWidth, DialogHeight);
    setWindowTitle(QStringLiteral("Регулярная операция"));

    // top walks down the form one RowHeight per row, with an extra 120 between groups, and the
    // fields are created in the order they appear.
    int top = 120;
    QLabel* kindCaption = captionAt(this, "lblKind", QStringLiteral("Операция:"), top);
    m_kind = new QComboBox(this);
    m_kind->setObjectName(QStringLiteral("cboKind"));
    // The item order must follow RegularKind, because the index is cast to it when reading and set
    // from it when loading.
    m_kind->addItems({QStringLiteral("доход"), QStringLiteral("расход"), QStringLiteral("занять"),
                      QStringLiteral("одолжить")});
    placeTw(m_kind, {FieldLeft, top, 2400, 345});
    setCaption(m_kind, kindCaption);

    top += RowHeight;
    captionAt(this, "lblSum", QStringLiteral("Сумма (и.е.):"), top);
    m_sum = makeTextBox(this, QStringLiteral("txtSum"), QStringLiteral("Сумма (и.е.)"),
                        {FieldLeft, top, 2400, 345});
    top += RowHeight;
    captionAt(this, "lblPerson", QStringLiteral("Человек:"), top);
    m_person = makeTextBox(this, QStringLiteral("txtPerson"), QStringLiteral("Человек"),
                           {FieldLeft, top, DialogWidth - FieldLeft - 120, 345});
    top += RowHeight;
    captionAt(this, "lblText", QStringLiteral("Описание:"), top);
    m_text = makeTextBox(this, QStringLiteral("txtText"), QStringLiteral("Описание"),
                         {FieldLeft, top, DialogWidth - FieldLeft - 120, 345});

    top += RowHeight + 120;
    QLabel* firstCaption = captionAt(this, "lblFirst", QStringLiteral("Первая дата:"), top);
    m_first = makeDateEdit(this, QStringLiteral("dtpFirst"), {FieldLeft, top, 2400, 345});
    setCaption(m_first, firstCaption);
    top += RowHeight;
    QLabel* everyCaption = captionAt(this, "lblEvery", QStringLiteral("Повторять каждые:"), top);
    m_every = new QSpinBox(this);
    m_every->setObjectName(QStringLiteral("spnEvery"));
    // The spin box never offers 0, so every is at least 1 when read back.
    m_every->setRange(1, 999);
    placeTw(m_every, {FieldLeft, top, 900, 345});
    setCaption(m_every, everyCaption);
    m_unit = new QComboBox(this);
    m_unit->setObjectName(QStringLiteral("cboUnit"));
    m_unit->setAccessibleName(QStringLiteral("Единица повтора"));
    // The order must follow RepeatUnit, as for the kind box. These words fit the plural caption
    // before them, unlike the counted forms of unitWords.
    m_unit->addItems({QStringLiteral("дней"), QStringLiteral("недель"), QStringLiteral("месяцев"),
                      QStringLiteral("лет")});
    placeTw(m_unit, {FieldLeft + 1020, top, 1380, 345});
    top += RowHeight;
    QLabel* dayCaption = captionAt(this, "lblDay", QStringLiteral("День месяца:"), top);
    m_day = new QComboBox(this);
    m_day->setObjectName(QStringLiteral("cboDay"));
    // Item data is the stored dayOfMonth: 0 follows the first date, 1 to 31 sit at indexes 1 to
    // 31, and the last item holds -1. Index and value therefore agree except for the last item.
    m_day->addItem(QStringLiteral("как в первой дате"), 0);
    for (int day = 1; day <= 31; ++day)
        m_day->addItem(QString::number(day), day);
    m_day->addItem(LastDayText, -1);
    placeTw(m_day, {FieldLeft, top, 2400, 345});
    setCaption(m_day, dayCaption);
    top += RowHeight;
    QLabel* weekdayCaption = captionAt(this, "lblWeekday", QStringLiteral("День недели:"), top);
    m_weekday = new QComboBox(this);
    m_weekday->setObjectName(QStringLiteral("cboWeekday"));
    // Data 0 follows the first date, then Qt::Monday 1 through Qt::Sunday 7 follow, so the index
    // equals the stored weekday.
    m_weekday->addItem(QStringLiteral("как в первой дате"), 0);
    for (int weekday = Qt::Monday; weekday <= Qt::Sunday; ++weekday)
        m_weekday->addItem(QLocale().dayName(weekday), weekday);
    placeTw(m_weekday, {FieldLeft, top, 2400, 345});
    setCaption(m_weekday, weekdayCaption);

    top += RowHeight + 120;
    captionAt(this, "lblEnd", QStringLiteral("Окончание:"), top);
    // The three end options are radio buttons under one parent. The count and until fields beside
    // them are enabled only with their own option.
    m_never = makeOption(this, QStringLiteral("optNever"), QStringLiteral("никогда"),
                         {FieldLeft, top, 1500, 345});
    top += RowHeight;
    m_afterCount = makeOption(this, QStringLiteral("optCount"), QStringLiteral("после, раз:"),
                              {FieldLeft, top, 1500, 345});
    m_count = new QSpinBox(this);
    m_count->setObjectName(QStringLiteral("spnCount"));
    m_count->setAccessibleName(QStringLiteral("Сколько раз"));
    m_count->setRange(1, 9999);
    placeTw(m_count, {FieldLeft + 1620, top, 900, 345});
    top += RowHeight;
    m_onDate = makeOption(this, QStringLiteral("optUntil"), QStringLiteral("в дату:"),
                          {FieldLeft, top, 1500, 345});
    m_until = makeDateEdit(this, QStringLiteral("dtpUntil"), {FieldLeft + 1620, top, 1800, 345});
    m_until->setAccessibleName(QStringLiteral("Дата окончания"));

    top += RowHeight + 60;
    m_atOnce = makeCheckBox(this, QStringLiteral("chkAtOnce"),
                            QStringLiteral("Вносить сразу, без напоминания"), payment.addAtOnce,
                            {CaptionLeft, top, DialogWidth - 240, 345});

    // Сохранить sits 2670 units from the right edge and Отмена 1335, both 555 up from the bottom.
    QPushButton* save = makeButton(this, QStringLiteral("cmdOK"), QStringLiteral("Сохранить"),
                                   {DialogWidth - 2670, DialogHeight - 555, 1215, 375}, Peach);
    QPushButton* cancel = makeButton(this, QStringLiteral("cmdCancel"), QStringLiteral("Отмена"),
                                     {DialogWidth - 1335, DialogHeight - 555, 1215, 375}, Peach);
    save->setDefault(true);
    // Сохранить does not accept directly; saveIfValid keeps the dialog open until its checks pass.
    connect(save, &QPushButton::clicked, this, &RegularPaymentDialog::saveIfValid);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    const Schedule& schedule = payment.schedule;
    // Loading relies on the item orders above: kind and unit go by enum value, and day and weekday
    // by an index equal to the stored number.
    m_kind->setCurrentIndex(int(payment.kind));
    // A sum of 0 or below shows an empty box, so a new payment starts blank rather than with 0.
    m_sum->setText(payment.sum > 0 ? NumberToText(payment.sum) : QString());
    m_person->setText(payment.person);
    m_text->setText(payment.text);
    // A payment without a valid first date starts from today by the application's clock.
    m_first->setDate(schedule.first.isValid() ? schedule.first : app.now().date());
    m_every->setValue(schedule.repeat.every);
    m_unit->setCurrentIndex(int(schedule.repeat.unit));
    // Last day selects the final item; otherwise dayOfMonth is used as the index itself, 0 to 31.
    m_day->setCurrentIndex(schedule.repeat.lastDayOfMonth ? m_day->count() - 1
                                                          : schedule.repeat.dayOfMonth);
    m_weekday->setCurrentIndex(schedule.repeat.weekday);
    // If the end kind matches none of the three, no option is checked, and payment() then reports
    // Never.
    m_never->setChecked(schedule.end.kind == RepeatEnd::Kind::Never);
    m_afterCount->setChecked(schedule.end.kind == RepeatEnd::Kind::AfterCount);
    m_onDate->setChecked(schedule.end.kind == RepeatEnd::Kind::OnDate);
    // The count is kept at 1 or more to fit the spin box range, even when the stored end has no
    // count.
    m_count->setValue(std::max(1, schedule.end.count));
    // Without a stored end date the until field offers one year after the first date shown, so
    // switching to в дату starts from a usable date.
    m_until->setDate(schedule.end.until.isValid() ? schedule.end.until
                                                  : m_first->date().addYears(1));

    // Signals are connected only after the values are loaded and showWhatApplies runs once by
    // hand, so loading the fields does not set it off repeatedly.
    for (QComboBox* box : {m_kind, m_unit})
        connect(box, &QComboBox::currentIndexChanged, this, &RegularPaymentDialog::showWhatApplies);
    for (QRadioButton* option : {m_never, m_afterCount, m_onDate})
        connect(option, &QRadioButton::toggled, this, &RegularPaymentDialog::showWhatApplies);
    showWhatApplies();
    setTabChain({m_kind, m_sum, m_person, m_text, m_first, m_every, m_unit, m_day, m_weekday,
                 m_never, m_afterCount, m_count, m_onDate, m_until, m_atOnce, save, cancel});
    // Focus starts in the sum with its text selected, so typing replaces the old amount.
    m_sum->setFocus();
    m_sum->selectAll();
}

void RegularPaymentDialog::showWhatApplies()
{
    // These enabled states also steer payment() and saveIfValid: a disabled person field is
    // dropped and not required.
    const auto kind = RegularKind(m_kind->currentIndex());
    m_person->setEnabled(kind == RegularKind::Borrowing || kind == RegularKind::Lending);
    const auto unit = RepeatUnit(m_unit->currentIndex());
    // Day of month applies only to monthly repeats and weekday only to weekly ones. Both keep
    // their values while disabled, and payment() still reads them.
    m_day->setEnabled(unit == RepeatUnit::Months);
    m_weekday->setEnabled(unit == RepeatUnit::Weeks);
    m_count->setEnabled(m_afterCount->isChecked());
    m_until->setEnabled(m_onDate->isChecked());
}

RegularPayment RegularPaymentDialog::payment() const
{
    // Starting from the copy keeps every field the form does not show, such as the dates already
    // dealt with, as it was given.
    RegularPayment payment = m_payment;
    payment.kind = RegularKind(m_kind->currentIndex());
    payment.sum = ReadNumber(m_sum->text());
    // Kept as the data file will hold them, so the entries they make read as typed here.
    payment.person = m_person->isEnabled() ? NearestInCodePage(m_person->text()) : QString();
    payment.text = NearestInCodePage(m_text->text());
    Schedule& schedule = payment.schedule;
    schedule.first = m_first->date();
    schedule.repeat.unit = RepeatUnit(m_unit->currentIndex());
    schedule.repeat.every = m_every->value();
    // Day data -1 becomes lastDayOfMonth with dayOfMonth 0, and 0 keeps following the first date.
    // For example, 15 stores day 15 with lastDayOfMonth false.
    const int day = m_day->currentData().toInt();
    schedule.repeat.lastDayOfMonth = day < 0;
    schedule.repeat.dayOfMonth = std::max(day, 0);
    schedule.repeat.weekday = m_weekday->currentData().toInt();
    // Options are tested in this order, and with none checked the end is Never.
    schedule.end.kind = m_afterCount->isChecked() ? RepeatEnd::Kind::AfterCount
                        : m_onDate->isChecked()   ? RepeatEnd::Kind::OnDate
                                                  : RepeatEnd::Kind::Never;
    // The count and end date are stored whichever end is chosen, so switching back later brings
    // them back.
    schedule.end.count = m_count->value();
    schedule.end.until = m_until->date();
    payment.addAtOnce = m_atOnce->isChecked();
    return payment;
}

void RegularPaymentDialog::saveIfValid()
{
    // Checks run on the assembled payment, so the person check sees the same enabled state that
    // payment() used.
    const RegularPayment result = payment();
    // The sum must be above 0 and must also come back through NumberToText and TextToNumber.
    // Otherwise a message shows, focus returns to the sum and the dialog stays open.
    if (!(result.sum > 0) || !TextToNumber(NumberToText(result.sum))) {
        m_app.dialogs.message(QStringLiteral("Необходимо указать сумму."), MsgIcon::Information);
        m_sum->setFocus();
        return;
    }
    // Only borrowing and lending enable the person field, so income and expense never need one.
    // The message names which side of the loan is missing.
    if (m_person->isEnabled() && result.person.isEmpty()) {
        m_app.dialogs.message(result.kind == RegularKind::Borrowing
                                  ? QStringLiteral("Необходимо указать человека, у которого вы "
                                                   "занимаете.")
                                  : QStringLiteral("Необходимо указать человека, которому вы "
                                                   "одалживаете."),
                              MsgIcon::Information);
        m_person->setFocus();
        return;
    }
    // accept() emits accepted, and the regular payments window reads payment() on that signal.
    accept();
}

} // namespace kvora
