/*
 * Checks the graph window as ToolWindows opens it for each history page, and checks the drawing
 * routine on its own. Fixture builds an AppContext over fake dialogs and progress, edits the
 * budget record, and asks ToolWindows for a graph the way a page's button would. openGraphs then
 * finds the visible GraphWindow top-levels that result. A window is deleted only later after
 * closing, so tests flush deferred deletes before checking a QPointer, and cleanup closes and
 * flushes whatever a test left open. Pixel checks read grabbed or painted images at coordinates
 * derived from the 50-pixel margins.
 */
#include "ChildControl.h"
#include "EditRecord.h"
#include "FakeDialogs.h"
#include "TestMain.h"
#include "core/AppContext.h"
#include "tools/GraphDrawing.h"
#include "tools/GraphWindow.h"
#include "tools/ToolWindows.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPointer>

using namespace kvora;
using kvora::test::child;
using kvora::test::FakeDialogs;
using kvora::test::FakeProgress;

// Needed so HistoryKind can be a QTest data column and be read back with QFETCH.
Q_DECLARE_METATYPE(kvora::HistoryKind)

namespace {

struct Fixture
{
    FakeDialogs dialogs;
    FakeProgress progress;
    AppContext app{dialogs, progress};
    ToolWindows tools{app};

    // Changes the history as an opened file's record would bring it, so its page follows.
    void changeHistory(HistoryKind kind, const std::function<void(HistoryList&)>& change)
    {
        kvora::test::EditRecord(app.budget,
                                [&](UserData& record) { change(HistoryOf(record, kind)); });
    }
    // What the graph button of the history's page asks for.
    void showGraph(HistoryKind kind)
    {
        tools.showGraph(GraphDataOf(app.budget.data(), kind), InfoOf(kind).graphTitle);
    }
};

QList<GraphWindow*> openGraphs()
{
    QList<GraphWindow*> graphs;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        // Only visible windows count, so a closed window still waiting for deletion is not
        // reported.
        if (auto* graph = qobject_cast<GraphWindow*>(widget); graph && graph->isVisible())
            graphs.append(graph);
    }
    return graphs;
}

void closeAllGraphs()
{
    for (GraphWindow* graph : openGraphs())
        graph->close();
    // Closing only schedules deletion; sending the posted DeferredDelete events now destroys the
    // windows before the next test starts.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

class TestGraphWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs after every test function, so a graph left open by one test cannot show up in the next
    // one's openGraphs.
    void cleanup() { closeAllGraphs(); }

    void graphOpensMaximisedUnderItsTitleAndEscClosesIt_data()
    {
        QTest::addColumn<HistoryKind>("history");
        QTest::addColumn<QString>("title");

        QTest::newRow("income") << HistoryKind::Income << "Ваши доходы";
        QTest::newRow("spent") << HistoryKind::Spent << "Расходы";
        QTest::newRow("borrowed") << HistoryKind::Borrowed << "Ваш займ";
        QTest::newRow("lent") << HistoryKind::Lent << "Одолженные деньги";
        QTest::newRow("earlier balances") << HistoryKind::OldBalances << "График прошлых балансов";
    }
    void graphOpensMaximisedUnderItsTitleAndEscClosesIt()
    {
        QFETCH(HistoryKind, history);
        QFETCH(QString, title);

        Fixture f;
        f.changeHistory(history, [&](HistoryList& list) {
            list.push("100\t01.01.2024\tx\ty");
            list.push("300\t02.01.2024\tx\ty");
        });
        f.showGraph(history);

        // No dialog appears, so two points are enough for a graph of every kind.
        QVERIFY(f.dialogs.shown().isEmpty());
        const QList<GraphWindow*> graphs = openGraphs();
        QCOMPARE(graphs.size(), 1);
        QPointer<GraphWindow> graph = graphs.first();
        QVERIFY(!graph->isModal());
        QVERIFY(graph->isMaximized());
        QCOMPARE(graph->windowTitle(), AppTitle);
        auto* lblTitle = child<QLabel>(graph, "lblTitle");
        QVERIFY(lblTitle);
        QCOMPARE(lblTitle->text(), title);
        // The drawing matches the maximised window in device-independent pixels, so a scaled
        // screen gives the same comparison.
        QCOMPARE(graph->drawing().deviceIndependentSize().toSize(), graph->size());

        QTest::keyClick(graph, Qt::Key_Escape);
        QVERIFY(openGraphs().isEmpty());
        // Esc hides the window and schedules its deletion; the QPointer goes null only once the
        // deferred delete runs.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(graph.isNull());
    }

    void theGraphTakesTheKeyboardWheneverItIsShown()
    {
        Fixture f;
        kvora::test::EditRecord(f.app.budget, [&](kvora::UserData& record) {
            record.dohod.push("1\t01.01.2024\tx");
            record.dohod.push("2\t02.01.2024\tx");
        });
        QWidget page;
        page.show();
        QApplication::setActiveWindow(&page);
        QVERIFY(QTest::qWaitForWindowActive(&page));

        // New, and asked for again once the page has the keyboard back.
        for (int showing = 1; showing <= 2; ++showing) {
            // The first pass creates the graph over page. The second reuses the open one, which
            // must take the keyboard back from page.
            f.tools.showGraph(GraphDataOf(f.app.budget.data(), HistoryKind::Income), "Ваши доходы",
                              &page);
            QVERIFY(f.tools.graph());
            QVERIFY2(QTest::qWaitForWindowActive(f.tools.graph()),
                     "the graph tells the user to press Esc, so it must have the keyboard");
            QApplication::setActiveWindow(&page);
            QVERIFY(QTest::qWaitForWindowActive(&page));
        }
        f.tools.showGraph(GraphDataOf(f.app.budget.data(), HistoryKind::Income), "Ваши доходы",
                          &page);
        // A third request while the graph is open may activate it only after events are processed,
        // so QTRY_COMPARE polls until the graph is the active window.
        QTRY_COMPARE(QApplication::activeWindow(), f.tools.graph());
        QTest::keyClick(QApplication::activeWindow(), Qt::Key_Escape);
        QVERIFY(openGraphs().isEmpty());
    }

    void windowShowsTheGraphFittedToItsSize()
    {
        Fixture f;
        kvora::test::EditRecord(f.app.budget, [&](kvora::UserData& record) {
            record.dohod.push("-100\t01.01.2024\tx");
            record.dohod.push("100\t02.01.2024\tx");
        });
        f.showGraph(HistoryKind::Income);
        GraphWindow* graph = openGraphs().value(0);
        QVERIFY(graph);
        QVERIFY(QTest::qWaitForWindowExposed(graph));

        // The plotting area leaves 50 pixels on every side; -100 and 100 reach its two ends.
        const QImage shot = graph->grab().toImage();
        // With values -100 and 100, the zero line falls midway between the top margin at y 50 and
        // the bottom margin at height minus 50. The vertical axis at x 50 is checked at that same
        // height.
        const int bottom = graph->height() - 50;
        const QColor white(255, 255, 255);
        QCOMPARE(shot.pixelColor(50, (50 + bottom) / 2), white);                  // vertical axis
        QCOMPARE(shot.pixelColor(graph->width() - 60, (50 + bottom) / 2), white); // zero line
        // Near the top right corner nothing is drawn at this pixel, so it keeps the background
        // colour 64,64,64.
        QCOMPARE(shot.pixelColor(graph->width() - 60, 60), QColor(64, 64, 64));
    }

    void askingAgainWhileOpenShowsTheNewGraphInTheSameWindow()
    {
        Fixture f;
        kvora::test::EditRecord(f.app.budget, [&](kvora::UserData& record) {
            record.dohod.push("1\t01.01.2024\tx");
            record.dohod.push("2\t02.01.2024\tx");
            record.oldbal.push("10\t01.01.2024");
            record.oldbal.push("20\t02.01.2024");
        });
        f.showGraph(HistoryKind::Income);
        QPointer<GraphWindow> first = openGraphs().value(0);
        QVERIFY(first);
        const QImage incomeDrawing = first->drawing().toImage();

        f.showGraph(HistoryKind::OldBalances);
        // Still only one window, and it is the first one, now titled for the earlier balances.
        QCOMPARE(openGraphs(), QList<GraphWindow*>{first});
        QCOMPARE(child<QLabel>(first, "lblTitle")->text(), QString("График прошлых балансов"));
        QVERIFY2(first->drawing().toImage() != incomeDrawing,
                 "a graph asked for again while open is drawn anew in the same window");

        // Closed, the window goes; the next graph comes in a fresh one.
        QTest::keyClick(first, Qt::Key_Escape);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(first.isNull());
        // Once the old window is gone, the next request opens a new one under the income title.
        f.showGraph(HistoryKind::Income);
        QCOMPARE(openGraphs().size(), 1);
        QCOMPARE(child<QLabel>(openGraphs().first(), "lblTitle")->text(), QString("Ваши доходы"));
    }

    void hintStaysTenPixelsAboveTheBottomOnResize()
    {
        GraphWindow graph;
        auto* hint = child<QLabel>(&graph, "Label1");
        QVERIFY(hint);
        QCOMPARE(hint->text(), QString("Чтобы вернуться в предыдущее окно, нажмите Esc."));
        GraphData data;
        data.count = 2;
        graph.showGraph(data, "t", 2, "время", "деньги");
        // QRect::bottom is top plus height minus one, so adding one gives the row just below the
        // hint, which must sit 10 pixels above the window's bottom edge.
        QCOMPARE(hint->geometry().bottom() + 1, graph.height() - 10);

        // showNormal comes first so that the explicit 500 by 300 size takes effect.
        graph.showNormal();
        graph.resize(500, 300);
        QCOMPARE(hint->y(), 300 - hint->height() - 10);
        // The drawing follows the window to its new size.
        QCOMPARE(graph.drawing().deviceIndependentSize().toSize(), QSize(500, 300));
    }
    void drawingPaintsAxesAndMarksInTheirColours()
    {
        const QColor background(64, 64, 64);
        const QColor line(255, 255, 128);
        const QColor axis(255, 255, 255);
        QImage image(700, 500, QImage::Format_RGB32);
        image.fill(background);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setFont(QFont(QStringLiteral("DejaVu Sans"), GraphFontPointSize));
        painter.setPen(line);
        GraphData data;
        data.count = 2;
        data.GraphValues = {100, 300};
        // Asks for a 600 by 400 drawing offset by 50 on both axes. The checks below place zero at
        // y 350 and the value 100 at y 250, which is one pixel per unit, with the first point at x
        // 250.
        DrawGraph(painter, data, 600, 400, line, axis, data.count, 50, 50, "время", "деньги");
        painter.end();

        QCOMPARE(image.pixelColor(50, 300), axis);       // vertical axis
        QCOMPARE(image.pixelColor(50 + 550, 350), axis); // zero line
        // The first point's tick reaches two pixels below the zero line at x 250.
        QCOMPARE(image.pixelColor(50 + 200, 352), axis); // tick of the first point
        // Antialiased slants and curves only tint the pixels they cross.
        auto nearLine = [&](int x, int y) {
            const QColor c = image.pixelColor(x, y);
            // The line colour 255,255,128 blended with the grey background keeps red and green
            // high and red well above blue. The white axis has red equal to blue, so it fails the
            // last test.
            return c.red() > 120 && c.green() > 120 && c.red() - c.blue() > 40;
        };
        // Halfway between the two points, at x 350, the segment stands at value 200, which is y
        // 150.
        QVERIFY(nearLine(50 + 300, 150));     // middle of the segment
        QVERIFY(nearLine(50 + 200, 250 - 2)); // top of the first mark
        // Nothing is painted 100 pixels below the zero line.
        QCOMPARE(image.pixelColor(50 + 100, 450), background);
    }
};

KVORA_TEST_MAIN(TestGraphWindow)
#include "TestGraphWindow.moc"
