/*
 * Tests the four operation pages (income, borrow, spend, lend) through Qt Test data rows that each
 * pick an Op. pageOf turns an Op into the page's control names, its sign on the balance and the
 * history list it adds to, so one test body serves all four pages. Fixture sets the balance, opens
 * the page from the home page, types into its boxes and reads them back. Answers to the page's
 * questions must be queued on f.dialogs before the action is triggered. The tests then compare the
 * dialog texts, the balance, the histories and the inputs shown on the next visit.
 */
#include "ChildControl.h"
#include "EditRecord.h"
#include "HomeFixture.h"
#include "TestMain.h"
#include "pages/OperationPages.h"
#include "storage/DataFileFormat.h"

#include <QCheckBox>
#include <QLabel>

using namespace kvora;
using namespace kvora::test;

namespace {

// One value per page; each is a row in the data tables, which is why it is declared as a metatype
// below.
enum class Op
{
    Income,
    Borrow,
    Spend,
    Lend
};

// How the four pages differ, as the user meets them.
struct OpPage
{
    QString opener; // the home page's button
    QString name;   // the page window
    QString action; // the action button
    // The button that puts today's date into txtDate; it reads the app's clock when clicked.
    QString dateButton;
    QString back;     // the content's back button
    QString purpose;  // the box of the source or reason
    bool hasPerson;   // txtTo
    bool hasCheckBox; // chkAddToList
    int sign;         // +1 adds to the balance, -1 takes from it
    // Member pointer to the UserData list this operation adds its entry to; history() reads
    // through it.
    HistoryList UserData::*history;
};

// The braces fill OpPage in field order: opener, name, action, dateButton, back, purpose,
// hasPerson, hasCheckBox, sign, history. Only income uses cmdCancel as its back button, and only
// spend uses cmdNowDate as its date button.
OpPage pageOf(Op op)
{
    switch (op) {
    case Op::Income:
        return {"cmdAddZar", "frmAddZar", "cmdAdd", "cmdCurDate",    "cmdCancel", "txtSource",
                false,       false,       1,        &UserData::dohod};
    case Op::Borrow:
        return {"cmdZan", "frmZan", "cmdGo", "cmdCurDate",     "cmdBackIt", "txtPovod",
                true,     true,     1,       &UserData::oldzan};
    case Op::Spend:
        return {"cmdBuy",   "frmPotrZar", "cmdPotr", "cmdNowDate", "cmdBackIt",
                "txtPovod", false,        true,      -1,           &UserData::rashod};
    case Op::Lend:
        return {"cmdOdol",  "frmOdol", "cmdGo", "cmdCurDate", "cmdBackIt",
                "txtPovod", true,      true,    -1,           &UserData::oldodol};
    }
    // A value-initialized OpPage, reached only for a value outside the four enumerators.
    return {};
}

// All four pages show the same text for a missing date.
const char* const DateMessage = "Необходимо указать дату (по умолчанию - текущая).";

// Shown both for a zero sum and for a sum that is not a number.
QString sumMessage(Op op)
{
    switch (op) {
    case Op::Income:
        return "Необходимо указать сумму добавляемых денег.";
    case Op::Borrow:
        return "Необходимо указать сумму занимаемых денег.";
    case Op::Spend:
        return "Необходимо указать сумму денег, которую Вы хотите потратить.";
    case Op::Lend:
        return "Необходимо указать сумму одалживаемых денег.";
    }
    return {};
}

// The page's question for a sum of 30 lent to or borrowed from "сосед" for "долг".
QString question(Op op)
{
    // The texts differ by page: borrow names the person, spend names the purpose, and income and
    // lend name only the sum. The comparisons are exact, so spacing and punctuation matter.
    switch (op) {
    case Op::Income:
        return "Вы уверены, что хотите добавить 30 и.е. к вашему балансу?";
    case Op::Borrow:
        return "Вы уверены, что хотите занять 30 и.е. у сосед?";
    case Op::Spend:
        return "Вы уверены, что хотите потратить 30 и.е. на покупку: долг?";
    case Op::Lend:
        return "Вы уверены, что хотите одолжить 30 и.е. ?";
    }
    return {};
}

// The defaults are what fill({}) types. The date equals the one a page shows on opening under the
// fixture's clock, as the date test checks.
struct Inputs
{
    QString date = "05.03.2024";
    QString sum = "30";
    QString person = "сосед";
    QString purpose = "долг";
};

// The page can be null if opening fails; control() then returns null, so each test first verifies
// page.
struct Fixture : HomeFixture
{
    Op op;
    OpPage info;
    PageFrame* page = nullptr;

    explicit Fixture(Op o, double balance = 100) : op(o), info(pageOf(o))
    {
        // The balance is set before the page is opened.
        kvora::test::EditRecord(app.budget, [&](kvora::UserData& record) { record.bal = balance; });
        page = open(info.opener);
    }
    template <class T> T* control(const QString& name) const
    {
        return page ? page->findChild<T*>(name) : nullptr;
    }
    QLineEdit* box(const QString& name) const { return control<QLineEdit>(name); }
    void fill(const Inputs& in)
    {
        // Boxes are filled date, sum, person, purpose; the person is typed only where the page has
        // txtTo.
        retype(box("txtDate"), in.date);
        retype(box("txtSum"), in.sum);
        if (info.hasPerson)
            retype(box("txtTo"), in.person);
        retype(box(info.purpose), in.purpose);
    }
    Inputs shown() const
    {
        Inputs in;
        in.date = box("txtDate")->text();
        in.sum = box("txtSum")->text();
        // A page without txtTo reports the Inputs default, so a comparison against a default
        // Inputs still passes.
        in.person = info.hasPerson ? box("txtTo")->text() : QString("сосед");
        in.purpose = box(info.purpose)->text();
        return in;
    }
    // Reads the live budget data, so it reflects the entries after an operation.
    const HistoryList& history() const { return app.budget.data().*(info.history); }
};

// suffix keeps row names distinct if one data function calls this twice; the callers here use the
// default.
void addOpRows(const char* suffix = "")
{
    QTest::addColumn<Op>("op");
    QTest::newRow(qPrintable(QString("income") + suffix)) << Op::Income;
    QTest::newRow(qPrintable(QString("borrow") + suffix)) << Op::Borrow;
    QTest::newRow(qPrintable(QString("spend") + suffix)) << Op::Spend;
    QTest::newRow(qPrintable(QString("lend") + suffix)) << Op::Lend;
}

} // namespace

// Needed for QTest::addColumn<Op> and QFETCH(Op, ...).
Q_DECLARE_METATYPE(Op)

class TestOperationPages : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void successGoesHomeAndKeepsTheInputsForTheNextVisit_data()
    {
        QTest::addColumn<Op>("op");
        QTest::addColumn<bool>("record");
        // Income has only a recorded row because its page has no chkAddToList.
        QTest::newRow("income") << Op::Income << true;
        QTest::newRow("borrow, balance recorded") << Op::Borrow << true;
        QTest::newRow("borrow, balance not recorded") << Op::Borrow << false;
        QTest::newRow("spend, balance recorded") << Op::Spend << true;
        QTest::newRow("spend, balance not recorded") << Op::Spend << false;
        QTest::newRow("lend, balance recorded") << Op::Lend << true;
        QTest::newRow("lend, balance not recorded") << Op::Lend << false;
    }
    void successGoesHomeAndKeepsTheInputsForTheNextVisit()
    {
        QFETCH(Op, op);
        QFETCH(bool, record);
        Fixture f(op);
        QVERIFY(f.page);
        QCOMPARE(f.page->objectName(), f.info.name);
        QVERIFY(!f.home.isVisible());
        f.fill({});
        // The box starts checked (see the design test), so one click turns recording of the old
        // balance off.
        if (!record)
            QTest::mouseClick(f.control<QCheckBox>("chkAddToList"), Qt::LeftButton);
        // Queued before the click because the question is answered from this queue when it
        // appears.
        f.dialogs.answerYes();
        QTest::mouseClick(f.control<QPushButton>(f.info.action), Qt::LeftButton);

        QCOMPARE(f.dialogs.texts(), QStringList{question(op)});
        QVERIFY(f.home.isVisible());
        QVERIFY(!f.page->isVisible());
        // For example, spend gives 100 + (-1 * 30) = 70 and income gives 130.
        const double expected = 100 + f.info.sign * 30;
        QCOMPARE(f.app.budget.data().bal, expected);
        QCOMPARE(child<QLabel>(&f.home, "lblBal")->text(), QString::number(expected));
        QVERIFY(f.app.budget.state().DataChanged);
        // An entry is sum, date, then the person for pages with txtTo, then the purpose, separated
        // by tabs, e.g. "30\t05.03.2024\tсосед\tдолг" for lend.
        const QString rest = f.info.hasPerson ? "\tсосед\tдолг" : "\tдолг";
        QCOMPARE(f.history().entries(), QStringList{"30\t05.03.2024" + rest});
        // oldbal holds the balance before the operation with the operation's date; income always
        // records it.
        QCOMPARE(f.app.budget.data().oldbal.entries(),
                 record ? QStringList{"100\t05.03.2024"} : QStringList{});

        // The next visit shows the same inputs and check box, with the date renewed.
        f.app.now = [] { return QDateTime(QDate(2024, 3, 6), QTime(9, 0)); };
        // The same page object comes back, so its inputs live on the page rather than being
        // rebuilt.
        QCOMPARE(f.open(f.info.opener), f.page);
        // Everything stays at the defaults typed above except the date, which follows the new
        // clock.
        Inputs kept;
        kept.date = "06.03.2024";
        QCOMPARE(f.shown().date, kept.date);
        QCOMPARE(f.shown().sum, kept.sum);
        QCOMPARE(f.shown().person, kept.person);
        QCOMPARE(f.shown().purpose, kept.purpose);
        if (f.info.hasCheckBox)
            QCOMPARE(f.control<QCheckBox>("chkAddToList")->isChecked(), record);
    }

    void refusalsShowTheirMessagesAndKeepThePageOpen_data()
    {
        QTest::addColumn<Op>("op");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("sum");
        QTest::addColumn<QString>("person");
        QTest::addColumn<double>("balance");
        QTest::addColumn<QList<bool>>("answers");
        QTest::addColumn<QStringList>("expected");
        // Four refusals are shared by every page; the rows after the loop cover refusals specific
        // to some pages.
        for (Op op : {Op::Income, Op::Borrow, Op::Spend, Op::Lend}) {
            const QString name = pageOf(op).name;
            // The sum is empty too, yet only the date message is expected: the date is checked
            // first and the first refusal ends the attempt.
            QTest::addRow("%s: empty date", qPrintable(name))
                << op << ""
                << ""
                << "сосед" << 100.0 << QList<bool>{} << QStringList{DateMessage};
            QTest::addRow("%s: zero sum", qPrintable(name))
                << op << "05.03.2024"
                << "0"
                << "сосед" << 100.0 << QList<bool>{} << QStringList{sumMessage(op)};
            QTest::addRow("%s: sum that is a word", qPrintable(name))
                << op << "05.03.2024"
                << "много"
                << "сосед" << 100.0 << QList<bool>{} << QStringList{sumMessage(op)};
            // The question is asked and refused, which must leave the data as it was.
            QTest::addRow("%s: answered No", qPrintable(name))
                << op << "05.03.2024"
                << "30"
                << "сосед" << 100.0 << QList<bool>{false} << QStringList{question(op)};
        }
        // Only the two pages with txtTo refuse an empty person.
        QTest::newRow("frmZan: no person")
            << Op::Borrow << "05.03.2024"
            << "30"
            << "" << 100.0 << QList<bool>{}
            << QStringList{"Необходимо указать человека, у которого вы занимаете."};
        QTest::newRow("frmOdol: no person")
            << Op::Lend << "05.03.2024"
            << "30"
            << "" << 100.0 << QList<bool>{}
            << QStringList{"Необходимо указать человека, которому вы одалживаете."};
        // Spend refuses before asking, so no answer is queued. Its message carries the cost and
        // the balance on lines split by \r\n. The empty person does not matter because spend has
        // no txtTo.
        QTest::newRow("frmPotrZar: more than the balance, no question")
            << Op::Spend << "05.03.2024"
            << "30"
            << "" << 20.0 << QList<bool>{}
            << QStringList{"Вы не можете потратить больше, чем у Вас есть!\r\n\r\n"
                           "Стоимость покупки: 30\r\nВаш баланс: 20"};
        // Lend checks the balance only after Yes, so both texts appear in order.
        QTest::newRow("frmOdol: more than the balance, after the question")
            << Op::Lend << "05.03.2024"
            << "30"
            << "сосед" << 20.0 << QList<bool>{true}
            << QStringList{question(Op::Lend), "Вы не можете отдать больше, чем у вас есть!"};
    }
    void refusalsShowTheirMessagesAndKeepThePageOpen()
    {
        QFETCH(Op, op);
        QFETCH(QString, date);
        QFETCH(QString, sum);
        QFETCH(QString, person);
        QFETCH(double, balance);
        QFETCH(QList<bool>, answers);
        QFETCH(QStringList, expected);
        Fixture f(op, balance);
        QVERIFY(f.page);
        // A full copy, compared with == below to prove nothing changed.
        const UserData before = f.app.budget.data();
        Inputs typed;
        typed.date = date;
        typed.sum = sum;
        typed.person = person;
        f.fill(typed);
        // The conditional is used only for its side effect of queuing an answer.
        for (bool yes : answers)
            yes ? f.dialogs.answerYes() : f.dialogs.answerNo();

        // Return in the sum box starts the operation just as the action button does.
        QTest::keyClick(f.box("txtSum"), Qt::Key_Return);

        QCOMPARE(f.dialogs.texts(), expected);
        // Every queued answer was used, so each expected question was really asked.
        QCOMPARE(f.dialogs.unusedAnswers(), 0);
        QVERIFY(f.page->isVisible());
        QVERIFY(!f.home.isVisible());
        QVERIFY(f.app.budget.data() == before);
        QVERIFY(!f.app.budget.state().DataChanged);
        const Inputs left = f.shown();
        QCOMPARE(left.date, typed.date);
        QCOMPARE(left.sum, typed.sum);
        if (f.info.hasPerson)
            QCOMPARE(left.person, typed.person);
        QCOMPARE(left.purpose, typed.purpose);
    }

    void dateIsTodayOnEveryVisitAndFromItsButton_data() { addOpRows(); }
    void dateIsTodayOnEveryVisitAndFromItsButton()
    {
        QFETCH(Op, op);
        Fixture f(op);
        QVERIFY(f.page);
        // The opening date is today in dd.MM.yyyy form.
        QCOMPARE(f.box("txtDate")->text(), QString("05.03.2024"));

        // Nonsense typed before going back is replaced by the new day on the next visit.
        retype(f.box("txtDate"), "вчера");
        QTest::mouseClick(f.control<QPushButton>(f.info.back), Qt::LeftButton);
        QVERIFY(f.home.isVisible());
        f.app.now = [] { return QDateTime(QDate(2024, 12, 31), QTime(23, 59)); };
        f.open(f.info.opener);
        QCOMPARE(f.box("txtDate")->text(), QString("31.12.2024"));

        retype(f.box("txtDate"), "когда-то");
        f.app.now = [] { return QDateTime(QDate(2025, 1, 1), QTime(0, 1)); };
        // The clock is changed after the page opened, so the button must read it at click time.
        QTest::mouseClick(f.control<QPushButton>(f.info.dateButton), Qt::LeftButton);
        QCOMPARE(f.box("txtDate")->text(), QString("01.01.2025"));
        // Neither going back nor the date button raises any dialog.
        QVERIFY(f.dialogs.shown().isEmpty());
    }

    void typingIsCutOffAtTheBoxLimit_data()
    {
        QTest::addColumn<Op>("op");
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("limit");
        // 150 characters are typed, so a box with no limit keeps all 150.
        const int none = 150; // what the test types; a box without a limit keeps it all
        // Dates are limited to 20 everywhere. Sums are limited to 20 for income and 50 for borrow
        // and lend, while spend's sum has no limit. Persons are limited to 100.
        QTest::newRow("frmAddZar date") << Op::Income << "txtDate" << 20;
        QTest::newRow("frmAddZar sum") << Op::Income << "txtSum" << 20;
        QTest::newRow("frmAddZar source") << Op::Income << "txtSource" << none;
        QTest::newRow("frmZan date") << Op::Borrow << "txtDate" << 20;
        QTest::newRow("frmZan sum") << Op::Borrow << "txtSum" << 50;
        QTest::newRow("frmZan person") << Op::Borrow << "txtTo" << 100;
        QTest::newRow("frmZan reason") << Op::Borrow << "txtPovod" << none;
        QTest::newRow("frmPotrZar date") << Op::Spend << "txtDate" << 20;
        QTest::newRow("frmPotrZar sum") << Op::Spend << "txtSum" << none;
        QTest::newRow("frmPotrZar purpose") << Op::Spend << "txtPovod" << none;
        QTest::newRow("frmOdol date") << Op::Lend << "txtDate" << 20;
        QTest::newRow("frmOdol sum") << Op::Lend << "txtSum" << 50;
        QTest::newRow("frmOdol person") << Op::Lend << "txtTo" << 100;
        QTest::newRow("frmOdol reason") << Op::Lend << "txtPovod" << none;
    }
    void typingIsCutOffAtTheBoxLimit()
    {
        QFETCH(Op, op);
        QFETCH(QString, box);
        QFETCH(int, limit);
        Fixture f(op);
        QLineEdit* edit = f.box(box);
        QVERIFY(edit);
        // The box is expected to keep only its first limit characters.
        retype(edit, QString(150, QChar('7')));
        QCOMPARE(edit->text(), QString(limit, QChar('7')));
    }

    void enterInAnyBoxStartsTheOperation_data() { addOpRows(); }
    void enterInAnyBoxStartsTheOperation()
    {
        QFETCH(Op, op);
        Fixture f(op);
        QVERIFY(f.page);
        f.fill({});
        // The line edits of the content frame plus the check box; 3 is date, sum and purpose.
        QList<QWidget*> boxes;
        for (QLineEdit* edit : f.page->contentFrame()->findChildren<QLineEdit*>())
            boxes.append(edit);
        if (f.info.hasCheckBox)
            boxes.append(f.control<QCheckBox>("chkAddToList"));
        QCOMPARE(boxes.size(), 3 + int(f.info.hasPerson) + int(f.info.hasCheckBox));
        for (QWidget* box : boxes) {
            // Each question is refused, so the page stays open for the next box to try.
            f.dialogs.answerNo();
            box->setFocus();
            // The first box uses Return and the rest use Enter, so both keys are covered.
            QTest::keyClick(box, box == boxes.first() ? Qt::Key_Return : Qt::Key_Enter);
        }
        // One identical question per box.
        QCOMPARE(f.dialogs.texts(), QStringList(boxes.size(), question(op)));
        QVERIFY(f.page->isVisible());

        // Enter on the focused back button presses that button, not the action.
        QTest::keyClick(f.control<QPushButton>(f.info.back), Qt::Key_Return);
        QVERIFY(f.home.isVisible());
        // Leaving adds no dialog to those already shown.
        QCOMPARE(f.dialogs.shown().size(), boxes.size());
    }

    void backButtonsReturnHomeWithoutAsking_data()
    {
        QTest::addColumn<Op>("op");
        QTest::addColumn<bool>("frameButton");
        for (Op op : {Op::Income, Op::Borrow, Op::Spend, Op::Lend}) {
            const QString name = pageOf(op).name;
            QTest::addRow("%s content button", qPrintable(name)) << op << false;
            QTest::addRow("%s frame button", qPrintable(name)) << op << true;
        }
    }
    void backButtonsReturnHomeWithoutAsking()
    {
        QFETCH(Op, op);
        QFETCH(bool, frameButton);
        Fixture f(op);
        QVERIFY(f.page);
        f.fill({});
        // Even with unsaved data, both back buttons leave without any question.
        f.app.budget.markUnsaved();
        // The frame's cmdBack belongs to the page frame; info.back belongs to the page's content.
        QTest::mouseClick(frameButton ? child<QPushButton>(f.page, "cmdBack")
                                      : f.control<QPushButton>(f.info.back),
                          Qt::LeftButton);
        QVERIFY(f.home.isVisible());
        QVERIFY(!f.page->isVisible());
        QVERIFY(f.dialogs.shown().isEmpty());
        QCOMPARE(f.app.budget.data().bal, 100.0);
    }

    // Every visit starts with the keyboard in the sum box, the last sum selected: a sum typed
    // at once replaces it, and the date and texts stay as they were.
    void keyboardStartsInTheSumBoxOnEveryVisit_data() { addOpRows(); }
    void keyboardStartsInTheSumBoxOnEveryVisit()
    {
        QFETCH(Op, op);
        Fixture f(op);
        QVERIFY(f.page);
        QCOMPARE(f.page->focusWidget(), f.box("txtSum"));
        f.fill({});
        f.dialogs.answerYes();
        QTest::mouseClick(f.control<QPushButton>(f.info.action), Qt::LeftButton);
        QVERIFY(f.home.isVisible());

        QCOMPARE(f.open(f.info.opener), f.page);
        QWidget* typedInto = f.page->focusWidget();
        QCOMPARE(typedInto, f.box("txtSum"));
        // The last sum is selected, so the first keys typed replace it.
        QCOMPARE(f.box("txtSum")->selectedText(), QString("30"));
        QTest::keyClicks(typedInto, "12");
        QCOMPARE(f.box("txtSum")->text(), QString("12"));
        QCOMPARE(f.box("txtDate")->text(), QString("05.03.2024"));
        QCOMPARE(f.box(f.info.purpose)->text(), QString("долг"));
    }

    // A text the file's code page cannot hold shows at once how the file will keep it, the
    // question names it so, and the history, the file and the page's next visit all hold that.
    void textsTheFileCannotHoldShowHowTheyWillBeKept_data()
    {
        QTest::addColumn<Op>("op");
        QTest::addColumn<QString>("box");
        QTest::newRow("spend, purpose") << Op::Spend << "txtPovod";
        QTest::newRow("lend, person") << Op::Lend << "txtTo";
        QTest::newRow("income, date") << Op::Income << "txtDate";
    }
    void textsTheFileCannotHoldShowHowTheyWillBeKept()
    {
        QFETCH(Op, op);
        QFETCH(QString, box);
        // A character built from its UTF-8 bytes; kept below shows that it is dropped.
        const QString emoji = QString::fromUtf8("\xF0\x9F\x8E\x84");
        const QString typed = "Шоколад Müller ½ " + emoji;
        // ü becomes u, ½ becomes 1/2, the last character is dropped and the trailing space stays.
        const QString kept = "Шоколад Muller 1/2 ";
        Fixture f(op);
        QVERIFY(f.page);
        f.fill({});
        auto* hint = f.control<QLabel>("lblKeptText");
        QVERIFY(hint);
        QVERIFY(!hint->isVisible());
        QLineEdit* edit = f.box(box);
        // The plain part is retyped, and the last character is then sent as a key event's text
        // because it has no key code.
        retype(edit, "Шоколад Müller ½ ");
        QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, emoji, Qt::NoModifier);
        QCOMPARE(edit->text(), typed);
        QVERIFY(hint->isVisible());
        // The hint quotes the kept form in «».
        QVERIFY2(hint->text().contains("«" + kept + "»"), qPrintable(hint->text()));

        f.dialogs.answerYes();
        QTest::keyClick(edit, Qt::Key_Return);
        QCOMPARE(f.dialogs.shown().size(), 1);
        const QString asked = f.dialogs.last().text;
        // The question shows the typed form, an arrow, then the kept form.
        QVERIFY2(asked.contains("«" + typed + "» → «" + kept + "»"), qPrintable(asked));
        if (op == Op::Spend)
            QVERIFY(asked.startsWith(
                "Вы уверены, что хотите потратить 30 и.е. на покупку: " + kept + "?"));
        QCOMPARE(f.history().entries().size(), 1);
        const QString entry = f.history().entries().first();
        QVERIFY2(entry.contains(kept) && !entry.contains(typed), qPrintable(entry));
        // The record is turned into file bytes and decoded again; the entry must come back
        // unchanged.
        const QString file = DecodeText(DataFileBytes(f.app.budget.data(), QString(), false));
        QVERIFY2(file.contains(entry), "the file gives back the entry the record holds");

        QCOMPARE(f.open(f.info.opener), f.page);
        // The date box is skipped because each visit renews the date.
        if (box != "txtDate")
            QCOMPARE(edit->text(), kept);
        QVERIFY(!hint->isVisible());
    }

    // The inner scope destroys the income fixture before the spend fixture is built. A first visit
    // shows sum "0", source "Работа", purpose "Покупка..." and a checked box.
    void designTextsAreOnlyThoseOfTheFirstVisit()
    {
        {
            Fixture income(Op::Income);
            QVERIFY(income.page);
            QCOMPARE(income.box("txtSum")->text(), QString("0"));
            QCOMPARE(income.box("txtSource")->text(), QString("Работа"));
        }
        Fixture spend(Op::Spend);
        QVERIFY(spend.page);
        QCOMPARE(spend.box("txtPovod")->text(), QString("Покупка..."));
        QVERIFY(spend.control<QCheckBox>("chkAddToList")->isChecked());
    }
};

KVORA_TEST_MAIN(TestOperationPages)
#include "TestOperationPages.moc"
