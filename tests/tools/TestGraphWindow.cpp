#include "AppContext.h"
#include "FakeDialogs.h"
#include "GraphModule.h"
#include "TestMain.h"
#include "frmGraph.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>

using namespace kvora;
using kvora::test::FakeDialogs;
using kvora::test::FakeProgress;

Q_DECLARE_METATYPE(kvora::GraphHistory)

namespace {

struct Fixture
{
    FakeDialogs dialogs;
    FakeProgress progress;
    AppContext app{dialogs, progress};

    HistoryList& history(GraphHistory which)
    {
        switch (which) {
        case GraphHistory::Income:
            return app.data.dohod;
        case GraphHistory::Spent:
            return app.data.rashod;
        case GraphHistory::Borrowed:
            return app.data.oldzan;
        case GraphHistory::Lent:
            return app.data.oldodol;
        case GraphHistory::OldBalances:
            break;
        }
        return app.data.oldbal;
    }
};

QList<frmGraph*> openGraphs()
{
    QList<frmGraph*> graphs;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* graph = qobject_cast<frmGraph*>(widget); graph && graph->isVisible())
            graphs.append(graph);
    }
    return graphs;
}

void closeAllGraphs()
{
    for (frmGraph* graph : openGraphs())
        graph->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

class TestGraphWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { closeAllGraphs(); }

    void tooFewEntriesShowThePagesMessage_data()
    {
        QTest::addColumn<GraphHistory>("history");
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QString>("message");

        const QString lacks = "Данный список содержит недостаточно данных!";
        QTest::newRow("income, one entry")
            << GraphHistory::Income << QStringList{"5\t01.01.2024\tx"} << lacks;
        QTest::newRow("spent, none") << GraphHistory::Spent << QStringList{} << lacks;
        QTest::newRow("borrowed, one entry")
            << GraphHistory::Borrowed << QStringList{"5\t01.01.2024\tx\ty"} << lacks;
        QTest::newRow("lent, one readable of two")
            << GraphHistory::Lent << QStringList{"5\t01.01.2024\tx\ty", "пять\t02.01.2024\tx\ty"}
            << lacks;
        QTest::newRow("earlier balances, one entry")
            << GraphHistory::OldBalances << QStringList{"5\t01.01.2024"}
            << "Данный список не содержит достаточно данных!";
    }
    void tooFewEntriesShowThePagesMessage()
    {
        QFETCH(GraphHistory, history);
        QFETCH(QStringList, entries);
        QFETCH(QString, message);

        Fixture f;
        for (const QString& entry : entries)
            f.history(history).push(entry);
        ShowHistoryGraph(f.app, history);

        QCOMPARE(f.dialogs.texts(), QStringList{message});
        QCOMPARE(f.dialogs.last().icon, MsgIcon::Information);
        QCOMPARE(f.dialogs.last().title, QString()); // the application title
        QVERIFY(openGraphs().isEmpty());
    }

    void graphOpensMaximisedUnderItsTitleAndEscClosesIt_data()
    {
        QTest::addColumn<GraphHistory>("history");
        QTest::addColumn<QString>("title");

        QTest::newRow("income") << GraphHistory::Income << "Ваши доходы";
        QTest::newRow("spent") << GraphHistory::Spent << "Расходы";
        QTest::newRow("borrowed") << GraphHistory::Borrowed << "Ваш займ";
        QTest::newRow("lent") << GraphHistory::Lent << "Одолженные деньги";
        QTest::newRow("earlier balances") << GraphHistory::OldBalances << "График прошлых балансов";
    }
    void graphOpensMaximisedUnderItsTitleAndEscClosesIt()
    {
        QFETCH(GraphHistory, history);
        QFETCH(QString, title);

        Fixture f;
        f.history(history).push("100\t01.01.2024\tx\ty");
        f.history(history).push("300\t02.01.2024\tx\ty");
        ShowHistoryGraph(f.app, history);

        QVERIFY(f.dialogs.shown().isEmpty());
        const QList<frmGraph*> graphs = openGraphs();
        QCOMPARE(graphs.size(), 1);
        QPointer<frmGraph> graph = graphs.first();
        QVERIFY(!graph->isModal());
        QVERIFY(graph->isMaximized());
        QCOMPARE(graph->windowTitle(), AppTitle);
        auto* lblTitle = graph->findChild<QLabel*>("lblTitle");
        QVERIFY(lblTitle);
        QCOMPARE(lblTitle->text(), title);
        QCOMPARE(graph->drawing().deviceIndependentSize().toSize(), graph->size());

        QTest::keyClick(graph, Qt::Key_Escape);
        QVERIFY(openGraphs().isEmpty());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(graph.isNull());
    }

    void windowShowsTheGraphFittedToItsSize()
    {
        Fixture f;
        f.app.data.dohod.push("-100\t01.01.2024\tx");
        f.app.data.dohod.push("100\t02.01.2024\tx");
        ShowHistoryGraph(f.app, GraphHistory::Income);
        frmGraph* graph = openGraphs().value(0);
        QVERIFY(graph);
        QVERIFY(QTest::qWaitForWindowExposed(graph));

        // The plotting area leaves 50 pixels on every side; -100 and 100 reach its two ends.
        const QImage shot = graph->grab().toImage();
        const int bottom = graph->height() - 50;
        const QColor white(255, 255, 255);
        QCOMPARE(shot.pixelColor(50, (50 + bottom) / 2), white);                  // vertical axis
        QCOMPARE(shot.pixelColor(graph->width() - 60, (50 + bottom) / 2), white); // zero line
        QCOMPARE(shot.pixelColor(graph->width() - 60, 60), QColor(64, 64, 64));
    }

    void askingAgainWhileOpenShowsTheNewGraphInTheSameWindow()
    {
        Fixture f;
        f.app.data.dohod.push("1\t01.01.2024\tx");
        f.app.data.dohod.push("2\t02.01.2024\tx");
        f.app.data.oldbal.push("10\t01.01.2024");
        f.app.data.oldbal.push("20\t02.01.2024");
        ShowHistoryGraph(f.app, GraphHistory::Income);
        QPointer<frmGraph> first = openGraphs().value(0);
        QVERIFY(first);
        const QImage incomeDrawing = first->drawing().toImage();

        ShowHistoryGraph(f.app, GraphHistory::OldBalances);
        QCOMPARE(openGraphs(), QList<frmGraph*>{first});
        QCOMPARE(first->findChild<QLabel*>("lblTitle")->text(), QString("График прошлых балансов"));
        QVERIFY(first->drawing().toImage() != incomeDrawing);

        // Closed, the window goes; the next graph comes in a fresh one.
        QTest::keyClick(first, Qt::Key_Escape);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(first.isNull());
        ShowHistoryGraph(f.app, GraphHistory::Income);
        QCOMPARE(openGraphs().size(), 1);
        QCOMPARE(openGraphs().first()->findChild<QLabel*>("lblTitle")->text(),
                 QString("Ваши доходы"));
    }

    void hintStaysTenPixelsAboveTheBottomOnResize()
    {
        frmGraph graph;
        auto* hint = graph.findChild<QLabel*>("Label1");
        QVERIFY(hint);
        QCOMPARE(hint->text(), QString("Чтобы вернуться в предыдущее окно, нажмите Esc."));
        GraphData data;
        data.count = 2;
        graph.Update(data, "t", 2, "время", "деньги");
        QCOMPARE(hint->geometry().bottom() + 1, graph.height() - 10);

        graph.showNormal();
        graph.resize(500, 300);
        QCOMPARE(hint->y(), 300 - hint->height() - 10);
        // The drawing follows the window to its new size.
        QCOMPARE(graph.drawing().deviceIndependentSize().toSize(), QSize(500, 300));
    }
};

KVORA_TEST_MAIN(TestGraphWindow)
#include "TestGraphWindow.moc"
