/*
 * Tests the splash window and the about box. The splash gets two loading callbacks that record
 * their order and whether the splash is visible. After showing its version labels it runs the home
 * step and then the login step, and hands over to the login screen through the navigator in one of
 * three ways: when its 3000 ms timer fires, at a click, or at once when load is given true. A
 * second timer moves a strip left 200 at a time and wraps it. The about-box test checks its labels
 * and the support message, and that Escape and OK each close it.
 */
#include "ChildControl.h"
#include "FakeNavigator.h"
#include "TestMain.h"
#include "WindowFixture.h"
#include "shell/AboutBox.h"
#include "shell/SplashWindow.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

using namespace kvora;
using namespace kvora::test;

namespace {

// A splash whose two loading steps record themselves, over a stand-in open/create screen.
struct SplashFixture : WindowFixture
{
    // Set as the navigator's login widget; its visibility is how the tests see that the splash has
    // handed over.
    QWidget loginScreen;
    // Order of events: "home", then "shown" or "hidden" for the splash's visibility during the
    // home step, then "login". An extra entry is added if the login screen is already visible when
    // the login step runs.
    QStringList steps;
    // Held by QPointer so tests can watch the splash remove itself: the pointer turns null once it
    // is gone.
    QPointer<SplashWindow> splash;
    // Optional hook run inside the home step, so a test can act while loading is still under way.
    std::function<void()> duringHomeLoad;

    SplashFixture()
    {
        navigator.login = &loginScreen;
        splash = new SplashWindow(app, navigator,
                                  {[this] {
                                       steps.append(QStringLiteral("home"));
                                       steps.append(splash->isVisible() ? QStringLiteral("shown")
                                                                        : QStringLiteral("hidden"));
                                       if (duringHomeLoad)
                                           duringHomeLoad();
                                   },
                                   [this] {
                                       steps.append(QStringLiteral("login"));
                                       if (loginScreen.isVisible())
                                           steps.append(QStringLiteral("login shown too early"));
                                   }});
    }
    // If the splash already removed itself the QPointer is null and this delete does nothing.
    ~SplashFixture() { delete splash; }
    void clickFrame()
    {
        // A left click at (5, 5) inside the child named Frame1 is how these tests stand for the
        // user clicking the splash.
        QTest::mouseClick(child(splash, "Frame1"), Qt::LeftButton, {}, QPoint(5, 5));
    }
};

} // namespace

class TestSplash : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void loadingShowsVersionAndLoadsHomeThenLogin()
    {
        SplashFixture f;
        f.splash->load(false);
        QCOMPARE(f.steps, QStringList({"home", "shown", "login"}));
        QCOMPARE(child<QLabel>(f.splash, "lblVersion")->text(),
                 QStringLiteral("Версия 6.1  (Сборка 2001)"));
        QCOMPARE(f.app.budget.state().BuildStamp, QStringLiteral("24.03.2001.b"));
        QCOMPARE(child<QLabel>(f.splash, "lblDate")->text(),
                 QStringLiteral("Обновление: 24.03.2001.b"));
        QCOMPARE(child<QLabel>(f.splash, "lblPlatform")->text(), QStringLiteral("для Windows"));
        QCOMPARE(child<QLabel>(f.splash, "Метка1")->text(),
                 QStringLiteral("Ведение домашнего бюджета"));
        QCOMPARE(f.splash->cursor().shape(), Qt::WaitCursor);
        QCOMPARE(controlsWithoutAccessibleName(f.splash), QStringList());
        QVERIFY(f.splash->isVisible());
        QVERIFY(!f.loginScreen.isVisible());
        // load(false) alone calls nothing on the navigator; the handover waits for the timer or a
        // click.
        QVERIFY(f.navigator.calls.isEmpty());
    }

    void handsOverAfterThreeSecondsAndGoesAway()
    {
        SplashFixture f;
        QElapsedTimer clock;
        clock.start();
        f.splash->load(false);
        QTimer* timer = child<QTimer>(f.splash, "Timer");
        QVERIFY(timer->isActive());
        QCOMPARE(timer->interval(), 3000);
        QTRY_VERIFY_WITH_TIMEOUT(f.loginScreen.isVisible(), 6000);
        // Elapsed time of at least 3000 ms shows the handover was not early; the 6000 ms timeout
        // only allows slack.
        QVERIFY2(clock.elapsed() >= 3000, "left alone, the splash stays its whole three seconds");
        QCOMPARE(f.navigator.calls, QStringList({"showLogin"}));
        // The splash's removal is waited for rather than checked at once.
        QTRY_VERIFY(f.splash.isNull());
    }

    void aClickHandsOverAtOnceAndTheTimerNeverFires()
    {
        SplashFixture f;
        f.splash->load(false);
        QTimer* timer = child<QTimer>(f.splash, "Timer");
        f.clickFrame();
        QVERIFY(f.loginScreen.isVisible());
        QVERIFY(!timer->isActive());
        QTRY_VERIFY(f.splash.isNull());
        // The 200 ms wait gives a late timer shot the chance to appear as a second showLogin.
        QTest::qWait(200);
        QCOMPARE(f.navigator.calls, QStringList({"showLogin"}));
    }

    void aClickWhileLoadingWaitsForBothWindows()
    {
        SplashFixture f;
        // A click during the home step must not skip the login step: steps still end with "login",
        // without the too-early marker, and showLogin is called once.
        f.duringHomeLoad = [&f] { f.clickFrame(); };
        f.splash->load(false);
        QCOMPARE(f.steps, QStringList({"home", "shown", "login"}));
        QCOMPARE(f.navigator.calls, QStringList({"showLogin"}));
        QVERIFY(f.loginScreen.isVisible());
    }

    void aCommandLineSkipsTheWait()
    {
        SplashFixture f;
        // With true the handover needs neither timer nor click, so the navigator already has
        // showLogin right after load.
        f.splash->load(true);
        QCOMPARE(f.steps, QStringList({"home", "shown", "login"}));
        QCOMPARE(f.navigator.calls, QStringList({"showLogin"}));
        QCOMPARE(f.app.budget.state().BuildStamp, QStringLiteral("24.03.2001.b"));
        QTRY_VERIFY(f.splash.isNull());
    }

    void stripMovesLeftAndWrapsBelowMinusThousand()
    {
        SplashFixture f;
        QTimer* strip = child<QTimer>(f.splash, "Timer1");
        QVERIFY(strip->isActive());
        QCOMPARE(strip->interval(), 200);
        QList<int> positions{f.splash->stripLeftTwips()};
        for (int tick = 0; tick < 12; ++tick) {
            f.splash->moveStrip();
            positions.append(f.splash->stripLeftTwips());
        }
        // Each tick subtracts 200. From -1000 the next tick gives 1 instead of -1200, and the
        // cycle goes on from there: 1, -199, …, -999, then 1 again.
        QCOMPARE(positions, QList<int>({0, -200, -400, -600, -800, -1000, 1, -199, -399, -599, -799,
                                        -999, 1}));
        // moveStrip leaves the img label itself at x 0.
        QCOMPARE(child<QLabel>(f.splash, "img")->x(), 0);
    }

    void aboutBoxShowsVersionStampAndSupport()
    {
        WindowFixture f;
        // The about box reads the build stamp from the app state, so it is set before the box is
        // made.
        f.app.budget.setBuildStamp(BuildStampText);
        QPointer<AboutBox> about = new AboutBox(f.app);
        about->show();
        QCOMPARE(about->windowTitle(), QStringLiteral("О программе: Talvenor Kvora"));
        QCOMPARE(child<QLabel>(about, "lblVersion")->text(),
                 QStringLiteral("Версия 6.1.2001  (Билд 2001)"));
        QCOMPARE(child<QLabel>(about, "lblRel")->text(),
                 QStringLiteral("Версия обновления: 24.03.2001.b"));
        QCOMPARE(child<QLabel>(about, "Метка1")->text(),
                 QStringLiteral("E-mail  - support@talvenor.example"));
        QCOMPARE(controlsWithoutAccessibleName(about), QStringList());

        // cmdSysInfo shows its message through the app's dialogs, which the fixture records in
        // f.dialogs.
        QTest::mouseClick(child<QPushButton>(about, "cmdSysInfo"), Qt::LeftButton);
        QCOMPARE(f.dialogs.last().title, QStringLiteral("Техническая поддержка"));
        QCOMPARE(f.dialogs.last().icon, MsgIcon::Information);
        QCOMPARE(f.dialogs.last().text,
                 QStringLiteral("Вы можете бесплатно получить обновление этой программы по "
                                "электронной почте. Для этого достаточно прислать "
                                "соответствующее сообщение по адресу support@talvenor.example.  "
                                "Вы получите архив обновленного EXE-файла.\r\n\r\nПрисылайте "
                                "ваши комментарии, замечания и т.д. Если возникнут вопросы в "
                                "процессе работы, пишите - ответ придет скоро.\r\n\r\nСпасибо "
                                "за использование продуктов компании Talvenor(R)."));

        // Escape closes and removes the box; a fresh box then checks that cmdOK does the same.
        QTest::keyClick(about, Qt::Key_Escape);
        QTRY_VERIFY(about.isNull());
        about = new AboutBox(f.app);
        about->show();
        QTest::mouseClick(child<QPushButton>(about, "cmdOK"), Qt::LeftButton);
        QTRY_VERIFY(about.isNull());
    }
};

KVORA_TEST_MAIN(TestSplash)
#include "TestSplash.moc"
