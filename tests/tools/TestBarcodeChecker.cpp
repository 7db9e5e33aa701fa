/*
 * Drives the barcode-checking window through its thirteen one-character boxes, named txt1 to
 * txt13. Keys go to whichever widget holds focus, so the window's own focus moves decide where
 * each digit lands. Messages go to FakeDialogs, so each test reads what the window would have
 * shown.
 */
#include "ChildControl.h"
#include "FakeDialogs.h"
#include "TestMain.h"
#include "Typing.h"
#include "tools/BarcodeChecker.h"

#include <QLineEdit>
#include <QPushButton>

using namespace kvora;
using kvora::test::child;
using kvora::test::FakeDialogs;

namespace {

// The start of the answer for a valid code; the test appends the country part that the window adds
// after it.
const QString Genuine = "Штрих-код верный.\r\n\r\nТовар с этим штрих-кодом сделан в стране: ";
const QString Fake = "Этот штрих-код поддельный!";

struct Fixture
{
    FakeDialogs dialogs;
    BarcodeChecker window{dialogs};

    Fixture()
    {
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
    }

    // Looks a box up by object name, so box(1) is the child "txt1".
    QLineEdit* box(int k) { return child<QLineEdit>(&window, QStringLiteral("txt%1").arg(k)); }
    QString focused() const { return QApplication::focusWidget()->objectName(); }
};

} // namespace

class TestBarcodeChecker : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void typingMovesFocusFromBoxToBox()
    {
        Fixture f;
        f.box(5)->setFocus();
        QTest::keyClick(f.box(5), '7');
        QCOMPARE(f.focused(), "txt6");

        f.box(1)->setFocus();
        // QByteArray's range covers the 13 digits without the terminating zero. Each key goes to
        // the focused widget, so a box that failed to pass focus on would take the rest of the
        // digits.
        for (const char digit : QByteArray("4600000000008"))
            QTest::keyClick(QApplication::focusWidget(), digit);
        QCOMPARE(f.focused(), "cmdStart");
        // Each digit must land in its own box, in order.
        for (int k = 1; k <= 13; ++k)
            QCOMPARE(f.box(k)->text(), QString("4600000000008").mid(k - 1, 1));

        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(f.dialogs.texts(), QStringList{Genuine + "СНГ"});
        QCOMPARE(f.dialogs.last().icon, MsgIcon::Information);
        QVERIFY(f.window.isVisible());
    }

    void clearingBoxKeepsFocus()
    {
        Fixture f;
        f.box(3)->setText("9");
        f.box(3)->setFocus();
        f.box(3)->end(false);
        QTest::keyClick(f.box(3), Qt::Key_Backspace);
        QCOMPARE(f.box(3)->text(), QString());
        QCOMPARE(f.focused(), "txt3");
    }

    void boxesHoldOneCharacterAndStayAfterCheck()
    {
        Fixture f;
        f.box(1)->setFocus();
        QTest::keyClick(f.box(1), '5');
        f.box(1)->setFocus();
        // The box already holds one character, so this keystroke is refused and, as the next check
        // shows, is not passed on to box 2.
        QTest::keyClick(f.box(1), '3');
        QCOMPARE(f.box(1)->text(), "5");
        QCOMPARE(f.box(2)->text(), QString());
        QTest::mouseClick(child<QPushButton>(&f.window, "cmdStart"), Qt::LeftButton);
        QCOMPARE(f.dialogs.texts(), QStringList{Fake});
        QCOMPARE(f.box(1)->text(), "5");
        // "cmd" closes the window, unlike the check, which leaves it open.
        QTest::mouseClick(child<QPushButton>(&f.window, "cmd"), Qt::LeftButton);
        QVERIFY(!f.window.isVisible());
    }
};

KVORA_TEST_MAIN(TestBarcodeChecker)
#include "TestBarcodeChecker.moc"
