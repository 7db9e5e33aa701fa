/*
 * Runs the phone book window: names and numbers sit in two list widgets whose rows are paired by
 * position, and these lists are the working copy. Update fills them from the record's numbered
 * phone slots, each holding a name and a number joined by a TAB, and SaveIt writes them back slot
 * by slot when the window closes. Add, change and delete edit only the lists and set DataChanged;
 * clearing all empties the record's slots at once as well. The number list is disabled and scrolls
 * only with the name list.
 */
#include "frmPhones.h"

#include "AppContext.h"
#include "Controls.h"

#include <QCloseEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>

namespace kvora {

namespace {

const QString AddTitle = QStringLiteral("Добавление в Телефонную книжку");
const QString ChangeTitle = QStringLiteral("Изменение записи Телефонной книжки");

// Sorting stays off because rows in the two lists are matched by position; a sorted list would
// pair names with the wrong numbers.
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

} // namespace

frmPhones::frmPhones(AppContext& app, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      m_app(app)
{
    setObjectName(QStringLiteral("frmPhones"));
    setWindowTitle(AppTitle);
    setFont(uiFont());
    setFixedSize(twipsToPixels(6510), twipsToPixels(4815));
    setBackground(this, WindowBlue);

    const HeadingBand heading =
        makeHeadingBand(this, Navy, {0, 0, 6495, 495}, QStringLiteral("Телефонная книжка"), 18,
                        Qt::white, {120, 0, 4575, 495});
    Shape1 = heading.band;
    Label1 = heading.heading;
    Label2 =
        makeWrappingLabel(this, QStringLiteral("Label2"),
                          QStringLiteral("Телефонная книжка хранит ваши телефоны - до 50 штук. "),
                          {120, 600, 6255, 255});
    Label3 =
        makeLabel(this, QStringLiteral("Label3"),
                  QStringLiteral("Имя") + QString(60, QLatin1Char(' ')) + QStringLiteral("Телефон"),
                  {120, 840, 4575, 255});
    Label3->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    List = makeList(this, QStringLiteral("List"), QStringLiteral("Имя"), {120, 1080, 2775, 3570});
    ListP = makeList(this, QStringLiteral("ListP"), QStringLiteral("Телефон"),
                     {2880, 1080, 1575, 3570});
    // Disabled so clicks and keys reach only the name list, whose selected row is the one every
    // command acts on.
    ListP->setEnabled(false);
    // It takes no selection, but its numbers are meant to be read.
    QPalette numbers = ListP->palette();
    numbers.setColor(QPalette::Disabled, QPalette::Text,
                     numbers.color(QPalette::Active, QPalette::Text));
    numbers.setColor(QPalette::Disabled, QPalette::Base,
                     numbers.color(QPalette::Active, QPalette::Base));
    ListP->setPalette(numbers);
    ListP->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The numbers follow the names, which carry the only scroll bar.
    connect(List->verticalScrollBar(), &QScrollBar::valueChanged, ListP->verticalScrollBar(),
            &QScrollBar::setValue);
    // Adding items changes the number list's range; its position is set again from the name list
    // so a value clamped while the range was smaller is brought back in line.
    connect(ListP->verticalScrollBar(), &QScrollBar::rangeChanged, this,
            [this] { ListP->verticalScrollBar()->setValue(List->verticalScrollBar()->value()); });

    cmdAdd = makeButton(this, QStringLiteral("cmdAdd"), QStringLiteral("Добавить..."),
                        {4680, 1080, 1695, 375}, Peach);
    cmdDel = makeButton(this, QStringLiteral("cmdDel"), QStringLiteral("Удалить"),
                        {4680, 2160, 1695, 375}, Peach);
    cmdChange = makeButton(this, QStringLiteral("cmdChange"), QStringLiteral("Изменить..."),
                           {4680, 1560, 1695, 375}, Peach);
    cmdClear = makeButton(this, QStringLiteral("cmdClear"), QStringLiteral("Очистить все"),
                          {4680, 2880, 1695, 375}, Peach);
    cmdClose = makeButton(this, QStringLiteral("cmdClose"), QStringLiteral("Закрыть"),
                          {4680, 4200, 1695, 375}, Peach);

    setTabChain({List, cmdAdd, cmdDel, cmdChange, cmdClear, cmdClose});

    connect(cmdAdd, &QPushButton::clicked, this, &frmPhones::cmdAdd_Click);
    connect(cmdChange, &QPushButton::clicked, this, &frmPhones::cmdChange_Click);
    connect(cmdDel, &QPushButton::clicked, this, &frmPhones::cmdDel_Click);
    connect(cmdClear, &QPushButton::clicked, this, &frmPhones::cmdClear_Click);
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
}

void frmPhones::Update()
{
    List->clear();
    ListP->clear();
    // Slots are numbered from 1 and empty ones are skipped, so filled slots 1 and 3 around an
    // empty slot 2 show as two adjacent rows.
    for (int i = 1; i <= HistoryList::Size; ++i) {
        const QString& entry = m_app.data.phones.slot(i);
        if (entry.isEmpty())
            continue;
        // An entry without a TAB, as a hand-edited file may hold, is all name.
        const qsizetype tab = entry.indexOf(QLatin1Char('\t'));
        // For "Name\t555-55-55" this gives "Name" and "555-55-55"; only the first TAB splits, so
        // any later TAB stays in the number.
        List->addItem(tab < 0 ? entry : entry.left(tab));
        ListP->addItem(tab < 0 ? QString() : entry.mid(tab + 1));
    }
}

void frmPhones::SaveIt()
{
    // Row i-1 goes to slot i; slots past the last row, and rows with an empty name, are written as
    // empty strings, so slots left over from a longer earlier list are cleared. Rows beyond
    // HistoryList::Size are not written.
    for (int i = 1; i <= HistoryList::Size; ++i) {
        QString entry;
        if (i <= List->count() && !List->item(i - 1)->text().isEmpty()) {
            const QListWidgetItem* phone = ListP->item(i - 1);
            entry =
                List->item(i - 1)->text() + QLatin1Char('\t') + (phone ? phone->text() : QString());
        }
        m_app.data.phones.setSlot(i, entry);
    }
}

void frmPhones::closeEvent(QCloseEvent* event)
{
    // Stores before the base handler, so a close through the Close button or the title bar writes
    // the lists into the record.
    SaveIt();
    QWidget::closeEvent(event);
}

int frmPhones::selectedRow() const
{
    const QList<QListWidgetItem*> selected = List->selectedItems();
    // With several rows selected the first in the selection list is taken; -1 means nothing is
    // selected.
    return selected.isEmpty() ? -1 : List->row(selected.first());
}

void frmPhones::insertEntry(int row, const QString& name, const QString& phone)
{
    // Both values are trimmed, so an answer of only spaces becomes an empty row that SaveIt then
    // leaves out of the record.
    List->insertItem(row, name.trimmed());
    ListP->insertItem(row, phone.trimmed());
}

void frmPhones::removeEntry(int row)
{
    // takeItem detaches the item from its list, so it is deleted here; both lists lose the same
    // row to stay paired.
    delete List->takeItem(row);
    delete ListP->takeItem(row);
}

void frmPhones::cmdAdd_Click()
{
    // The record has fifty slots; a longer list would lose its oldest entries on closing.
    if (List->count() >= MaxEntries) {
        m_app.dialogs.message(QStringLiteral("Телефонная книжка заполнена: в ней может быть не "
                                             "более 50 записей."),
                              MsgIcon::Information);
        return;
    }
    const QString name = m_app.dialogs.inputBox(
        QStringLiteral("Введите имя человека (название организации и т.д.)."), AddTitle,
        QStringLiteral("Сидоров"));
    // An empty answer ends the add with nothing changed; the same holds for the number below.
    if (name.isEmpty())
        return;
    const QString phone =
        m_app.dialogs.inputBox(QStringLiteral("Введите телефон (человека, организации и т.д.):"),
                               AddTitle, QStringLiteral("555-55-55"));
    if (phone.isEmpty())
        return;
    // New entries go at the top, row 0.
    insertEntry(0, name, phone);
    m_app.state.DataChanged = true;
}

void frmPhones::cmdChange_Click()
{
    const int row = selectedRow();
    if (row < 0) {
        m_app.dialogs.message(QStringLiteral("Сначала выберите элемент!"), MsgIcon::Information);
        return;
    }
    // The current name and number are offered as the answers' defaults.
    const QString name = m_app.dialogs.inputBox(
        QStringLiteral("Введите новое имя человека (название фирмы и т.д.):"), ChangeTitle,
        List->item(row)->text());
    if (name.isEmpty())
        return;
    const QString phone = m_app.dialogs.inputBox(QStringLiteral("Введите новый телефон:"),
                                                 ChangeTitle, ListP->item(row)->text());
    if (phone.isEmpty())
        return;
    // Removal and insertion at the same index keep the row in its place, and it is selected again
    // so Change or Delete can follow on it.
    removeEntry(row);
    insertEntry(row, name, phone);
    List->setCurrentRow(row);
    m_app.state.DataChanged = true;
}

void frmPhones::cmdDel_Click()
{
    const int row = selectedRow();
    if (row < 0) {
        m_app.dialogs.message(QStringLiteral("Сначала выберите запись!"), MsgIcon::Exclamation);
        return;
    }
    if (!m_app.dialogs.question(QStringLiteral("Вы действительно хотите удалить запись:") + CrLf2 +
                                    List->item(row)->text() + QLatin1Char('?'),
                                MsgIcon::Information))
        return;
    removeEntry(row);
    // Nothing stays selected, so a second press cannot delete a neighbour unasked.
    List->clearSelection();
    List->setCurrentRow(-1);
    m_app.state.DataChanged = true;
}

void frmPhones::cmdClear_Click()
{
    if (!m_app.dialogs.question(
            QStringLiteral("Вы уверены, что хотите очистить всю Телефонную книжку?"),
            MsgIcon::Information))
        return;
    List->clear();
    ListP->clear();
    // Unlike the other commands this empties the record's slots at once rather than waiting for
    // the window to close.
    m_app.data.phones.clear();
    m_app.state.DataChanged = true;
}

} // namespace kvora
