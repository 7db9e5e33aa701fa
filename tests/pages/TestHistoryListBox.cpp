/*
 * Checks HistoryListBox, a list that is built with a count of fields, takes tab-separated entries
 * through setItems and gives them back unchanged through items(). Each field stands in its own
 * column, and every column but the last is at least as wide as its text plus a cell margin on each
 * side. When even those columns do not fit, the list scrolls sideways instead of cutting one. The
 * last column takes the remaining width, and a row that still does not fit carries its fields as
 * its tooltip, one per line. A shown cell may differ from its field, but items() keeps the entry
 * as set.
 */
#include "TestMain.h"
#include "core/DisplayText.h"
#include "pages/HistoryListBox.h"

#include <QScrollBar>

using namespace kvora;

namespace {

// The cell's rectangle in viewport coordinates, found through the model index, so its width and
// edges can be compared with text widths.
QRect cellOf(const HistoryListBox& list, int row, int column)
{
    return list.visualRect(list.model()->index(row, column));
}

// Measured in the list's own font, so the checks hold whatever font the platform picks.
int textWidth(const QWidget& w, const QString& text)
{
    return QFontMetrics(w.font()).horizontalAdvance(text);
}

// Tooltips are read from column 0 of the item; an empty string means the row has none.
QString toolTipOf(const HistoryListBox& list, int row)
{
    return list.topLevelItem(row)->toolTip(0);
}

} // namespace

class TestHistoryListBox : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void eachFieldStandsInAColumnAsWideAsItsWidest()
    {
        HistoryListBox list(4);
        list.resize(700, 200);
        const QStringList entries = {"2350\t04.03.2024\tСергей\tЛекарства",
                                     "123456789\t15.03.2024\tДмитрий Александрович\tРемонт"};
        list.setItems(entries);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));

        QCOMPARE(list.items(), entries);
        for (int row = 0; row < 2; ++row) {
            const QStringList fields = entries.at(row).split('\t');
            for (int column = 0; column < 4; ++column) {
                QCOMPARE(list.topLevelItem(row)->text(column), fields.at(column));
                // The last column is left out because it takes whatever width remains rather than
                // its text width.
                if (column < 3)
                    QVERIFY(cellOf(list, row, column).width() >=
                            textWidth(list, fields.at(column)) + 2 * list.cellMargin());
            }
            QCOMPARE(toolTipOf(list, row), QString());
        }
        // Side by side, and the last one takes the rest of the width.
        for (int column = 0; column < 3; ++column)
            QCOMPARE(cellOf(list, 0, column + 1).left(), cellOf(list, 0, column).right() + 1);
        // right() is inclusive, so a last column reaching the viewport's edge ends at width - 1.
        QCOMPARE(cellOf(list, 0, 3).right(), list.viewport()->width() - 1);
        QCOMPARE(list.horizontalScrollBar()->maximum(), 0);
    }

    void aRowTooLongForTheWidthShowsItsFieldsAsItsTooltip()
    {
        HistoryListBox list(3);
        list.resize(300, 150);
        const QString purpose = "Оплата ремонта автомобиля после зимы, запчасти и работа мастера";
        list.setItems({"100\t01.03.2024\tЗарплата", "12400\t02.03.2024\t" + purpose});
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));

        QCOMPARE(toolTipOf(list, 0), QString());
        // The tooltip joins the row's fields with newlines, in field order.
        QCOMPARE(toolTipOf(list, 1), "12400\n02.03.2024\n" + purpose);
        // The first columns fit, so the list does not scroll sideways for the purpose.
        QCOMPARE(list.horizontalScrollBar()->maximum(), 0);

        // Wide enough, the row needs no tooltip.
        list.resize(700, 150);
        // Lets the resize lay out the columns again and work out the tooltips before they are
        // read.
        QCoreApplication::processEvents();
        QCOMPARE(toolTipOf(list, 1), QString());
    }

    void theListScrollsSidewaysWhenEvenItsFirstColumnsDoNotFit()
    {
        HistoryListBox list(4);
        list.resize(250, 150);
        list.setItems(
            {"123456789012\t15.03.2024 (пятница)\tДмитрий Александрович Константинов\tx"});
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        QVERIFY(list.horizontalScrollBar()->maximum() > 0);
        QVERIFY2(cellOf(list, 0, 2).width() >=
                     textWidth(list, "Дмитрий Александрович Константинов"),
                 "a column before the last one is never cut: the list scrolls instead");
    }

    void aHugeFieldShowsItsBeginningAndStaysWhole()
    {
        HistoryListBox list(2);
        const QString entry = "5\t" + QString(100000, QLatin1Char('d'));
        list.setItems({entry});
        // The cell shows DisplayedText of the field, while items() below still returns all 100000
        // characters.
        QCOMPARE(list.topLevelItem(0)->text(1), DisplayedText(QString(100000, QLatin1Char('d'))));
        QCOMPARE(list.items(), QStringList{entry});
    }

    void extraTabsStayWithTheLastField()
    {
        HistoryListBox list(2);
        list.setItems({"5\t01.01.2024\tлишнее"});
        // With two fields, the third part of the entry joins the second, and the tab between them
        // is shown as a space.
        QCOMPARE(list.topLevelItem(0)->text(1), "01.01.2024 лишнее");
        QCOMPARE(list.items(), QStringList{"5\t01.01.2024\tлишнее"});
    }
};

KVORA_TEST_MAIN(TestHistoryListBox)
#include "TestHistoryListBox.moc"
