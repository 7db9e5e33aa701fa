/*
 * End-to-end check that the program started under en_US keeps a budget written with decimal commas
 * and dd.MM.yyyy dates. The balance must be read exactly and shown with a point. A new income must
 * be entered and written in the American forms. On save, the older entries are shifted down while
 * keeping their comma text.
 */
#include "ProgramFixture.h"
#include "TestMain.h"
#include "pages/OperationPages.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace kvora;
using namespace kvora::test;

// The program on an American desktop (a decimal point, the month before the day), with a budget
// written on a Russian one: the balance comes across exactly, and the program speaks the user's
// own number and date forms.
class TestAmericanLocale : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The whole test depends on the runner's locale being en_US; this fails first if it is not.
    void initTestCase() { QCOMPARE(QLocale().name(), QStringLiteral("en_US")); }

    void budgetFromARussianDesktopKeepsItsBalance()
    {
        ProgramFixture f;
        const QString file = f.path(QStringLiteral("budget.kv6"));
        // The file in the budget's CRLF text form: the balance uses a comma, and there is one
        // earlier balance and one income.
        const QString written =
            QStringLiteral("type=Kvora60st\r\n[user]\r\nname=Анна\r\nbal=12345,67\r\n"
                           "iecap=рубли\r\nieshort=р.\r\npass=\r\n[oldbal]\r\n"
                           "bal1=12000,5\t01.03.2024\r\n[oldzan]\r\n[oldodol]\r\n[rashod]\r\n"
                           "[dohod]\r\nd1=345,17\t01.03.2024\tПремия\r\n[phones]\r\n[notes]\r\n"
                           "\r\n\r\n");
        QVERIFY(WriteText(file, written));
        QVERIFY(f.start({file}));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // No dialog appears on opening, so the comma balance was read without a complaint; any
        // dialog texts become the failure message.
        QVERIFY2(f.dialogs.shown().isEmpty(), qPrintable(f.dialogs.texts().join('|')));
        HomePage& home = f.home();
        QCOMPARE(f.program->context().budget.data().bal, 12345.67);
        QCOMPARE(child<QLabel>(&home, "lblBal")->text(), QStringLiteral("12345.67"));

        QTest::mouseClick(child<QAbstractButton>(&home, "cmdAddZar"), Qt::LeftButton);
        auto* income = qobject_cast<IncomePage*>(home.loadedPage(HomePage::Operation::Income));
        QVERIFY(income);
        // The fixture clock, 15 March 2024, in the US short date form.
        QCOMPARE(child<QLineEdit>(income, "txtDate")->text(), QStringLiteral("3/15/24"));
        ProgramFixture::typeInto(child<QLineEdit>(income, "txtSum"), QStringLiteral("0.33"));
        ProgramFixture::typeInto(child<QLineEdit>(income, "txtSource"), QStringLiteral("Проценты"));
        f.dialogs.answerYes();
        ProgramFixture::pressEnterIn(child<QLineEdit>(income, "txtSource"));
        QCOMPARE(f.dialogs.texts(),
                 QStringList({"Вы уверены, что хотите добавить 0.33 и.е. к вашему балансу?"}));
        // 12345.67 plus 0.33 is 12346, shown without decimals.
        QCOMPARE(child<QLabel>(&home, "lblBal")->text(), QStringLiteral("12346"));

        QTest::mouseClick(child<QAbstractButton>(&home, "cmdSave"), Qt::LeftButton);
        // After saving, the old balance 12345.67 is recorded as bal1 under today's date, the
        // earlier bal1 and d1 become bal2 and d2, and the new income is d1, all written in the
        // American forms.
        KVORA_COMPARE_TEXT(DecodeText(ReadBytes(file)),
                           QString(written)
                               .replace("bal=12345,67", "bal=12346")
                               .replace("[oldbal]\r\n", "[oldbal]\r\nbal1=12345.67\t3/15/24\r\n")
                               .replace("bal1=12000,5", "bal2=12000,5")
                               .replace("[dohod]\r\n", "[dohod]\r\nd1=0.33\t3/15/24\tПроценты\r\n")
                               .replace("d1=345,17", "d2=345,17"));
    }
};

KVORA_TEST_MAIN(TestAmericanLocale)
#include "TestAmericanLocale.moc"
