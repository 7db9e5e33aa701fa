/*
 * Drives the five history pages from the home page, one data row for each HistoryKind. infoOf ties
 * each kind to its home button, page object name, UserData member, field count, button names and
 * message texts. Fixture opens a page by clicking that button, reads the history through the
 * member pointer and changes it through EditRecord, so the page sees the change as it would come
 * from a file's record. The tests cover which slots are listed and in what order, clearing after
 * Yes or No, when the graph button draws, the back buttons, headers while the content scrolls,
 * column widths, and the layout when the page is maximised.
 */
#include "ChildControl.h"
#include "EditRecord.h"
#include "HomeFixture.h"
#include "TestMain.h"
#include "look/Look.h"
#include "pages/ColumnHeader.h"
#include "pages/HistoryListBox.h"
#include "pages/HistoryPage.h"

#include <QLabel>
#include <QScrollBar>

using namespace kvora;
using namespace kvora::test;

namespace {

// How the five pages differ, as the user meets them.
struct HistoryPageInfo
{
    // Object name of the button on the home page that opens this page.
    QString opener;
    // Object name the opened page must carry.
    QString name;
    // Pointer to the UserData member that holds this page's history, used both to read it and to
    // change it.
    HistoryList UserData::*history;
    int fields; // of each entry, one column each
    // Object names of the page's own back button and of its clear button; they differ from page to
    // page.
    QString back;
    QString clear;
    // Text of the question asked before a clear.
    QString question;
    QString tooFew; // the graph button's message for a single entry
};

// The five history members in one array, so fillAll can fill each of them and the clearing tests
// can check that every other history is left untouched.
HistoryList UserData::*const AllHistories[] = {
    &UserData::dohod, &UserData::oldbal, &UserData::oldzan, &UserData::rashod, &UserData::oldodol};

// Income, Spent and Lent share the clear question and the too-few message. OldBalances has a
// message worded differently, and Borrowed a question worded differently. A value outside the
// switch gives an empty info.
HistoryPageInfo infoOf(HistoryKind kind)
{
    const QString clearThis = "Очистить этот список?";
    const QString tooFew = "Данный список содержит недостаточно данных!";
    switch (kind) {
    case HistoryKind::Income:
        return {"cmdDohod", "frmDohod", &UserData::dohod, 3, "cmdB", "cmdClear", clearThis, tooFew};
    case HistoryKind::OldBalances:
        return {"cmdOldBal",
                "frmOldBal",
                &UserData::oldbal,
                2,
                "cmdB",
                "cmdClear",
                clearThis,
                "Данный список не содержит достаточно данных!"};
    case HistoryKind::Borrowed:
        return {"cmdZanList",
                "frmOldZan",
                &UserData::oldzan,
                4,
                "cmdBackIt",
                "cmdClear",
                "Вы действительно хотите очистить список?",
                tooFew};
    case HistoryKind::Spent:
        return {"cmdOldPotr", "frmOldPotr", &UserData::rashod, 3,
                "cmdCancel",  "cmdAdd",     clearThis,         tooFew};
    case HistoryKind::Lent:
        return {"cmdOdolList", "frmOldOdol", &UserData::oldodol, 4,
                "cmdBackIt",   "cmdClear",   clearThis,          tooFew};
    }
    return {};
}

// Each test builds its own fixture; page stays null until openPage, and becomes null again if
// open() finds no single visible page.
struct Fixture : HomeFixture
{
    HistoryPageInfo info;
    PageFrame* page = nullptr;

    explicit Fixture(HistoryKind kind) : info(infoOf(kind)) {}
    // open() returns nullptr when the button is missing or when not exactly one page is visible,
    // so every test checks page before using it.
    void openPage() { page = open(info.opener); }
    HistoryListBox* list() const { return child<HistoryListBox>(page, "List"); }
    QPushButton* button(const QString& name) const { return child<QPushButton>(page, name); }
    // Read through the member pointer on each call, so it reflects every change made since.
    const HistoryList& history() const { return app.budget.data().*(info.history); }
    // Changes the history as an opened file's record would bring it, so its page follows.
    void changeHistory(const std::function<void(HistoryList&)>& change)
    {
        // Goes through EditRecord rather than an undoable change, matching how a loaded file's
        // record reaches the pages.
        kvora::test::EditRecord(app.budget,
                                [&](UserData& record) { change(record.*(info.history)); });
    }
    // Two entries in every history, so a clear shows what it left alone.
    void fillAll()
    {
        // n runs from 1 to 10 across the five histories, so each history holds sums no other has.
        // For example, dohod gets 1 and 2 and oldodol gets 9 and 10, so clearing the wrong history
        // cannot go unnoticed.
        kvora::test::EditRecord(app.budget, [](UserData& record) {
            int n = 0;
            for (auto member : AllHistories) {
                (record.*member).push(QString("%1\t01.01.2024").arg(++n));
                (record.*member).push(QString("%1\t02.01.2024").arg(++n));
            }
        });
    }
};

// Rows are named by the page's object name, such as frmDohod, so a failure shows which page it
// was.
void addPageRows()
{
    QTest::addColumn<HistoryKind>("kind");
    for (HistoryKind kind : {HistoryKind::Income, HistoryKind::OldBalances, HistoryKind::Borrowed,
                             HistoryKind::Spent, HistoryKind::Lent})
        QTest::newRow(qPrintable(infoOf(kind).name)) << kind;
}

} // namespace

// Lets HistoryKind travel through QTest data columns and QFETCH.
Q_DECLARE_METATYPE(HistoryKind)

class TestHistoryPages : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void showsTheFilledSlotsNewestFirstWithoutGaps_data() { addPageRows(); }
    // Slots 1, 3 and 50 are filled with gaps between them; the list must show only those three, in
    // slot order, with nothing for the empty slots.
    void showsTheFilledSlotsNewestFirstWithoutGaps()
    {
        QFETCH(HistoryKind, kind);
        Fixture f(kind);
        f.changeHistory([&](HistoryList& history) {
            history.setSlot(1, "300\t03.03.2024\tтретий");
            history.setSlot(3, "100\t01.03.2024\tпервый");
            history.setSlot(50, "50\t01.01.2020");
        });
        f.openPage();
        QVERIFY(f.page);
        QCOMPARE(f.page->objectName(), f.info.name);
        QCOMPARE(f.list()->fields(), f.info.fields);
        const QStringList expected{"300\t03.03.2024\tтретий", "100\t01.03.2024\tпервый",
                                   "50\t01.01.2020"};
        QCOMPARE(f.list()->items(), expected);

        // The list is refilled on each opening, not kept from the last visit; the push moved
        // every entry one slot down and the one in slot 50 into the archive, which the page
        // does not show.
        QTest::mouseClick(f.button(f.info.back), Qt::LeftButton);
        f.changeHistory([&](HistoryList& history) { history.push("400\t04.03.2024"); });
        // Opening again returns the very same page object, which must list the new entry first.
        QCOMPARE(f.open(f.info.opener), f.page);
        QCOMPARE(f.list()->items(), (QStringList{"400\t04.03.2024", expected[0], expected[1]}));
        QVERIFY(f.dialogs.shown().isEmpty());
    }

    void clearingAfterYesEmptiesOnlyThisPagesHistory_data() { addPageRows(); }
    // Each history holds two entries before the clear, from fillAll, so the test can tell a clear
    // of this history from a clear of another.
    void clearingAfterYesEmptiesOnlyThisPagesHistory()
    {
        QFETCH(HistoryKind, kind);
        Fixture f(kind);
        f.fillAll();
        // A full copy of the data before the click, to compare the four other histories against.
        const UserData before = f.app.budget.data();
        f.openPage();
        QVERIFY(f.page);
        QCOMPARE(f.list()->count(), 2);
        // The answer is queued before the click because the question is asked while the click is
        // being handled.
        f.dialogs.answerYes();
        QTest::mouseClick(f.button(f.info.clear), Qt::LeftButton);

        QCOMPARE(f.dialogs.texts(), QStringList{f.info.question});
        QCOMPARE(f.dialogs.last().icon, MsgIcon::Information);
        // Enter answers No: two key presses never clear a history.
        QCOMPARE(f.dialogs.last().defaultButton, QStringLiteral("No"));
        QCOMPARE(f.list()->count(), 0);
        // Cleared means equal to a default-made HistoryList, not only a list that shows no rows.
        QVERIFY(f.history() == HistoryList());
        for (auto member : AllHistories) {
            if (member != f.info.history)
                QVERIFY2(f.app.budget.data().*member == before.*member,
                         "clearing one history leaves the other four alone");
        }
        // A clear sets DataChanged, and the page stays open afterwards instead of returning home.
        QVERIFY(f.app.budget.state().DataChanged);
        QVERIFY(f.page->isVisible());
    }

    void clearingAfterNoLeavesEverythingAsItWas_data() { addPageRows(); }
    // After No, the whole of UserData must equal the copy and DataChanged must stay unset.
    void clearingAfterNoLeavesEverythingAsItWas()
    {
        QFETCH(HistoryKind, kind);
        Fixture f(kind);
        f.fillAll();
        const UserData before = f.app.budget.data();
        f.openPage();
        QVERIFY(f.page);
        f.dialogs.answerNo();
        QTest::mouseClick(f.button(f.info.clear), Qt::LeftButton);
        QCOMPARE(f.dialogs.texts(), QStringList{f.info.question});
        QCOMPARE(f.list()->count(), 2);
        QVERIFY(f.app.budget.data() == before);
        QVERIFY(!f.app.budget.state().DataChanged);
    }

    // An empty history still gets the question, and answering Yes still sets DataChanged even
    // though nothing is removed.
    void clearingAnEmptyHistoryStillAsksAndMarksTheDataChanged()
    {
        Fixture f(HistoryKind::Borrowed);
        f.openPage();
        QVERIFY(f.page);
        QCOMPARE(f.list()->count(), 0);
        f.dialogs.answerYes();
        QTest::mouseClick(f.button(f.info.clear), Qt::LeftButton);
        QCOMPARE(f.dialogs.texts(), QStringList{f.info.question});
        QVERIFY(f.app.budget.state().DataChanged);
    }

    void graphButtonDrawsThisPagesHistory_data() { addPageRows(); }
    // One pushed entry is too few for a graph on every page, and each page answers with its own
    // wording.
    void graphButtonDrawsThisPagesHistory()
    {
        QFETCH(HistoryKind, kind);
        Fixture f(kind);
        f.changeHistory([&](HistoryList& history) { history.push("10\t01.01.2024"); });
        f.openPage();
        QVERIFY(f.page);
        QTest::mouseClick(f.button("cmdGraph"), Qt::LeftButton);
        QCOMPARE(f.dialogs.texts(), QStringList{f.info.tooFew});
    }

    // A graph needs at least two entries whose sum can be read; the page shows a message when it
    // has fewer.
    void graphButtonNeedsTwoReadablePoints_data()
    {
        QTest::addColumn<HistoryKind>("kind");
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QString>("message"); // "" when the graph is drawn

        const QString lacks = "Данный список содержит недостаточно данных!";
        QTest::newRow("income, one entry")
            << HistoryKind::Income << QStringList{"5\t01.01.2024\tx"} << lacks;
        QTest::newRow("spent, none") << HistoryKind::Spent << QStringList{} << lacks;
        QTest::newRow("borrowed, one entry")
            << HistoryKind::Borrowed << QStringList{"5\t01.01.2024\tx\ty"} << lacks;
        // The second sum is a word, not a number, so only one of the two entries counts as a
        // point.
        QTest::newRow("lent, one readable of two")
            << HistoryKind::Lent << QStringList{"5\t01.01.2024\tx\ty", "пять\t02.01.2024\tx\ty"}
            << lacks;
        QTest::newRow("earlier balances, one entry")
            << HistoryKind::OldBalances << QStringList{"5\t01.01.2024"}
            << "Данный список не содержит достаточно данных!";
        QTest::newRow("spent, two entries")
            << HistoryKind::Spent << QStringList{"5\t01.01.2024\tx", "7\t02.01.2024\tx"}
            << QString();
    }
    void graphButtonNeedsTwoReadablePoints()
    {
        QFETCH(HistoryKind, kind);
        QFETCH(QStringList, entries);
        QFETCH(QString, message);

        Fixture f(kind);
        f.changeHistory([&](HistoryList& history) {
            for (const QString& entry : entries)
                history.push(entry);
        });
        f.openPage();
        QVERIFY(f.page);
        // Calls recorded while the page opened are dropped, so only what the graph click asked for
        // is checked.
        f.navigator.calls.clear();
        QTest::mouseClick(f.button("cmdGraph"), Qt::LeftButton);

        if (message.isEmpty()) {
            QVERIFY(f.dialogs.shown().isEmpty());
            // The two spent entries give a single showGraph call to the navigator and no message.
            QCOMPARE(f.navigator.calls, QStringList{"showGraph:Расходы:2"});
            return;
        }
        QCOMPARE(f.dialogs.texts(), QStringList{message});
        QCOMPARE(f.dialogs.last().icon, MsgIcon::Information);
        QCOMPARE(f.dialogs.last().title, QString()); // the application title
        // When the message shows, no graph is asked for.
        QVERIFY(f.navigator.calls.isEmpty());
    }

    void backButtonsReturnHomeWithoutAsking_data() { addPageRows(); }
    // The data is marked unsaved first, so a back button that asked about saving would leave a
    // dialog on record; the loop tries the page's own back button and then the frame's cmdBack.
    void backButtonsReturnHomeWithoutAsking()
    {
        QFETCH(HistoryKind, kind);
        Fixture f(kind);
        f.app.budget.markUnsaved();
        for (bool frameButton : {false, true}) {
            f.openPage();
            QVERIFY(f.page);
            QTest::mouseClick(frameButton ? child<QPushButton>(f.page, "cmdBack")
                                          : f.button(f.info.back),
                              Qt::LeftButton);
            QVERIFY(f.home.isVisible());
            QVERIFY(!f.page->isVisible());
        }
        QVERIFY(f.dialogs.shown().isEmpty());
    }

    void onlyTheLentPagesHeaderStaysWhenTheContentScrolls_data() { addPageRows(); }
    // Some pages have no Label3. There only the list's shift is checked; where the label exists,
    // only the Lent page's label stays in place.
    void onlyTheLentPagesHeaderStaysWhenTheContentScrolls()
    {
        QFETCH(HistoryKind, kind);
        Fixture f(kind);
        f.openPage();
        QVERIFY(f.page);
        auto* header = f.page->findChild<QLabel*>("Label3");
        const QPoint listAt = f.list()->pos();
        const QPoint headerAt = header ? header->pos() : QPoint();
        // Each scroll step moves the content up by 800 twips, so a value of 2 shifts it by 1600
        // twips.
        child<QScrollBar>(f.page, "VS")->setValue(2);
        QCOMPARE(f.list()->pos(), listAt - QPoint(0, twipsToPixels(2 * 800)));
        if (!header)
            return;
        if (kind == HistoryKind::Lent)
            QCOMPARE(header->pos(), headerAt);
        else
            QCOMPARE(header->pos(), headerAt - QPoint(0, twipsToPixels(2 * 800)));
    }

    // The field lengths are pinned by the QCOMPARE checks below at 20, 40 and 60 characters, so
    // the widths the test expects do not drift if the text is edited.
    void aLongEntryIsReadableAtNormalSizeAndWholeMaximised()
    {
        Fixture f(HistoryKind::Lent);
        const QStringList fields = {"123456789012", "15.03.2024 (пятница)",
                                    "Дмитрий Александрович Константинопольски",
                                    "Возврат долга за ремонт автомобиля после зимы, запчасти и "
                                    "ма"};
        QCOMPARE(fields.at(1).size(), 20);
        QCOMPARE(fields.at(2).size(), 40);
        QCOMPARE(fields.at(3).size(), 60);
        f.changeHistory([&](HistoryList& history) {
            history.push(fields.join('\t'));
            history.push("3000\t25.02.2024\tОльга\tДо зарплаты");
        });
        f.home.setWindowState(Qt::WindowNoState);
        f.openPage();
        QVERIFY(f.page);
        HistoryListBox* list = f.list();
        QCOMPARE(list->model()->columnCount(), 4);
        // The long entry was pushed first, and the newest entry is listed first, so it is in row
        // 1.
        const int row = 1; // the long entry, older than the short one
        const QFontMetrics metrics(list->font());
        // Whole: as wide as its text and the cell's margins, not cut with an ellipsis.
        auto whole = [&](int column) {
            return metrics.horizontalAdvance(fields.at(column)) + 2 * list->cellMargin();
        };
        // Only the part of the cell inside the viewport counts, so a column scrolled or cut off
        // counts as narrower.
        auto shown = [&](int column) {
            return list->visualRect(list->model()->index(row, column))
                .intersected(list->viewport()->rect());
        };

        // At its normal size the page shows the sum, the date and the person whole, and the
        // beginning of the purpose; the row's tooltip has all of it.
        for (int column = 0; column < 3; ++column)
            QVERIFY2(shown(column).width() >= whole(column), qPrintable(fields.at(column)));
        // The purpose may be cut off, but more than ten average characters of it must show.
        QVERIFY(shown(3).width() > 10 * metrics.averageCharWidth());
        // The tooltip comes from the model's ToolTipRole and holds every field, one per line.
        QCOMPARE(list->model()->index(row, 0).data(Qt::ToolTipRole).toString(), fields.join('\n'));

        // Maximised on a small laptop's screen, every field is whole.
        sizeFreely(f.page);
        // 1366 by 740 pixels; at that size all four fields must fit whole.
        f.page->resize(1366, 740);
        QCoreApplication::processEvents();
        for (int column = 0; column < 4; ++column)
            QVERIFY2(shown(column).width() >= whole(column), qPrintable(fields.at(column)));
    }

    void theHeaderNamesStandOverTheirColumns_data()
    {
        QTest::addColumn<HistoryKind>("kind");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("income") << HistoryKind::Income
                                << QStringList{"Сумма,", "Дата,", "Источник"};
        QTest::newRow("earlier balances")
            << HistoryKind::OldBalances << QStringList{"Сумма,", "Дата"};
        QTest::newRow("spent") << HistoryKind::Spent << QStringList{"Сумма,", "Дата,", "Повод"};
        QTest::newRow("lent") << HistoryKind::Lent
                              << QStringList{"сумма,", "дата,", "кому одолжили,", "повод"};
    }
    // For each column, the caption's start, mapped into the content frame, must sit exactly where
    // the cell's text begins: the cell's left edge plus cellMargin.
    void theHeaderNamesStandOverTheirColumns()
    {
        QFETCH(HistoryKind, kind);
        QFETCH(QStringList, names);
        Fixture f(kind);
        f.changeHistory([&](HistoryList& history) {
            history.push("1234567\t05.03.2024\tАлександра Петровна\tНа лекарства и продукты");
        });
        f.home.setWindowState(Qt::WindowNoState);
        f.openPage();
        QVERIFY(f.page);
        auto* header = child<ColumnHeader>(f.page, "Label3");
        QCOMPARE(header->captions(), names);
        QWidget* frame = f.page->contentFrame();
        HistoryListBox* list = f.list();
        // Checked at the page's own width and at 400 pixels, where the list scrolls sideways, so
        // the captions must follow the scrolled columns.
        for (int width : {f.page->width(), 400}) {
            f.page->resize(width, f.page->height());
            // Scrolled sideways as far as it goes, the names follow their columns.
            list->horizontalScrollBar()->setValue(list->horizontalScrollBar()->maximum());
            QCoreApplication::processEvents();
            const QList<int> starts = header->captionStarts();
            QCOMPARE(starts.size(), names.size());
            for (int column = 0; column < names.size(); ++column) {
                const QRect cell = list->visualRect(list->model()->index(0, column));
                const int cellText =
                    list->viewport()->mapTo(frame, cell.topLeft()).x() + list->cellMargin();
                QCOMPARE(header->mapTo(frame, QPoint(starts.at(column), 0)).x(), cellText);
            }
        }
    }

    // After one scroll step the content moves up under the fixed Lent header, and the list must
    // then be drawn over that header's place.
    void theLentPagesFixedHeaderGoesUnderTheListWhenTheContentScrolls()
    {
        Fixture f(HistoryKind::Lent);
        f.changeHistory(
            [&](HistoryList& history) { history.push("3000\t25.02.2024\tОльга\tДо зарплаты"); });
        f.openPage();
        QVERIFY(f.page);
        auto* header = child<QLabel>(f.page, "Label3");
        child<QScrollBar>(f.page, "VS")->setValue(1);
        QWidget* frame = f.page->contentFrame();
        // childAt on the header's centre finds the topmost widget there, which must be the list or
        // one of its children.
        QWidget* atHeader = frame->childAt(header->geometry().center());
        QVERIFY(atHeader);
        QVERIFY2(atHeader == f.list() || f.list()->isAncestorOf(atHeader),
                 qPrintable(atHeader->objectName()));
    }

    void listWidthFollowsTheWindow_data() { addPageRows(); }
    // At each width the list must be 500 twips narrower than the content frame. Both widths go
    // through the twips conversion, so rounding matches the page's own layout.
    void listWidthFollowsTheWindow()
    {
        QFETCH(HistoryKind, kind);
        Fixture f(kind);
        f.home.setWindowState(Qt::WindowNoState);
        f.openPage();
        QVERIFY(f.page);
        for (int width : {700, 900}) {
            f.page->resize(width, 500);
            QCoreApplication::processEvents();
            const int expected =
                twipsToPixels(pixelsToTwips(f.page->contentFrame()->width()) - 500);
            QCOMPARE(f.list()->width(), expected);
        }
    }

    // Maximised, a page shows as many rows as fit: the list takes all the height the content
    // gained, its buttons move down under it; back at the design size the page is as it was.
    void aMaximisedPageShowsAsManyRowsAsFit_data() { addPageRows(); }
    // The history is filled to HistoryList::Size, so every slot holds an entry before the page's
    // size changes.
    void aMaximisedPageShowsAsManyRowsAsFit()
    {
        QFETCH(HistoryKind, kind);
        Fixture f(kind);
        f.changeHistory([](HistoryList& list) {
            for (int i = 1; i <= HistoryList::Size; ++i)
                list.push(QString("%1\t01.01.2024\tзапись\tповод").arg(i));
        });
        f.home.setWindowState(Qt::WindowNoState);
        f.openPage();
        QVERIFY(f.page);
        // The page is set to its normal state first, so the measurements below are taken at the
        // design size.
        f.page->setWindowState(Qt::WindowNoState);
        QCoreApplication::processEvents();
        QWidget* content = f.page->contentFrame();
        const int designContent = content->height();
        const QRect designList = f.list()->geometry();
        const QStringList buttons{f.info.back, f.info.clear, "cmdGraph", "cmdExport",
                                  "cmdAllEntries"};
        QList<QRect> designButtons;
        for (const QString& name : buttons)
            designButtons.append(f.button(name)->geometry());

        f.page->setWindowState(Qt::WindowMaximized);
        // The window system applies the maximised state later, so the test waits until the content
        // has grown by more than 100 pixels.
        QTRY_VERIFY(content->height() > designContent + 100);
        const int gained = content->height() - designContent;
        QCOMPARE(f.list()->y(), designList.y());
        // The list keeps its top and takes all the height the content gained; every button moves
        // down by that same amount and must still end inside the content.
        QCOMPARE(f.list()->height(), designList.height() + gained);
        for (qsizetype i = 0; i < buttons.size(); ++i) {
            QCOMPARE(f.button(buttons[i])->geometry(), designButtons[i].translated(0, gained));
            QVERIFY(f.button(buttons[i])->geometry().bottom() < content->height());
        }

        // Back at the normal state, the list and every button must return exactly to their design
        // geometry.
        f.page->setWindowState(Qt::WindowNoState);
        QTRY_COMPARE(content->height(), designContent);
        QCOMPARE(f.list()->height(), designList.height());
        for (qsizetype i = 0; i < buttons.size(); ++i)
            QCOMPARE(f.button(buttons[i])->geometry(), designButtons[i]);
    }
};

KVORA_TEST_MAIN(TestHistoryPages)
#include "TestHistoryPages.moc"
