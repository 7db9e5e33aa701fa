/*
 * Runs the program under a Russian locale and checks that numbers keep their fractions wherever
 * they are read or written: typed sums, a file's balance, the converter, the planner and the
 * income graph. budgetText builds a plain budget file and openOnHomePage starts the program on it.
 * Each test then drives the real widgets and compares labels, questions and the saved bytes.
 * initTestCase runs first and fails the case if the C library's decimal separator is not a comma,
 * since then the checks would prove nothing.
 */
#include "ProgramFixture.h"
#include "TestMain.h"
#include "pages/OperationPages.h"
#include "tools/GraphDrawing.h"
#include "tools/PlannerDialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <clocale>

using namespace kvora;
using namespace kvora::test;

namespace {

// A plain budget of "Анна" with balance and the income history given.
QString budgetText(const QString& balance, const QString& dohod = QString())
{
    // Builds the file text with CRLF line ends and every section present but empty. dohod goes
    // between the [dohod] and [phones] headers, so each income line passed in must end with its
    // own CRLF.
    return QStringLiteral("type=Kvora60st\r\n[user]\r\nname=Анна\r\nbal=") + balance +
           QStringLiteral("\r\niecap=рубли\r\nieshort=р.\r\npass=\r\n[oldbal]\r\n[oldzan]\r\n"
                          "[oldodol]\r\n[rashod]\r\n[dohod]\r\n") +
           dohod + QStringLiteral("[phones]\r\n[notes]\r\n\r\n\r\n");
}

// Starts the program with file on its command line; it opens on the home page.
void openOnHomePage(ProgramFixture& f, const QString& file)
{
    QVERIFY(f.start({file}));
    // Deletes the objects queued for deferred deletion, so windows closed during start-up are gone
    // before the list of shown windows is compared.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY2(f.dialogs.shown().isEmpty(), qPrintable(f.dialogs.texts().join('|')));
    QCOMPARE(ProgramFixture::shownWindows(), QStringList({"frmMain"}));
}

} // namespace

// The program on a Russian desktop, where the C library's locale writes and reads numbers with
// a decimal comma: typed sums, the balance of a file, the converter, the planner and the graph
// keep their fractions whatever the C library makes of a point.
class TestRussianLocale : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // Without the generated locale the C library falls back to "C" and the tests below
        // would pass on a reader that depends on it.
        QVERIFY2(std::string_view(std::localeconv()->decimal_point) == ",",
                 "the C library's locale is not Russian: generate ru_RU.UTF-8 (scripts/deps)");
        // Qt's default locale must be Russian as well, so both the C library and Qt work with a
        // decimal comma.
        QCOMPARE(QLocale().language(), QLocale::Russian);
    }

    // Each row pairs what is typed with what the program shows and writes. A point and a comma
    // both come out as a comma, and 1.5e3 comes out as 1500 with no exponent.
    void typedIncomeKeepsItsFraction_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("decimal point") << "1500.5"
                                       << "1500,5";
        QTest::newRow("below one") << "0.5"
                                   << "0,5";
        QTest::newRow("exponent") << "1.5e3"
                                  << "1500";
        QTest::newRow("kopecks") << "100.25"
                                 << "100,25";
        QTest::newRow("decimal comma") << "12,5"
                                       << "12,5";
    }
    void typedIncomeKeepsItsFraction()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        ProgramFixture f;
        const QString file = f.path(QStringLiteral("budget.kv6"));
        // The budget starts at a balance of 0, so the balance shown afterwards equals the typed
        // sum.
        QVERIFY(WriteText(file, budgetText(QStringLiteral("0"))));
        openOnHomePage(f, file);
        HomePage& home = f.home();

        QTest::mouseClick(child<QAbstractButton>(&home, "cmdAddZar"), Qt::LeftButton);
        auto* income = qobject_cast<IncomePage*>(home.loadedPage(HomePage::Operation::Income));
        QVERIFY(income);
        ProgramFixture::typeInto(child<QLineEdit>(income, "txtSum"), typed);
        ProgramFixture::typeInto(child<QLineEdit>(income, "txtSource"), QStringLiteral("Зарплата"));
        f.dialogs.answerYes();
        ProgramFixture::pressEnterIn(child<QLineEdit>(income, "txtSource"));
        // The confirming question already shows the sum in its written form, before anything is
        // added.
        QCOMPARE(f.dialogs.texts(), QStringList({"Вы уверены, что хотите добавить " + shown +
                                                 " и.е. к вашему балансу?"}));
        QCOMPARE(child<QLabel>(&home, "lblBal")->text(), shown);

        QTest::mouseClick(child<QAbstractButton>(&home, "cmdSave"), Qt::LeftButton);
        // The save writes the sum as the new balance and as income d1. It also records the old
        // balance 0, with today's date, as bal1 among the earlier balances.
        KVORA_COMPARE_TEXT(DecodeText(ReadBytes(file)),
                           QString(budgetText(shown, "d1=" + shown + "\t15.03.2024\tЗарплата\r\n"))
                               .replace("[oldbal]\r\n", "[oldbal]\r\nbal1=0\t15.03.2024\r\n"));
    }

    // The rows cover a balance stored with a comma, an exponent kept in its stored form, and a
    // balance written with a point that must read as the same double and be saved back with a
    // comma.
    void balanceOfAFileIsKeptExactly_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<double>("balance");
        QTest::addColumn<QString>("shown");
        QTest::newRow("kopecks") << "12345,67" << 12345.67 << "12345,67";
        QTest::newRow("exponent") << "1,5E+15" << 1.5e15 << "1,5E+15";
        QTest::newRow("written with a point") << "12345.67" << 12345.67 << "12345,67";
    }
    void balanceOfAFileIsKeptExactly()
    {
        QFETCH(QString, stored);
        QFETCH(double, balance);
        QFETCH(QString, shown);
        ProgramFixture f;
        const QString file = f.path(QStringLiteral("budget.kv6"));
        QVERIFY(WriteText(file, budgetText(stored)));
        openOnHomePage(f, file);

        // The exact double is compared. A reader that stopped at a separator it does not know
        // would give 12345 for one of the rows and fail here.
        QCOMPARE(f.program->context().budget.data().bal, balance);
        QCOMPARE(child<QLabel>(&f.home(), "lblBal")->text(), shown);
        QTest::mouseClick(child<QAbstractButton>(&f.home(), "cmdSave"), Qt::LeftButton);
        // The balance is saved in its shown form, so the row written with a point comes back with
        // a comma.
        KVORA_COMPARE_TEXT(DecodeText(ReadBytes(file)), budgetText(shown));
    }

    void converterPlannerAndGraphKeepKopecks()
    {
        ProgramFixture f;
        const QString file = f.path(QStringLiteral("budget.kv6"));
        // A balance of 2200,5 with two incomes; the newer one is d1 and carries a fraction.
        QVERIFY(WriteText(file, budgetText(QStringLiteral("2200,5"),
                                           QStringLiteral("d1=1200,5\t01.03.2024\tПремия\r\n"
                                                          "d2=1000\t01.02.2024\tЗарплата\r\n"))));
        openOnHomePage(f, file);
        HomePage& home = f.home();

        // The converter must turn 1.5 at rates 1 and 1 into 1,5. A sum read without its fraction
        // would give 1.
        ProgramFixture::typeInto(child<QLineEdit>(&home, "txtSum"), QStringLiteral("1.5"));
        ProgramFixture::typeInto(child<QLineEdit>(&home, "txtKurs1"), QStringLiteral("1"));
        ProgramFixture::typeInto(child<QLineEdit>(&home, "txtKurs2"), QStringLiteral("1"));
        QTest::mouseClick(child<QAbstractButton>(&home, "cmdOK"), Qt::LeftButton);
        QCOMPARE(child<QLineEdit>(&home, "txtRes")->text(), QStringLiteral("1,5"));

        QTest::mouseClick(child<QAbstractButton>(&home, "cmdPlans"), Qt::LeftButton);
        PlannerDialog* planner = f.program->tools().planner();
        QVERIFY(planner && planner->isVisible());
        ProgramFixture::typeInto(child<QLineEdit>(planner, "txtCena"), QStringLiteral("1500,5"));
        ProgramFixture::typeInto(child<QLineEdit>(planner, "txtDohod"), QStringLiteral("1000,5"));
        ProgramFixture::typeInto(child<QLineEdit>(planner, "txtRashod"), QStringLiteral("1000"));
        QTest::mouseClick(child<QAbstractButton>(planner, "cmdGo"), Qt::LeftButton);
        // 3001 is 1500,5 / (1000,5 − 1000) = 1500,5 / 0,5. Dropping either fraction cannot give
        // this result.
        QCOMPARE(child<QLineEdit>(planner, "txtResult")->text(), QStringLiteral("3001"));

        // The graph puts the older income first: value(1) is d2's 1000 and value(2) is d1's
        // 1200,5. Both the order and the fraction are checked.
        const GraphData graph =
            GraphDataFromHistory(f.program->context().budget.data().dohod, false);
        QCOMPARE(graph.count, 2);
        QCOMPARE(graph.value(1), 1000.0);
        QCOMPARE(graph.value(2), 1200.5);
        QVERIFY(f.dialogs.shown().isEmpty());
    }
};

KVORA_TEST_MAIN(TestRussianLocale)
#include "TestRussianLocale.moc"
