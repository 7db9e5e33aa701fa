/*
 * Lists the due occurrences passed in, one table row each, with a tick in the date cell and an
 * editable sum. The add and skip buttons read the ticked rows through tickedOccurrences and hand
 * them to AddOccurrences or SkipOccurrences. keepDue then drops the rows whose payment now counts
 * the date as handled, and either refills the table or closes the window. Each row refers to its
 * payment by index into the record's regular list, so the window closes whenever the record is
 * replaced or that list changes size.
 */
#include "shell/DueWindow.h"

#include "core/AppContext.h"
#include "core/DueEntries.h"
#include "core/Numbers.h"
#include "look/Controls.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>

namespace kvora {

namespace {

constexpr int WindowWidth = 9000;
constexpr int WindowHeight = 5400;

enum Column
{
    DateColumn,
    SumColumn,
    KindColumn,
    TextColumn,
    ColumnCount
};

} // namespace

// An enum value outside the four cases gives an empty string.
QString KindWord(RegularKind kind)
{
    switch (kind) {
    case RegularKind::Income:
        return QStringLiteral("доход");
    case RegularKind::Spending:
        return QStringLiteral("расход");
    case RegularKind::Borrowing:
        return QStringLiteral("занять");
    case RegularKind::Lending:
        return QStringLiteral("одолжить");
    }
    return {};
}

// A person "landlord" with text "rent" gives "landlord: rent"; either one alone is returned as it
// is, and both empty give an empty string.
QString PaymentText(const RegularPayment& payment)
{
    if (payment.person.isEmpty())
        return payment.text;
    return payment.text.isEmpty() ? payment.person
                                  : payment.person + QStringLiteral(": ") + payment.text;
}

DueWindow::DueWindow(AppContext& app, const QList<Occurrence>& due, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      m_app(app), m_listed(due)
{
    setObjectName(QStringLiteral("frmDue"));
    setWindowTitle(AppTitle);
    setFont(uiFont());
    setFixedSize(twipsToPixels(WindowWidth), twipsToPixels(WindowHeight));
    setBackground(this, WindowBlue);
    makeHeadingBand(this, Navy, {0, 0, WindowWidth, 495}, QStringLiteral("Пора внести"),
                    HeadingPointSize, Qt::white, {120, 60, 8000, 375});

    m_table = new QTableWidget(0, ColumnCount, this);
    setUpRowList(m_table, QStringLiteral("lstDue"), QStringLiteral("Пора внести"),
                 {120, 600, WindowWidth - 240, 4080});
    // The sum is typed over for a bill that differs this time; the tick box is in the date.
    m_table->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                             QAbstractItemView::AnyKeyPressed);
    m_table->setHorizontalHeaderLabels({QStringLiteral("Дата"), QStringLiteral("Сумма"),
                                        QStringLiteral("Операция"), QStringLiteral("Описание")});
    m_table->setColumnWidth(DateColumn, twipsToPixels(1560));
    m_table->setColumnWidth(SumColumn, twipsToPixels(1260));
    m_table->setColumnWidth(KindColumn, twipsToPixels(1140));
    m_table->horizontalHeaderItem(SumColumn)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);

    // The buttons are 1215 twips wide with 120-twip gaps, stepping 1335 twips leftward from the
    // right edge, so "Позже" ends 120 twips inside the window.
    const int buttonTop = WindowHeight - 555;
    QPushButton* add = makeButton(this, QStringLiteral("cmdAdd"), QStringLiteral("Внести"),
                                  {WindowWidth - 4005, buttonTop, 1215, 375}, Peach);
    QPushButton* skip = makeButton(this, QStringLiteral("cmdSkip"), QStringLiteral("Пропустить"),
                                   {WindowWidth - 2670, buttonTop, 1215, 375}, Peach);
    QPushButton* later = makeButton(this, QStringLiteral("cmdLater"), QStringLiteral("Позже"),
                                    {WindowWidth - 1335, buttonTop, 1215, 375}, Peach);
    add->setDefault(true);
    setTabChain({m_table, add, skip, later});
    connect(add, &QPushButton::clicked, this, &DueWindow::addTicked);
    connect(skip, &QPushButton::clicked, this, &DueWindow::skipTicked);
    connect(later, &QPushButton::clicked, this, &QWidget::close);
    // Another file's record has other payments: its dates are not these.
    connect(&m_app.budget, &Budget::replaced, this, &QWidget::close);
    // The rows point into the list of payments; once payments are added or removed they would
    // point elsewhere, and the dates are listed again the next time.
    connect(&m_app.budget, &Budget::changed, this,
            [this, count = app.budget.data().regular.size()] {
                // count is captured once at construction, so an edit that changes a payment but
                // keeps the list's size leaves the window open.
                if (m_app.budget.data().regular.size() != count)
                    close();
            });
    fillTable();
    m_table->setFocus();
    if (m_table->rowCount() > 0)
        m_table->selectRow(0);
}

void DueWindow::fillTable()
{
    const QLocale locale;
    const QList<RegularPayment>& payments = m_app.budget.data().regular;
    // Refilling replaces every item, so each tick returns to checked and each sum returns to the
    // one stored in m_listed.
    m_table->setRowCount(int(m_listed.size()));
    for (int row = 0; row < m_listed.size(); ++row) {
        const Occurrence& occurrence = m_listed.at(row);
        // occurrence.payment is an index into the regular list, which is why the window closes
        // when that list changes size.
        const RegularPayment& payment = payments.at(occurrence.payment);
        auto* date = new QTableWidgetItem(locale.toString(occurrence.date, QLocale::ShortFormat));
        // The date cell is checkable but not editable, so typing in the date column changes
        // nothing; the tick is the only input there.
        date->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        date->setCheckState(Qt::Checked);
        auto* sum = new QTableWidgetItem(NumberToText(occurrence.sum));
        sum->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        sum->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
        auto* kind = new QTableWidgetItem(KindWord(payment.kind));
        auto* text = new QTableWidgetItem(PaymentText(payment));
        for (QTableWidgetItem* readOnly : {kind, text})
            readOnly->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        m_table->setItem(row, DateColumn, date);
        m_table->setItem(row, SumColumn, sum);
        m_table->setItem(row, KindColumn, kind);
        m_table->setItem(row, TextColumn, text);
    }
}

std::optional<QList<Occurrence>> DueWindow::tickedOccurrences()
{
    QList<Occurrence> ticked;
    for (int row = 0; row < m_listed.size(); ++row) {
        if (m_table->item(row, DateColumn)->checkState() != Qt::Checked)
            continue;
        Occurrence occurrence = m_listed.at(row);
        const QString sumText = m_table->item(row, SumColumn)->text();
        occurrence.sum = ReadNumber(sumText);
        // A sum must be above zero and must read back through NumberToText and TextToNumber. Any
        // other entry stops the whole command at that row, names the row in a message and moves
        // the cursor to its sum cell.
        if (!(occurrence.sum > 0) || !TextToNumber(NumberToText(occurrence.sum))) {
            m_app.dialogs.message(QStringLiteral("Необходимо указать сумму: ") +
                                      m_table->item(row, DateColumn)->text() +
                                      QStringLiteral(", ") + m_table->item(row, TextColumn)->text(),
                                  MsgIcon::Information);
            m_table->setCurrentCell(row, SumColumn);
            return std::nullopt;
        }
        // The typed sum is kept in m_listed, so it survives the refill after a partial add; rows
        // checked before a refusal keep their new sums too.
        m_listed[row].sum = occurrence.sum;
        ticked.append(occurrence);
    }
    return ticked;
}

void DueWindow::addTicked()
{
    const std::optional<QList<Occurrence>> ticked = tickedOccurrences();
    // A refusal, or having no ticked row, leaves both the record and the window untouched.
    if (!ticked || ticked->isEmpty())
        return;
    AddOccurrences(m_app, *ticked);
    keepDue();
}

void DueWindow::skipTicked()
{
    const std::optional<QList<Occurrence>> ticked = tickedOccurrences();
    if (!ticked || ticked->isEmpty())
        return;
    SkipOccurrences(m_app, *ticked);
    keepDue();
}

void DueWindow::keepDue()
{
    const QList<RegularPayment>& payments = m_app.budget.data().regular;
    // A row stays while its payment still counts that date as unhandled, so a date the entry page
    // refused remains listed with its typed sum.
    m_listed.removeIf([&](const Occurrence& occurrence) {
        return payments.at(occurrence.payment).isHandled(occurrence.date);
    });
    if (m_listed.isEmpty()) {
        close();
        return;
    }
    fillTable();
}

// Escape closes the window like "Позже", leaving every date due.
void DueWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace kvora
