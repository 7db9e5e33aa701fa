/*
 * Checks the phone book window against the budget record's phone slots. The Fixture stores entries
 * in slots 1, 2 and onward, shows the window and refills it. Tests then drive its buttons with
 * text and yes/no answers queued in FakeDialogs. The window keeps names in "List" and numbers in
 * "ListP", row for row; rows() reads the two together and slots() reads every record slot. Edits
 * stay in the window and mark the data changed until closing or SaveIt writes the rows back into
 * consecutive slots.
 */
#include "ChildControl.h"
#include "EditRecord.h"
#include "FakeDialogs.h"
#include "TestMain.h"
#include "core/AppContext.h"
#include "core/DisplayText.h"
#include "tools/PhoneBookWindow.h"
#include "tools/ToolWindows.h"

#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>

using namespace kvora;
using kvora::test::child;
using kvora::test::FakeDialogs;
using kvora::test::FakeProgress;
using Kind = kvora::test::ShownDialog::Kind;

namespace {

const QString AddTitle = "Добавление в Телефонную книжку";
const QString ChangeTitle = "Изменение записи Телефонной книжки";
const QString AddNamePrompt = "Введите имя человека (название организации и т.д.).";
const QString AddPhonePrompt = "Введите телефон (человека, организации и т.д.):";

// A record with the given entries in slots 1, 2, ... and the phone book shown over it.
struct Fixture
{
    FakeDialogs dialogs;
    FakeProgress progress;
    AppContext app{dialogs, progress};
    PhoneBookWindow window{app};

    explicit Fixture(const QStringList& entries = {})
    {
        // Slots are numbered from 1, so entry i goes into slot i + 1.
        HistoryList phones;
        for (int i = 0; i < entries.size(); ++i)
            phones.setSlot(i + 1, entries.at(i));
        app.budget.storePhones(phones);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Refilling after the window is exposed makes the lists match the record just stored.
        window.refreshFromRecord();
    }

    QListWidget* names() { return child<QListWidget>(&window, "List"); }
    QListWidget* phones() { return child<QListWidget>(&window, "ListP"); }
    void click(const char* button)
    {
        QTest::mouseClick(child<QPushButton>(&window, button), Qt::LeftButton);
    }
    void select(int row)
    {
        QListWidget* list = names();
        // Scrolling first puts the row's rectangle on screen, so the click at its centre lands on
        // that row.
        list->scrollToItem(list->item(row));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(row)).center());
        QCOMPARE(list->selectedItems().size(), 1);
    }
    void add(const QString& name, const QString& phone)
    {
        // Two answers are queued, name then phone, for the two prompts that Add shows.
        dialogs.answerText(name);
        dialogs.answerText(phone);
        click("cmdAdd");
    }
    QStringList rows()
    {
        QStringList result;
        // Both lists are read by the names' count. A count mismatch appends "misaligned", so any
        // comparison of rows then fails.
        for (int i = 0; i < names()->count(); ++i)
            result.append(names()->item(i)->text() + "|" + phones()->item(i)->text());
        // Both lists always hold one row per entry.
        if (names()->count() != phones()->count())
            result.append("misaligned");
        return result;
    }
    QStringList slots() const
    {
        QStringList result;
        // Reads all HistoryList::Size slots, empty ones included, so gaps and trailing slots are
        // compared too.
        for (int i = 1; i <= HistoryList::Size; ++i)
            result.append(app.budget.data().phones.slot(i));
        return result;
    }
};

QStringList slotsHolding(const QStringList& entries)
{
    QStringList result = entries;
    // Pads with empty strings to the full slot count so the result compares directly with slots().
    while (result.size() < HistoryList::Size)
        result.append(QString());
    return result;
}

} // namespace

class TestPhoneBook : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void aHugeEntryShowsItsBeginningAndIsStoredWhole()
    {
        const QString name(100000, QChar(u'Ж'));
        const QString phone = "+7 (912) 345-67-89" + QString(1000, QLatin1Char('0'));
        Fixture f({name + "\t" + phone, "Ольга\t111-22-33"});
        // The lists show DisplayedText of each part, while SaveIt must store the full strings.
        QCOMPARE(f.names()->item(0)->text(), DisplayedText(name));
        QCOMPARE(f.phones()->item(0)->text(), DisplayedText(phone));
        f.window.SaveIt();
        QCOMPARE(f.app.budget.data().phones.entries(),
                 QStringList({name + "\t" + phone, "Ольга\t111-22-33"}));
    }

    void addingPutsNewestOnTopAndClosingStoresIt()
    {
        Fixture f;
        f.add("Иванов", "111-11-11");
        QCOMPARE(f.dialogs.shown().size(), 2);
        QCOMPARE(f.dialogs.shown().at(0).text, AddNamePrompt);
        QCOMPARE(f.dialogs.shown().at(0).title, AddTitle);
        // Both prompts carry the same title, and each carries its own fixed sample text.
        QCOMPARE(f.dialogs.shown().at(0).buttons, QStringList{"Сидоров"});
        QCOMPARE(f.dialogs.shown().at(1).text, AddPhonePrompt);
        QCOMPARE(f.dialogs.shown().at(1).title, AddTitle);
        QCOMPARE(f.dialogs.shown().at(1).buttons, QStringList{"555-55-55"});
        QVERIFY(f.app.budget.state().DataChanged);
        QCOMPARE(f.app.budget.data().phones.slot(1),
                 QString()); // the record follows only on closing

        f.add("Петров", "222");
        // Each addition goes on top, so Петров, added later, comes first.
        QCOMPARE(f.rows(), QStringList({"Петров|222", "Иванов|111-11-11"}));
        QTest::mouseClick(child<QPushButton>(&f.window, "cmdClose"), Qt::LeftButton);
        QVERIFY(!f.window.isVisible());
        // Closing writes the rows in display order into slots 1 and 2.
        QCOMPARE(f.slots(), slotsHolding({"Петров\t222", "Иванов\t111-11-11"}));
    }

    void cancellingEitherInputAddsNothing_data()
    {
        QTest::addColumn<QStringList>("answers");
        // An empty answer counts as a cancel.
        QTest::newRow("name cancelled") << QStringList{""};
        QTest::newRow("phone cancelled") << QStringList{"Иванов", ""};
    }
    void cancellingEitherInputAddsNothing()
    {
        QFETCH(QStringList, answers);
        Fixture f({"Сидоров\t1"});
        for (const QString& answer : answers)
            f.dialogs.answerText(answer);
        f.click("cmdAdd");
        // The number of prompts shown equals the number of answers, so after a cancelled name the
        // phone is never asked for.
        QCOMPARE(f.dialogs.shown().size(), answers.size());
        QCOMPARE(f.rows(), QStringList{"Сидоров|1"});
        QVERIFY(!f.app.budget.state().DataChanged);
    }

    void namesAndPhonesAreTrimmed()
    {
        Fixture f;
        f.add("  Петров  ", " 222 ");
        f.add("   ", "333");
        // Blanks are trimmed away, and a name left empty still shows as a row.
        QCOMPARE(f.rows(), QStringList({"|333", "Петров|222"}));
        f.window.close();
        // A name of blanks only is not stored.
        QCOMPARE(f.slots(), slotsHolding({"", "Петров\t222"}));
    }

    void changeReplacesSelectedRowInPlace()
    {
        Fixture f({"X\t1", "Y\t2", "Z\t3"});
        // Row 1 is the second entry, Y.
        f.select(1);
        f.dialogs.answerText(" Игрек ");
        f.dialogs.answerText("22");
        f.click("cmdChange");
        QCOMPARE(f.dialogs.shown().at(0).text,
                 "Введите новое имя человека (название фирмы и т.д.):");
        QCOMPARE(f.dialogs.shown().at(0).title, ChangeTitle);
        // The change prompts carry the selected row's current name and phone.
        QCOMPARE(f.dialogs.shown().at(0).buttons, QStringList{"Y"});
        QCOMPARE(f.dialogs.shown().at(1).text, "Введите новый телефон:");
        QCOMPARE(f.dialogs.shown().at(1).title, ChangeTitle);
        QCOMPARE(f.dialogs.shown().at(1).buttons, QStringList{"2"});
        // The new values are trimmed and put in the same row, and the other rows keep their
        // places.
        QCOMPARE(f.rows(), QStringList({"X|1", "Игрек|22", "Z|3"}));
        QVERIFY(f.app.budget.state().DataChanged);
    }

    void cancelledChangeKeepsRow()
    {
        Fixture f({"X\t1", "Y\t2"});
        f.select(0);
        f.dialogs.answerText("Новое имя");
        // An empty phone cancels the whole change, so the new name is not applied either.
        f.dialogs.answerText("");
        f.click("cmdChange");
        QCOMPARE(f.rows(), QStringList({"X|1", "Y|2"}));
        QVERIFY(!f.app.budget.state().DataChanged);
    }

    void deleteAsksThenRemovesFromBothLists()
    {
        Fixture f({"X\t1", "Y\t2", "Z\t3"});
        f.select(1);
        f.dialogs.answerNo();
        f.click("cmdDel");
        QCOMPARE(f.dialogs.last().kind, Kind::Question);
        // The question names the entry about to be deleted.
        QCOMPARE(f.dialogs.last().text, "Вы действительно хотите удалить запись:\r\n\r\nY?");
        QCOMPARE(f.dialogs.last().icon, MsgIcon::Information);
        QCOMPARE(f.dialogs.last().defaultButton, "No");
        QCOMPARE(f.rows().size(), 3);
        QVERIFY(!f.app.budget.state().DataChanged);

        f.dialogs.answerYes();
        f.click("cmdDel");
        QCOMPARE(f.rows(), QStringList({"X|1", "Z|3"}));
        QVERIFY(f.app.budget.state().DataChanged);
        // No row stays selected after a deletion.
        QVERIFY(f.names()->selectedItems().isEmpty());
        f.window.close();
        // Deleting leaves no gap: Z moves up into slot 2.
        QCOMPARE(f.slots(), slotsHolding({"X\t1", "Z\t3"}));
    }

    void nothingSelectedGivesTwoDifferentMessages()
    {
        Fixture f({"X\t1"});
        f.click("cmdChange");
        f.click("cmdDel");
        QCOMPARE(f.dialogs.texts(),
                 QStringList({"Сначала выберите элемент!", "Сначала выберите запись!"}));
        QCOMPARE(f.dialogs.shown().at(0).icon, MsgIcon::Information);
        // Change with nothing selected gives an information message; Delete gives an exclamation
        // with a different text.
        QCOMPARE(f.dialogs.shown().at(1).icon, MsgIcon::Exclamation);
        QCOMPARE(f.rows(), QStringList{"X|1"});
        QVERIFY(!f.app.budget.state().DataChanged);
    }

    void clearEmptiesRecordAtOnce()
    {
        Fixture f({"X\t1", "Y\t2"});
        f.dialogs.answerNo();
        f.click("cmdClear");
        QCOMPARE(f.dialogs.last().text, "Вы уверены, что хотите очистить всю Телефонную книжку?");
        QCOMPARE(f.dialogs.last().icon, MsgIcon::Information);
        QCOMPARE(f.dialogs.last().defaultButton, "No");
        QCOMPARE(f.rows().size(), 2);
        QVERIFY(!f.app.budget.state().DataChanged);

        f.dialogs.answerYes();
        f.click("cmdClear");
        QCOMPARE(f.rows(), QStringList());
        // Unlike additions, clearing empties the record straight away, without closing.
        QCOMPARE(f.slots(), slotsHolding({}));
        QVERIFY(f.app.budget.state().DataChanged);
    }

    void fiftyFirstEntryIsRefused()
    {
        QStringList entries;
        for (int i = 1; i <= 50; ++i)
            entries.append(QStringLiteral("Имя %1\t%1").arg(i));
        // Fifty entries fill every slot: slots() later equals this 50-entry list exactly, so
        // HistoryList::Size is 50.
        Fixture f(entries);
        f.click("cmdAdd");
        QCOMPARE(f.dialogs.texts(),
                 QStringList{"Телефонная книжка заполнена: в ней может быть не более 50 записей."});
        // Add refuses at once with a plain message and asks for no name or phone.
        QCOMPARE(f.dialogs.last().kind, Kind::Message);
        QCOMPARE(f.dialogs.last().icon, MsgIcon::Information);
        QCOMPARE(f.names()->count(), 50);
        f.window.close();
        QCOMPARE(f.slots(), entries);

        // Once one is deleted there is room again.
        f.window.show();
        // The window was closed, so it is shown and refilled before use.
        f.window.refreshFromRecord();
        // Row 49 is the last one; deleting it makes room for one entry.
        f.select(49);
        f.dialogs.answerYes();
        f.click("cmdDel");
        f.add("Новый", "0");
        QCOMPARE(f.names()->count(), 50);
        QCOMPARE(f.names()->item(0)->text(), "Новый");
    }

    void listsScrollTogether()
    {
        QStringList entries;
        for (int i = 1; i <= 50; ++i)
            entries.append(QStringLiteral("Имя %1\t%1").arg(i));
        Fixture f(entries);
        QScrollBar* names = f.names()->verticalScrollBar();
        QScrollBar* phones = f.phones()->verticalScrollBar();
        // Waits until layout has given the names list a scroll range.
        QTRY_VERIFY(names->maximum() > 0);
        f.select(45);
        QVERIFY(names->value() > 0);
        // Selecting a far row scrolls the names list, and the numbers follow to the same position.
        QCOMPARE(phones->value(), names->value());
        names->setValue(3);
        QCOMPARE(phones->value(), 3);
        // The top visible row is the same in both lists.
        QCOMPARE(f.phones()->indexAt(QPoint(2, 2)).row(), f.names()->indexAt(QPoint(2, 2)).row());
        QVERIFY2(!f.phones()->isEnabled(),
                 "the numbers follow the names' list and take no selection of their own");
    }

    void updateReadsEntriesAroundGaps()
    {
        Fixture f;
        kvora::test::EditRecord(f.app.budget, [&](kvora::UserData& record) {
            record.phones.setSlot(1, "X\t1");
            // Slot 2 is left empty, slot 3 holds two tabs and slot 4 holds none.
            record.phones.setSlot(3, "Y\t2\t3");
            record.phones.setSlot(4, "Без телефона");
        });
        f.window.refreshFromRecord();
        // The gap is skipped. The name ends at the first tab, so the phone keeps the rest
        // including its tab, and an entry with no tab gets an empty phone.
        QCOMPARE(f.rows(), QStringList({"X|1", "Y|2\t3", "Без телефона|"}));
        f.window.SaveIt();
        // Saved back, the entries close up the gap and the tabless entry gains a trailing tab.
        QCOMPARE(f.slots(), slotsHolding({"X\t1", "Y\t2\t3", "Без телефона\t"}));
        // Neither refilling nor SaveIt sets the changed flag here.
        QVERIFY(!f.app.budget.state().DataChanged);
    }

    void openingTwiceKeepsOneRowPerEntry()
    {
        FakeDialogs dialogs;
        FakeProgress progress;
        AppContext app{dialogs, progress};
        kvora::test::EditRecord(app.budget, [&](kvora::UserData& record) {
            record.phones.setSlot(1, "X\t1");
            record.phones.setSlot(2, "Y\t2");
        });
        ToolWindows tools(app);
        // ToolWindows creates the window on the first opening and hands back the same one
        // afterwards.
        tools.OpenPhoneBook();
        PhoneBookWindow* window = tools.phoneBook();
        dialogs.answerText("Z");
        dialogs.answerText("3");
        // Z is added in the window but not yet written to the record.
        QTest::mouseClick(child<QPushButton>(window, "cmdAdd"), Qt::LeftButton);
        tools.OpenPhoneBook();
        QCOMPARE(tools.phoneBook(), window);
        // Reopening refills from the record, dropping the pending addition.
        QCOMPARE(child<QListWidget>(window, "List")->count(), 2);
        QCOMPARE(child<QListWidget>(window, "ListP")->count(), 2);
        QCOMPARE(child<QListWidget>(window, "List")->item(1)->text(), "Y");
        QCOMPARE(child<QListWidget>(window, "ListP")->item(1)->text(), "2");
        QCOMPARE(window->windowTitle(), AppTitle);
    }
};

KVORA_TEST_MAIN(TestPhoneBook)
#include "TestPhoneBook.moc"
