/*
 * Qt Test cases drive the home page through a fresh HomeFixture per test, which supplies the page
 * (home), the application and its budget record (app.budget), scripted dialogs and a navigator.
 * Each test edits the record through EditRecord or clicks controls found by object name with
 * child<>. It then checks the labels, the dialogs that were shown, the stored record and the
 * DataChanged flag. Dialog answers are queued before the click that opens the dialog. Each
 * data-driven test pairs a _data method, which adds columns and rows, with a test method that
 * fetches them by column name.
 */
#include "ChildControl.h"
#include "EditRecord.h"
#include "HomeFixture.h"
#include "TestMain.h"

#include <QLabel>

using namespace kvora;
using namespace kvora::test;

class TestHomePage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A freshly loaded page starts maximised, with a balance of "0" and a unit label that joins
    // the full unit name and its short mark with ", ".
    void loadingMaximisesWithTheLabelsAtTheirDesignValues()
    {
        HomeFixture f;
        QVERIFY(f.home.windowState() & Qt::WindowMaximized);
        QCOMPARE(f.home.windowTitle(), AppTitle);
        QCOMPARE(child<QLabel>(&f.home, "lblBal")->text(), QString("0"));
        QCOMPARE(child<QLabel>(&f.home, "lblIe")->text(), QString("рубли, р."));
    }

    void refreshingCopiesTheRecordIntoTheLabels()
    {
        HomeFixture f;
        // EditRecord changes the record, and the page is expected to show the new values without
        // any click.
        kvora::test::EditRecord(f.app.budget, [&](kvora::UserData& record) {
            record.name = "Пользователь";
            record.bal = 1500.5;
            record.iecap = "доллары";
            record.ieshort = "$";
        });
        QCOMPARE(child<QLabel>(&f.home, "lblName")->text(), QString("Пользователь"));
        // The balance 1500.5 is shown with a decimal comma, so "1500,5" and not "1500.5".
        QCOMPARE(child<QLabel>(&f.home, "lblBal")->text(), QString("1500,5"));
        QCOMPARE(child<QLabel>(&f.home, "lblIe")->text(), QString("доллары, $"));
        // Copying the record into the labels is not an edit, so the flag that asks for saving
        // stays false.
        QVERIFY(!f.app.budget.state().DataChanged);
    }

    void changingTheName_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("changes");
        QTest::addColumn<QString>("kept");
        // An empty answer stands for both Cancel and an empty field: the name stays as set below
        // and DataChanged stays false.
        QTest::newRow("cancel or an empty field changes nothing") << "" << false << "Пётр";
        // Only a fully empty answer is refused, so blanks are stored as they are.
        QTest::newRow("a name of blanks is taken") << "   " << true << "   ";
        QTest::newRow("a new name") << "Иван" << true << "Иван";
        // The label shows the name as the file will keep it.
        QTest::newRow("letters the file lacks") << "Jürgen ✓" << true << "Jurgen ";
    }
    void changingTheName()
    {
        QFETCH(QString, answer);
        QFETCH(bool, changes);
        QFETCH(QString, kept);
        HomeFixture f;
        kvora::test::EditRecord(f.app.budget,
                                [&](kvora::UserData& record) { record.name = "Пётр"; });
        // answerText queues the text the next input box returns, so it is called before the click
        // that opens the box.
        f.dialogs.answerText(answer);
        QTest::mouseClick(child<QPushButton>(&f.home, "cmdNewName"), Qt::LeftButton);

        const ShownDialog& box = f.dialogs.last();
        QCOMPARE(box.kind, ShownDialog::Kind::Input);
        QCOMPARE(box.text, QString("Введите новое имя пользователя:"));
        QCOMPARE(box.title, QString("Изменение имени пользователя"));
        // For this input box the recorded buttons field carries the current name, while the unit
        // prompts below carry an empty string there.
        QCOMPARE(box.buttons, QStringList{"Пётр"});
        // The record and the label must agree, including the reduced form in the last row.
        QCOMPARE(f.app.budget.data().name, kept);
        QCOMPARE(child<QLabel>(&f.home, "lblName")->text(), kept);
        QCOMPARE(f.app.budget.state().DataChanged, changes);
    }

    void changingTheUnit_data()
    {
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<bool>("changes");
        // Answers are consumed in order, the full name first and the short mark second; an empty
        // answer to either prompt leaves both fields as they were.
        QTest::newRow("cancel on the full name") << QStringList{""} << false;
        QTest::newRow("cancel on the short mark keeps the full name too")
            << QStringList{"доллары", ""} << false;
        QTest::newRow("both given") << QStringList{"доллары", "$"} << true;
    }
    void changingTheUnit()
    {
        QFETCH(QStringList, answers);
        QFETCH(bool, changes);
        HomeFixture f;
        kvora::test::EditRecord(f.app.budget, [&](kvora::UserData& record) {
            record.iecap = "рубли";
            record.ieshort = "р.";
        });
        // Each answer is queued before the click, one per prompt the row expects to be shown.
        for (const QString& answer : answers)
            f.dialogs.answerText(answer);
        QTest::mouseClick(child<QPushButton>(&f.home, "lblNewIe"), Qt::LeftButton);

        const QStringList prompts{
            "Введите наименование Используемое Единицы (и.е.), например, рубль.",
            "Введите краткое обозначение Используемое Единицы (и.е.), например, для рубля - р."};
        // Only as many prompts appear as there are answers; for example, a cancel on the first
        // prompt ({""}) means the second prompt never opens.
        QCOMPARE(f.dialogs.texts(), prompts.mid(0, answers.size()));
        for (const ShownDialog& box : f.dialogs.shown()) {
            QCOMPARE(box.title, QString("Изменение и.е."));
            QCOMPARE(box.buttons, QStringList{QString()});
        }
        // Without a change, the values set by EditRecord above remain.
        QCOMPARE(f.app.budget.data().iecap, changes ? answers[0] : QString("рубли"));
        QCOMPARE(f.app.budget.data().ieshort, changes ? answers[1] : QString("р."));
        // When the change is taken, the label joins both answers, for example "доллары, $".
        QCOMPARE(child<QLabel>(&f.home, "lblIe")->text(),
                 changes ? answers.join(", ") : QString("рубли, р."));
        QCOMPARE(f.app.budget.state().DataChanged, changes);
        // Changing the unit leaves the balance at the fixture's 0.0.
        QCOMPARE(f.app.budget.data().bal, 0.0);
    }

    // The message column is empty when no dialog is expected, and the result column is the text
    // the result box must hold after OK is clicked.
    void converting_data()
    {
        QTest::addColumn<QString>("sum");
        QTest::addColumn<QString>("rate1");
        QTest::addColumn<QString>("rate2");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("result");
        // kept matches the text the test writes into the result box before clicking, so rows that
        // show an error expect the box to be left untouched.
        const QString kept = "прежний";
        const QString badData = "Вы ввели некорректные данные!";
        const QString badRate = "Неверно указан курс и.е.!";
        // The rows agree with result = sum * rate2 / rate1; here 100 * 2 / 1 gives 200.
        QTest::newRow("doubles") << "100"
                                 << "1"
                                 << "2"
                                 << ""
                                 << "200";
        QTest::newRow("halves") << "100"
                                << "2"
                                << "1"
                                << ""
                                << "50";
        // 100 * 1 / 3 is shown with 15 significant digits and a decimal comma.
        QTest::newRow("a third") << "100"
                                 << "3"
                                 << "1"
                                 << ""
                                 << "33,3333333333333";
        // A comma in a rate is read as the decimal point: 10 * 5 / 2.5 gives 20.
        QTest::newRow("rate with a decimal comma") << "10"
                                                   << "2,5"
                                                   << "5"
                                                   << ""
                                                   << "20";
        // A sum that is a word gives 0 with no message, while a rate that is a word (further down)
        // shows badRate.
        QTest::newRow("sum that is a word") << "сто"
                                            << "1"
                                            << "2"
                                            << ""
                                            << "0";
        // An empty sum or an empty rate shows badData and keeps the previous result.
        QTest::newRow("empty sum") << ""
                                   << "1"
                                   << "2" << badData << kept;
        QTest::newRow("empty rate") << "100"
                                    << "1"
                                    << "" << badData << kept;
        // A zero first rate, the divisor, shows badRate rather than a result.
        QTest::newRow("zero rate") << "100"
                                   << "0"
                                   << "2" << badRate << kept;
        QTest::newRow("rate that is a word") << "100"
                                             << "1"
                                             << "курс" << badRate << kept;
        // 1E300 * 1E300 / 1E-300 is far beyond the double range; the error text goes into the
        // result box, and no dialog is shown.
        QTest::newRow("overflow") << "1E300"
                                  << "1E-300"
                                  << "1E300"
                                  << ""
                                  << "Ошибка: Переполнение";
    }
    void converting()
    {
        QFETCH(QString, sum);
        QFETCH(QString, rate1);
        QFETCH(QString, rate2);
        QFETCH(QString, message);
        QFETCH(QString, result);
        HomeFixture f;
        // The result box is preset so that error rows can prove it was not overwritten.
        child<QLineEdit>(&f.home, "txtRes")->setText("прежний");
        // retype puts each row's text into its box before OK is clicked.
        retype(child<QLineEdit>(&f.home, "txtSum"), sum);
        retype(child<QLineEdit>(&f.home, "txtKurs1"), rate1);
        retype(child<QLineEdit>(&f.home, "txtKurs2"), rate2);
        QTest::mouseClick(child<QPushButton>(&f.home, "cmdOK"), Qt::LeftButton);
        QCOMPARE(child<QLineEdit>(&f.home, "txtRes")->text(), result);
        if (message.isEmpty()) {
            QVERIFY(f.dialogs.shown().isEmpty());
        } else {
            QCOMPARE(f.dialogs.texts(), QStringList{message});
            // Each error message is shown with the exclamation icon.
            QCOMPARE(f.dialogs.last().icon, MsgIcon::Exclamation);
        }
        // Converting never marks the record as changed, whatever the input.
        QVERIFY(!f.app.budget.state().DataChanged);
    }

    // 100 * 7 / 3 gives 233,333333333333, which must survive the reset while the sum empties and
    // both rates return to "1".
    void resetEmptiesTheSumAndRatesButKeepsTheResult()
    {
        HomeFixture f;
        retype(child<QLineEdit>(&f.home, "txtSum"), "100");
        retype(child<QLineEdit>(&f.home, "txtKurs1"), "3");
        retype(child<QLineEdit>(&f.home, "txtKurs2"), "7");
        QTest::mouseClick(child<QPushButton>(&f.home, "cmdOK"), Qt::LeftButton);
        QTest::mouseClick(child<QPushButton>(&f.home, "cmdReset"), Qt::LeftButton);
        QCOMPARE(child<QLineEdit>(&f.home, "txtSum")->text(), QString());
        QCOMPARE(child<QLineEdit>(&f.home, "txtKurs1")->text(), QString("1"));
        QCOMPARE(child<QLineEdit>(&f.home, "txtKurs2")->text(), QString("1"));
        QCOMPARE(child<QLineEdit>(&f.home, "txtRes")->text(), QString("233,333333333333"));
    }

    // Each row pairs a home-page button's object name with the object name of the page that the
    // button opens.
    void eachButtonOpensItsPageInTheHomePagesStateAndCaption_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("page");
        QTest::newRow("add income") << "cmdAddZar"
                                    << "frmAddZar";
        QTest::newRow("borrow") << "cmdZan"
                                << "frmZan";
        QTest::newRow("spend") << "cmdBuy"
                               << "frmPotrZar";
        QTest::newRow("lend") << "cmdOdol"
                              << "frmOdol";
        QTest::newRow("income history") << "cmdDohod"
                                        << "frmDohod";
        QTest::newRow("borrowed history") << "cmdZanList"
                                          << "frmOldZan";
        QTest::newRow("spent history") << "cmdOldPotr"
                                       << "frmOldPotr";
        QTest::newRow("lent history") << "cmdOdolList"
                                      << "frmOldOdol";
        QTest::newRow("earlier balances") << "cmdOldBal"
                                          << "frmOldBal";
    }
    void eachButtonOpensItsPageInTheHomePagesStateAndCaption()
    {
        QFETCH(QString, button);
        QFETCH(QString, page);
        HomeFixture f;
        // The caption is set before opening so that the page can be checked for copying it.
        f.navigator.setHomeCaption("бюджет.kv6 - Talvenor Kvora");

        // f.open presses the button and returns the page shown; a null page fails the test.
        PageFrame* opened = f.open(button);
        QVERIFY(opened);
        QCOMPARE(opened->objectName(), page);
        // The home page is hidden while another page is open.
        QVERIFY(!f.home.isVisible());
        QVERIFY(opened->windowState() & Qt::WindowMaximized);
        QCOMPARE(opened->windowTitle(), QString("бюджет.kv6 - Talvenor Kvora"));
        // Every control of the opened page must have an accessible name.
        QVERIFY(controlsWithoutAccessibleName(opened).isEmpty());

        // Back home, restored to normal size and renamed: the same window opens again, takes
        // the new state and caption over.
        opened->goBack();
        f.home.setWindowState(Qt::WindowNoState);
        f.navigator.setHomeCaption("другой.kv6 - Talvenor Kvora");
        // The same pointer comes back, so the page is reused and not created again.
        QCOMPARE(f.open(button), opened);
        QVERIFY(!(opened->windowState() & Qt::WindowMaximized));
        QCOMPARE(opened->windowTitle(), QString("другой.kv6 - Talvenor Kvora"));
        // Neither opening nor returning shows any dialog.
        QVERIFY(f.dialogs.shown().isEmpty());
    }

    void everyControlOfTheHomePageCanBeNamedByAScreenReader()
    {
        HomeFixture f;
        QCOMPARE(controlsWithoutAccessibleName(&f.home), QStringList());
    }

    void descriptionLabelsWidenWithTheWindow()
    {
        HomeFixture f;
        f.home.setWindowState(Qt::WindowNoState);
        // Once the window system has taken the new state.
        QCoreApplication::processEvents();
        // The width is compared at two window sizes of the same height.
        sizeFreely(&f.home);
        f.home.resize(700, 520);
        QCoreApplication::processEvents();
        // The width of lblx0 at 700 pixels is the base for all eight labels.
        const int narrow = child<QLabel>(&f.home, "lblx0")->width();
        f.home.resize(850, 520);
        QCoreApplication::processEvents();
        // At 850 pixels, each of lblx0 to lblx7 must be exactly 150 wider than lblx0 was, so the
        // labels share one width and take the window's full extra width.
        for (int i = 0; i < 8; ++i)
            QCOMPARE(child<QLabel>(&f.home, QStringLiteral("lblx%1").arg(i))->width(),
                     narrow + 150);
    }
};

// KVORA_TEST_MAIN provides the entry point for this class, and the moc include is needed because a
// Q_OBJECT class is defined in a .cpp file.
KVORA_TEST_MAIN(TestHomePage)
#include "TestHomePage.moc"
