/*
 * A phone book window that shows the record's phone entries as two side-by-side lists, names and
 * numbers, where row i of one always pairs with row i of the other. The lists are built from the
 * record's slots and edited through input and question boxes. They are written back slot by slot
 * when the window closes or a save is about to write the record. Each user edit marks the budget
 * unsaved; filling from the record does not.
 */
#include "tools/PhoneBookWindow.h"

#include "core/AppContext.h"
#include "core/DisplayText.h"
#include "look/Controls.h"
#include "tools/BudgetCopy.h"
#include "tools/ToolWindows.h"

#include <QCloseEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>

namespace kvora {

namespace {

const QString AddTitle = QStringLiteral("Добавление в Телефонную книжку");
const QString ChangeTitle = QStringLiteral("Изменение записи Телефонной книжки");

// Sorting stays off because the two lists pair their rows only by position.
QListWidget* makeList(QWidget* parent, const QString& name, const QString& accessibleName,
                      TwRect at)
{
    auto* list = new QListWidget(parent);
    list->setObjectName(name);
    list->setAccessibleName(accessibleName);
    placeTw(list, at);
    list->setSortingEnabled(false);
    list->setUniformItemSizes(true);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return list;
}

// A row showing the beginning of a long text and keeping the whole of it.
QListWidgetItem* rowOf(const QString& text)
{
    // The whole text rides in UserRole, so saving and changing use it rather than the shortened
    // one shown.
    auto* row = new QListWidgetItem(DisplayedText(text));
    row->setData(Qt::UserRole, text);
    return row;
}

QString wholeTextOf(const QListWidgetItem* row)
{
    // A missing row, such as a phone row past the list's end, reads as an empty text.
    return row ? row->data(Qt::UserRole).toString() : QString();
}

} // namespace

PhoneBookWindow::PhoneBookWindow(AppContext& app, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      m_app(app), m_dialogs(app.dialogs, *this)
{
    setUpToolWindow(this, {.name = QStringLiteral("frmPhones"),
                           .title = AppTitle,
                           .width = 6645,
                           .height = 4815,
                           .heading = QStringLiteral("Телефонная книжка"),
                           .bandAt = {0, 0, 6645, 495},
                           .headingAt = {120, 0, 4575, 495}});
    makeWrappingLabel(this, QStringLiteral("Label2"),
                      QStringLiteral("Телефонная книжка хранит ваши телефоны - до 50 штук. "),
                      {120, 600, 6255, 255});
    // Sixty spaces push the second heading toward the phone list's column.
    QLabel* columns =
        makeLabel(this, QStringLiteral("Label3"),
                  QStringLiteral("Имя") + QString(60, QLatin1Char(' ')) + QStringLiteral("Телефон"),
                  {120, 840, 4575, 255});
    columns->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    m_names =
        makeList(this, QStringLiteral("List"), QStringLiteral("Имя"), {120, 1080, 2775, 3570});
    m_phones = makeList(this, QStringLiteral("ListP"), QStringLiteral("Телефон"),
                        {2895, 1080, 1815, 3570});
    // Disabled, it takes neither focus nor selection, so a chosen entry is only ever read from the
    // names list.
    m_phones->setEnabled(false);
    // It takes no selection, but its numbers are meant to be read.
    QPalette numbers = m_phones->palette();
    numbers.setColor(QPalette::Disabled, QPalette::Text,
                     numbers.color(QPalette::Active, QPalette::Text));
    numbers.setColor(QPalette::Disabled, QPalette::Base,
                     numbers.color(QPalette::Active, QPalette::Base));
    m_phones->setPalette(numbers);
    m_phones->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The numbers follow the names, which carry the only scroll bar.
    connect(m_names->verticalScrollBar(), &QScrollBar::valueChanged, m_phones->verticalScrollBar(),
            &QScrollBar::setValue);
    // Adding or removing rows changes the phones' range, which can move its bar without the names'
    // bar changing; the value is then copied over again to keep the rows level.
    connect(m_phones->verticalScrollBar(), &QScrollBar::rangeChanged, this, [this] {
        m_phones->verticalScrollBar()->setValue(m_names->verticalScrollBar()->value());
    });

    QPushButton* addButton =
        makeButton(this, QStringLiteral("cmdAdd"), QStringLiteral("Добавить..."),
                   {4830, 1080, 1695, 375}, Peach);
    QPushButton* removeButton = makeButton(
        this, QStringLiteral("cmdDel"), QStringLiteral("Удалить"), {4830, 2160, 1695, 375}, Peach);
    QPushButton* changeButton =
        makeButton(this, QStringLiteral("cmdChange"), QStringLiteral("Изменить..."),
                   {4830, 1560, 1695, 375}, Peach);
    QPushButton* clearButton =
        makeButton(this, QStringLiteral("cmdClear"), QStringLiteral("Очистить все"),
                   {4830, 2880, 1695, 375}, Peach);
    QPushButton* closeButton =
        makeButton(this, QStringLiteral("cmdClose"), QStringLiteral("Закрыть"),
                   {4830, 4200, 1695, 375}, Peach);

    setTabChain({m_names, addButton, removeButton, changeButton, clearButton, closeButton});

    connect(addButton, &QPushButton::clicked, this, &PhoneBookWindow::addEntry);
    connect(changeButton, &QPushButton::clicked, this, &PhoneBookWindow::changeEntry);
    connect(removeButton, &QPushButton::clicked, this, &PhoneBookWindow::removeChosenEntry);
    connect(clearButton, &QPushButton::clicked, this, &PhoneBookWindow::clearPhoneBook);
    connect(closeButton, &QPushButton::clicked, this, &QWidget::close);
    // Before a save the lists go into the record; when another file's record arrives, they are
    // rebuilt from it.
    keepCopyInStep(
        this, m_app.budget, [this] { SaveIt(); }, [this] { refreshFromRecord(); });
}

void PhoneBookWindow::refreshFromRecord()
{
    m_names->clear();
    m_phones->clear();
    // Slots are read in order and empty ones skipped, so rows fill from 0 with no gaps and both
    // lists get one row per used slot.
    for (int i = 1; i <= HistoryList::Size; ++i) {
        const QString& entry = m_app.budget.data().phones.slot(i);
        if (entry.isEmpty())
            continue;
        // An entry without a TAB, as a hand-edited file may hold, is all name.
        const qsizetype tab = entry.indexOf(QLatin1Char('\t'));
        // For Office TAB 555 the TAB at index 6 splits it into the name Office and the phone 555.
        m_names->addItem(rowOf(tab < 0 ? entry : entry.left(tab)));
        m_phones->addItem(rowOf(tab < 0 ? QString() : entry.mid(tab + 1)));
    }
}

void PhoneBookWindow::SaveIt()
{
    HistoryList phones;
    // Row i - 1 goes to slot i; slots past the last row, and rows whose whole name is empty, are
    // stored empty, and rows beyond the slot count are not stored.
    for (int i = 1; i <= HistoryList::Size; ++i) {
        QString entry;
        const QString name = i <= m_names->count() ? wholeTextOf(m_names->item(i - 1)) : QString();
        if (!name.isEmpty())
            entry = name + QLatin1Char('\t') + wholeTextOf(m_phones->item(i - 1));
        phones.setSlot(i, entry);
    }
    m_app.budget.storePhones(phones);
}

void PhoneBookWindow::closeEvent(QCloseEvent* event)
{
    // Every close writes the lists back, edited or not.
    SaveIt();
    QWidget::closeEvent(event);
}

int PhoneBookWindow::selectedRow() const
{
    const QList<QListWidgetItem*> selected = m_names->selectedItems();
    // -1 when nothing is chosen; the names list's row numbers serve both lists.
    return selected.isEmpty() ? -1 : m_names->row(selected.first());
}

void PhoneBookWindow::insertEntry(int row, const QString& name, const QString& phone)
{
    // Both lists get the row at the same index, keeping the pairing; surrounding spaces are
    // trimmed, so "  555 " is stored as "555".
    m_names->insertItem(row, rowOf(name.trimmed()));
    m_phones->insertItem(row, rowOf(phone.trimmed()));
}

void PhoneBookWindow::removeEntry(int row)
{
    delete m_names->takeItem(row);
    delete m_phones->takeItem(row);
}

void PhoneBookWindow::addEntry()
{
    // The record has fifty slots; a longer list would lose its oldest entries on closing.
    if (m_names->count() >= MaxEntries) {
        m_dialogs.message(QStringLiteral("Телефонная книжка заполнена: в ней может быть не "
                                         "более 50 записей."),
                          MsgIcon::Information);
        return;
    }
    const QString name =
        m_dialogs.inputBox(QStringLiteral("Введите имя человека (название организации и т.д.)."),
                           AddTitle, QStringLiteral("Сидоров"));
    // An empty answer to either box leaves the list unchanged.
    if (name.isEmpty())
        return;
    const QString phone =
        m_dialogs.inputBox(QStringLiteral("Введите телефон (человека, организации и т.д.):"),
                           AddTitle, QStringLiteral("555-55-55"));
    if (phone.isEmpty())
        return;
    // New entries go on top, so they take slot 1 when saved and push the rest down by one.
    insertEntry(0, name, phone);
    // The record still holds the old list until SaveIt runs, so the budget is flagged now.
    m_app.budget.markUnsaved();
}

void PhoneBookWindow::changeEntry()
{
    const int row = selectedRow();
    if (row < 0) {
        m_dialogs.message(QStringLiteral("Сначала выберите элемент!"), MsgIcon::Information);
        return;
    }
    // Both boxes start from the entry's whole texts, not the shortened ones shown.
    const QString name =
        m_dialogs.inputBox(QStringLiteral("Введите новое имя человека (название фирмы и т.д.):"),
                           ChangeTitle, wholeTextOf(m_names->item(row)));
    if (name.isEmpty())
        return;
    const QString phone = m_dialogs.inputBox(QStringLiteral("Введите новый телефон:"), ChangeTitle,
                                             wholeTextOf(m_phones->item(row)));
    if (phone.isEmpty())
        return;
    // The entry is replaced by removing it and reinserting it at the same row, which keeps its
    // position and the pairing.
    removeEntry(row);
    insertEntry(row, name, phone);
    // The changed entry is chosen again, ready for another change or removal.
    m_names->setCurrentRow(row);
    m_app.budget.markUnsaved();
}

void PhoneBookWindow::removeChosenEntry()
{
    const int row = selectedRow();
    if (row < 0) {
        m_dialogs.message(QStringLiteral("Сначала выберите запись!"), MsgIcon::Exclamation);
        return;
    }
    // The question shows the name as displayed, and defaults to No.
    if (!m_dialogs.question(QStringLiteral("Вы действительно хотите удалить запись:") + CrLf2 +
                                m_names->item(row)->text() + QLatin1Char('?'),
                            MsgIcon::Information, DefaultButton::No))
        return;
    removeEntry(row);
    // Nothing stays selected, so a second press cannot delete a neighbour unasked.
    m_names->clearSelection();
    m_names->setCurrentRow(-1);
    m_app.budget.markUnsaved();
}

void PhoneBookWindow::clearPhoneBook()
{
    if (!m_dialogs.question(
            QStringLiteral("Вы уверены, что хотите очистить всю Телефонную книжку?"),
            MsgIcon::Information, DefaultButton::No))
        return;
    m_names->clear();
    m_phones->clear();
    // The record is emptied at once, not only when the window closes.
    m_app.budget.storePhones(HistoryList());
    m_app.budget.markUnsaved();
}

} // namespace kvora
